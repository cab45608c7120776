/*
 * Maps each caption in the Editor page's tree to two callbacks: Enter fills and shows a panel of
 * TOptionPanels from a TWDEditorOptions, and Leave reads that panel back into the options. Most
 * nodes come from small factories that bind a pointer-to-member of TWDEditorOptions to one kind of
 * generic panel: text, list, attribute, colour or check box. Bookmark Options, Border Spacing,
 * Font, Gutter and Options have hand-written callbacks that work on dedicated panel widgets.
 * EditorNodeEnter and EditorNodeLeave look up the caption by exact match in a table built once.
 * Leave stores whatever the panels hold at that moment, so it must be given the same caption that
 * Enter opened.
 */
#include "options/editor_nodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <vector>

#include "foundation/u01g_common.h"
#include "options/color_box.h"
#include "options/option_panels.h"
#include "settings/laz_settings.h"

namespace {

using TEnter = std::function<void(TOptionPanels&, const TWDEditorOptions&, const std::string&)>;
using TLeave = std::function<void(const TOptionPanels&, TWDEditorOptions&)>;

// saCaption is both the lookup key and the text the tree item must carry exactly.
struct TEditorNode {
  const char* saCaption;
  TEnter Enter;
  TLeave Leave;
};

// The length comes from the QByteArray size, so the UTF-8 text is copied whole rather than read up
// to a terminator.
std::string saText(const QLineEdit* p_lpEdit) {
  const QByteArray Bytes = p_lpEdit->text().toUtf8();
  return std::string(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
}

void SetNumber(QLineEdit* p_lpEdit, std::int64_t p_i8) { p_lpEdit->setText(QString::number(p_i8)); }

// Rebuilds the items in table order on each call. A value with no caption in the table leaves
// index -1, and StoreChoice then keeps the stored value unchanged.
void ChooseValue(QComboBox* p_lpBox, TListTable p_Table, std::int32_t p_i4Value) {
  p_lpBox->clear();
  for (const TListEntry& Entry : p_Table) p_lpBox->addItem(QString::fromLatin1(Entry.saCaption));
  const auto saCaption = ListCaptionOf(p_Table, p_i4Value);
  p_lpBox->setCurrentIndex(saCaption ? p_lpBox->findText(QString::fromStdString(*saCaption)) : -1);
}

// Changes the target only when an item is selected and its caption maps back to a value in the
// table; otherwise the field keeps its old value.
void StoreChoice(const QComboBox* p_lpBox, TListTable p_Table, std::int32_t& p_i4Target) {
  if (p_lpBox->currentIndex() < 0) return;
  const QByteArray Caption = p_lpBox->currentText().toUtf8();
  if (const auto i4 = ListValueOf(p_Table, Caption.toStdString())) p_i4Target = *i4;
}

// A number in a text box: shown in decimal, stored with the given parser.
template <class T>
TEditorNode TextNode(const char* p_saCaption, const char* p_saHint, T TWDEditorOptions::*p_lpField,
                     std::int32_t (*p_Parse)(const std::string&)) {
  // The lambdas capture the field pointer, hint and parser by value, so they remain valid inside
  // the static table. Enter shows the field in decimal; Leave overwrites the field with whatever
  // the parser returns for the text.
  return {p_saCaption,
          [=](TOptionPanels& P, const TWDEditorOptions& O, const std::string& saNode) {
            P.OpenTextBox(saNode, saDecimal(O.*p_lpField), p_saHint);
          },
          [=](const TOptionPanels& P, TWDEditorOptions& O) { O.*p_lpField = p_Parse(P.saTextBoxValue()); }};
}

// Wraps i4Val so it can be passed as the plain function pointer that TextNode takes.
std::int32_t i4Parse(const std::string& p_sa) { return i4Val(p_sa); }

template <class T>
TEditorNode ListNode(const char* p_saCaption, TListTable (*p_Table)(), T TWDEditorOptions::*p_lpField) {
  return {p_saCaption,
          [=](TOptionPanels& P, const TWDEditorOptions& O, const std::string& saNode) {
            // The field is widened to int32 for the list box; Leave casts back to T and writes
            // only when ListBoxValue yields a value.
            P.OpenListBox(saNode, p_Table(), static_cast<std::int32_t>(O.*p_lpField));
          },
          [=](const TOptionPanels& P, TWDEditorOptions& O) {
            if (const auto i4 = P.ListBoxValue(p_Table())) O.*p_lpField = static_cast<T>(*i4);
          }};
}

// Attribute nodes share the colour panel; TOptionPanels copies the whole TWDAttri in both
// directions.
TEditorNode AttriNode(const char* p_saCaption, TWDAttri TWDEditorOptions::*p_lpField) {
  return {p_saCaption,
          [=](TOptionPanels& P, const TWDEditorOptions& O, const std::string& saNode) {
            P.ColorPanelEnter(saNode, O.*p_lpField);
          },
          [=](const TOptionPanels& P, TWDEditorOptions& O) { P.ColorPanelLeave(O.*p_lpField); }};
}

// The int32 colour code is passed unchanged to the colour panel and read back unchanged.
TEditorNode ColorNode(const char* p_saCaption, std::int32_t TWDEditorOptions::*p_lpField) {
  return {p_saCaption,
          [=](TOptionPanels& P, const TWDEditorOptions& O, const std::string& saNode) {
            P.OpenColor(saNode, O.*p_lpField);
          },
          [=](const TOptionPanels& P, TWDEditorOptions& O) { O.*p_lpField = P.i4ColorValue(); }};
}

TEditorNode CheckNode(const char* p_saCaption, bool TWDEditorOptions::*p_lpField) {
  return {p_saCaption,
          [=](TOptionPanels& P, const TWDEditorOptions& O, const std::string& saNode) {
            P.OpenCheckBox(saNode, O.*p_lpField);
          },
          [=](const TOptionPanels& P, TWDEditorOptions& O) { O.*p_lpField = P.bCheckBoxValue(); }};
}

// Built once on first call. Lookup is a linear scan, so the order only has to match the tree, not
// satisfy any search.
const std::vector<TEditorNode>& Nodes() {
  static const std::vector<TEditorNode> Table = {
      TextNode("Block Indent", "How far to indent blocks of text. We recommend 2.", &TWDEditorOptions::BlockIndent,
               i4LowBitsOf),
      {"Bookmark Options",
       [](TOptionPanels& P, const TWDEditorOptions& O, const std::string&) {
         // Dedicated panels are positioned directly, so these callbacks ignore the node caption.
         P.PositionPanel(P.panelBookMarkOptions);
         const TWDBookmarkOptions& B = O.BookmarkOptions;
         P.panelbookmark_drawfirst->setChecked(B.DrawBookmarksFirst);
         P.panelbookmark_enablekeys->setChecked(B.EnableKeys);
         P.panelbookmark_glyphsvisible->setChecked(B.GlyphsVisible);
         SetNumber(P.panelbookmark_leftmargin, B.LeftMargin);
         SetNumber(P.panelbookmark_xoffset, B.XOffset);
       },
       [](const TOptionPanels& P, TWDEditorOptions& O) {
         TWDBookmarkOptions& B = O.BookmarkOptions;
         B.DrawBookmarksFirst = P.panelbookmark_drawfirst->isChecked();
         B.EnableKeys = P.panelbookmark_enablekeys->isChecked();
         B.GlyphsVisible = P.panelbookmark_glyphsvisible->isChecked();
         // Bookmark and border numbers are parsed with i4LowBitsOf, while the gutter numbers below
         // use i4Val.
         B.LeftMargin = i4LowBitsOf(saText(P.panelbookmark_leftmargin));
         B.XOffset = i4LowBitsOf(saText(P.panelbookmark_xoffset));
       }},
      {"Border Spacing",
       [](TOptionPanels& P, const TWDEditorOptions& O, const std::string&) {
         P.PositionPanel(P.panelBorderSpacing);
         const TWDBorderSpacing& S = O.BorderSpacing;
         SetNumber(P.panelborder_around, S.Around);
         SetNumber(P.panelborder_bottom, S.Bottom);
         SetNumber(P.panelborder_innerborder, S.InnerBorder);
         SetNumber(P.panelborder_left, S.Left);
         SetNumber(P.panelborder_right, S.Right);
         SetNumber(P.panelborder_top, S.Top);
         // Both alignment boxes are rebuilt from the same CellAlignList table.
         ChooseValue(P.panelborder_cellalignh, CellAlignList(), S.CellAlignHorizontal);
         ChooseValue(P.panelborder_cellalignv, CellAlignList(), S.CellAlignVertical);
       },
       [](const TOptionPanels& P, TWDEditorOptions& O) {
         TWDBorderSpacing& S = O.BorderSpacing;
         S.Around = i4LowBitsOf(saText(P.panelborder_around));
         S.Bottom = i4LowBitsOf(saText(P.panelborder_bottom));
         S.InnerBorder = i4LowBitsOf(saText(P.panelborder_innerborder));
         S.Left = i4LowBitsOf(saText(P.panelborder_left));
         S.Right = i4LowBitsOf(saText(P.panelborder_right));
         S.Top = i4LowBitsOf(saText(P.panelborder_top));
         StoreChoice(P.panelborder_cellalignh, CellAlignList(), S.CellAlignHorizontal);
         StoreChoice(P.panelborder_cellalignv, CellAlignList(), S.CellAlignVertical);
       }},
      ListNode("Border Style", BorderStyleList, &TWDEditorOptions::BorderStyle),
      ListNode("Bracket Highlight Style", BracketHighlightStyleList, &TWDEditorOptions::BracketHighlightStyle),
      AttriNode("Bracket Match Color", &TWDEditorOptions::BracketMatchColor),
      ColorNode("Color", &TWDEditorOptions::Color),
      ListNode("Default Selection Mode", SelectionModeList, &TWDEditorOptions::DefaultSelectionMode),
      TextNode("Extra Char Spacing", "Allows adding more space around each character.",
               &TWDEditorOptions::ExtraCharSpacing, i4LowBitsOf),
      TextNode("Extra Line Spacing", "", &TWDEditorOptions::ExtraLineSpacing, i4LowBitsOf),
      AttriNode("Folded Code Color", &TWDEditorOptions::FoldedCodeColor),
      {"Font",
       [](TOptionPanels& P, const TWDEditorOptions& O, const std::string&) {
         P.PositionPanel(P.panelFont);
         P.FontToFontPanel(O.Font);
       },
       [](const TOptionPanels& P, TWDEditorOptions& O) { P.FontPanelToFont(O.Font); }},
      {"Gutter",
       [](TOptionPanels& P, const TWDEditorOptions& O, const std::string&) {
         P.PositionPanel(P.panelgutter);
         const TWDGutter& G = O.Gutter;
         P.panelgutter_autosize->setChecked(G.AutoSize);
         P.panelgutter_color->SetColor(G.Color);
         // Unlike ChooseValue, this does not rebuild the cursor box's items; it only selects the
         // caption for the value, or nothing when the value has none.
         const auto saCursor = ListCaptionOf(GutterCursorList(), G.Cursor);
         P.panelgutter_cursor->setCurrentIndex(
             saCursor ? P.panelgutter_cursor->findText(QString::fromStdString(*saCursor)) : -1);
         SetNumber(P.panelgutter_leftoffset, G.LeftOffset);
         SetNumber(P.panelgutter_rightoffset, G.RightOffset);
         SetNumber(P.panelgutter_width, G.Width);
         P.panelgutter_visible->setChecked(G.Visible);
       },
       [](const TOptionPanels& P, TWDEditorOptions& O) {
         TWDGutter& G = O.Gutter;
         G.AutoSize = P.panelgutter_autosize->isChecked();
         G.Color = P.panelgutter_color->i4Color();
         // StoreChoice works on int32, so the int16 cursor goes through a temporary. Starting from
         // the current value makes an unmatched choice leave it unchanged.
         std::int32_t i4Cursor = G.Cursor;
         StoreChoice(P.panelgutter_cursor, GutterCursorList(), i4Cursor);
         G.Cursor = static_cast<std::int16_t>(i4Cursor);
         G.LeftOffset = i4Val(saText(P.panelgutter_leftoffset));
         G.RightOffset = i4Val(saText(P.panelgutter_rightoffset));
         G.Width = i4Val(saText(P.panelgutter_width));
         G.Visible = P.panelgutter_visible->isChecked();
       }},
      CheckNode("Hide Selection", &TWDEditorOptions::HideSelection),
      AttriNode("Highlight All Color", &TWDEditorOptions::HighlightAllColor),
      AttriNode("Increment Color", &TWDEditorOptions::IncrementColor),
      AttriNode("Line Highlight Color", &TWDEditorOptions::LineHighlightColor),
      TextNode("Max Left Char", "", &TWDEditorOptions::MaxLeftChar, i4Parse),
      TextNode("Max Undo", "", &TWDEditorOptions::MaxUndo, i4Parse),
      AttriNode("Mouse Link Color", &TWDEditorOptions::MouseLinkColor),
      {"Options",
       [](TOptionPanels& P, const TWDEditorOptions& O, const std::string& saNode) {
         std::vector<std::pair<std::string, bool>> aItems;
         // Each flag's caption is paired with its current state, in OptionFlags order.
         for (const TOptionFlag& Flag : OptionFlags()) aItems.emplace_back(Flag.saCaption, bOptionFlag(O, Flag));
         P.OpenCheckList(saNode, aItems);
       },
       [](const TOptionPanels& P, TWDEditorOptions& O) {
         // Matched by caption: the list shows the flags sorted.
         for (const TOptionFlag& Flag : OptionFlags()) rOptionFlag(O, Flag) = P.bCheckListItem(Flag.saCaption);
       }},
      TextNode("Right Edge", "", &TWDEditorOptions::RightEdge, i4Parse),
      ColorNode("Right Edge Color", &TWDEditorOptions::RightEdgeColor),
      ListNode("Scroll Bars", ScrollBarsList, &TWDEditorOptions::ScrollBars),
      AttriNode("Selected Color", &TWDEditorOptions::SelectedColor),
      TextNode("Tab Width", "", &TWDEditorOptions::TabWidth, i4Parse),
      CheckNode("Want Tabs", &TWDEditorOptions::WantTabs),
  };
  return Table;
}

// The string comparison is exact and case-sensitive. The returned pointer points into the static
// table, so it stays valid for the whole run.
const TEditorNode* lpNodeOf(const std::string& p_saNode) {
  for (const TEditorNode& Node : Nodes())
    if (p_saNode == Node.saCaption) return &Node;
  return nullptr;
}

}  // namespace

// The caption is passed on so the generic panels are opened for this node.
bool EditorNodeEnter(TOptionPanels& p_Panels, const TWDEditorOptions& p_Options, const std::string& p_saNode) {
  const TEditorNode* lpNode = lpNodeOf(p_saNode);
  if (!lpNode) return false;
  lpNode->Enter(p_Panels, p_Options, p_saNode);
  return true;
}

// For an unknown caption nothing is read and the options stay unchanged.
bool EditorNodeLeave(const TOptionPanels& p_Panels, TWDEditorOptions& p_Options, const std::string& p_saNode) {
  const TEditorNode* lpNode = lpNodeOf(p_saNode);
  if (!lpNode) return false;
  lpNode->Leave(p_Panels, p_Options);
  return true;
}
