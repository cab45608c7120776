/*
 * Gives the source editor a Qt accessibility interface, so assistive tools can read, select and
 * edit its text. Those tools count in UTF-16 code units while Scintilla counts bytes, so every
 * entry point converts through i4AccessOffset and i8AccessPosition. Both conversions lean on
 * Scintilla's UTF-16 line index, which EnsureIndex allocates on first use. Text pieces for a
 * boundary are found in bytes by pvt_bPiece and turned back into offsets and text by pvt_Piece.
 * InstallEditorAccessibility must run before the interface is wanted; the factory then builds a
 * TEditorAccessible for each TSourceEditor the toolkit asks about.
 */
#include "platform/editor_accessibility.h"

#include <QAbstractScrollArea>

#include <algorithm>
#include <string>

#include "platform/sci_call.h"
#include "platform/source_editor.h"

namespace {

using B = QsciScintillaBase;

// Registered by InstallEditorAccessibility; returning null for other keys or objects leaves them
// to the toolkit's other factories and defaults.
QAccessibleInterface *EditorFactory(const QString &p_Key, QObject *p_Object) {
  if (p_Key != QLatin1String("TSourceEditor")) return nullptr;
  auto *lpEditor = qobject_cast<TSourceEditor *>(p_Object);
  return lpEditor ? new TEditorAccessible(lpEditor) : nullptr;
}

// Allocates the UTF-16 line index only when it is missing, so repeated conversions do not allocate
// it again.
void EnsureIndex(const QsciScintillaBase &p_Sci) {
  if (!(SciCall(p_Sci, B::SCI_GETLINECHARACTERINDEX) & B::SC_LINECHARACTERINDEX_UTF16))
    SciCall(p_Sci, B::SCI_ALLOCATELINECHARACTERINDEX, B::SC_LINECHARACTERINDEX_UTF16);
}

std::string Bytes(const QsciScintillaBase &p_Sci, long p_i8Start, long p_i8End) {
  // An empty or reversed range returns early, without asking Scintilla.
  if (p_i8End <= p_i8Start) return {};
  std::string sa(static_cast<size_t>(p_i8End - p_i8Start) + 1, '\0');  // Scintilla adds a NUL
  p_Sci.SendScintilla(B::SCI_GETTEXTRANGE, p_i8Start, p_i8End, sa.data());
  // Drops that NUL so the string holds exactly the range's bytes.
  sa.pop_back();
  return sa;
}

// Scintilla's bytes are read as UTF-8.
QString TextOf(const QsciScintillaBase &p_Sci, long p_i8Start, long p_i8End) {
  const std::string sa = Bytes(p_Sci, p_i8Start, p_i8End);
  return QString::fromUtf8(sa.data(), static_cast<qsizetype>(sa.size()));
}

// Scintilla keeps colours with red in the low byte and blue in the third, so 0x0000FF gives
// rgb(255,0,0).
QString Rgb(long p_i8Color) {
  return QStringLiteral("rgb(%1,%2,%3)")
      .arg(p_i8Color & 0xff)
      .arg((p_i8Color >> 8) & 0xff)
      .arg((p_i8Color >> 16) & 0xff);
}

}  // namespace

void InstallEditorAccessibility() {
  // The static's initializer runs once however often this is called, so the factory is never
  // installed twice.
  static const bool bInstalled = [] {
    QAccessible::installFactory(&EditorFactory);
    return true;
  }();
  (void)bInstalled;
}

// Byte position to UTF-16 offset: the line's UTF-16 start from the index, plus the code units
// between the line start and the position. For a line starting at offset 10 whose text begins
// "éa", byte 3 of the line gives 10 + 2 = 12. Positions outside the document are first clamped to
// its ends.
int i4AccessOffset(const TSourceEditor &p_Editor, std::int64_t p_i8Pos) {
  const long i8Pos = std::clamp<long>(static_cast<long>(p_i8Pos), 0, SciCall(p_Editor, B::SCI_GETLENGTH));
  EnsureIndex(p_Editor);
  const long i8Line = SciCall(p_Editor, B::SCI_LINEFROMPOSITION, i8Pos);
  const long i8Base = SciCall(p_Editor, B::SCI_INDEXPOSITIONFROMLINE, i8Line, B::SC_LINECHARACTERINDEX_UTF16);
  if (i8Base < 0) return static_cast<int>(i8Pos);  // no index: a byte is a character
  const long i8LineStart = SciCall(p_Editor, B::SCI_POSITIONFROMLINE, i8Line);
  return static_cast<int>(i8Base + SciCall(p_Editor, B::SCI_COUNTCODEUNITS, i8LineStart, i8Pos));
}

// UTF-16 offset to byte position: the index names the line holding the offset and its UTF-16
// start, then characters are stepped over until the offset is reached or passed. On a line at
// offset 0 that begins with a four-byte emoji, offset 1 falls inside its surrogate pair and yields
// byte 4, the position after the whole character. Zero or less gives 0, and the result never
// passes the document's length.
std::int64_t i8AccessPosition(const TSourceEditor &p_Editor, int p_i4Offset) {
  if (p_i4Offset <= 0) return 0;
  EnsureIndex(p_Editor);
  const long i8Length = SciCall(p_Editor, B::SCI_GETLENGTH);
  const long i8Line = SciCall(p_Editor, B::SCI_LINEFROMINDEXPOSITION, p_i4Offset, B::SC_LINECHARACTERINDEX_UTF16);
  long i8Units = SciCall(p_Editor, B::SCI_INDEXPOSITIONFROMLINE, i8Line, B::SC_LINECHARACTERINDEX_UTF16);
  // Without the index, bytes and code units are taken one for one, capped at the length.
  if (i8Units < 0) return std::min<long>(p_i4Offset, i8Length);
  long i8Pos = SciCall(p_Editor, B::SCI_POSITIONFROMLINE, i8Line);
  // Character by character: Scintilla's own stepping by units loses its way
  // when asked to stop inside a surrogate pair.
  while (i8Units < p_i4Offset && i8Pos < i8Length) {
    const long i8Next = SciCall(p_Editor, B::SCI_POSITIONAFTER, i8Pos);
    // Stops if Scintilla cannot step further, so the loop always ends.
    if (i8Next <= i8Pos) break;
    i8Units += SciCall(p_Editor, B::SCI_COUNTCODEUNITS, i8Pos, i8Next);
    i8Pos = i8Next;
  }
  return i8Pos;
}

// ------------------------------------------------------------ the interface

TEditorAccessible::TEditorAccessible(TSourceEditor *p_Editor)
    : QAccessibleWidget(p_Editor, QAccessible::EditableText) {}

// The widget is the TSourceEditor given to the constructor, which is what lets the static cast
// hold.
TSourceEditor &TEditorAccessible::pvt_Editor() const { return *static_cast<TSourceEditor *>(widget()); }

// Hands out the text and editable-text interfaces this class implements; anything else goes to the
// widget base.
void *TEditorAccessible::interface_cast(QAccessible::InterfaceType p_Type) {
  if (p_Type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
  if (p_Type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface *>(this);
  return QAccessibleWidget::interface_cast(p_Type);
}

// Read-only and editable exclude each other, following the editor's read-only flag.
QAccessible::State TEditorAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.multiLine = true;
  s.selectableText = true;
  if (pvt_Editor().isReadOnly()) s.readOnly = true;
  else s.editable = true;
  return s;
}

// Only one selection exists, at index 0; any other index, or no selection at all, reports 0 to 0.
void TEditorAccessible::selection(int p_i4Index, int *p_lpStart, int *p_lpEnd) const {
  const TSourceEditor &ed = pvt_Editor();
  *p_lpStart = *p_lpEnd = 0;
  if (p_i4Index != 0 || !ed.bSelAvail()) return;
  *p_lpStart = i4AccessOffset(ed, SciCall(ed, B::SCI_GETSELECTIONSTART));
  *p_lpEnd = i4AccessOffset(ed, SciCall(ed, B::SCI_GETSELECTIONEND));
}

int TEditorAccessible::selectionCount() const { return pvt_Editor().bSelAvail() ? 1 : 0; }

// With a single selection only, adding one replaces it.
void TEditorAccessible::addSelection(int p_i4Start, int p_i4End) { setSelection(0, p_i4Start, p_i4End); }

// Collapses the selection to an empty one at the caret, so the caret stays where it was.
void TEditorAccessible::removeSelection(int p_i4Index) {
  if (p_i4Index != 0) return;
  TSourceEditor &ed = pvt_Editor();
  SciCall(ed, B::SCI_SETEMPTYSELECTION, SciCall(ed, B::SCI_GETCURRENTPOS));
}

// Both offsets are converted to bytes before Scintilla sets anchor and caret.
void TEditorAccessible::setSelection(int p_i4Index, int p_i4Start, int p_i4End) {
  if (p_i4Index != 0) return;
  TSourceEditor &ed = pvt_Editor();
  SciCall(ed, B::SCI_SETSEL, i8AccessPosition(ed, p_i4Start), i8AccessPosition(ed, p_i4End));
}

int TEditorAccessible::cursorPosition() const {
  const TSourceEditor &ed = pvt_Editor();
  return i4AccessOffset(ed, SciCall(ed, B::SCI_GETCURRENTPOS));
}

void TEditorAccessible::setCursorPosition(int p_i4Position) {
  TSourceEditor &ed = pvt_Editor();
  ed.SetSelStart(i8AccessPosition(ed, p_i4Position) + 1);
}

// A negative end means the end of the document.
QString TEditorAccessible::text(int p_i4Start, int p_i4End) const {
  const TSourceEditor &ed = pvt_Editor();
  const long i8Start = i8AccessPosition(ed, p_i4Start);
  const long i8End = p_i4End < 0 ? SciCall(ed, B::SCI_GETLENGTH) : i8AccessPosition(ed, p_i4End);
  return TextOf(ed, i8Start, i8End);
}

// The UTF-16 offset of the document's end, which is the number of code units in the whole text.
int TEditorAccessible::characterCount() const {
  const TSourceEditor &ed = pvt_Editor();
  return i4AccessOffset(ed, SciCall(ed, B::SCI_GETLENGTH));
}

// Byte range of the piece of the given kind that holds p_i8Pos; false when there is none or it
// would be empty, which includes any position at or past the end for characters and words.
bool TEditorAccessible::pvt_bPiece(std::int64_t p_i8Pos, QAccessible::TextBoundaryType p_Boundary,
                                   std::int64_t &p_i8Start, std::int64_t &p_i8End) const {
  const TSourceEditor &ed = pvt_Editor();
  const long i8Length = SciCall(ed, B::SCI_GETLENGTH);
  const long i8Pos = static_cast<long>(p_i8Pos);
  switch (p_Boundary) {
    case QAccessible::CharBoundary:
      if (i8Pos >= i8Length) return false;
      p_i8Start = i8Pos;
      p_i8End = SciCall(ed, B::SCI_POSITIONAFTER, i8Pos);
      break;
    case QAccessible::WordBoundary: {
      if (i8Pos >= i8Length) return false;
      // The run of characters of the class of the one at the position.
      const long i8After = SciCall(ed, B::SCI_POSITIONAFTER, i8Pos);
      // Starting from the position after the character finds the run's start even when p_i8Pos
      // itself begins it; with 0, Scintilla groups by character class rather than by word
      // characters only. For "ab  cd" at the first blank, the range covers both blanks.
      p_i8Start = SciCall(ed, B::SCI_WORDSTARTPOSITION, i8After, 0);
      p_i8End = SciCall(ed, B::SCI_WORDENDPOSITION, i8Pos, 0);
      break;
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: {
      const long i8Line = SciCall(ed, B::SCI_LINEFROMPOSITION, i8Pos);
      p_i8Start = SciCall(ed, B::SCI_POSITIONFROMLINE, i8Line);
      // The line's end characters belong to it; the last line runs to the document's end.
      p_i8End = i8Line + 1 < SciCall(ed, B::SCI_GETLINECOUNT) ? SciCall(ed, B::SCI_POSITIONFROMLINE, i8Line + 1)
                                                              : i8Length;
      break;
    }
    case QAccessible::NoBoundary:
      p_i8Start = 0;
      p_i8End = i8Length;
      break;
    default:
      return false;
  }
  // An empty range, such as the empty last line after a final newline, counts as no piece.
  return p_i8End > p_i8Start;
}

// Converts the byte range to UTF-16 offsets for the caller and returns its text.
QString TEditorAccessible::pvt_Piece(std::int64_t p_i8Start, std::int64_t p_i8End, int *p_lpStart,
                                     int *p_lpEnd) const {
  const TSourceEditor &ed = pvt_Editor();
  *p_lpStart = i4AccessOffset(ed, p_i8Start);
  *p_lpEnd = i4AccessOffset(ed, p_i8End);
  return TextOf(ed, static_cast<long>(p_i8Start), static_cast<long>(p_i8End));
}

QString TEditorAccessible::textAtOffset(int p_i4Offset, QAccessible::TextBoundaryType p_Boundary, int *p_lpStart,
                                        int *p_lpEnd) const {
  // Sentences are left to the toolkit's own implementation in the base class.
  if (p_Boundary == QAccessible::SentenceBoundary)
    return QAccessibleTextInterface::textAtOffset(p_i4Offset, p_Boundary, p_lpStart, p_lpEnd);
  *p_lpStart = *p_lpEnd = -1;
  const TSourceEditor &ed = pvt_Editor();
  // A negative offset stands for the document's end; both out values stay -1 when no piece is
  // found.
  const long i8Pos = p_i4Offset < 0 ? SciCall(ed, B::SCI_GETLENGTH) : i8AccessPosition(ed, p_i4Offset);
  std::int64_t i8Start = 0, i8End = 0;
  if (!pvt_bPiece(i8Pos, p_Boundary, i8Start, i8End)) return {};
  return pvt_Piece(i8Start, i8End, p_lpStart, p_lpEnd);
}

QString TEditorAccessible::textBeforeOffset(int p_i4Offset, QAccessible::TextBoundaryType p_Boundary, int *p_lpStart,
                                            int *p_lpEnd) const {
  if (p_Boundary == QAccessible::SentenceBoundary)
    return QAccessibleTextInterface::textBeforeOffset(p_i4Offset, p_Boundary, p_lpStart, p_lpEnd);
  *p_lpStart = *p_lpEnd = -1;
  const TSourceEditor &ed = pvt_Editor();
  long i8Pos = p_i4Offset < 0 ? SciCall(ed, B::SCI_GETLENGTH) : i8AccessPosition(ed, p_i4Offset);
  std::int64_t i8Start = 0, i8End = 0;
  // Moves to the start of the piece holding the position, then takes the piece holding the
  // character before it. For words in "ab cd" at offset 4, the start moves to 3 and the piece
  // before is the blank at 2.
  if (pvt_bPiece(i8Pos, p_Boundary, i8Start, i8End)) i8Pos = static_cast<long>(i8Start);
  // Nothing comes before a piece that starts the document.
  if (i8Pos <= 0) return {};
  if (!pvt_bPiece(SciCall(ed, B::SCI_POSITIONBEFORE, i8Pos), p_Boundary, i8Start, i8End)) return {};
  return pvt_Piece(i8Start, i8End, p_lpStart, p_lpEnd);
}

QString TEditorAccessible::textAfterOffset(int p_i4Offset, QAccessible::TextBoundaryType p_Boundary, int *p_lpStart,
                                           int *p_lpEnd) const {
  if (p_Boundary == QAccessible::SentenceBoundary)
    return QAccessibleTextInterface::textAfterOffset(p_i4Offset, p_Boundary, p_lpStart, p_lpEnd);
  *p_lpStart = *p_lpEnd = -1;
  const TSourceEditor &ed = pvt_Editor();
  const long i8Pos = p_i4Offset < 0 ? SciCall(ed, B::SCI_GETLENGTH) : i8AccessPosition(ed, p_i4Offset);
  std::int64_t i8Start = 0, i8End = 0;
  // The piece after is the one starting where the piece holding the offset ends; at the document's
  // end there is none.
  if (!pvt_bPiece(i8Pos, p_Boundary, i8Start, i8End)) return {};
  if (!pvt_bPiece(i8End, p_Boundary, i8Start, i8End)) return {};
  return pvt_Piece(i8Start, i8End, p_lpStart, p_lpEnd);
}

// Width runs to the next character's x when that is on the same line; at a line end or the
// document's end it falls back to the width of a blank in the default style. The rectangle is
// mapped from the viewport to screen coordinates.
QRect TEditorAccessible::characterRect(int p_i4Offset) const {
  const TSourceEditor &ed = pvt_Editor();
  const long i8Pos = i8AccessPosition(ed, p_i4Offset);
  const long i8Line = SciCall(ed, B::SCI_LINEFROMPOSITION, i8Pos);
  const int i4X = static_cast<int>(SciCall(ed, B::SCI_POINTXFROMPOSITION, 0, i8Pos));
  const int i4Y = static_cast<int>(SciCall(ed, B::SCI_POINTYFROMPOSITION, 0, i8Pos));
  const long i8Next = SciCall(ed, B::SCI_POSITIONAFTER, i8Pos);
  int i4Width = 0;
  if (i8Next > i8Pos && SciCall(ed, B::SCI_LINEFROMPOSITION, i8Next) == i8Line)
    i4Width = static_cast<int>(SciCall(ed, B::SCI_POINTXFROMPOSITION, 0, i8Next)) - i4X;
  if (i4Width <= 0) i4Width = static_cast<int>(SciCallText(ed, B::SCI_TEXTWIDTH, B::STYLE_DEFAULT, " "));
  const int i4Height = static_cast<int>(SciCall(ed, B::SCI_TEXTHEIGHT, i8Line));
  return QRect(ed.viewport()->mapToGlobal(QPoint(i4X, i4Y)), QSize(i4Width, i4Height));
}

// Scintilla gives -1 for a point not close to any character, which is passed on as -1.
int TEditorAccessible::offsetAtPoint(const QPoint &p_Point) const {
  const TSourceEditor &ed = pvt_Editor();
  const QPoint p = ed.viewport()->mapFromGlobal(p_Point);
  const long i8Pos = SciCall(ed, B::SCI_POSITIONFROMPOINTCLOSE, p.x(), p.y());
  return i8Pos < 0 ? -1 : i4AccessOffset(ed, i8Pos);
}

// Scintilla brings its second argument into view first, so the start wins when the whole range
// does not fit.
void TEditorAccessible::scrollToSubstring(int p_i4Start, int p_i4End) {
  TSourceEditor &ed = pvt_Editor();
  SciCall(ed, B::SCI_SCROLLRANGE, i8AccessPosition(ed, p_i4End), i8AccessPosition(ed, p_i4Start));
}

// Describes the run of one style around the offset, kept within its line, as a list of CSS-like
// attributes; at or past the end the run is empty and no attributes are given.
QString TEditorAccessible::attributes(int p_i4Offset, int *p_lpStart, int *p_lpEnd) const {
  const TSourceEditor &ed = pvt_Editor();
  const long i8Length = SciCall(ed, B::SCI_GETLENGTH);
  const long i8Pos = i8AccessPosition(ed, p_i4Offset);
  *p_lpStart = *p_lpEnd = i4AccessOffset(ed, i8Pos);
  if (i8Pos >= i8Length) return {};
  const long i8Line = SciCall(ed, B::SCI_LINEFROMPOSITION, i8Pos);
  const long i8LineStart = SciCall(ed, B::SCI_POSITIONFROMLINE, i8Line);
  const long i8LineEnd =
      i8Line + 1 < SciCall(ed, B::SCI_GETLINECOUNT) ? SciCall(ed, B::SCI_POSITIONFROMLINE, i8Line + 1) : i8Length;
  const long i8Style = SciCall(ed, B::SCI_GETSTYLEAT, i8Pos);
  // The run grows both ways from the position while neighbouring bytes carry the same style.
  long i8Start = i8Pos, i8End = i8Pos + 1;
  while (i8Start > i8LineStart && SciCall(ed, B::SCI_GETSTYLEAT, i8Start - 1) == i8Style) --i8Start;
  while (i8End < i8LineEnd && SciCall(ed, B::SCI_GETSTYLEAT, i8End) == i8Style) ++i8End;
  *p_lpStart = i4AccessOffset(ed, i8Start);
  *p_lpEnd = i4AccessOffset(ed, i8End);

  const auto u8Style = static_cast<unsigned long>(i8Style);
  // First asked for the name's length, then filled into a buffer one byte longer; cutting at the
  // first NUL removes the terminator.
  const long i8FontLength = ed.SendScintilla(B::SCI_STYLEGETFONT, u8Style, static_cast<void *>(nullptr));
  std::string saFont(static_cast<size_t>(i8FontLength) + 1, '\0');
  ed.SendScintilla(B::SCI_STYLEGETFONT, u8Style, static_cast<void *>(saFont.data()));
  saFont.resize(saFont.find('\0') == std::string::npos ? saFont.size() : saFont.find('\0'));
  // Sizes are stored multiplied by SC_FONT_SIZE_MULTIPLIER, so 1050 gives 10.5pt.
  const double dSize = static_cast<double>(SciCall(ed, B::SCI_STYLEGETSIZEFRACTIONAL, u8Style)) /
                       static_cast<double>(B::SC_FONT_SIZE_MULTIPLIER);
  QString s;
  s += QStringLiteral("font-family:\"%1\";")
           .arg(QString::fromUtf8(saFont.data(), static_cast<qsizetype>(saFont.size())));
  s += QStringLiteral("font-size:%1pt;").arg(dSize);
  // Weights above 400, the normal weight, are reported as bold.
  const bool bBold = SciCall(ed, B::SCI_STYLEGETWEIGHT, u8Style) > 400;
  const bool bItalic = SciCall(ed, B::SCI_STYLEGETITALIC, u8Style) != 0;
  s += QStringLiteral("font-weight:%1;").arg(QLatin1String(bBold ? "bold" : "normal"));
  s += QStringLiteral("font-style:%1;").arg(QLatin1String(bItalic ? "italic" : "normal"));
  if (SciCall(ed, B::SCI_STYLEGETUNDERLINE, u8Style)) s += QStringLiteral("text-underline-type:single;");
  s += QStringLiteral("color:%1;").arg(Rgb(SciCall(ed, B::SCI_STYLEGETFORE, u8Style)));
  s += QStringLiteral("background-color:%1;").arg(Rgb(SciCall(ed, B::SCI_STYLEGETBACK, u8Style)));
  return s;
}

// Shared by delete, insert and replace: a negative end means the document's end, and an end before
// the start is raised to it so the target never runs backwards.
void TEditorAccessible::pvt_Replace(int p_i4Start, int p_i4End, const QString &p_Text) {
  TSourceEditor &ed = pvt_Editor();
  const long i8Start = i8AccessPosition(ed, p_i4Start);
  const long i8End =
      std::max<long>(i8Start, p_i4End < 0 ? SciCall(ed, B::SCI_GETLENGTH) : i8AccessPosition(ed, p_i4End));
  const QByteArray utf8 = p_Text.toUtf8();
  TUndoBlock undo(ed);
  SciCall(ed, B::SCI_SETTARGETSTART, i8Start);
  SciCall(ed, B::SCI_SETTARGETEND, i8End);
  // The length is passed explicitly, so the UTF-8 need not end in a NUL; an empty text deletes the
  // target.
  ed.SendScintilla(B::SCI_REPLACETARGET, static_cast<uintptr_t>(utf8.size()), utf8.constData());
}

// Deleting is replacing the range with nothing.
void TEditorAccessible::deleteText(int p_i4Start, int p_i4End) { pvt_Replace(p_i4Start, p_i4End, QString()); }

// Inserting is replacing the empty range at the offset.
void TEditorAccessible::insertText(int p_i4Offset, const QString &p_Text) {
  pvt_Replace(p_i4Offset, p_i4Offset, p_Text);
}

void TEditorAccessible::replaceText(int p_i4Start, int p_i4End, const QString &p_Text) {
  pvt_Replace(p_i4Start, p_i4End, p_Text);
}
