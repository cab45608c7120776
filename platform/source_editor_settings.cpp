// TSourceEditor: the option flags and the editor-wide settings, and the
// font and colours that carry over to a highlighter.
#include <Qsci/qscilexer.h>

#include <QCursor>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

#include "platform/editor_colors.h"
#include "platform/editor_decorations.h"
#include "platform/editor_gutter.h"
#include "platform/sci_call.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"

namespace {

using B = QsciScintillaBase;

// Settings may hold any 32-bit number. Past these limits the editor
// component misbehaves (a tab typing billions of blanks, positions that
// overflow) or the text can no longer be read.
constexpr std::int32_t kMaxIndentColumns = 256;
// Bounds for the point size SetEditorFont derives from a height or size; a configured 2 becomes 4
// points and a configured 500 becomes 100.
constexpr double kMinFontPoints = 4.0;
constexpr double kMaxFontPoints = 100.0;
// Upper bound for SetExtraLineSpacing, which splits the clamped pixels between the space above and
// below each line.
constexpr std::int32_t kMaxExtraLinePixels = 100;
// Far larger values in a configuration file would only make the editor
// unusable (or overflow its arithmetic); the file keeps them as they are.
constexpr std::int32_t kMaxSpacingPixels = 200;
// Caps both the scroll width in characters (SetMaxLeftChar) and the right-edge column
// (SetRightEdge).
constexpr std::int32_t kMaxLineChars = 1000000;

// Pushes face, fractional size and bold, italic and underline into one Scintilla style; strike-out
// is not carried. The size goes in hundredths of a point: 10.5 pt times SC_FONT_SIZE_MULTIPLIER
// (100) is 1050.
void SetStyleFont(const QsciScintillaBase &p_Sci, int p_i4Style, const QFont &p_Font) {
  SciCallText(p_Sci, B::SCI_STYLESETFONT, p_i4Style, p_Font.family().toUtf8().constData());
  SciCall(p_Sci, B::SCI_STYLESETSIZEFRACTIONAL, p_i4Style,
          static_cast<long>(p_Font.pointSizeF() * static_cast<double>(B::SC_FONT_SIZE_MULTIPLIER)));
  SciCall(p_Sci, B::SCI_STYLESETBOLD, p_i4Style, p_Font.bold());
  SciCall(p_Sci, B::SCI_STYLESETITALIC, p_i4Style, p_Font.italic());
  SciCall(p_Sci, B::SCI_STYLESETUNDERLINE, p_i4Style, p_Font.underline());
}

}  // namespace

// ------------------------------------------------------------ the flags

void TSourceEditor::SetOption(TEditorOption p_Option, bool p_bOn) {
  // The bit is stored before the switch because the pvt_Apply helpers it calls read bOption, and
  // so see the new value.
  pvt_Options.set(static_cast<size_t>(p_Option), p_bOn);
  switch (p_Option) {
    case TEditorOption::AutoIndent: setAutoIndent(p_bOn); break;
    case TEditorOption::AutoSizeMaxScrollWidth: pvt_ApplyScrollWidth(); break;
    case TEditorOption::BracketHighlight: pvt_Decorations->SetBracketsEnabled(p_bOn); break;
    // When off, the empty sheet puts back the bars' default look for both bars at once.
    case TEditorOption::DisableScrollArrows: {
      // The arrow buttons of both scroll bars collapse to nothing.
      const QString saSheet = p_bOn ? QStringLiteral(
                                          "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }")
                                    : QString();
      verticalScrollBar()->setStyleSheet(saSheet);
      horizontalScrollBar()->setStyleSheet(saSheet);
      break;
    }
    case TEditorOption::HideRightMargin: pvt_ApplyEdge(); break;
    case TEditorOption::HideShowScrollBars: pvt_ApplyScrollBars(); break;
    case TEditorOption::NoCaret: pvt_ApplyCaret(); break;
    // Turning it on collapses any current selection to the caret position; turning it off has
    // nothing to undo.
    case TEditorOption::NoSelection:
      if (p_bOn && !SciCall(*this, SCI_GETSELECTIONEMPTY))
        SciCall(*this, SCI_SETEMPTYSELECTION, SciCall(*this, SCI_GETCURRENTPOS));
      break;
    case TEditorOption::PersistentCaret: SciCall(*this, SCI_SETCARETLINEVISIBLEALWAYS, p_bOn); break;
    // SCI_SETENDATLASTLINE true forbids scrolling past the last line, so the flag goes in
    // inverted.
    case TEditorOption::ScrollPastEof: SciCall(*this, SCI_SETENDATLASTLINE, !p_bOn); break;
    case TEditorOption::ScrollPastEol: pvt_ApplyVirtualSpace(); break;
    case TEditorOption::ShowCtrlMouseLinks:
      if (!p_bOn) pvt_Decorations->ClearLink();
      break;
    case TEditorOption::ShowSpecialChars:
      // Whitespace dots and line-end marks follow the same flag.
      SciCall(*this, SCI_SETVIEWWS, p_bOn ? SCWS_VISIBLEALWAYS : SCWS_INVISIBLE);
      SciCall(*this, SCI_SETVIEWEOL, p_bOn);
      break;
    case TEditorOption::SmartTabDelete: SciCall(*this, SCI_SETBACKSPACEUNINDENTS, p_bOn); break;
    case TEditorOption::SpacesToTabs:
    // Both flags feed the single computation in pvt_ApplyTabsAndIndents, so a change to either
    // recomputes the result from both.
    case TEditorOption::TabsToSpaces: pvt_ApplyTabsAndIndents(); break;
    case TEditorOption::TabIndent: SciCall(*this, SCI_SETTABINDENTS, p_bOn); break;
    case TEditorOption::AlwaysVisibleCaret:
      // Switching on pulls the caret back into view at once; switching off changes nothing.
      if (p_bOn) SciCall(*this, SCI_MOVECARETINSIDEVIEW);
      break;
    case TEditorOption::AutoHideCursor:
      // If the mouse cursor is hidden by an override right now, it is restored so that it does not
      // stay hidden with the option off. The flag is cleared so that a second call does not pop
      // another override.
      if (!p_bOn && pvt_bCursorHidden) {
        QGuiApplication::restoreOverrideCursor();
        pvt_bCursorHidden = false;
      }
      break;
    default:
      // The rest are read where they act: keys, mouse, typing, trimming.
      break;
  }
}

// Reads pvt_i4ScrollBars as 0 none, 1 horizontal, 2 vertical, 3 both, 4 horizontal shown as
// needed, 5 vertical shown as needed, 6 both shown as needed; any other value shows no bar. For
// example, 4 gives a horizontal bar as needed and no vertical bar. HideShowScrollBars turns every
// bar that is shown into one shown as needed.
void TSourceEditor::pvt_ApplyScrollBars() {
  const int i4 = pvt_i4ScrollBars;
  const bool bH = i4 == 1 || i4 == 3 || i4 == 4 || i4 == 6;
  const bool bV = i4 == 2 || i4 == 3 || i4 == 5 || i4 == 6;
  const bool bAutoH = i4 == 4 || i4 == 6 || bOption(TEditorOption::HideShowScrollBars);
  const bool bAutoV = i4 == 5 || i4 == 6 || bOption(TEditorOption::HideShowScrollBars);
  // Scintilla's own bar switches and the Qt policies below are both set, so the two layers agree.
  SciCall(*this, SCI_SETHSCROLLBAR, bH);
  SciCall(*this, SCI_SETVSCROLLBAR, bV);
  // QScintilla shows its bars as needed; fixed bars stay shown.
  setHorizontalScrollBarPolicy(!bH ? Qt::ScrollBarAlwaysOff : bAutoH ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(!bV ? Qt::ScrollBarAlwaysOff : bAutoV ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
}

void TSourceEditor::pvt_ApplyTabsAndIndents() {
  // Tabs to spaces wins over spaces to tabs; with neither, Tab still types a
  // tab character (see pvt_Tab) while indentation is written with blanks.
  const bool bTabs = !bOption(TEditorOption::TabsToSpaces) && bOption(TEditorOption::SpacesToTabs);
  SciCall(*this, SCI_SETUSETABS, bTabs);
}

void TSourceEditor::pvt_ApplyCaret() {
  // Any caret style other than invisible or line is replaced here.
  SciCall(*this, SCI_SETCARETSTYLE, bOption(TEditorOption::NoCaret) ? CARETSTYLE_INVISIBLE : CARETSTYLE_LINE);
}

void TSourceEditor::pvt_ApplyVirtualSpace() {
  // Rectangular selections may always reach into the space past line ends; the caret may go there
  // only with ScrollPastEol.
  SciCall(*this, SCI_SETVIRTUALSPACEOPTIONS,
          SCVS_RECTANGULARSELECTION | (bOption(TEditorOption::ScrollPastEol) ? SCVS_USERACCESSIBLE : 0));
}

void TSourceEditor::pvt_ApplyEdge() {
  // A zero or negative column also means no edge line. The column is set before the mode, so the
  // line never shows at a stale column.
  if (bOption(TEditorOption::HideRightMargin) || pvt_i4RightEdge <= 0) {
    SciCall(*this, SCI_SETEDGEMODE, EDGE_NONE);
    return;
  }
  SciCall(*this, SCI_SETEDGECOLUMN, pvt_i4RightEdge);
  SciCall(*this, SCI_SETEDGEMODE, EDGE_LINE);
}

void TSourceEditor::pvt_ApplyScrollWidth() {
  // During a layout batch the work is only marked pending, so a series of settings does not
  // measure and resize once per setting.
  if (pvt_i4LayoutBatch > 0) {
    pvt_bLayoutPending = true;
    return;
  }
  // With tracking, Scintilla widens the scroll range as it meets longer lines, and the fixed width
  // below is not used.
  if (bOption(TEditorOption::AutoSizeMaxScrollWidth)) {
    SciCall(*this, SCI_SETSCROLLWIDTHTRACKING, 1);
    return;
  }
  SciCall(*this, SCI_SETSCROLLWIDTHTRACKING, 0);
  // The width of "M" in the default style is the pixel width of one character, and it is never
  // less than 1. With MaxLeftChar 80 and an M 9 px wide, the scroll width is 720 px.
  const long i8CharWidth = std::max(1L, SciCallText(*this, SCI_TEXTWIDTH, STYLE_DEFAULT, "M"));
  SciCall(*this, SCI_SETSCROLLWIDTH, std::max(1L, static_cast<long>(pvt_i4MaxLeftChar) * i8CharWidth));
}

// ----------------------------------------------------- the global settings

void TSourceEditor::ApplyEditorOptions(const TWDEditorOptions &p_Options) {
  // Held until the function returns. While pvt_i4LayoutBatch is above zero, scroll-width and
  // font-layout work only sets pvt_bLayoutPending.
  TLayoutBatch batch(*this);
  const TWDEditorOptions &o = p_Options;
  SetBlockIndent(o.BlockIndent);
  SetBookmarkOptions(o.BookmarkOptions);
  SetBorderSpacing(o.BorderSpacing);
  SetBorderStyle(o.BorderStyle);
  SetBracketHighlightStyle(o.BracketHighlightStyle);
  // This applies the bracket style with the font from before. SetEditorFont below reapplies it
  // with the new font through pvt_ReapplyStyles.
  SetBracketMatchColor(o.BracketMatchColor);
  SetBackgroundColor(o.Color);
  // Values above 3 are skipped, and the current selection mode stays.
  if (o.DefaultSelectionMode <= 3) SetDefaultSelectionMode(static_cast<TSelectionMode>(o.DefaultSelectionMode));
  SetExtraCharSpacing(o.ExtraCharSpacing);
  SetExtraLineSpacing(o.ExtraLineSpacing);
  SetFoldedCodeColor(o.FoldedCodeColor);
  SetEditorFont(o.Font);
  SetGutter(o.Gutter);
  SetHideSelection(o.HideSelection);
  SetHighlightAllColor(o.HighlightAllColor);
  SetIncrementColor(o.IncrementColor);
  SetLineHighlightColor(o.LineHighlightColor);
  // This runs before the flags. Setting AutoSizeMaxScrollWidth later recomputes the scroll width
  // with the value stored here.
  SetMaxLeftChar(o.MaxLeftChar);
  SetMaxUndo(o.MaxUndo);
  SetMouseLinkColor(o.MouseLinkColor);

  using O = TEditorOption;
  const TWDOptions &f = o.Options;
  // Pairs every editor option with its stored setting. The static_assert below fails when the
  // count differs from TEditorOption::Count, so an option added without an entry does not build; a
  // duplicated entry that replaces a missing one would not be caught.
  const std::pair<O, bool> flags[] = {
      {O::AltSetsColumnMode, f.AltSetsColumnMode}, {O::AutoIndent, f.AutoIndent},
      {O::AutoIndentOnPaste, f.AutoIndentOnPaste}, {O::AutoSizeMaxScrollWidth, f.AutoSizeMaxScrollWidth},
      {O::BracketHighlight, f.BracketHighlight}, {O::DisableScrollArrows, f.DisableScrollArrows},
      {O::DoubleClickSelectsLine, f.DoubleClickSelectsLine}, {O::DragDropEditing, f.DragDropEditing},
      {O::DropFiles, f.DropFiles}, {O::EnhanceHomeKey, f.EnhanceHomeKey}, {O::GroupUndo, f.GroupUndo},
      {O::HalfPageScroll, f.HalfPageScroll}, {O::HideRightMargin, f.HideRightMargin},
      {O::HideShowScrollBars, f.HideShowScrollBars}, {O::KeepCaretX, f.KeepCaretX}, {O::NoCaret, f.NoCaret},
      {O::NoSelection, f.NoSelection}, {O::PersistentCaret, f.PersistentCaret},
      {O::RightMouseMovesCursor, f.RightMouseMovesCursor}, {O::ScrollByOneLess, f.ScrollByOneLess},
      {O::ScrollHintFollows, f.ScrollHintFollows}, {O::ScrollPastEof, f.ScrollPastEof},
      {O::ScrollPastEol, f.ScrollPastEol}, {O::ShowCtrlMouseLinks, f.ShowCtrlMouseLinks},
      {O::ShowScrollHint, f.ShowScrollHint}, {O::ShowSpecialChars, f.ShowSpecialChars},
      {O::SmartTabDelete, f.SmartTabDelete}, {O::SmartTabs, f.SmartTabs}, {O::SpacesToTabs, f.SpacesToTabs},
      {O::TabIndent, f.TabIndent}, {O::TabsToSpaces, f.TabsToSpaces}, {O::TrimTrailingSpaces, f.TrimTrailingSpaces},
      // the second set, in its own order
      {O::CaretSkipsSelection, o.Options2.CaretSkipsSelection},
      {O::AlwaysVisibleCaret, o.Options2.AlwaysHideVisibleCaret},
      {O::EnhanceEndKey, o.Options2.EnhanceEndKey}, {O::FoldedCopyPaste, o.Options2.FoldedCopyPaste},
      {O::PersistentBlock, o.Options2.PersistentBlock}, {O::OverwriteBlock, o.Options2.OverwriteBlock},
      {O::AutoHideCursor, o.Options2.AutoHideCursor},
  };
  static_assert(std::size(flags) == static_cast<size_t>(TEditorOption::Count));
  // The flags apply in table order. Flags whose effect depends on others (the tab pair, scroll
  // bars, right margin) recompute from all the stored bits, so the order does not change the
  // outcome.
  for (const auto &[option, bOn] : flags) SetOption(option, bOn);

  // Comes after the flags: SetOption(HideRightMargin) used the previous column, and this call
  // redraws the edge with both the new column and the new flag.
  SetRightEdge(o.RightEdge);
  SetRightEdgeColor(o.RightEdgeColor);
  SetScrollBarsStyle(o.ScrollBars);
  SetSelectedColor(o.SelectedColor);
  SetTabWidthColumns(o.TabWidth);
  SetWantTabs(o.WantTabs);
}

void TSourceEditor::SetBlockIndent(std::int32_t p_i4Columns) {
  // For example, -4 becomes 0 and 1000 becomes 256. Scintilla gets the clamped value, and it is
  // also kept.
  pvt_i4BlockIndent = std::clamp(p_i4Columns, 0, kMaxIndentColumns);
  SciCall(*this, SCI_SETINDENT, pvt_i4BlockIndent);
}

void TSourceEditor::SetBookmarkOptions(const TWDBookmarkOptions &p_Options) {
  pvt_Gutter->SetBookmarkGlyphs(p_Options.GlyphsVisible);
  pvt_Gutter->SetBookmarkSpacing(p_Options.LeftMargin, p_Options.XOffset);
}

void TSourceEditor::SetBorderSpacing(const TWDBorderSpacing &p_Spacing) {
  // Spacing around the text inside the editor's own frame.
  auto Px = [](std::int32_t p_i4) { return std::clamp(p_i4, 0, kMaxSpacingPixels); };
  const int i4Around = Px(p_Spacing.Around);
  setContentsMargins(Px(p_Spacing.Left) + i4Around, Px(p_Spacing.Top) + i4Around, Px(p_Spacing.Right) + i4Around,
                     Px(p_Spacing.Bottom) + i4Around);
}

void TSourceEditor::SetBorderStyle(std::int32_t p_i4Style) {
  // Any nonzero style gives the styled panel.
  setFrameShape(p_i4Style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TSourceEditor::SetBracketHighlightStyle(std::int32_t p_i4Style) {
  pvt_Decorations->SetBracketStyle(p_i4Style);
}

void TSourceEditor::SetBackgroundColor(std::int32_t p_i4Color) {
  // A colour code that ColorOf cannot read leaves the previous paper colour and styles untouched.
  if (!ColorOf(p_i4Color, palette())) return;
  pvt_i4PaperColor = p_i4Color;
  pvt_ReapplyStyles();
}

void TSourceEditor::SetExtraCharSpacing(std::int32_t p_i4Pixels) {
  // Only stored here; Scintilla is not told of it in this function.
  pvt_i4ExtraCharSpacing = std::clamp(p_i4Pixels, -kMaxSpacingPixels, kMaxSpacingPixels);
}

void TSourceEditor::SetExtraLineSpacing(std::int32_t p_i4Pixels) {
  const int i4 = std::clamp(p_i4Pixels, 0, kMaxExtraLinePixels);
  // The odd pixel goes above the line: 5 gives 3 above and 2 below.
  SciCall(*this, SCI_SETEXTRAASCENT, i4 - i4 / 2);
  SciCall(*this, SCI_SETEXTRADESCENT, i4 / 2);
}

void TSourceEditor::SetEditorFont(const TWDFont &p_Font) {
  // Starting from the system's fixed font means that every field the settings leave unset keeps
  // its value.
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A family the system lacks would be replaced by whatever the font
  // matcher picks, often a face hard to read as code: the system's own
  // fixed-width font stands in.
  if (const QString sFamily = QString::fromStdString(p_Font.Name); !sFamily.isEmpty() && QFontDatabase::hasFamily(sFamily))
    f.setFamily(sFamily);
  // Height first, then size: a size given decides.
  const double dDpi = std::max(1, logicalDpiY());
  double dPoints = 0;
  // Height is taken in pixels at the screen's vertical DPI and read as a magnitude: -16 at 96 DPI
  // gives 16 × 72 / 96 = 12 points. When both Height and Size are 0, the system font's size stays.
  if (p_Font.Height != 0) dPoints = std::abs(static_cast<double>(p_Font.Height)) * 72.0 / dDpi;
  if (p_Font.Size != 0) dPoints = std::abs(static_cast<double>(p_Font.Size));
  if (dPoints > 0) f.setPointSizeF(std::clamp(dPoints, kMinFontPoints, kMaxFontPoints));
  // Pitch 2 forces fixed width, 1 variable width; any other value keeps what the system font has.
  if (p_Font.Pitch == 2) {
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
  } else if (p_Font.Pitch == 1) {
    f.setFixedPitch(false);
  }
  int i4Quality = SC_EFF_QUALITY_DEFAULT;
  // Quality codes 3 to 6 pick both Scintilla's quality and Qt's antialias strategy; other codes
  // keep the defaults of both.
  switch (p_Font.Quality) {
    case 3: i4Quality = SC_EFF_QUALITY_NON_ANTIALIASED; f.setStyleStrategy(QFont::NoAntialias); break;
    case 4: i4Quality = SC_EFF_QUALITY_ANTIALIASED; f.setStyleStrategy(QFont::PreferAntialias); break;
    case 5:
    case 6: i4Quality = SC_EFF_QUALITY_LCD_OPTIMIZED; f.setStyleStrategy(QFont::PreferAntialias); break;
    default: break;
  }
  SciCall(*this, SCI_SETFONTQUALITY, i4Quality);
  f.setBold(p_Font.Style.Bold);
  f.setItalic(p_Font.Style.Italic);
  f.setStrikeOut(p_Font.Style.StrikeOut);
  f.setUnderline(p_Font.Style.Underline);
  // An unreadable colour code keeps the previous text colour and does not reset it.
  if (ColorOf(p_Font.Color, palette())) pvt_i4FontColor = p_Font.Color;
  pvt_Font = f;
  pvt_ReapplyStyles();
}

void TSourceEditor::SetGutter(const TWDGutter &p_Gutter) {
  pvt_Gutter->SetAutoSize(p_Gutter.AutoSize);
  // The gutter colour changes only when the code can be read; the other gutter fields are passed
  // on as they are.
  if (const auto color = ColorOf(p_Gutter.Color, palette())) pvt_Gutter->SetColor(*color);
  pvt_Gutter->SetCursor(p_Gutter.Cursor);
  pvt_Gutter->SetLeftOffset(p_Gutter.LeftOffset);
  pvt_Gutter->SetRightOffset(p_Gutter.RightOffset);
  pvt_Gutter->SetVisible(p_Gutter.Visible);
  pvt_Gutter->SetWidth(p_Gutter.Width);
}

void TSourceEditor::SetHideSelection(bool p_bHide) {
  pvt_bHideSelection = p_bHide;
  // The wish is stored for later, but the selection is hidden now only if the editor lacks focus.
  SciCall(*this, SCI_HIDESELECTION, p_bHide && !hasFocus());
}

void TSourceEditor::SetMaxLeftChar(std::int32_t p_i4Chars) {
  // The minimum of 1 keeps the fixed scroll width from ever being zero.
  pvt_i4MaxLeftChar = std::clamp(p_i4Chars, 1, kMaxLineChars);
  pvt_ApplyScrollWidth();
}

void TSourceEditor::SetMaxUndo(std::int32_t p_i4Steps) {
  // Scintilla keeps every step or none.
  pvt_bUndo = p_i4Steps > 0;
  SciCall(*this, SCI_SETUNDOCOLLECTION, pvt_bUndo);
  if (!pvt_bUndo) SciCall(*this, SCI_EMPTYUNDOBUFFER);
}

void TSourceEditor::SetRightEdge(std::int32_t p_i4Column) {
  // Only the top is capped; zero or negative columns are kept and make pvt_ApplyEdge hide the
  // edge.
  pvt_i4RightEdge = std::min(p_i4Column, kMaxLineChars);
  pvt_ApplyEdge();
}

void TSourceEditor::SetRightEdgeColor(std::int32_t p_i4Color) {
  if (const auto color = ColorOf(p_i4Color, palette())) SciCallColorW(*this, SCI_SETEDGECOLOUR, *color);
}

void TSourceEditor::SetScrollBarsStyle(std::int32_t p_i4ScrollBars) {
  // Stored without a range check; pvt_ApplyScrollBars treats unknown values as no bars.
  pvt_i4ScrollBars = p_i4ScrollBars;
  pvt_ApplyScrollBars();
}

void TSourceEditor::SetTabWidthColumns(std::int32_t p_i4Columns) {
  // For example, 0 becomes 1 and 1000 becomes 256.
  SciCall(*this, SCI_SETTABWIDTH, std::clamp(p_i4Columns, 1, kMaxIndentColumns));
}

void TSourceEditor::SetWantTabs(bool p_bWant) { pvt_bWantTabs = p_bWant; }

// ---------------------------------------------------- decoration colours

void TSourceEditor::SetBracketMatchColor(const TWDAttri &p_Attri) {
  pvt_Decorations->SetBracketColor(p_Attri);
  // Redrawn with the current font at once, without waiting for a font change.
  pvt_Decorations->ApplyBracketStyle(pvt_Font);
}

void TSourceEditor::SetFoldedCodeColor(const TWDAttri &p_Attri) {
  pvt_Decorations->SetFoldedColor(p_Attri);
  pvt_Decorations->ApplyFoldedStyle(pvt_Font);
}

void TSourceEditor::SetHighlightAllColor(const TWDAttri &p_Attri) { pvt_Decorations->SetMarkupColor(p_Attri); }

void TSourceEditor::SetIncrementColor(const TWDAttri &p_Attri) {
  // Kept for a search that highlights as one types; nothing draws it yet.
  if (const auto c = ColorOf(p_Attri.Background, palette())) pvt_IncrementBack = *c;
  if (const auto c = ColorOf(p_Attri.Foreground, palette())) pvt_IncrementFore = *c;
}

void TSourceEditor::SetLineHighlightColor(const TWDAttri &p_Attri) {
  // A readable background wins over a frame. When neither can be read, the caret line keeps its
  // earlier look and is not switched off.
  const auto back = ColorOf(p_Attri.Background, palette());
  const auto frame = ColorOf(p_Attri.FrameColor, palette());
  if (back) {
    SciCallColorW(*this, SCI_SETCARETLINEBACK, *back);
    // Frame 0 means the caret line is filled with the colour instead of outlined.
    SciCall(*this, SCI_SETCARETLINEFRAME, 0);
    SciCall(*this, SCI_SETCARETLINEVISIBLE, 1);
  } else if (frame) {
    // Scintilla draws the frame in the caret line's colour.
    SciCallColorW(*this, SCI_SETCARETLINEBACK, *frame);
    SciCall(*this, SCI_SETCARETLINEFRAME, 1);
    SciCall(*this, SCI_SETCARETLINEVISIBLE, 1);
  }
}

void TSourceEditor::SetMouseLinkColor(const TWDAttri &p_Attri) { pvt_Decorations->SetLinkColor(p_Attri); }

void TSourceEditor::SetSelectedColor(const TWDAttri &p_Attri) {
  if (const auto c = ColorOf(p_Attri.Background, palette())) {
    pvt_SelBack = *c;
    // The 1 tells Scintilla to use this colour rather than its own default.
    SciCallColor(*this, SCI_SETSELBACK, 1, *c);
  }
  if (const auto c = ColorOf(p_Attri.Foreground, palette())) {
    pvt_SelFore = *c;
    SciCallColor(*this, SCI_SETSELFORE, 1, *c);
  }
}

// An invalid QColor when the markup style sets no background.
QColor TSourceEditor::HighlightAllBackground() const {
  const auto &back = pvt_Decorations->MarkupStyle().Back;
  return back ? *back : QColor();
}

QColor TSourceEditor::MouseLinkForeground() const {
  const auto &fore = pvt_Decorations->LinkStyle().Fore;
  return fore ? *fore : QColor();
}

// ------------------------------------------------- font and highlighter

void TSourceEditor::SetHighlighter(QsciLexer *p_Lexer) {
  // Put on the view when a document that is not a large file comes.
  if (pvt_bLargeFile) {
    // For a large file the lexer is only remembered; the view stays unhighlighted, and no styles
    // are reapplied.
    pvt_lpHighlighter = p_Lexer;
    return;
  }
  // Reapplying right after attaching makes the new lexer take the editor's font and colours
  // instead of its own defaults.
  setLexer(p_Lexer);
  pvt_ReapplyStyles();
}

// Text and background come from one source: both from the settings, or
// both from the desktop's palette. Where the settings fix only one of them,
// the other is made to contrast with it, never taken from a palette that may
// be dark while the fixed half is light (or the reverse).
QColor TSourceEditor::pvt_TextColor() const {
  // For example, a fixed red text colour gives red; with only a fixed white paper, text is the
  // contrast of white; with neither, the readable font code or else the palette's Text colour.
  if (bFixedColor(pvt_i4FontColor)) return *ColorOf(pvt_i4FontColor, palette());
  if (bFixedColor(pvt_i4PaperColor)) return ContrastingColor(*ColorOf(pvt_i4PaperColor, palette()));
  return ColorOf(pvt_i4FontColor, palette()).value_or(palette().color(QPalette::Active, QPalette::Text));
}

QColor TSourceEditor::pvt_PaperColor() const {
  if (bFixedColor(pvt_i4PaperColor)) return *ColorOf(pvt_i4PaperColor, palette());
  if (bFixedColor(pvt_i4FontColor)) return ContrastingColor(*ColorOf(pvt_i4FontColor, palette()));
  return ColorOf(pvt_i4PaperColor, palette()).value_or(palette().color(QPalette::Active, QPalette::Base));
}

void TSourceEditor::pvt_ReapplyStyles() {
  const QColor fore = pvt_TextColor();
  const QColor paper = pvt_PaperColor();
  if (QsciLexer *lex = lexer()) {
    // The highlighter keeps each style's own weight, slant and colour; the
    // face, size and background are the editor's. Styles drawn in plain
    // black (or in the colour given before) take the editor's text colour.
    lex->setDefaultFont(pvt_Font);
    lex->setDefaultColor(fore);
    lex->setDefaultPaper(paper);
    // Every possible style number is visited; numbers the lexer gives no description are not its
    // styles and are skipped.
    for (int s = 0; s <= STYLE_MAX; ++s) {
      if (lex->description(s).isEmpty()) continue;
      const QFont old = lex->font(s);
      QFont f = pvt_Font;
      f.setBold(old.bold());
      f.setItalic(old.italic());
      f.setUnderline(old.underline());
      lex->setFont(f, s);
      lex->setPaper(paper, s);
      const QColor c = lex->color(s);
      // Comparing with the last applied colour lets a later change carry through. If white was
      // applied and green now comes, styles still white turn green, while a style with its own
      // blue stays blue.
      if (c == QColor(Qt::black) || (pvt_AppliedFore.isValid() && c == pvt_AppliedFore)) lex->setColor(fore, s);
    }
  } else {
    // With no lexer, style 0 and the default style get the font and colours directly, and the
    // widget font follows too.
    for (int s : {0, static_cast<int>(STYLE_DEFAULT)}) {
      SetStyleFont(*this, s, pvt_Font);
      SciCallColor(*this, SCI_STYLESETFORE, s, fore);
      SciCallColor(*this, SCI_STYLESETBACK, s, paper);
    }
    QWidget::setFont(pvt_Font);
  }
  // Remembered so that the next call can spot styles still drawn in this colour.
  pvt_AppliedFore = fore;
  // The default style too: what no lexer style covers is drawn in it.
  SciCallColor(*this, SCI_STYLESETFORE, STYLE_DEFAULT, fore);
  SciCallColor(*this, SCI_STYLESETBACK, STYLE_DEFAULT, paper);
  // The caret takes the text colour, so it shows on the paper whichever source the colours came
  // from.
  SciCallColorW(*this, SCI_SETCARETFORE, fore);
  // Line numbers in the editor's face, plain.
  QFont numbers = pvt_Font;
  numbers.setBold(false);
  numbers.setItalic(false);
  numbers.setUnderline(false);
  SetStyleFont(*this, STYLE_LINENUMBER, numbers);
  // Setting the gutter's own colour again pushes it out once more after the style changes above.
  pvt_Gutter->SetColor(pvt_Gutter->Color());
  pvt_Decorations->ApplyBracketStyle(pvt_Font);
  pvt_Decorations->ApplyFoldedStyle(pvt_Font);
  // Inside a batch the gutter and scroll-width layout is only marked pending.
  if (pvt_i4LayoutBatch > 0) pvt_bLayoutPending = true;
  else pvt_ApplyFontLayout();
}

void TSourceEditor::pvt_ApplyFontLayout() {
  // The gutter is laid out before the scroll width is recomputed.
  if (pvt_Gutter) pvt_Gutter->Relayout();
  pvt_ApplyScrollWidth();
}

// ------------------------------------------------------------ scroll hint

void TSourceEditor::pvt_ShowScrollHint(int p_i4Value) {
  if (!bOption(TEditorOption::ShowScrollHint)) return;
  // The value counts from 0 and the hint from 1, so a value of 0 shows "Top Line: 1".
  const QString saHint = QStringLiteral("Top Line: %1").arg(p_i4Value + 1);
  // The hint appears at the mouse or at the left middle of the vertical bar.
  const QPoint at = bOption(TEditorOption::ScrollHintFollows)
                        ? QCursor::pos()
                        : verticalScrollBar()->mapToGlobal(QPoint(0, verticalScrollBar()->height() / 2));
  QToolTip::showText(at, saHint, this);
}

// ---------------------------------------------------------- wrap and zoom

void TSourceEditor::SetWordWrap(bool p_bOn) { setWrapMode(p_bOn ? WrapWord : WrapNone); }

// Any wrap mode other than none counts as on, including modes that SetWordWrap never sets.
bool TSourceEditor::bWordWrap() const { return wrapMode() != WrapNone; }

void TSourceEditor::SetZoom(std::int32_t p_i4Steps) {
  // The step count is clamped to kMinZoom and kMaxZoom before Scintilla applies it.
  zoomTo(std::clamp(p_i4Steps, kMinZoom, kMaxZoom));
  // Larger digits need a wider line-number part.
  pvt_ApplyFontLayout();
}

// Read back from Scintilla each time rather than stored, so zoom changed by other means shows too.
std::int32_t TSourceEditor::i4Zoom() const { return static_cast<std::int32_t>(SciCall(*this, SCI_GETZOOM)); }
