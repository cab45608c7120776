// The Editor page's 27 nodes, driven on a settings object without the
// dialog: each panel opens filled from the settings and stores back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <functional>
#include <vector>

#include "options/color_box.h"
#include "options/editor_nodes.h"
#include "options/options_tables.h"
#include "tests/options/options_test_support.h"

using namespace options_test;

namespace {

// Settings off their defaults wherever a node could lose something: colours
// that are in no list, a cursor without an entry, a list value without one.
std::unique_ptr<TWDEditorOptions> UnusualOptions() {
  auto lpOptions = DefaultOptions();
  TWDEditorOptions& O = *lpOptions;
  // A negative indent, so the text box has to show the minus sign and read it back; the
  // typed-number test stores "-1" as -1.
  O.BlockIndent = -7;
  // The last two numbers, 5 and -3, replace the default left margin 2 and x offset 12 that the
  // several-controls test reads from the Bookmark panel.
  O.BookmarkOptions = {false, true, false, 5, -3};
  // The eight numbers are all different, so if the panel swapped two spacing fields, the snapshot
  // would show it.
  O.BorderSpacing = {1, 2, 3, 9, 5, 6, 7, 8};  // CellAlignVertical 9 has no entry
  O.BorderStyle = 4;                           // no entry
  // 1 is the value of the "Right of cursor" entry in the bracket highlight list.
  O.BracketHighlightStyle = 1;
  // A colour that has no name, so the box must add a custom entry for it. Red is in the low byte,
  // so it would be shown as "Custom #563412".
  O.BracketMatchColor.Background = 0x123456;
  O.BracketMatchColor.StyleMask.Italic = true;
  O.Color = -2147483600;  // a system colour number without a name
  // 3 is the value of the "Current" entry in the selection-mode list.
  O.DefaultSelectionMode = 3;
  // The largest and smallest 32-bit numbers, so the text box must pass them through without
  // wrapping.
  O.ExtraCharSpacing = 2147483647;
  O.ExtraLineSpacing = -2147483647 - 1;
  // clDefault has its own named entry, "default", rather than a custom one.
  O.FoldedCodeColor.FrameColor = clDefault;
  O.Font.Name = "DejaVu Sans Mono";
  O.Font.Size = 13;
  // Character set, pitch, quality and orientation go beyond the name, size and colour, and the
  // Font node must still leave them as they were.
  O.Font.CharSet = 204;
  O.Font.Pitch = 2;
  O.Font.Quality = 5;
  O.Font.Orientation = 900;
  O.Font.Color = 0x00FF00;
  O.Font.Style.Italic = true;
  // -5 is the only number from -22 to 0 with no entry in the gutter cursor list, so the combo
  // shows no choice and the leave must keep the value.
  O.Gutter.Cursor = -5;
  O.Gutter.Color = 0x0A0B0C;
  O.Gutter.Width = 31;
  O.Gutter.AutoSize = false;
  O.HideSelection = true;
  O.HighlightAllColor.Style.Underline = true;
  O.LineHighlightColor.Foreground = 0xFEDCBA;
  O.MaxLeftChar = 77;
  // Zero undo steps, to check that a zero is shown and stored as "0" and not dropped.
  O.MaxUndo = 0;
  O.MouseLinkColor.StyleMask.StrikeOut = true;
  O.Options.ScrollByOneLess = true;
  O.Options.AutoIndent = false;
  O.Options2.PersistentBlock = true;
  O.RightEdge = 120;
  // The default right edge colour is shown as "Silver"; clNone uses the "none" entry instead.
  O.RightEdgeColor = clNone;
  // 5 is the value of the "Auto Vertical" entry in the scroll-bar list.
  O.ScrollBars = 5;
  O.SelectedColor.Foreground = 0x010203;
  O.TabWidth = 3;
  O.WantTabs = true;
  return lpOptions;
}

}  // namespace

TEST(OptionsEditorNodes, EveryNodeEnteredAndLeftUnchangedLeavesTheSettingsEqual) {
  // Both makers return a fresh settings object, so the defaults and the unusual values each go
  // through all 27 nodes with their own panel host.
  for (auto lpMake : {&DefaultOptions, &UnusualOptions}) {
    TPanelHost Host;
    auto lpOptions = lpMake();
    // The snapshot is taken once, so if one node changes a field, the check fails at that node,
    // and the later nodes differ from it as well.
    const std::string saBefore = saSnapshot(*lpOptions);
    int iNodes = 0;
    for (const char* saNode : EditorNodeCaptions()) {
      SCOPED_TRACE(saNode);
      // ASSERT ends the whole test, not just this node, so an unknown caption stops the loop.
      ASSERT_TRUE(EditorNodeEnter(Host.Panels, *lpOptions, saNode));
      EXPECT_NE(Host.Panels.VisiblePanel(), nullptr);
      ASSERT_TRUE(EditorNodeLeave(Host.Panels, *lpOptions, saNode));
      EXPECT_SAME_SETTINGS(saSnapshot(*lpOptions), saBefore);
      // Hiding the panels here means the next VisiblePanel check can only see the panel of the
      // next node.
      Host.Panels.HidePanels();
      ++iNodes;
    }
    // The count fixes the caption list at 27, so a node that is added or lost fails here.
    EXPECT_EQ(iNodes, 27);
  }
}

// Some nodes share a panel, such as Color with Right Edge Color and Border Style with Scroll Bars,
// so the heading text is what shows which node filled it.
TEST(OptionsEditorNodes, EachNodeOpensItsOwnPanelHeadedWithItsCaption) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  auto lpOptions = DefaultOptions();
  struct TCase {
    const char* saNode;
    QWidget* lpPanel;
    QLabel* lpHeading;  // null for the panels with a fixed heading
  };
  const std::vector<TCase> Cases = {
      {"Block Indent", P.panelTextBox, P.panelTextbox_lbl},
      {"Bookmark Options", P.panelBookMarkOptions, nullptr},
      {"Border Spacing", P.panelBorderSpacing, nullptr},
      {"Border Style", P.panellistbox, P.panellistbox_lbl},
      {"Bracket Match Color", P.panelAttri, P.panelattri_lbl},
      {"Right Edge Color", P.panelcolor, P.panelcolor_lbl},
      {"Color", P.panelcolor, P.panelcolor_lbl},
      {"Font", P.panelFont, P.panelfont_lbl},
      {"Gutter", P.panelgutter, nullptr},
      {"Hide Selection", P.panelCheckBox, P.panelCheckBox_lbl},
      {"Options", P.panelCheckList, P.panelchecklist_lbl},
      {"Scroll Bars", P.panellistbox, P.panellistbox_lbl},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.saNode);
    // Without this, the panel of the previous case could still be visible and hide a node that
    // opens nothing.
    P.HidePanels();
    ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, Case.saNode));
    EXPECT_EQ(P.VisiblePanel(), Case.lpPanel);
    // Every panel is placed in the same rectangle: left 272, top 22, width 327, height 368.
    EXPECT_EQ(Case.lpPanel->geometry(), QRect(272, 22, 327, 368));
    if (Case.lpHeading) {
      EXPECT_EQ(Case.lpHeading->text().toStdString(), Case.saNode);
    }
  }
  // The lower-case spelling finds no node, because captions are compared exactly and case counts.
  EXPECT_FALSE(EditorNodeEnter(P, *lpOptions, "block indent")) << "captions compare exactly";
}

TEST(OptionsEditorNodes, TextBoxNodesShowDecimalsAndHints) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  auto lpOptions = DefaultOptions();
  // A negative value, so the Extra Line Spacing case shows the minus sign is kept in the text.
  lpOptions->ExtraLineSpacing = -12;
  struct TCase {
    const char* saNode;
    const char* saShown;
    const char* saHint;
  };
  const std::vector<TCase> Cases = {
      {"Block Indent", "2", "How far to indent blocks of text. We recommend 2."},
      {"Extra Char Spacing", "0", "Allows adding more space around each character."},
      {"Extra Line Spacing", "-12", ""},
      {"Max Left Char", "1024", ""},
      {"Max Undo", "1024", ""},
      {"Right Edge", "80", ""},
      {"Tab Width", "8", ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.saNode);
    // Set before each enter, so an empty hint in the table proves the node cleared the tooltip and
    // did not leave the one from before.
    P.panelTextbox_lbl->setToolTip(QStringLiteral("left over"));
    ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, Case.saNode));
    EXPECT_EQ(P.paneltextbox_edit->text().toStdString(), Case.saShown);
    EXPECT_EQ(P.panelTextbox_lbl->toolTip().toStdString(), Case.saHint);
  }
}

// Worked numbers: 4294967298 is 2^32+2, so Block Indent keeps 2 and Tab Width gives 0. 2147483648
// wraps to -2147483648. -4294967297 keeps 0xFFFFFFFF, which is -1. " $10" is read as hex 16, while
// "7 " and "1a" give 0.
TEST(OptionsEditorNodes, TypedNumbersAreStoredAsTheirParserGivesThem) {
  struct TCase {
    const char* saNode;
    const char* saTyped;
    std::int32_t TWDEditorOptions::*lpField;
    std::int32_t i4Stored;
  };
  // Block Indent and the spacings keep the low 32 bits of a 64-bit number;
  // the others give 0 beyond 32 bits. Letters give 0 everywhere.
  const std::vector<TCase> Cases = {
      {"Tab Width", "abc", &TWDEditorOptions::TabWidth, 0},
      {"Tab Width", "12", &TWDEditorOptions::TabWidth, 12},
      {"Tab Width", "4294967298", &TWDEditorOptions::TabWidth, 0},
      {"Tab Width", " $10", &TWDEditorOptions::TabWidth, 16},
      {"Block Indent", "4294967298", &TWDEditorOptions::BlockIndent, 2},
      {"Block Indent", "-1", &TWDEditorOptions::BlockIndent, -1},
      {"Block Indent", "2147483648", &TWDEditorOptions::BlockIndent, -2147483647 - 1},
      {"Block Indent", "1a", &TWDEditorOptions::BlockIndent, 0},
      {"Extra Char Spacing", "4294967301", &TWDEditorOptions::ExtraCharSpacing, 5},
      {"Extra Line Spacing", "-4294967297", &TWDEditorOptions::ExtraLineSpacing, -1},
      {"Max Left Char", "4294967298", &TWDEditorOptions::MaxLeftChar, 0},
      {"Max Undo", "7 ", &TWDEditorOptions::MaxUndo, 0},
      {"Right Edge", "-80", &TWDEditorOptions::RightEdge, -80},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.saNode) + " <- " + Case.saTyped);
    // Each case gets a fresh host and fresh default settings, so a value stored by one case cannot
    // reach the next.
    TPanelHost Host;
    auto lpOptions = DefaultOptions();
    ASSERT_TRUE(EditorNodeEnter(Host.Panels, *lpOptions, Case.saNode));
    Host.Panels.paneltextbox_edit->setText(QString::fromLatin1(Case.saTyped));
    ASSERT_TRUE(EditorNodeLeave(Host.Panels, *lpOptions, Case.saNode));
    // A pointer to member picks the field of each case, so one loop can check seven different
    // integer fields.
    EXPECT_EQ((*lpOptions).*Case.lpField, Case.i4Stored);
  }
}

// The entries are listed alphabetically, but their values are not in that order, so the mapping
// must go by caption and not by row index.
TEST(OptionsEditorNodes, ListNodesMapEveryEntryBothWays) {
  struct TList {
    const char* saNode;
    std::vector<std::pair<const char*, int>> aEntries;  // in display order
    std::function<int&(TWDEditorOptions&)> Field;
    int iNoEntry;  // a stored value without an entry
  };
  const std::vector<TList> Lists = {
      {"Border Style", {{"None", 0}, {"Single", 1}}, [](TWDEditorOptions& o) -> int& { return o.BorderStyle; }, 2},
      {"Bracket Highlight Style",
       {{"Both", 2}, {"Left of cursor", 0}, {"Right of cursor", 1}},
       [](TWDEditorOptions& o) -> int& { return o.BracketHighlightStyle; },
       3},
      {"Scroll Bars",
       {{"Auto Both", 6}, {"Auto Horizontal", 4}, {"Auto Vertical", 5}, {"Both", 3}, {"Horizontal", 1},
        {"None", 0}, {"Vertical", 2}},
       [](TWDEditorOptions& o) -> int& { return o.ScrollBars; },
       7},
  };
  for (const TList& List : Lists) {
    SCOPED_TRACE(List.saNode);
    TPanelHost Host;
    TOptionPanels& P = Host.Panels;
    auto lpOptions = DefaultOptions();
    ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, List.saNode));
    // ASSERT here keeps the row loop below from reading items past the end of a shorter list.
    ASSERT_EQ(P.panellistbox_listbox->count(), static_cast<int>(List.aEntries.size()));
    for (std::size_t u = 0; u < List.aEntries.size(); ++u)
      EXPECT_EQ(P.panellistbox_listbox->item(static_cast<int>(u))->text().toStdString(), List.aEntries[u].first);
    for (const auto& [saCaption, iValue] : List.aEntries) {
      SCOPED_TRACE(saCaption);
      List.Field(*lpOptions) = iValue;
      ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, List.saNode));
      EXPECT_EQ(saChosenListItem(P.panellistbox_listbox), saCaption);
      // The field is overwritten with a value that has no entry before the leave, so the value
      // after the leave can only come from the item chosen in the list.
      List.Field(*lpOptions) = List.iNoEntry;
      ChooseListItem(P.panellistbox_listbox, saCaption);
      ASSERT_TRUE(EditorNodeLeave(P, *lpOptions, List.saNode));
      EXPECT_EQ(List.Field(*lpOptions), iValue);
    }
    // A stored value without an entry chooses nothing and survives the leave.
    List.Field(*lpOptions) = List.iNoEntry;
    ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, List.saNode));
    EXPECT_EQ(saChosenListItem(P.panellistbox_listbox), "<none>");
    ASSERT_TRUE(EditorNodeLeave(P, *lpOptions, List.saNode));
    EXPECT_EQ(List.Field(*lpOptions), List.iNoEntry);
  }

  // The selection mode is a byte.
  TPanelHost Host;
  auto lpOptions = DefaultOptions();
  for (const auto& [saCaption, iValue] : std::vector<std::pair<const char*, int>>{
           {"Column", 2}, {"Current", 3}, {"Line", 1}, {"Normal", 0}}) {
    SCOPED_TRACE(saCaption);
    // The field is a byte, so the values are cast to it, and the check below casts back to int to
    // compare.
    lpOptions->DefaultSelectionMode = static_cast<std::uint8_t>(iValue);
    ASSERT_TRUE(EditorNodeEnter(Host.Panels, *lpOptions, "Default Selection Mode"));
    EXPECT_EQ(saChosenListItem(Host.Panels.panellistbox_listbox), saCaption);
    // 9 has no entry, so the stored value after the leave comes from the chosen caption.
    lpOptions->DefaultSelectionMode = 9;
    ChooseListItem(Host.Panels.panellistbox_listbox, saCaption);
    EditorNodeLeave(Host.Panels, *lpOptions, "Default Selection Mode");
    EXPECT_EQ(static_cast<int>(lpOptions->DefaultSelectionMode), iValue);
  }
}

TEST(OptionsEditorNodes, BorderSpacingCellAlignmentBothWays) {
  const std::vector<std::pair<const char*, int>> aEntries = {
      {"Center", 3}, {"Fill", 0}, {"Left-Top", 1}, {"Right-Bottom", 2}};
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  auto lpOptions = DefaultOptions();
  for (const auto& [saCaption, iValue] : aEntries) {
    SCOPED_TRACE(saCaption);
    lpOptions->BorderSpacing.CellAlignHorizontal = iValue;
    // 7 has no vertical entry, so the vertical combo starts with nothing chosen.
    lpOptions->BorderSpacing.CellAlignVertical = 7;
    ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, "Border Spacing"));
    EXPECT_EQ(saComboChoice(P.panelborder_cellalignh), saCaption);
    EXPECT_EQ(saComboChoice(P.panelborder_cellalignv), "<none>");
    ChooseComboEntry(P.panelborder_cellalignh, "Fill");
    // 4294967297 is 2^32+1, so Top keeps its low 32 bits and stores 1, the same as Block Indent.
    P.panelborder_top->setText(QStringLiteral("4294967297"));
    ASSERT_TRUE(EditorNodeLeave(P, *lpOptions, "Border Spacing"));
    EXPECT_EQ(lpOptions->BorderSpacing.CellAlignHorizontal, 0);
    EXPECT_EQ(lpOptions->BorderSpacing.CellAlignVertical, 7) << "no choice keeps the value";
    EXPECT_EQ(lpOptions->BorderSpacing.Top, 1);
    // Horizontal is reset to "Fill" (0) so that only the vertical combo changes in the second
    // round trip.
    lpOptions->BorderSpacing.CellAlignHorizontal = 0;
    ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, "Border Spacing"));
    ChooseComboEntry(P.panelborder_cellalignv, saCaption);
    ASSERT_TRUE(EditorNodeLeave(P, *lpOptions, "Border Spacing"));
    EXPECT_EQ(lpOptions->BorderSpacing.CellAlignVertical, iValue);
  }
}

TEST(OptionsEditorNodes, GutterCursorListBothWaysAndMinusFiveKept) {
  const std::vector<std::pair<const char*, int>> aCursors = {
      {"crAppStart", -19}, {"crArrow", -2},      {"crCross", -3},      {"crDefault", 0},    {"crDrag", -12},
      {"crHandPoint", -21}, {"crHelp", -20},     {"crHourGlass", -11}, {"crHSplit", -14},   {"crIBeam", -4},
      {"crMultiDrag", -16}, {"crNo", -18},       {"crNoDrop", -13},    {"crNone", -1},      {"crSizeAll", -22},
      {"crSizeNESW", -6},   {"crSizeNS", -7},    {"crSizeNWSE", -8},   {"crSizeWE", -9},    {"crSQLWait", -17},
      {"crUpArrow", -10},   {"crVSplit", -15}};
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  // The cursor combo is already filled when the host is built, before any node is entered. Its 22
  // captions are sorted without regard to case, so crHourGlass comes before crHSplit.
  ASSERT_EQ(P.panelgutter_cursor->count(), 22);
  for (int i = 0; i < 22; ++i) EXPECT_EQ(P.panelgutter_cursor->itemText(i).toStdString(), aCursors[i].first);
  auto lpOptions = DefaultOptions();
  for (const auto& [saCaption, iValue] : aCursors) {
    SCOPED_TRACE(saCaption);
    lpOptions->Gutter.Cursor = static_cast<std::int16_t>(iValue);
    ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, "Gutter"));
    EXPECT_EQ(saComboChoice(P.panelgutter_cursor), saCaption);
    // 100 is written before the leave, so the cursor that is stored must come from the combo
    // choice.
    lpOptions->Gutter.Cursor = 100;
    ASSERT_TRUE(EditorNodeLeave(P, *lpOptions, "Gutter"));
    EXPECT_EQ(lpOptions->Gutter.Cursor, iValue);
  }
  lpOptions->Gutter.Cursor = -5;
  ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, "Gutter"));
  EXPECT_EQ(saComboChoice(P.panelgutter_cursor), "<none>");
  // 2^32+2 gives 0 here, unlike Block Indent, which keeps 2 for the same text.
  P.panelgutter_width->setText(QStringLiteral("4294967298"));
  P.panelgutter_leftoffset->setText(QStringLiteral("9"));
  ASSERT_TRUE(EditorNodeLeave(P, *lpOptions, "Gutter"));
  EXPECT_EQ(lpOptions->Gutter.Cursor, -5);
  EXPECT_EQ(lpOptions->Gutter.Width, 0) << "the gutter's numbers give 0 beyond 32 bits";
  EXPECT_EQ(lpOptions->Gutter.LeftOffset, 9);
}

TEST(OptionsEditorNodes, OptionsCheckListSetsEachFlagByItsCaption) {
  using F = std::function<bool&(TWDEditorOptions&)>;
// Each macro makes a lambda that returns a reference to one flag: 32 from Options and 7 from
// Options2. Both macros are undefined once the table is built.
#define OPT(field) [](TWDEditorOptions& o) -> bool& { return o.Options.field; }
#define OPT2(field) [](TWDEditorOptions& o) -> bool& { return o.Options2.field; }
  const std::vector<std::pair<const char*, F>> aFlags = {
      {"[ALT] Sets Column Selection Mode", OPT(AltSetsColumnMode)},
      {"Auto Indent", OPT(AutoIndent)},
      {"Auto Indent On Paste", OPT(AutoIndentOnPaste)},
      {"Auto Size Max Scroll Width", OPT(AutoSizeMaxScrollWidth)},
      {"Bracket Highlight", OPT(BracketHighlight)},
      {"Disable Scroll Arrows", OPT(DisableScrollArrows)},
      {"Double-Click Selects Line", OPT(DoubleClickSelectsLine)},
      {"Drag-n-Drop Editing", OPT(DragDropEditing)},
      {"Drop Files", OPT(DropFiles)},
      {"Enhance [HOME] Key", OPT(EnhanceHomeKey)},
      {"Group Undo", OPT(GroupUndo)},
      {"Half Page Scroll", OPT(HalfPageScroll)},
      {"Hide Right Margin", OPT(HideRightMargin)},
      {"Hide Show Scrollbars", OPT(HideShowScrollBars)},
      {"Keep Caret X", OPT(KeepCaretX)},
      {"No Caret", OPT(NoCaret)},
      {"No Selection", OPT(NoSelection)},
      {"Persistent Caret", OPT(PersistentCaret)},
      {"Right Mouse Moves Cursor", OPT(RightMouseMovesCursor)},
      {"Scroll By One Less", OPT(ScrollByOneLess)},
      {"Scroll Hint Follows Mouse", OPT(ScrollHintFollows)},
      {"Scroll Past Eof", OPT(ScrollPastEof)},
      {"Scroll Past Eol", OPT(ScrollPastEol)},
      {"Show [CTRL] Mouse Links", OPT(ShowCtrlMouseLinks)},
      {"Show Scroll Hint", OPT(ShowScrollHint)},
      {"Show Special Chars", OPT(ShowSpecialChars)},
      {"Smart Tab Delete", OPT(SmartTabDelete)},
      {"Smart Tabs", OPT(SmartTabs)},
      {"Convert Spaces To Tabs", OPT(SpacesToTabs)},
      {"[TAB] Indents", OPT(TabIndent)},
      {"Tabs To Spaces", OPT(TabsToSpaces)},
      {"Trim Trailing Spaces", OPT(TrimTrailingSpaces)},
      {"Caret Skips Selection", OPT2(CaretSkipsSelection)},
      {"Always Hide Visible Caret", OPT2(AlwaysHideVisibleCaret)},
      {"Enhance End Key", OPT2(EnhanceEndKey)},
      {"Folded Copy Paste", OPT2(FoldedCopyPaste)},
      {"Persistent Block", OPT2(PersistentBlock)},
      {"Overwrite Block", OPT2(OverwriteBlock)},
      {"Auto Hide Cursor", OPT2(AutoHideCursor)},
  };
#undef OPT
#undef OPT2
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  auto lpOptions = DefaultOptions();
  ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, "Options"));
  // 39 rows, one for each flag in the table above.
  ASSERT_EQ(P.panelchecklist_checklist->count(), 39);
  // The list shows its captions sorted, not in flag order.
  for (int i = 1; i < 39; ++i)
    EXPECT_LE(QString::compare(P.panelchecklist_checklist->item(i - 1)->text(),
                               P.panelchecklist_checklist->item(i)->text(), Qt::CaseInsensitive),
              0);
  for (const auto& [saCaption, Flag] : aFlags) {
    SCOPED_TRACE(saCaption);
    ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, "Options"));
    // The item is found by its caption, because the rows are sorted and do not follow the order of
    // the table.
    QListWidgetItem* lpItem = lpListItem(P.panelchecklist_checklist, saCaption);
    ASSERT_NE(lpItem, nullptr);
    EXPECT_EQ(lpItem->checkState() == Qt::Checked, Flag(*lpOptions));
    const std::string saBefore = saSnapshot(*lpOptions);
    const bool bWas = Flag(*lpOptions);
    // The flag is flipped in the list, so the leave must write the new value whether the flag
    // started set or clear.
    lpItem->setCheckState(bWas ? Qt::Unchecked : Qt::Checked);
    ASSERT_TRUE(EditorNodeLeave(P, *lpOptions, "Options"));
    EXPECT_EQ(Flag(*lpOptions), !bWas);
    // Only that flag moved: putting it back gives the settings from before.
    Flag(*lpOptions) = bWas;
    EXPECT_SAME_SETTINGS(saSnapshot(*lpOptions), saBefore);
    // The flipped value is set again, so the next enter must show it checked the other way.
    Flag(*lpOptions) = !bWas;
    // Re-entering shows the changed flag, whatever order the list displays.
    ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, "Options"));
    EXPECT_EQ(lpListItem(P.panelchecklist_checklist, saCaption)->checkState() == Qt::Checked, !bWas);
    // The result is not checked here. This leave only closes the node before the next caption.
    EditorNodeLeave(P, *lpOptions, "Options");
  }
}

TEST(OptionsEditorNodes, PanelsWithSeveralControlsStoreEachControlInItsOwnField) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  auto lpOptions = DefaultOptions();

  ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, "Bookmark Options"));
  EXPECT_TRUE(P.panelbookmark_drawfirst->isChecked());
  EXPECT_EQ(P.panelbookmark_leftmargin->text(), QStringLiteral("2"));
  EXPECT_EQ(P.panelbookmark_xoffset->text(), QStringLiteral("12"));
  P.panelbookmark_enablekeys->setChecked(false);
  P.panelbookmark_xoffset->setText(QStringLiteral("30"));
  ASSERT_TRUE(EditorNodeLeave(P, *lpOptions, "Bookmark Options"));
  // Only the second flag, cleared by turning off enable keys, and the x offset 30 differ from the
  // defaults seen above.
  EXPECT_EQ(lpOptions->BookmarkOptions, (TWDBookmarkOptions{true, false, true, 2, 30}));

  ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, "Bracket Match Color"));
  // The first style box starts checked, and this matches Bold in the expected value below.
  EXPECT_TRUE(P.panelattri_style[0]->isChecked());
  P.panelattri_foreground->SetColor(0x0000FF);
  // Style-mask box 3 maps to Underline in the expected value.
  P.panelattri_stylemask[3]->setChecked(true);
  ASSERT_TRUE(EditorNodeLeave(P, *lpOptions, "Bracket Match Color"));
  // Only the foreground colour, red 0x0000FF, was changed; the other two colours stay clNone.
  TWDAttri Expected(clNone, 0x0000FF, clNone);
  Expected.Style.Bold = true;
  Expected.StyleMask.Underline = true;
  EXPECT_EQ(lpOptions->BracketMatchColor, Expected);

  ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, "Right Edge Color"));
  // The default right edge colour 0xC0C0C0 is shown by its name, "Silver".
  EXPECT_EQ(P.panelcolor_box->currentText().toStdString(), "Silver");
  P.panelcolor_box->SetColor(clNone);
  ASSERT_TRUE(EditorNodeLeave(P, *lpOptions, "Right Edge Color"));
  EXPECT_EQ(lpOptions->RightEdgeColor, clNone);
  // Color shares the panel with Right Edge Color but keeps its default white 16777215, so the node
  // wrote only its own field.
  EXPECT_EQ(lpOptions->Color, 16777215);

  ASSERT_TRUE(EditorNodeEnter(P, *lpOptions, "Want Tabs"));
  P.panelCheckBox_chk->setChecked(true);
  ASSERT_TRUE(EditorNodeLeave(P, *lpOptions, "Want Tabs"));
  EXPECT_TRUE(lpOptions->WantTabs);
  // Hide Selection uses the same check-box panel, yet it stays false after the Want Tabs node
  // stores its value.
  EXPECT_FALSE(lpOptions->HideSelection);
}
