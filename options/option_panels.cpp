/*
 * Builds the twelve editing panels that open beside the options trees, and moves values between
 * them and settings records. Every panel is created hidden at a fixed size on the client widget;
 * an Open or Enter method places one with PositionPanel and fills it from a setting, and the
 * matching getter, Store or Leave method reads it back later. HidePanels and VisiblePanel walk the
 * same twelve-entry Panels array, so a panel missing there is neither hidden nor found. Text
 * fields the user did not change keep their stored bytes through AssignSettingText.
 */
#include "options/option_panels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/u01g_common.h"
#include "options/color_box.h"
#include "platform/qt_text.h"

namespace {

// Panels share one fixed size and start hidden, so none shows until PositionPanel places and shows
// it; auto-fill paints the background so the panel covers what lies behind it.
QWidget* NewPanel(QWidget* p_lpClient, const char* p_saName) {
  auto* lpPanel = new QWidget(p_lpClient);
  lpPanel->setObjectName(QString::fromLatin1(p_saName));
  lpPanel->setFixedSize(TOptionPanels::i4PanelWidth, TOptionPanels::i4PanelHeight);
  lpPanel->setAutoFillBackground(true);
  lpPanel->hide();
  return lpPanel;
}

// Plain text format keeps a heading taken from settings from being read as rich text markup; the
// bold font sets headings apart from field labels.
QLabel* NewHeading(QWidget* p_lpPanel, const char* p_saName, const QString& p_sText = {}) {
  auto* lpLabel = new QLabel(p_sText, p_lpPanel);
  lpLabel->setObjectName(QString::fromLatin1(p_saName));
  QFont Font = lpLabel->font();
  Font.setBold(true);
  lpLabel->setFont(Font);
  lpLabel->setTextFormat(Qt::PlainText);
  lpLabel->setWordWrap(true);
  return lpLabel;
}

// This file's own Named: object name only, without the tooltip argument of the pages' helper.
template <class T>
T* Named(T* p_lpWidget, const char* p_saName) {
  p_lpWidget->setObjectName(QString::fromLatin1(p_saName));
  return p_lpWidget;
}

// One column per panel with small margins; most panels end their column with addStretch so the
// controls stay at the top of the fixed-height panel.
QVBoxLayout* Column(QWidget* p_lpPanel) {
  auto* lpLayout = new QVBoxLayout(p_lpPanel);
  lpLayout->setContentsMargins(8, 6, 8, 6);
  lpLayout->setSpacing(6);
  return lpLayout;
}

// Label-and-field rows inside a panel column: fields grow to the panel width, labels sit left and
// centred on their row, and no margin is added to the column's own.
QFormLayout* Form() {
  auto* lpForm = new QFormLayout();
  lpForm->setContentsMargins(0, 0, 0, 0);
  lpForm->setHorizontalSpacing(8);
  lpForm->setVerticalSpacing(5);
  lpForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  lpForm->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return lpForm;
}

// Four check boxes in a titled group, two by two.
std::array<QCheckBox*, 4> StyleGroup(QWidget* p_lpPanel, QVBoxLayout* p_lpLayout, const QString& p_sTitle,
                                     const char* p_saPrefix) {
  auto* lpGroup = new QGroupBox(p_sTitle, p_lpPanel);
  lpGroup->setObjectName(QString::fromLatin1(p_saPrefix) + QStringLiteral("group"));
  auto* lpGrid = new QGridLayout(lpGroup);
  lpGrid->setContentsMargins(8, 4, 8, 4);
  lpGrid->setVerticalSpacing(2);
  const char* asCaptions[] = {"Bold", "Italic", "Strike Out", "Underline"};
  const char* asNames[] = {"bold", "italic", "strikeout", "underline"};
  std::array<QCheckBox*, 4> Boxes{};
  for (int i = 0; i < 4; ++i) {
    Boxes[i] = new QCheckBox(QString::fromLatin1(asCaptions[i]), lpGroup);
    Boxes[i]->setObjectName(QString::fromLatin1(p_saPrefix) + QString::fromLatin1(asNames[i]));
    lpGrid->addWidget(Boxes[i], i / 2, i % 2);
  }
  p_lpLayout->addWidget(lpGroup);
  return Boxes;
}

// findText gives -1 for a caption not in the box, which leaves it with no choice.
void ChooseByCaption(QComboBox* p_lpBox, const std::string& p_saCaption) {
  p_lpBox->setCurrentIndex(p_lpBox->findText(sFromSettingBytes(p_saCaption), Qt::MatchExactly));
}

// Captions in table order with no entry chosen, so ComboValue gives nullopt until a value is
// chosen.
void FillCombo(QComboBox* p_lpBox, TListTable p_Table) {
  p_lpBox->clear();
  for (const TListEntry& Entry : p_Table) p_lpBox->addItem(QString::fromLatin1(Entry.saCaption));
  p_lpBox->setCurrentIndex(-1);
}

// The value is looked up from the chosen caption, so the box's entries must come from the same
// table that is passed here.
std::optional<std::int32_t> ComboValue(const QComboBox* p_lpBox, TListTable p_Table) {
  if (p_lpBox->currentIndex() < 0) return std::nullopt;
  return ListValueOf(p_Table, saUtf8Bytes(p_lpBox->itemText(p_lpBox->currentIndex())));
}

// The editor's font as the picker sees it.
QFont QFontOf(const TWDFont& p_Font) {
  // Starts from the system's fixed-width font so that empty or out-of-range fields fall back to
  // it: a Size of 0, or over 1000, keeps that font's point size, and an empty Name keeps its
  // family.
  QFont Font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (!p_Font.Name.empty()) Font.setFamily(sFromSettingBytes(p_Font.Name));
  if (p_Font.Size > 0 && p_Font.Size <= 1000) Font.setPointSize(p_Font.Size);
  Font.setBold(p_Font.Style.Bold);
  Font.setItalic(p_Font.Style.Italic);
  Font.setStrikeOut(p_Font.Style.StrikeOut);
  Font.setUnderline(p_Font.Style.Underline);
  return Font;
}

}  // namespace

// Leaves the target untouched when its stored bytes already read as the same text, so an unedited
// field keeps its original bytes; only a changed text is rewritten through saUtf8Bytes.
void AssignSettingText(std::string& p_saTarget, const QString& p_sText) {
  if (sFromSettingBytes(p_saTarget) == p_sText) return;
  p_saTarget = saUtf8Bytes(p_sText);
}

// FillPickLists comes last because it fills combo boxes that the build methods create.
TOptionPanels::TOptionPanels(QWidget* p_lpClient) : pvt_lpClient(p_lpClient) {
  pvt_BuildCheckBoxPanel();
  pvt_BuildTextBoxPanel();
  pvt_BuildListBoxPanel();
  pvt_BuildBookmarkOptionsPanel();
  pvt_BuildBorderSpacingPanel();
  pvt_BuildAttributePanel();
  pvt_BuildColourPanel();
  pvt_BuildFontPanel();
  pvt_BuildGutterPanel();
  pvt_BuildCheckListPanel();
  pvt_BuildMemoPanel();
  pvt_BuildNameValuePanel();
  FillPickLists();
}

void TOptionPanels::pvt_BuildCheckBoxPanel() {
  panelCheckBox = NewPanel(pvt_lpClient, "panelCheckBox");
  QVBoxLayout* L = Column(panelCheckBox);
  // The heading text and the check box's state are set per node by OpenCheckBox; the box itself
  // has no caption.
  panelCheckBox_lbl = NewHeading(panelCheckBox, "panelCheckBox_lbl");
  panelCheckBox_chk = Named(new QCheckBox(panelCheckBox), "panelCheckBox_chk");
  L->addWidget(panelCheckBox_lbl);
  L->addWidget(panelCheckBox_chk);
  L->addStretch();
}

void TOptionPanels::pvt_BuildTextBoxPanel() {
  panelTextBox = NewPanel(pvt_lpClient, "panelTextBox");
  QVBoxLayout* L = Column(panelTextBox);
  panelTextbox_lbl = NewHeading(panelTextBox, "panelTextbox_lbl");
  paneltextbox_edit = Named(new QLineEdit(panelTextBox), "paneltextbox_edit");
  L->addWidget(panelTextbox_lbl);
  L->addWidget(paneltextbox_edit);
  L->addStretch();
}

void TOptionPanels::pvt_BuildListBoxPanel() {
  panellistbox = NewPanel(pvt_lpClient, "panellistbox");
  QVBoxLayout* L = Column(panellistbox);
  panellistbox_lbl = NewHeading(panellistbox, "panellistbox_lbl");
  panellistbox_listbox = Named(new QListWidget(panellistbox), "panellistbox_listbox");
  panellistbox_listbox->setSelectionMode(QAbstractItemView::SingleSelection);
  L->addWidget(panellistbox_lbl);
  L->addWidget(panellistbox_listbox, 1);
}

void TOptionPanels::pvt_BuildBookmarkOptionsPanel() {
  panelBookMarkOptions = NewPanel(pvt_lpClient, "panelBookMarkOptions");
  QVBoxLayout* L = Column(panelBookMarkOptions);
  // The heading is fixed here, unlike the general-purpose panels whose heading is set by each Open
  // call.
  L->addWidget(NewHeading(panelBookMarkOptions, "panelbookmark_lbl", QStringLiteral("Bookmark Options")));
  panelbookmark_drawfirst =
      Named(new QCheckBox(QStringLiteral("Draw Bookmarks First"), panelBookMarkOptions), "panelbookmark_drawfirst");
  panelbookmark_enablekeys =
      Named(new QCheckBox(QStringLiteral("Enable Keys"), panelBookMarkOptions), "panelbookmark_enablekeys");
  panelbookmark_glyphsvisible =
      Named(new QCheckBox(QStringLiteral("Glyphs Visible"), panelBookMarkOptions), "panelbookmark_glyphsvisible");
  L->addWidget(panelbookmark_drawfirst);
  L->addWidget(panelbookmark_enablekeys);
  L->addWidget(panelbookmark_glyphsvisible);
  QFormLayout* F = Form();
  panelbookmark_leftmargin = Named(new QLineEdit(panelBookMarkOptions), "panelbookmark_leftmargin");
  panelbookmark_xoffset = Named(new QLineEdit(panelBookMarkOptions), "panelbookmark_xoffset");
  F->addRow(QStringLiteral("Left Margin"), panelbookmark_leftmargin);
  F->addRow(QStringLiteral("X Offset"), panelbookmark_xoffset);
  L->addLayout(F);
  L->addStretch();
}

void TOptionPanels::pvt_BuildBorderSpacingPanel() {
  panelBorderSpacing = NewPanel(pvt_lpClient, "panelBorderSpacing");
  QVBoxLayout* L = Column(panelBorderSpacing);
  L->addWidget(NewHeading(panelBorderSpacing, "panelborder_lbl", QStringLiteral("Border Spacing")));
  QFormLayout* F = Form();
  // Pointers to the six member fields, so one loop creates, names and lays out each edit box in
  // caption order.
  const std::pair<QLineEdit**, const char*> aEdits[] = {
      {&panelborder_around, "Around"}, {&panelborder_bottom, "Bottom"}, {&panelborder_innerborder, "Inner Border"},
      {&panelborder_left, "Left"},     {&panelborder_right, "Right"},   {&panelborder_top, "Top"},
  };
  for (const auto& [lplpEdit, saCaption] : aEdits) {
    *lplpEdit = new QLineEdit(panelBorderSpacing);
    (*lplpEdit)->setObjectName(QStringLiteral("panelborder_") + QString::fromLatin1(saCaption).remove(' ').toLower());
    F->addRow(QString::fromLatin1(saCaption), *lplpEdit);
  }
  panelborder_cellalignh = Named(new QComboBox(panelBorderSpacing), "panelborder_cellalignh");
  panelborder_cellalignv = Named(new QComboBox(panelBorderSpacing), "panelborder_cellalignv");
  F->addRow(QStringLiteral("Cell Align Horizontal"), panelborder_cellalignh);
  F->addRow(QStringLiteral("Cell Align Vertical"), panelborder_cellalignv);
  L->addLayout(F);
  L->addStretch();
}

void TOptionPanels::pvt_BuildAttributePanel() {
  panelAttri = NewPanel(pvt_lpClient, "panelAttri");
  QVBoxLayout* L = Column(panelAttri);
  panelattri_lbl = NewHeading(panelAttri, "panelattri_lbl");
  L->addWidget(panelattri_lbl);
  QFormLayout* F = Form();
  // TColorBox fields, set with SetColor and read back with i4Color in the enter and leave methods.
  panelattri_background = Named(new TColorBox(panelAttri), "panelattri_background");
  panelattri_foreground = Named(new TColorBox(panelAttri), "panelattri_foreground");
  panelattri_frame = Named(new TColorBox(panelAttri), "panelattri_frame");
  F->addRow(QStringLiteral("Background"), panelattri_background);
  F->addRow(QStringLiteral("Foreground"), panelattri_foreground);
  F->addRow(QStringLiteral("Frame"), panelattri_frame);
  L->addLayout(F);
  // Two style groups: the first gives the attribute's style, the second its style mask, each in
  // Bold, Italic, StrikeOut, Underline order.
  panelattri_style = StyleGroup(panelAttri, L, QStringLiteral("Style"), "panelattri_style_");
  panelattri_stylemask = StyleGroup(panelAttri, L, QStringLiteral("Style Mask"), "panelattri_stylemask_");
  L->addStretch();
}

void TOptionPanels::pvt_BuildColourPanel() {
  panelcolor = NewPanel(pvt_lpClient, "panelcolor");
  QVBoxLayout* L = Column(panelcolor);
  panelcolor_lbl = NewHeading(panelcolor, "panelcolor_lbl");
  panelcolor_box = Named(new TColorBox(panelcolor), "panelcolor_box");
  L->addWidget(panelcolor_lbl);
  L->addWidget(panelcolor_box);
  L->addStretch();
}

void TOptionPanels::pvt_BuildFontPanel() {
  panelFont = NewPanel(pvt_lpClient, "panelFont");
  QVBoxLayout* L = Column(panelFont);
  panelfont_lbl = NewHeading(panelFont, "panelfont_lbl", QStringLiteral("Font"));
  panelfont_btn = Named(new QPushButton(QStringLiteral("Font Dialog..."), panelFont), "panelfont_btn");
  auto* lpTop = new QHBoxLayout();
  lpTop->addWidget(panelfont_lbl, 1);
  lpTop->addWidget(panelfont_btn);
  L->addLayout(lpTop);
  QFormLayout* F = Form();
  panelfont_charset = Named(new QComboBox(panelFont), "panelfont_charset");
  panelfont_color = Named(new TColorBox(panelFont), "panelfont_color");
  panelfont_name = Named(new QComboBox(panelFont), "panelfont_name");
  // Editable so a font name can be typed, but with NoInsert a typed name is not added to the list;
  // FontPanelToFont reads currentText.
  panelfont_name->setEditable(true);
  panelfont_name->setInsertPolicy(QComboBox::NoInsert);
  panelfont_orientation = Named(new QLineEdit(panelFont), "panelfont_orientation");
  panelfont_pitch = Named(new QComboBox(panelFont), "panelfont_pitch");
  panelfont_quality = Named(new QComboBox(panelFont), "panelfont_quality");
  panelfont_size = Named(new QLineEdit(panelFont), "panelfont_size");
  F->addRow(QStringLiteral("CharSet"), panelfont_charset);
  F->addRow(QStringLiteral("Color"), panelfont_color);
  F->addRow(QStringLiteral("Name"), panelfont_name);
  F->addRow(QStringLiteral("Orientation"), panelfont_orientation);
  F->addRow(QStringLiteral("Pitch"), panelfont_pitch);
  F->addRow(QStringLiteral("Quality"), panelfont_quality);
  F->addRow(QStringLiteral("Size"), panelfont_size);
  L->addLayout(F);
  // Unpacked in StyleGroup's order: index 0 Bold, 1 Italic, 2 Strike Out, 3 Underline.
  const auto Style = StyleGroup(panelFont, L, QStringLiteral("Style"), "panelfont_");
  panelfont_bold = Style[0];
  panelfont_italic = Style[1];
  panelfont_strikeout = Style[2];
  panelfont_underline = Style[3];
  L->addStretch();
  // The button is the connection's context, so the connection goes away with the button.
  QObject::connect(panelfont_btn, &QPushButton::clicked, panelfont_btn, [this] { panelfont_btnClick(); });
}

void TOptionPanels::pvt_BuildGutterPanel() {
  panelgutter = NewPanel(pvt_lpClient, "panelgutter");
  QVBoxLayout* L = Column(panelgutter);
  L->addWidget(NewHeading(panelgutter, "panelgutter_lbl", QStringLiteral("Gutter")));
  panelgutter_autosize = Named(new QCheckBox(QStringLiteral("Autosize"), panelgutter), "panelgutter_autosize");
  L->addWidget(panelgutter_autosize);
  QFormLayout* F = Form();
  panelgutter_color = Named(new TColorBox(panelgutter), "panelgutter_color");
  panelgutter_cursor = Named(new QComboBox(panelgutter), "panelgutter_cursor");
  panelgutter_leftoffset = Named(new QLineEdit(panelgutter), "panelgutter_leftoffset");
  panelgutter_rightoffset = Named(new QLineEdit(panelgutter), "panelgutter_rightoffset");
  panelgutter_width = Named(new QLineEdit(panelgutter), "panelgutter_width");
  F->addRow(QStringLiteral("Color"), panelgutter_color);
  F->addRow(QStringLiteral("Cursor"), panelgutter_cursor);
  F->addRow(QStringLiteral("Left Offset"), panelgutter_leftoffset);
  F->addRow(QStringLiteral("Right Offset"), panelgutter_rightoffset);
  F->addRow(QStringLiteral("Width"), panelgutter_width);
  L->addLayout(F);
  panelgutter_visible = Named(new QCheckBox(QStringLiteral("Visible"), panelgutter), "panelgutter_visible");
  L->addWidget(panelgutter_visible);
  L->addStretch();
}

void TOptionPanels::pvt_BuildCheckListPanel() {
  panelCheckList = NewPanel(pvt_lpClient, "panelCheckList");
  QVBoxLayout* L = Column(panelCheckList);
  panelchecklist_lbl = NewHeading(panelCheckList, "panelchecklist_lbl");
  // Items get their check boxes one by one in OpenCheckList; the list widget itself is plain.
  panelchecklist_checklist = Named(new QListWidget(panelCheckList), "panelchecklist_checklist");
  L->addWidget(panelchecklist_lbl);
  L->addWidget(panelchecklist_checklist, 1);
}

void TOptionPanels::pvt_BuildMemoPanel() {
  panelMemo = NewPanel(pvt_lpClient, "panelMemo");
  QVBoxLayout* L = Column(panelMemo);
  panelmemo_lbl = NewHeading(panelMemo, "panelmemo_lbl");
  panelmemo_memo = Named(new QPlainTextEdit(panelMemo), "panelmemo_memo");
  // No wrapping, so each line of the memo is shown as one line.
  panelmemo_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  L->addWidget(panelmemo_lbl);
  L->addWidget(panelmemo_memo, 1);
}

void TOptionPanels::pvt_BuildNameValuePanel() {
  panelnamevaluepair = NewPanel(pvt_lpClient, "panelnamevaluepair");
  QVBoxLayout* L = Column(panelnamevaluepair);
  panelnamevaluepair_lbl = NewHeading(panelnamevaluepair, "panelnamevaluepair_lbl");
  panelnamevaluepair_lbl1 = Named(new QLabel(panelnamevaluepair), "panelnamevaluepair_lbl1");
  panelnamevaluepair_edit1 = Named(new QLineEdit(panelnamevaluepair), "panelnamevaluepair_edit1");
  panelnamevaluepair_lbl2 = Named(new QLabel(panelnamevaluepair), "panelnamevaluepair_lbl2");
  panelnamevaluepair_edit2 = Named(new QLineEdit(panelnamevaluepair), "panelnamevaluepair_edit2");
  L->addWidget(panelnamevaluepair_lbl);
  L->addWidget(panelnamevaluepair_lbl1);
  L->addWidget(panelnamevaluepair_edit1);
  L->addWidget(panelnamevaluepair_lbl2);
  L->addWidget(panelnamevaluepair_edit2);
  L->addStretch();
}

// The order of this array decides which panel VisiblePanel reports when more than one is shown:
// the earlier one.
std::array<QWidget*, 12> TOptionPanels::Panels() const {
  return {panelCheckBox, panelTextBox,  panellistbox,  panelBookMarkOptions, panelBorderSpacing, panelAttri,
          panelcolor,    panelFont,     panelgutter,   panelCheckList,       panelMemo,          panelnamevaluepair};
}

// The font name list holds only "Default" until FontToFontPanel rebuilds it; the four other lists
// come from their tables with none chosen.
void TOptionPanels::FillPickLists() {
  FillCombo(panelfont_charset, CharSetList());
  panelfont_name->clear();
  panelfont_name->addItem(QStringLiteral("Default"));
  FillCombo(panelfont_pitch, PitchList());
  FillCombo(panelfont_quality, QualityList());
  FillCombo(panelgutter_cursor, GutterCursorList());
}

void TOptionPanels::HidePanels() {
  for (QWidget* lpPanel : Panels()) lpPanel->hide();
}

// Every panel gets the same geometry from the i4Panel constants; the palette is reset to the
// default, and raise keeps the panel above its sibling widgets.
void TOptionPanels::PositionPanel(QWidget* p_lpPanel) {
  p_lpPanel->setGeometry(i4PanelLeft, i4PanelTop, i4PanelWidth, i4PanelHeight);
  p_lpPanel->setPalette(QPalette());
  p_lpPanel->show();
  p_lpPanel->raise();
}

QWidget* TOptionPanels::VisiblePanel() const {
  // isHidden reports an explicit hide, so the panel opened by PositionPanel is found even while
  // its parent is not on screen; nullptr when every panel is hidden.
  for (QWidget* lpPanel : Panels())
    if (!lpPanel->isHidden()) return lpPanel;
  return nullptr;
}

// ------------------------------------------------- general-purpose panels

void TOptionPanels::OpenCheckBox(const std::string& p_saHeading, bool p_bChecked) {
  PositionPanel(panelCheckBox);
  panelCheckBox_lbl->setText(sFromSettingBytes(p_saHeading));
  panelCheckBox_chk->setChecked(p_bChecked);
}

bool TOptionPanels::bCheckBoxValue() const { return panelCheckBox_chk->isChecked(); }

void TOptionPanels::OpenTextBox(const std::string& p_saHeading, const std::string& p_saText,
                                const std::string& p_saHint) {
  PositionPanel(panelTextBox);
  panelTextbox_lbl->setText(sFromSettingBytes(p_saHeading));
  // The hint becomes the heading's tooltip, not the edit box's.
  panelTextbox_lbl->setToolTip(sFromSettingBytes(p_saHint));
  paneltextbox_edit->setText(sFromSettingBytes(p_saText));
}

void TOptionPanels::StoreTextBox(std::string& p_saTarget) const {
  AssignSettingText(p_saTarget, paneltextbox_edit->text());
}

std::string TOptionPanels::saTextBoxValue() const { return saUtf8Bytes(paneltextbox_edit->text()); }

void TOptionPanels::OpenListBox(const std::string& p_saHeading, TListTable p_Table, std::int32_t p_i4Value) {
  PositionPanel(panellistbox);
  panellistbox_lbl->setText(sFromSettingBytes(p_saHeading));
  panellistbox_listbox->clear();
  for (const TListEntry& Entry : p_Table) panellistbox_listbox->addItem(QString::fromLatin1(Entry.saCaption));
  // No row is chosen first; a value not found in the table, or a caption not in the list, leaves
  // the list without a selection.
  panellistbox_listbox->setCurrentRow(-1);
  panellistbox_listbox->clearSelection();
  if (const auto saCaption = ListCaptionOf(p_Table, p_i4Value)) {
    const auto aFound = panellistbox_listbox->findItems(sFromSettingBytes(*saCaption), Qt::MatchExactly);
    if (!aFound.isEmpty()) panellistbox_listbox->setCurrentItem(aFound.first());
  }
}

std::optional<std::int32_t> TOptionPanels::ListBoxValue(TListTable p_Table) const {
  const auto aSelected = panellistbox_listbox->selectedItems();
  // No selected row gives nullopt, so a caller can leave the setting as it was.
  if (aSelected.isEmpty()) return std::nullopt;
  return ListValueOf(p_Table, saUtf8Bytes(aSelected.first()->text()));
}

void TOptionPanels::OpenCheckList(const std::string& p_saHeading,
                                  const std::vector<std::pair<std::string, bool>>& p_Items) {
  PositionPanel(panelCheckList);
  panelchecklist_lbl->setText(sFromSettingBytes(p_saHeading));
  panelchecklist_checklist->clear();
  // A sorted list: letter case does not decide the order.
  std::vector<std::pair<std::string, bool>> aSorted = p_Items;
  // Stable, so items whose captions differ only in letter case keep their given order; e.g. "b",
  // "A" shows as "A", "b".
  std::stable_sort(aSorted.begin(), aSorted.end(), [](const auto& a, const auto& b) {
    return QString::compare(sFromSettingBytes(a.first), sFromSettingBytes(b.first), Qt::CaseInsensitive) < 0;
  });
  for (const auto& [saCaption, bChecked] : aSorted) {
    auto* lpItem = new QListWidgetItem(sFromSettingBytes(saCaption), panelchecklist_checklist);
    // User-checkable items; the state is read back per caption or per row.
    lpItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    lpItem->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
  }
}

bool TOptionPanels::bCheckListItem(const std::string& p_saCaption) const {
  const auto aFound = panelchecklist_checklist->findItems(sFromSettingBytes(p_saCaption), Qt::MatchExactly);
  // Exact caption match, first hit only; a caption not in the list reads as unchecked.
  return !aFound.isEmpty() && aFound.first()->checkState() == Qt::Checked;
}

bool TOptionPanels::bCheckListAt(int p_i4Index) const {
  // Rows are counted in the sorted display order, not the order given to OpenCheckList; an index
  // out of range gives null, read as unchecked.
  const QListWidgetItem* lpItem = panelchecklist_checklist->item(p_i4Index);
  return lpItem && lpItem->checkState() == Qt::Checked;
}

void TOptionPanels::OpenColor(const std::string& p_saHeading, std::int32_t p_i4Color) {
  PositionPanel(panelcolor);
  panelcolor_lbl->setText(sFromSettingBytes(p_saHeading));
  panelcolor_box->SetColor(p_i4Color);
}

std::int32_t TOptionPanels::i4ColorValue() const { return panelcolor_box->i4Color(); }

void TOptionPanels::OpenMemo(const std::string& p_saHeading, const std::string& p_saText) {
  panelmemo_memo->clear();
  PositionPanel(panelMemo);
  panelmemo_lbl->setText(sFromSettingBytes(p_saHeading));
  QString sText = sFromSettingBytes(p_saText);
  // CRLF pairs become LF before display; StoreMemoWords applies the same change when comparing.
  sText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  panelmemo_memo->setPlainText(sText);
}

void TOptionPanels::StoreMemoWords(VOX_XDL& p_List) const {
  // Words that were shown unchanged keep their bytes.
  const QString sText = panelmemo_memo->toPlainText();
  // saShown is the list as text before any edit; normalized the same way as in OpenMemo, it equals
  // the memo text when nothing was edited in between.
  const std::string saShown = saWordListText(p_List);
  QString sShown = sFromSettingBytes(saShown);
  sShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Unchanged: the list is rebuilt from its own text bytes; changed: from the memo's text as
  // saUtf8Bytes gives it.
  if (sShown == sText) {
    WordListFromText(p_List, saShown);
    return;
  }
  WordListFromText(p_List, saUtf8Bytes(sText));
}

void TOptionPanels::OpenNameValue(const std::string& p_saHeading, const std::string& p_saName,
                                  const std::string& p_saValue) {
  PositionPanel(panelnamevaluepair);
  panelnamevaluepair_lbl->setText(sFromSettingBytes(p_saHeading));
  // The two label captions are set on each open: the pair is a name and a command.
  panelnamevaluepair_lbl1->setText(QStringLiteral("Name:"));
  panelnamevaluepair_lbl2->setText(QStringLiteral("Command:"));
  panelnamevaluepair_edit1->setText(sFromSettingBytes(p_saName));
  panelnamevaluepair_edit2->setText(sFromSettingBytes(p_saValue));
}

void TOptionPanels::StoreNameValue(std::string& p_saName, std::string& p_saValue) const {
  // Each part keeps its bytes when its field was not edited.
  AssignSettingText(p_saName, panelnamevaluepair_edit1->text());
  AssignSettingText(p_saValue, panelnamevaluepair_edit2->text());
}

// ------------------------------------------------------------- attribute

void TOptionPanels::ColorPanelEnter(const std::string& p_saHeading, const TWDAttri& p_Attri) {
  PositionPanel(panelAttri);
  panelattri_lbl->setText(sFromSettingBytes(p_saHeading));
  panelattri_background->SetColor(p_Attri.Background);
  panelattri_foreground->SetColor(p_Attri.Foreground);
  panelattri_frame->SetColor(p_Attri.FrameColor);
  // Array order matches the style-group boxes, index i for box i.
  const bool abStyle[] = {p_Attri.Style.Bold, p_Attri.Style.Italic, p_Attri.Style.StrikeOut,
                          p_Attri.Style.Underline};
  const bool abMask[] = {p_Attri.StyleMask.Bold, p_Attri.StyleMask.Italic, p_Attri.StyleMask.StrikeOut,
                         p_Attri.StyleMask.Underline};
  for (int i = 0; i < 4; ++i) {
    panelattri_style[i]->setChecked(abStyle[i]);
    panelattri_stylemask[i]->setChecked(abMask[i]);
  }
}

void TOptionPanels::ColorPanelLeave(TWDAttri& p_Attri) const {
  // Every colour and all eight style flags are overwritten from the panel, whether or not the user
  // touched them.
  p_Attri.Background = panelattri_background->i4Color();
  p_Attri.Foreground = panelattri_foreground->i4Color();
  p_Attri.FrameColor = panelattri_frame->i4Color();
  bool* abStyle[] = {&p_Attri.Style.Bold, &p_Attri.Style.Italic, &p_Attri.Style.StrikeOut,
                     &p_Attri.Style.Underline};
  bool* abMask[] = {&p_Attri.StyleMask.Bold, &p_Attri.StyleMask.Italic, &p_Attri.StyleMask.StrikeOut,
                    &p_Attri.StyleMask.Underline};
  for (int i = 0; i < 4; ++i) {
    *abStyle[i] = panelattri_style[i]->isChecked();
    *abMask[i] = panelattri_stylemask[i]->isChecked();
  }
}

// ------------------------------------------------------------------ font

void TOptionPanels::FontToFontPanel(const TWDFont& p_Font) {
  panelfont_lbl->setText(QStringLiteral("Font"));
  // A charset value not in CharSetList leaves the charset box with no choice, so FontPanelToFont
  // then stores 1.
  if (const auto saCaption = ListCaptionOf(CharSetList(), p_Font.CharSet)) ChooseByCaption(panelfont_charset, *saCaption);
  else panelfont_charset->setCurrentIndex(-1);
  panelfont_color->SetColor(p_Font.Color);
  panelfont_name->clear();
  // The name list is rebuilt each time: "default" at row 0, and the font's own name at row 1 when
  // it has one other than "default", which then becomes the choice.
  panelfont_name->addItem(QStringLiteral("default"));
  panelfont_name->setCurrentIndex(0);
  if (!p_Font.Name.empty() && p_Font.Name != "default") {
    panelfont_name->addItem(sFromSettingBytes(p_Font.Name));
    panelfont_name->setCurrentIndex(1);
  }
  panelfont_orientation->setText(QString::number(p_Font.Orientation));
  if (const auto saCaption = ListCaptionOf(PitchList(), p_Font.Pitch)) ChooseByCaption(panelfont_pitch, *saCaption);
  if (const auto saCaption = ListCaptionOf(QualityList(), p_Font.Quality))
    ChooseByCaption(panelfont_quality, *saCaption);
  panelfont_size->setText(QString::number(p_Font.Size));
  panelfont_bold->setChecked(p_Font.Style.Bold);
  panelfont_italic->setChecked(p_Font.Style.Italic);
  panelfont_strikeout->setChecked(p_Font.Style.StrikeOut);
  panelfont_underline->setChecked(p_Font.Style.Underline);
  // The font is also kept in FontDialog1Font, which panelfont_btnClick updates from the panel and
  // uses to start the picker.
  FontDialog1Font.bCopyFrom(p_Font);
}

void TOptionPanels::FontPanelToFont(TWDFont& p_Font) const {
  // No charset chosen stores 1; pitch and quality keep their old values when none is chosen.
  p_Font.CharSet = static_cast<std::uint8_t>(ComboValue(panelfont_charset, CharSetList()).value_or(1));
  p_Font.Color = panelfont_color->i4Color();
  const QString sName = panelfont_name->currentText();
  // Row 0, the "default" entry, clears the name, matching FontToFontPanel, which shows an empty
  // name as row 0.
  if (sName == panelfont_name->itemText(0) && panelfont_name->count() > 0) p_Font.Name.clear();
  else AssignSettingText(p_Font.Name, sName);
  // Numbers are parsed from the edit texts with i4Val and i4LowBitsOf.
  p_Font.Orientation = i4Val(saUtf8Bytes(panelfont_orientation->text()));
  if (const auto i4 = ComboValue(panelfont_pitch, PitchList())) p_Font.Pitch = *i4;
  if (const auto i4 = ComboValue(panelfont_quality, QualityList())) p_Font.Quality = *i4;
  p_Font.Size = i4LowBitsOf(saUtf8Bytes(panelfont_size->text()));
  p_Font.Style.Bold = panelfont_bold->isChecked();
  p_Font.Style.Italic = panelfont_italic->isChecked();
  p_Font.Style.StrikeOut = panelfont_strikeout->isChecked();
  p_Font.Style.Underline = panelfont_underline->isChecked();
}

void TOptionPanels::panelfont_btnClick() {
  // The panel's current values go into FontDialog1Font first, so edits made on the panel before
  // opening the picker are its starting point and are not lost.
  FontPanelToFont(FontDialog1Font);
  QFontDialog FontDialog1(QFontOf(FontDialog1Font), pvt_lpClient);
  FontDialog1.setObjectName(QStringLiteral("FontDialog1"));
  // Qt's own dialog is used rather than the platform's.
  FontDialog1.setOption(QFontDialog::DontUseNativeDialog, true);
  // Cancel leaves the panel as it was.
  if (FontDialog1.exec() != QDialog::Accepted) return;
  const QFont Chosen = FontDialog1.selectedFont();
  TWDFont Font;
  // Fields the picker does not set, such as charset, colour, orientation, pitch and quality, come
  // from FontDialog1Font.
  Font.bCopyFrom(FontDialog1Font);
  AssignSettingText(Font.Name, Chosen.family());
  // pointSize is -1 for a font given in pixels, in which case the earlier size stays.
  if (Chosen.pointSize() > 0) Font.Size = Chosen.pointSize();
  Font.Style.Bold = Chosen.bold();
  Font.Style.Italic = Chosen.italic();
  Font.Style.StrikeOut = Chosen.strikeOut();
  Font.Style.Underline = Chosen.underline();
  // Refilling the panel from the result also updates FontDialog1Font through FontToFontPanel.
  FontToFontPanel(Font);
}
