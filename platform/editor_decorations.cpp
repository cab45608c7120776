/*
 * Paints extra decorations over a QsciScintilla: bracket-match highlighting, whole-word markup of
 * the word at the caret, a link underline and the look of folded-line text. Each part keeps a
 * TDecorationStyle, filled from settings attributes by Take, and an apply step pushes it into
 * Scintilla styles or indicators. The bracket and folded setters only store their colours, so
 * ApplyBracketStyle or ApplyFoldedStyle must follow for them to show; markup and link colours
 * apply at once. The object remembers what it painted (the bracket pair, the link range, whether
 * markup is on) so it can clear it later. Forget drops that memory without touching the editor.
 */
#include "platform/editor_decorations.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <cstring>
#include <string>

#include "platform/editor_colors.h"
#include "platform/sci_call.h"
#include "settings/laz_settings.h"

namespace {

using B = QsciScintillaBase;

// The zero check matters: strchr finds the string's terminating NUL when asked for 0, so a NUL
// character would otherwise count as a bracket.
bool bIsBracket(int p_i4Ch) { return p_i4Ch != 0 && std::strchr("()[]{}", p_i4Ch) != nullptr; }

}  // namespace

// When ColorOf gives nothing (no colour, or the default), that colour keeps its current value,
// such as a built-in default from the constructor. The four font flags are always overwritten.
void TDecorationStyle::Take(const TWDAttri &p_Attri, const QPalette &p_Palette) {
  if (auto c = ColorOf(p_Attri.Background, p_Palette)) Back = c;
  if (auto c = ColorOf(p_Attri.Foreground, p_Palette)) Fore = c;
  if (auto c = ColorOf(p_Attri.FrameColor, p_Palette)) Frame = c;
  bBold = p_Attri.Style.Bold;
  bItalic = p_Attri.Style.Italic;
  bStrikeOut = p_Attri.Style.StrikeOut;
  bUnderline = p_Attri.Style.Underline;
}

TEditorDecorations::TEditorDecorations(QsciScintilla &p_Editor) : pvt_Editor(p_Editor) {
  // Indicator kinds are fixed once here. The markup background is drawn fully opaque and under the
  // text, so the marked text stays readable.
  pvt_Send(B::SCI_INDICSETSTYLE, i4IndMarkupBack, B::INDIC_STRAIGHTBOX);
  pvt_Send(B::SCI_INDICSETALPHA, i4IndMarkupBack, 255);
  pvt_Send(B::SCI_INDICSETOUTLINEALPHA, i4IndMarkupBack, 255);
  pvt_Send(B::SCI_INDICSETUNDER, i4IndMarkupBack, 1);
  pvt_Send(B::SCI_INDICSETSTYLE, i4IndMarkupFore, B::INDIC_TEXTFORE);
  pvt_Send(B::SCI_INDICSETSTYLE, i4IndMarkupFrame, B::INDIC_BOX);
  pvt_Send(B::SCI_INDICSETSTYLE, i4IndLinkFore, B::INDIC_TEXTFORE);
  pvt_Send(B::SCI_INDICSETSTYLE, i4IndLinkLine, B::INDIC_PLAIN);
  pvt_Send(B::SCI_INDICSETSTYLE, i4IndBracketFrame, B::INDIC_BOX);
  // Built-in look until settings say otherwise: selection colours for the
  // markup, blue for links, bold brackets.
  const QPalette pal = pvt_Editor.palette();
  pvt_Markup.Back = pal.color(QPalette::Active, QPalette::Highlight);
  pvt_Markup.Fore = pal.color(QPalette::Active, QPalette::HighlightedText);
  pvt_Link.Fore = QColor(0, 0, 0xFF);
  pvt_Link.bUnderline = true;
  pvt_Bracket.bBold = true;
  pvt_Folded.Fore = QColor(0x80, 0x80, 0x80);
  pvt_Folded.Frame = QColor(0x80, 0x80, 0x80);
  // Applying the built-in values now makes them visible before any settings arrive.
  pvt_ApplyMarkupIndicators();
  pvt_ApplyLinkIndicators();
  ApplyBracketStyle(pvt_Editor.font());
  ApplyFoldedStyle(pvt_Editor.font());
}

long TEditorDecorations::pvt_Send(unsigned p_u4Msg, unsigned long p_u8W, long p_i8L) const {
  return SciCall(pvt_Editor, p_u4Msg, p_u8W, p_i8L);
}

// Filling and clearing act on whichever indicator is current, so each helper selects it first. The
// editor's current indicator stays changed afterwards.
void TEditorDecorations::pvt_FillIndicator(int p_i4Indicator, long p_i8Start, long p_i8Length) {
  pvt_Send(B::SCI_SETINDICATORCURRENT, p_i4Indicator);
  pvt_Send(B::SCI_INDICATORFILLRANGE, p_i8Start, p_i8Length);
}

void TEditorDecorations::pvt_ClearIndicator(int p_i4Indicator, long p_i8Start, long p_i8Length) {
  pvt_Send(B::SCI_SETINDICATORCURRENT, p_i4Indicator);
  pvt_Send(B::SCI_INDICATORCLEARRANGE, p_i8Start, p_i8Length);
}

void TEditorDecorations::pvt_StyleFont(int p_i4Style, const QFont &p_Font, const TDecorationStyle &p_Deco) {
  SciCallText(pvt_Editor, B::SCI_STYLESETFONT, p_i4Style, p_Font.family().toUtf8().constData());
  // Scintilla takes fractional sizes multiplied by SC_FONT_SIZE_MULTIPLIER (100), so 10.5 pt is
  // sent as 1050. Colours are sent only when present, so an unset colour leaves the style's
  // previous one in place.
  pvt_Send(B::SCI_STYLESETSIZEFRACTIONAL, p_i4Style,
           static_cast<long>(p_Font.pointSizeF() * static_cast<double>(B::SC_FONT_SIZE_MULTIPLIER)));
  pvt_Send(B::SCI_STYLESETBOLD, p_i4Style, p_Deco.bBold);
  pvt_Send(B::SCI_STYLESETITALIC, p_i4Style, p_Deco.bItalic);
  pvt_Send(B::SCI_STYLESETUNDERLINE, p_i4Style, p_Deco.bUnderline);
  if (p_Deco.Fore) SciCallColor(pvt_Editor, B::SCI_STYLESETFORE, p_i4Style, *p_Deco.Fore);
  if (p_Deco.Back) SciCallColor(pvt_Editor, B::SCI_STYLESETBACK, p_i4Style, *p_Deco.Back);
}

// ------------------------------------------------------------------ brackets

void TEditorDecorations::SetBracketsEnabled(bool p_bOn) {
  pvt_bBrackets = p_bOn;
  UpdateBrackets();
}

void TEditorDecorations::SetBracketStyle(std::int32_t p_i4Style) {
  pvt_i4BracketStyle = p_i4Style;
  UpdateBrackets();
}

void TEditorDecorations::SetBracketColor(const TWDAttri &p_Attri) {
  pvt_Bracket.Take(p_Attri, pvt_Editor.palette());
}

void TEditorDecorations::ApplyBracketStyle(const QFont &p_Font) {
  pvt_StyleFont(B::STYLE_BRACELIGHT, p_Font, pvt_Bracket);
  if (pvt_Bracket.Frame) SciCallColor(pvt_Editor, B::SCI_INDICSETFORE, i4IndBracketFrame, *pvt_Bracket.Frame);
  UpdateBrackets();
}

// Clears the frame it drew last, then looks beside the caret for a bracket whose partner
// SCI_BRACEMATCH finds, and lights the pair with STYLE_BRACELIGHT. When matching is off or nothing
// matches, -1, -1 removes the highlight.
void TEditorDecorations::UpdateBrackets() {
  const long i8Length = pvt_Send(B::SCI_GETLENGTH);
  // The stored positions may be stale after an edit, so each is checked against the current length
  // before it is cleared.
  if (pvt_i8BracketA >= 0 && pvt_i8BracketA < i8Length) pvt_ClearIndicator(i4IndBracketFrame, pvt_i8BracketA, 1);
  if (pvt_i8BracketB >= 0 && pvt_i8BracketB < i8Length) pvt_ClearIndicator(i4IndBracketFrame, pvt_i8BracketB, 1);
  pvt_i8BracketA = pvt_i8BracketB = -1;
  long i8At = -1, i8Match = -1;
  if (pvt_bBrackets) {
    const long i8Caret = pvt_Send(B::SCI_GETCURRENTPOS);
    long candidates[2] = {-1, -1};
    // Style 0 tests the character before the caret and style 1 the one at it. Any other value
    // tries before first, then at. For example, a caret at 5 with style 2 tests 4, then 5.
    if (pvt_i4BracketStyle == 0) candidates[0] = i8Caret - 1;
    else if (pvt_i4BracketStyle == 1) candidates[0] = i8Caret;
    else { candidates[0] = i8Caret - 1; candidates[1] = i8Caret; }
    // With a lexer, a bracket counts only if its style, compared in the low five bits, equals the
    // lexer's brace style. Brackets the lexer styled otherwise, for example as part of a comment,
    // are skipped.
    const int i4BraceStyle = pvt_Editor.lexer() ? pvt_Editor.lexer()->braceStyle() : -1;
    for (long i8Pos : candidates) {
      if (i8Pos < 0 || i8Pos >= i8Length) continue;
      if (!bIsBracket(static_cast<int>(pvt_Send(B::SCI_GETCHARAT, i8Pos)))) continue;
      if (i4BraceStyle >= 0 && (pvt_Send(B::SCI_GETSTYLEAT, i8Pos) & 0x1F) != i4BraceStyle) continue;
      const long i8Other = pvt_Send(B::SCI_BRACEMATCH, i8Pos, 0);
      if (i8Other < 0) continue;
      i8At = i8Pos;
      i8Match = i8Other;
      break;
    }
  }
  pvt_Send(B::SCI_BRACEHIGHLIGHT, i8At, i8Match);
  // The frame indicator is drawn, and the pair remembered, only when a frame colour is set, since
  // only then is there a frame to clear later.
  if (i8At >= 0 && pvt_Bracket.Frame) {
    pvt_i8BracketA = i8At;
    pvt_i8BracketB = i8Match;
    pvt_FillIndicator(i4IndBracketFrame, i8At, 1);
    pvt_FillIndicator(i4IndBracketFrame, i8Match, 1);
  }
}

// -------------------------------------------------------------------- markup

void TEditorDecorations::SetMarkupColor(const TWDAttri &p_Attri) {
  pvt_Markup.Take(p_Attri, pvt_Editor.palette());
  pvt_ApplyMarkupIndicators();
}

void TEditorDecorations::pvt_ApplyMarkupIndicators() {
  // An indicator without a colour draws nothing: it stays hidden.
  pvt_Send(B::SCI_INDICSETSTYLE, i4IndMarkupBack, pvt_Markup.Back ? B::INDIC_STRAIGHTBOX : B::INDIC_HIDDEN);
  if (pvt_Markup.Back) SciCallColor(pvt_Editor, B::SCI_INDICSETFORE, i4IndMarkupBack, *pvt_Markup.Back);
  pvt_Send(B::SCI_INDICSETSTYLE, i4IndMarkupFore, pvt_Markup.Fore ? B::INDIC_TEXTFORE : B::INDIC_HIDDEN);
  if (pvt_Markup.Fore) SciCallColor(pvt_Editor, B::SCI_INDICSETFORE, i4IndMarkupFore, *pvt_Markup.Fore);
  pvt_Send(B::SCI_INDICSETSTYLE, i4IndMarkupFrame, pvt_Markup.Frame ? B::INDIC_BOX : B::INDIC_HIDDEN);
  if (pvt_Markup.Frame) SciCallColor(pvt_Editor, B::SCI_INDICSETFORE, i4IndMarkupFrame, *pvt_Markup.Frame);
}

void TEditorDecorations::ClearMarkup() {
  // The whole document is cleared, not remembered ranges, because markup may cover any number of
  // spans.
  const long i8Length = pvt_Send(B::SCI_GETLENGTH);
  for (int i : {i4IndMarkupBack, i4IndMarkupFore, i4IndMarkupFrame}) pvt_ClearIndicator(i, 0, i8Length);
  pvt_bMarkup = false;
}

void TEditorDecorations::ToggleMarkup() {
  // A second call while markup is shown removes it instead of marking again.
  if (pvt_bMarkup) {
    ClearMarkup();
    return;
  }
  const long i8Caret = pvt_Send(B::SCI_GETCURRENTPOS);
  // Passing 1 limits the bounds to word characters. A caret in whitespace or punctuation gives an
  // empty range, and the method returns without marking anything.
  const long i8Start = pvt_Send(B::SCI_WORDSTARTPOSITION, i8Caret, 1);
  const long i8End = pvt_Send(B::SCI_WORDENDPOSITION, i8Caret, 1);
  if (i8End <= i8Start) return;
  std::string saWord(static_cast<size_t>(i8End - i8Start) + 1, '\0');  // room for Scintilla's NUL
  pvt_Editor.SendScintilla(B::SCI_GETTEXTRANGE, i8Start, i8End, saWord.data());
  // The NUL is dropped so that the search length covers only the word.
  saWord.pop_back();

  // One pass over the document with Scintilla's own search.
  const long i8Length = pvt_Send(B::SCI_GETLENGTH);
  // The target is saved because each SCI_SEARCHINTARGET moves it to the match. The search flags
  // set below are not restored.
  const long i8OldStart = pvt_Send(B::SCI_GETTARGETSTART);
  const long i8OldEnd = pvt_Send(B::SCI_GETTARGETEND);
  pvt_Send(B::SCI_SETSEARCHFLAGS, B::SCFIND_MATCHCASE | B::SCFIND_WHOLEWORD);
  long i8From = 0;
  while (i8From < i8Length) {
    pvt_Send(B::SCI_SETTARGETSTART, i8From);
    pvt_Send(B::SCI_SETTARGETEND, i8Length);
    const long i8Found = SciCallText(pvt_Editor, B::SCI_SEARCHINTARGET, saWord.size(), saWord.c_str());
    if (i8Found < 0) break;
    const long i8FoundEnd = pvt_Send(B::SCI_GETTARGETEND);
    for (int i : {i4IndMarkupBack, i4IndMarkupFore, i4IndMarkupFrame})
      pvt_FillIndicator(i, i8Found, i8FoundEnd - i8Found);
    // The next search starts at the match's end. An empty match advances one byte, so the loop
    // always ends.
    i8From = i8FoundEnd > i8Found ? i8FoundEnd : i8Found + 1;
  }
  pvt_Send(B::SCI_SETTARGETSTART, i8OldStart);
  pvt_Send(B::SCI_SETTARGETEND, i8OldEnd);
  pvt_bMarkup = true;
}

// --------------------------------------------------------------------- links

void TEditorDecorations::SetLinkColor(const TWDAttri &p_Attri) {
  pvt_Link.Take(p_Attri, pvt_Editor.palette());
  pvt_ApplyLinkIndicators();
}

void TEditorDecorations::pvt_ApplyLinkIndicators() {
  pvt_Send(B::SCI_INDICSETSTYLE, i4IndLinkFore, pvt_Link.Fore ? B::INDIC_TEXTFORE : B::INDIC_HIDDEN);
  if (pvt_Link.Fore) SciCallColor(pvt_Editor, B::SCI_INDICSETFORE, i4IndLinkFore, *pvt_Link.Fore);
  pvt_Send(B::SCI_INDICSETSTYLE, i4IndLinkLine, pvt_Link.bUnderline ? B::INDIC_PLAIN : B::INDIC_HIDDEN);
  // The underline takes the link colour, or the palette's Link colour when none is set, so it is
  // always given some colour.
  const QColor line = pvt_Link.Fore ? *pvt_Link.Fore : pvt_Editor.palette().color(QPalette::Link);
  SciCallColor(pvt_Editor, B::SCI_INDICSETFORE, i4IndLinkLine, line);
}

void TEditorDecorations::ShowLink(long p_i8Start, long p_i8End) {
  // The same range again is left as painted, so repeated calls for one link send nothing.
  if (p_i8Start == pvt_i8LinkStart && p_i8End == pvt_i8LinkEnd) return;
  ClearLink();
  // An empty or reversed range only clears the old link.
  if (p_i8End <= p_i8Start) return;
  pvt_FillIndicator(i4IndLinkFore, p_i8Start, p_i8End - p_i8Start);
  pvt_FillIndicator(i4IndLinkLine, p_i8Start, p_i8End - p_i8Start);
  pvt_i8LinkStart = p_i8Start;
  pvt_i8LinkEnd = p_i8End;
}

void TEditorDecorations::ClearLink() {
  if (pvt_i8LinkEnd > pvt_i8LinkStart) {
    const long i8Length = pvt_Send(B::SCI_GETLENGTH);
    // The end is clipped to the current length, since the text may have shrunk after the link was
    // shown.
    const long i8End = std::min(pvt_i8LinkEnd, i8Length);
    if (i8End > pvt_i8LinkStart) {
      pvt_ClearIndicator(i4IndLinkFore, pvt_i8LinkStart, i8End - pvt_i8LinkStart);
      pvt_ClearIndicator(i4IndLinkLine, pvt_i8LinkStart, i8End - pvt_i8LinkStart);
    }
  }
  // A zero-length range marks that no link is shown.
  pvt_i8LinkStart = pvt_i8LinkEnd = 0;
}

// -------------------------------------------------------------------- folded

void TEditorDecorations::SetFoldedColor(const TWDAttri &p_Attri) {
  pvt_Folded.Take(p_Attri, pvt_Editor.palette());
}

void TEditorDecorations::ApplyFoldedStyle(const QFont &p_Font) {
  pvt_StyleFont(B::STYLE_FOLDDISPLAYTEXT, p_Font, pvt_Folded);
  // The boxed form draws its frame in the text colour of the style.
  pvt_Send(B::SCI_FOLDDISPLAYTEXTSETSTYLE,
           pvt_Folded.Frame ? B::SC_FOLDDISPLAYTEXT_BOXED : B::SC_FOLDDISPLAYTEXT_STANDARD);
}

void TEditorDecorations::Forget() {
  // Only the bookkeeping is reset and nothing is sent to the editor, so later clears do not touch
  // the old positions.
  pvt_bMarkup = false;
  pvt_i8LinkStart = pvt_i8LinkEnd = 0;
  pvt_i8BracketA = pvt_i8BracketB = -1;
}
