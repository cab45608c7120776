/*
 * Connects the line lexers to Scintilla. styleText widens the requested range to whole lines and
 * restores the lexer state and block depth saved in the previous line's line state. It then calls
 * the subclass's i4StyleLine and i4FoldChange for each line, stores fold levels and line states,
 * and sends all styles in one call. The style table given to the constructor feeds description,
 * defaultColor and defaultFont, and lexer_text holds the byte-level helpers the lexers share.
 */
#include "platform/lexer_line.h"

#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>

#include <algorithm>

#include "platform/sci_call.h"

namespace {

using B = QsciScintillaBase;

}  // namespace

TLineLexer::TLineLexer(std::vector<TStyleLook> p_Styles)
    : QsciLexerCustom(nullptr), pvt_Styles(std::move(p_Styles)) {
  // A programmer's text looks best in the system's fixed-pitch font.
  setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

// A style number outside the table gets an empty description.
QString TLineLexer::description(int p_i4Style) const {
  if (p_i4Style < 0 || p_i4Style >= static_cast<int>(pvt_Styles.size())) return QString();
  return QString::fromLatin1(pvt_Styles[p_i4Style].saDescription);
}

// An invalid colour in the table leaves the base class's default colour.
QColor TLineLexer::defaultColor(int p_i4Style) const {
  if (p_i4Style >= 0 && p_i4Style < static_cast<int>(pvt_Styles.size()) &&
      pvt_Styles[p_i4Style].Color.isValid())
    return pvt_Styles[p_i4Style].Color;
  return QsciLexerCustom::defaultColor(p_i4Style);
}

QFont TLineLexer::defaultFont(int p_i4Style) const {
  QFont f = QsciLexerCustom::defaultFont(p_i4Style);
  if (p_i4Style >= 0 && p_i4Style < static_cast<int>(pvt_Styles.size())) {
    f.setBold(pvt_Styles[p_i4Style].bBold);
    f.setItalic(pvt_Styles[p_i4Style].bItalic);
  }
  return f;
}

void TLineLexer::setEditor(QsciScintilla *p_Editor) {
  QsciLexerCustom::setEditor(p_Editor);
  pvt_NotifyEditor(p_Editor);
}

void TLineLexer::Restyle() {
  QsciScintilla *lpEditor = editor();
  if (lpEditor == nullptr) return;
  // Marks the whole text unstyled; the view asks for what it shows.
  SciCall(*lpEditor, B::SCI_STARTSTYLING, 0);
  lpEditor->viewport()->update();
}

void TLineLexer::styleText(int p_i4Start, int p_i4End) {
  QsciScintilla *lpEditor = editor();
  if (lpEditor == nullptr) return;
  QsciScintilla &ed = *lpEditor;
  const long i8Length = SciCall(ed, B::SCI_GETLENGTH);
  const long i8Lines = SciCall(ed, B::SCI_GETLINECOUNT);
  long i8FirstLine = SciCall(ed, B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::max(p_i4Start, 0)));
  const long i8Start = SciCall(ed, B::SCI_POSITIONFROMLINE, i8FirstLine);
  const long i8LastLine =
      SciCall(ed, B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::max<long>(i8Start, p_i4End - 1)));
  // Whole lines only: a line is the unit a state is kept for.
  const long i8End =
      i8LastLine + 1 < i8Lines ? SciCall(ed, B::SCI_POSITIONFROMLINE, i8LastLine + 1) : i8Length;
  // An empty text leaves nothing to style.
  if (i8End <= i8Start) return;

  const std::size_t uCount = static_cast<std::size_t>(i8End - i8Start);
  // Buffers of this call alone: setting fold levels and line states below
  // notifies the editor, and a listener (the accessibility bridge of a real
  // desktop) may ask for styles again before this call is done.
  std::string saText(uCount + 1, '\0');
  std::string saStyles(uCount, '\0');
  ed.SendScintilla(B::SCI_GETTEXTRANGE, i8Start, i8End, saText.data());

  // A line state holds the lexer's state in its low half and the block depth
  // after the line in its high half.
  const long i8Before = i8FirstLine > 0 ? SciCall(ed, B::SCI_GETLINESTATE, i8FirstLine - 1) : 0;
  // The first line has no predecessor, so it starts in state 0 at depth 0.
  int i4State = static_cast<int>(i8Before & 0xffff);
  // Depth uses twelve bits, matching the clamp below to 0..4095.
  int i4Depth = static_cast<int>((i8Before >> 16) & 0xfff);
  std::size_t uPos = 0;
  // Each pass takes one line with its break, which may be "\r\n", "\r" or "\n". "a\r\nb" gives a
  // 3-byte line and then "b"; the last line may have no break.
  for (long i8Line = i8FirstLine; uPos < uCount; ++i8Line) {
    std::size_t uEnd = uPos;
    while (uEnd < uCount && saText[uEnd] != '\n' && saText[uEnd] != '\r') ++uEnd;
    if (uEnd < uCount && saText[uEnd] == '\r') ++uEnd;
    if (uEnd < uCount && saText[uEnd] == '\n') ++uEnd;
    const char *lpLine = saText.data() + uPos;
    char *lpStyles = saStyles.data() + uPos;
    const int i4Length = static_cast<int>(uEnd - uPos);
    // The mask keeps the returned state within the low half, so it cannot spill into the depth
    // bits.
    i4State = i4StyleLine(lpLine, i4Length, i4State, lpStyles) & 0xffff;
    const int i4Change = i4FoldChange(lpLine, i4Length, lpStyles);
    // The level is the depth before the line, plus the header flag when the line opens more blocks
    // than it closes. At depth 2, a line with change +1 gets base+2 with the flag, and the next
    // line starts at depth 3.
    const long i8Level = (B::SC_FOLDLEVELBASE + i4Depth) | (i4Change > 0 ? B::SC_FOLDLEVELHEADERFLAG : 0);
    // Only values that differ are written, so unchanged lines send no change to the editor.
    if (SciCall(ed, B::SCI_GETFOLDLEVEL, i8Line) != i8Level) SciCall(ed, B::SCI_SETFOLDLEVEL, i8Line, i8Level);
    // A surplus of closings stops the depth at zero instead of letting it go negative.
    i4Depth = std::clamp(i4Depth + i4Change, 0, 0xfff);
    const long i8State = i4State | (static_cast<long>(i4Depth) << 16);
    if (SciCall(ed, B::SCI_GETLINESTATE, i8Line) != i8State) SciCall(ed, B::SCI_SETLINESTATE, i8Line, i8State);
    uPos = uEnd;
  }
  // All styles of the widened range go to the editor in one call, starting at the first line's
  // first byte.
  SciCall(ed, B::SCI_STARTSTYLING, i8Start);
  ed.SendScintilla(B::SCI_SETSTYLINGEX, static_cast<unsigned long>(uCount), saStyles.data());
}

int TLineLexer::i4FoldChange(const char *, int, const char *) const { return 0; }

// Splits the style array into runs of one style and keeps the runs whose style is listed. Runs are
// split by style only, so two listed words with no byte between them come out as one token.
std::vector<TLineLexer::TToken> TLineLexer::Tokens(const char *p_lpLine, int p_i4Length, const char *p_lpStyles,
                                                   std::initializer_list<int> p_Styles) {
  std::vector<TToken> out;
  int i = 0;
  while (i < p_i4Length) {
    const int i4Style = static_cast<unsigned char>(p_lpStyles[i]);
    int e = i + 1;
    while (e < p_i4Length && static_cast<unsigned char>(p_lpStyles[e]) == i4Style) ++e;
    if (std::find(p_Styles.begin(), p_Styles.end(), i4Style) != p_Styles.end()) {
      std::string saLower(p_lpLine + i, p_lpLine + e);
      for (char &c : saLower) c = lexer_text::chLower(c);
      out.push_back({std::move(saLower), i4Style});
    }
    i = e;
  }
  return out;
}

namespace lexer_text {

// Positions past p_i4Length fail the match instead of being read; an empty p_saWhat matches
// anywhere.
bool bAt(const char *p_lpLine, int p_i4Length, int p_i4Pos, const char *p_saWhat) {
  for (int i = 0; p_saWhat[i] != '\0'; ++i) {
    if (p_i4Pos + i >= p_i4Length || p_lpLine[p_i4Pos + i] != p_saWhat[i]) return false;
  }
  return true;
}

// Only the line's byte is lowered, so an upper-case p_saWhat never matches.
bool bAtNoCase(const char *p_lpLine, int p_i4Length, int p_i4Pos, const char *p_saWhat) {
  for (int i = 0; p_saWhat[i] != '\0'; ++i) {
    if (p_i4Pos + i >= p_i4Length || chLower(p_lpLine[p_i4Pos + i]) != p_saWhat[i]) return false;
  }
  return true;
}

// "ab\r\n" gives 2; a line holding only breaks gives 0.
int i4ContentLength(const char *p_lpLine, int p_i4Length) {
  int n = p_i4Length;
  while (n > 0 && (p_lpLine[n - 1] == '\n' || p_lpLine[n - 1] == '\r')) --n;
  return n;
}

// at() returns zero past the end, so no check reads beyond the line. "0x1F" gives 4, and "0xg"
// falls back to decimal and gives 1. "1.5e-3" gives 6. "2e" gives 1 because an exponent needs a
// digit, and "1." gives 1 because a dot needs a digit after it.
int i4NumberLength(const char *p_lpLine, int p_i4Length, int p_i4Pos) {
  int i = p_i4Pos;
  const auto at = [&](int k) { return k < p_i4Length ? p_lpLine[k] : '\0'; };
  if (at(i) == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X') && bIsHexDigit(at(i + 2))) {
    i += 2;
    while (bIsHexDigit(at(i))) ++i;
    return i - p_i4Pos;
  }
  while (bIsDigit(at(i))) ++i;
  if (at(i) == '.' && bIsDigit(at(i + 1))) {
    ++i;
    while (bIsDigit(at(i))) ++i;
  }
  if (at(i) == 'e' || at(i) == 'E') {
    int k = i + 1;
    if (at(k) == '+' || at(k) == '-') ++k;
    if (bIsDigit(at(k))) {
      i = k;
      while (bIsDigit(at(i))) ++i;
    }
  }
  return i - p_i4Pos;
}

// Runs of blanks separate words and are skipped: "Begin  END" gives "begin" and "end".
std::vector<std::string> LowerWords(const char *p_saWords) {
  std::vector<std::string> out;
  std::string w;
  for (const char *p = p_saWords;; ++p) {
    if (*p == '\0' || bIsSpace(*p)) {
      if (!w.empty()) out.push_back(w);
      w.clear();
      if (*p == '\0') break;
    } else {
      w += chLower(*p);
    }
  }
  return out;
}

}  // namespace lexer_text
