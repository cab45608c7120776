/*
 * Draws frame and strike-out colours of lexer styles as two Scintilla indicators over the lines in
 * view of one attached editor. SetStyle fills two 256-entry colour tables indexed by style number
 * and counts the styles that have any decoration. Attach sets up the indicators and ties the
 * editor's UI-update signal to Refresh. Refresh clears what it drew before, then repaints each run
 * of one decorated style. pvt_bDrawn lets clearing be skipped when nothing was drawn, and
 * pvt_bBusy makes a Refresh that starts while another runs return at once.
 */
#include "platform/highlighter_decor.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include "platform/sci_call.h"

namespace {

using B = QsciScintillaBase;

// Or'ed into every value Refresh fills, so the value is non-zero even for black, whose colour bits
// are all zero.
constexpr long i8ValueBit = 0x01000000;  // SC_INDICVALUEBIT
constexpr long i8FlagValueFore = 1;      // SC_INDICFLAG_VALUEFORE: the value is the colour

// Packs red, green and blue into Scintilla's blue-green-red order and drops alpha, e.g. red 255,
// green 128, blue 0 gives 255 | 128 << 8 = 0x0080FF. The result is never negative, so it cannot be
// taken for the -1 of "none".
std::int32_t i4SciColor(const QColor &p_Color) {
  return p_Color.red() | (p_Color.green() << 8) | (p_Color.blue() << 16);
}

}  // namespace

THlDecorator::THlDecorator(int p_i4FrameIndicator, int p_i4StrikeIndicator)
    : pvt_i4IndFrame(p_i4FrameIndicator), pvt_i4IndStrike(p_i4StrikeIndicator) {
  // -1 in every slot means no style is decorated, which matches the decorated count of zero.
  pvt_Frame.fill(-1);
  pvt_Strike.fill(-1);
}

THlDecorator::~THlDecorator() = default;

void THlDecorator::Attach(QsciScintilla *p_Editor) {
  if (pvt_Editor == p_Editor) return;
  if (pvt_Editor) {
    disconnect(pvt_Connection);
    // The old editor's indicators are cleared over its whole text before it is let go.
    if (pvt_bDrawn) pvt_Clear(SciCall(*pvt_Editor, B::SCI_GETLENGTH));
  }
  pvt_Editor = p_Editor;
  pvt_bDrawn = false;
  if (!pvt_Editor) return;
  // Box for the frame, strike-through for the strike-out. With the value-fore flag each filled
  // range is drawn in the colour held in its value, and under = 0 draws it over the text.
  for (int i4Ind : {pvt_i4IndFrame, pvt_i4IndStrike}) {
    SciCall(*pvt_Editor, B::SCI_INDICSETSTYLE, i4Ind,
            i4Ind == pvt_i4IndFrame ? B::INDIC_BOX : B::INDIC_STRIKE);
    SciCall(*pvt_Editor, B::SCI_INDICSETFLAGS, i4Ind, i8FlagValueFore);
    SciCall(*pvt_Editor, B::SCI_INDICSETUNDER, i4Ind, 0);
  }
  // Scrolling, edits and selection changes all emit this signal, so the decorations follow the
  // view.
  pvt_Connection = connect(pvt_Editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { Refresh(); });
  Refresh();
}

void THlDecorator::SetStyle(int p_i4Style, std::optional<QColor> p_Frame, std::optional<QColor> p_StrikeOut) {
  if (p_i4Style < 0 || p_i4Style >= static_cast<int>(pvt_Frame.size())) return;
  const bool bWas = pvt_Frame[p_i4Style] >= 0 || pvt_Strike[p_i4Style] >= 0;
  pvt_Frame[p_i4Style] = p_Frame ? i4SciColor(*p_Frame) : -1;
  pvt_Strike[p_i4Style] = p_StrikeOut ? i4SciColor(*p_StrikeOut) : -1;
  const bool bIs = pvt_Frame[p_i4Style] >= 0 || pvt_Strike[p_i4Style] >= 0;
  // Adds the change in "has a decoration": none to a frame gives +1, both to none gives -1, and a
  // frame to a strike-out gives 0. Nothing is redrawn until Refresh runs.
  pvt_i4Decorated += static_cast<int>(bIs) - static_cast<int>(bWas);
}

void THlDecorator::pvt_Clear(long p_i8Length) {
  for (int i4Ind : {pvt_i4IndFrame, pvt_i4IndStrike}) {
    SciCall(*pvt_Editor, B::SCI_SETINDICATORCURRENT, i4Ind);
    // Clears from position 0 over p_i8Length, which callers pass as the document length.
    SciCall(*pvt_Editor, B::SCI_INDICATORCLEARRANGE, 0, p_i8Length);
  }
}

void THlDecorator::Refresh() {
  if (!pvt_Editor || pvt_bBusy) return;
  QsciScintilla &ed = *pvt_Editor;
  pvt_bBusy = true;
  const long i8Length = SciCall(ed, B::SCI_GETLENGTH);
  if (pvt_bDrawn) pvt_Clear(i8Length);
  pvt_bDrawn = false;
  if (pvt_i4Decorated > 0 && i8Length > 0) {
    // Only the lines on screen: the cost stays the same in any size of document.
    const long i8FirstVisible = SciCall(ed, B::SCI_GETFIRSTVISIBLELINE);
    // At least one line is treated as on screen.
    const long i8OnScreen = std::max(1L, SciCall(ed, B::SCI_LINESONSCREEN));
    const long i8FirstLine = SciCall(ed, B::SCI_DOCLINEFROMVISIBLE, i8FirstVisible);
    const long i8LastLine = SciCall(ed, B::SCI_DOCLINEFROMVISIBLE, i8FirstVisible + i8OnScreen + 1);
    const long i8End = SciCall(ed, B::SCI_GETLINEENDPOSITION, i8LastLine);
    const long i8Styled = SciCall(ed, B::SCI_GETENDSTYLED);
    // Styles are read back with SCI_GETSTYLEAT, so text not yet lexed up to the last line is
    // styled first.
    if (i8Styled < i8End) SciCall(ed, B::SCI_COLOURISE, i8Styled, i8End);
    for (long i8Line = i8FirstLine; i8Line <= i8LastLine; ++i8Line) {
      long i8Pos = SciCall(ed, B::SCI_POSITIONFROMLINE, i8Line);
      const long i8LineEnd = SciCall(ed, B::SCI_GETLINEENDPOSITION, i8Line);
      while (i8Pos < i8LineEnd) {
        // Only the low 8 bits are kept, so the style always indexes inside the 256-entry tables.
        const int i4Style = static_cast<int>(SciCall(ed, B::SCI_GETSTYLEAT, i8Pos)) & 0xff;
        long i8RunEnd = i8Pos + 1;
        // The run grows while the style stays the same and stops at the line end, so one fill
        // never crosses a line.
        while (i8RunEnd < i8LineEnd && (SciCall(ed, B::SCI_GETSTYLEAT, i8RunEnd) & 0xff) == i4Style)
          ++i8RunEnd;
        for (const auto &[i4Ind, lpColors] :
             {std::pair{pvt_i4IndFrame, &pvt_Frame}, std::pair{pvt_i4IndStrike, &pvt_Strike}}) {
          const std::int32_t i4Color = (*lpColors)[i4Style];
          if (i4Color < 0) continue;
          SciCall(ed, B::SCI_SETINDICATORCURRENT, i4Ind);
          SciCall(ed, B::SCI_SETINDICATORVALUE, i4Color | i8ValueBit);
          SciCall(ed, B::SCI_INDICATORFILLRANGE, i8Pos, i8RunEnd - i8Pos);
          pvt_bDrawn = true;
        }
        i8Pos = i8RunEnd;
      }
    }
  }
  pvt_bBusy = false;
}
