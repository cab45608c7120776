/*
 * Supplies the word lists, style names and default colours for two editor lexers built on
 * QScintilla. The Visual Basic lexer answers QScintilla's per-style queries itself and gives
 * Scintilla's "vb" lexer one lower-case keyword list. The Python lexer stores its two lists
 * through TBuiltinLexer::SetKeywords, so its keywords() returns them in place of QsciLexerPython's
 * own. Whenever refreshProperties runs, it also asks Scintilla for one identifier sub-style and
 * hands it the non-reserved words.
 */
#include "platform/lexer_builtin.h"

#include <Qsci/qsciscintilla.h>

namespace {

using B = QsciScintillaBase;

// Lower case: the Visual Basic lexer compares lower-cased words.
constexpr const char *saVBKeywords =
    "addhandler addressof alias and andalso as boolean byref byte byval call case catch cbool "
    "cbyte cchar cdate cdbl cdec char cint class clng cobj const continue csbyte cshort csng cstr "
    "ctype cuint culng cushort currency date decimal declare default delegate dim directcast do "
    "double each else elseif end endif enum erase error event exit explicit false finally for "
    "friend function get gettype global gosub goto handles if implements imports in inherits "
    "integer interface is isnot let lib like long loop me mod module mustinherit mustoverride "
    "mybase myclass namespace narrowing new next not nothing notinheritable notoverridable object "
    "of on operator option optional or orelse overloads overridable overrides paramarray partial "
    "preserve private property protected public raiseevent readonly redim removehandler resume "
    "return sbyte select set shadows shared short single static step stop string structure sub "
    "synclock then throw to true try trycast type typeof uinteger ulong until ushort using variant "
    "wend when while widening with withevents writeonly xor";

// Passed with their capitals, as Python spells them, unlike the lower-cased Visual Basic list.
constexpr const char *saPythonKeywords =
    "False None True and as assert async await break class continue def del elif else except "
    "finally for from global if import in is lambda nonlocal not or pass raise return try while "
    "with yield";

// Built-in functions, constants and exceptions: the "System" words.
constexpr const char *saPythonSystem =
    "abs aiter all anext any ascii bin bool breakpoint bytearray bytes callable chr classmethod "
    "compile complex copyright credits delattr dict dir divmod enumerate eval exec exit filter "
    "float format frozenset getattr globals hasattr hash help hex id input int isinstance "
    "issubclass iter len license list locals map max memoryview min next object oct open ord pow "
    "print property quit range repr reversed round set setattr slice sorted staticmethod str sum "
    "super tuple type vars zip __import__ __name__ __file__ __doc__ __debug__ __builtins__ "
    "Ellipsis NotImplemented ArithmeticError AssertionError AttributeError BaseException "
    "BlockingIOError BrokenPipeError BufferError BytesWarning ChildProcessError "
    "ConnectionAbortedError ConnectionError ConnectionRefusedError ConnectionResetError "
    "DeprecationWarning EOFError EnvironmentError Exception FileExistsError FileNotFoundError "
    "FloatingPointError FutureWarning GeneratorExit IOError ImportError ImportWarning "
    "IndentationError IndexError InterruptedError IsADirectoryError KeyError KeyboardInterrupt "
    "LookupError MemoryError ModuleNotFoundError NameError NotADirectoryError NotImplementedError "
    "OSError OverflowError PendingDeprecationWarning PermissionError ProcessLookupError "
    "RecursionError ReferenceError ResourceWarning RuntimeError RuntimeWarning StopAsyncIteration "
    "StopIteration SyntaxError SyntaxWarning SystemError SystemExit TabError TimeoutError "
    "TypeError UnboundLocalError UnicodeDecodeError UnicodeEncodeError UnicodeError "
    "UnicodeTranslateError UnicodeWarning UserWarning ValueError Warning ZeroDivisionError";

// Words that are not reserved but read like keywords.
constexpr const char *saPythonNonKey = "self cls match case";

}  // namespace

// ------------------------------------------------------------ Visual Basic

TLexerVBBase::TLexerVBBase(QObject *p_Parent) : QsciLexer(p_Parent) {}

// Names styles 0 to 18; any other number gives an empty string, which QScintilla takes as a number
// that is not a style of this lexer.
QString TLexerVBBase::description(int p_i4Style) const {
  switch (p_i4Style) {
    case Default: return QStringLiteral("Default");
    case Comment: return QStringLiteral("Comment");
    case Number: return QStringLiteral("Number");
    case Keyword: return QStringLiteral("Keyword");
    case String: return QStringLiteral("String");
    case Preprocessor: return QStringLiteral("Preprocessor");
    case Operator: return QStringLiteral("Operator");
    case Identifier: return QStringLiteral("Identifier");
    case Date: return QStringLiteral("Date");
    case UnclosedString: return QStringLiteral("Unclosed string");
    case Keyword2: return QStringLiteral("Keyword set 2");
    case Keyword3: return QStringLiteral("Keyword set 3");
    case Keyword4: return QStringLiteral("Keyword set 4");
    case Constant: return QStringLiteral("Constant");
    case Asm: return QStringLiteral("Inline assembler");
    case Label: return QStringLiteral("Label");
    case Error: return QStringLiteral("Error");
    case HexNumber: return QStringLiteral("Hexadecimal number");
    case BinNumber: return QStringLiteral("Binary number");
    default: return QString();
  }
}

// Related styles share a colour: the three number forms, the four keyword sets, string with label,
// preprocessor with date, and constant with inline assembler. Default, Operator, Identifier and
// UnclosedString fall through to QsciLexer's default.
QColor TLexerVBBase::defaultColor(int p_i4Style) const {
  switch (p_i4Style) {
    case Comment: return QColor(0x00, 0x7f, 0x00);
    case Number:
    case HexNumber:
    case BinNumber: return QColor(0x00, 0x7f, 0x7f);
    case Keyword:
    case Keyword2:
    case Keyword3:
    case Keyword4: return QColor(0x00, 0x00, 0x7f);
    case String:
    case Label: return QColor(0x7f, 0x00, 0x7f);
    case Preprocessor:
    case Date: return QColor(0x7f, 0x7f, 0x00);
    case Constant:
    case Asm: return QColor(0x80, 0x40, 0x00);
    case Error: return QColor(0xff, 0x00, 0x00);
    default: return QsciLexer::defaultColor(p_i4Style);
  }
}

// An unclosed string's style fills past the line's end, so the shaded paper from defaultPaper
// marks the whole rest of that line.
bool TLexerVBBase::defaultEolFill(int p_i4Style) const {
  return p_i4Style == UnclosedString || QsciLexer::defaultEolFill(p_i4Style);
}

QColor TLexerVBBase::defaultPaper(int p_i4Style) const {
  if (p_i4Style == UnclosedString) return QColor(0xe0, 0xc0, 0xe0);
  return QsciLexer::defaultPaper(p_i4Style);
}

// Only set 1 has words; a null pointer tells QScintilla there is no list for any other set.
const char *TLexerVBBase::keywords(int p_i4Set) const { return p_i4Set == 1 ? saVBKeywords : nullptr; }

// ------------------------------------------------------------------ Python

TLexerPython::TLexerPython() {
  // Stored in the TBuiltinLexer map, these two lists replace QsciLexerPython's own sets 1 and 2;
  // every other set still comes from the base class.
  SetKeywords(1, saPythonKeywords);
  SetKeywords(2, saPythonSystem);
}

// i4NonKeyStyle is not one of QsciLexerPython's styles, so it is answered here before the base
// class is asked.
QString TLexerPython::description(int p_i4Style) const {
  if (p_i4Style == i4NonKeyStyle) return QStringLiteral("Non-reserved word");
  return TBuiltinLexer<QsciLexerPython>::description(p_i4Style);
}

// Same check as in description, for the sub-style's colour.
QColor TLexerPython::defaultColor(int p_i4Style) const {
  if (p_i4Style == i4NonKeyStyle) return QColor(0x40, 0x70, 0x90);
  return TBuiltinLexer<QsciLexerPython>::defaultColor(p_i4Style);
}

// The base refresh runs first. With no editor attached there is no Scintilla instance to allocate
// a sub-style in, so the method stops there.
void TLexerPython::refreshProperties() {
  TBuiltinLexer<QsciLexerPython>::refreshProperties();
  QsciScintilla *lpEditor = editor();
  if (lpEditor == nullptr) return;
  // Sub-styles belong to the Scintilla lexer instance: ask again after every
  // lexer change, and free first so a repeated call does not allocate twice.
  lpEditor->SendScintilla(B::SCI_FREESUBSTYLES);
  // Asks for one sub-style of the Identifier style. Scintilla returns the number of the first
  // sub-style it allocated, or a negative value when it cannot allocate one.
  const long i8First = lpEditor->SendScintilla(B::SCI_ALLOCATESUBSTYLES,
                                               static_cast<unsigned long>(QsciLexerPython::Identifier), 1L);
  // The colour and the description are keyed to 128. Any other result, a failed allocation
  // included, is handed back rather than shown under the wrong name.
  if (i8First != i4NonKeyStyle) {  // not the layout the styles were made for
    lpEditor->SendScintilla(B::SCI_FREESUBSTYLES);
    return;
  }
  // From here on, identifiers that read "self", "cls", "match" or "case" take style 128 instead of
  // plain Identifier.
  lpEditor->SendScintilla(B::SCI_SETIDENTIFIERS, static_cast<uintptr_t>(i8First), saPythonNonKey);
}
