// TfrmOptions: building the four pages, and the handlers of the "File
// Extentions", "Languages" and Syntax pages.
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "options/frm_options.h"
#include "options/language_lists.h"
#include "options/option_panels.h"
#include "options/options_tables.h"
#include "options/syntax_tree.h"
#include "platform/qt_text.h"
#include "settings/laz_settings.h"

namespace {

// Word wrap lets long captions break onto more lines inside the fixed label rectangles of the
// Editor and Syntax pages; the object name is set only when one is given.
QLabel* NewLabel(const char* p_saText, QWidget* p_lpParent, const char* p_saName = nullptr) {
  auto* lpLabel = new QLabel(QString::fromLatin1(p_saText), p_lpParent);
  if (p_saName) lpLabel->setObjectName(QString::fromLatin1(p_saName));
  lpLabel->setWordWrap(true);
  return lpLabel;
}

// Sets the object name and, when a hint is given, the tooltip, then returns the same pointer so a
// control can be created, named and stored in one expression.
template <class T>
T* Named(T* p_lpWidget, const char* p_saName, const char* p_saHint = nullptr) {
  p_lpWidget->setObjectName(QString::fromLatin1(p_saName));
  if (p_saHint) p_lpWidget->setToolTip(QString::fromLatin1(p_saHint));
  return p_lpWidget;
}

// Trees of the Editor and Syntax pages: one column with its header hidden, no in-place editing,
// and at most one node chosen at a time.
QTreeWidget* NewTree(QWidget* p_lpParent, const char* p_saName) {
  auto* lpTree = Named(new QTreeWidget(p_lpParent), p_saName);
  lpTree->setHeaderHidden(true);
  lpTree->setColumnCount(1);
  lpTree->setRootIsDecorated(true);
  lpTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lpTree->setSelectionMode(QAbstractItemView::SingleSelection);
  return lpTree;
}

// Child node whose caption comes from setting bytes; its id goes into Qt::UserRole of column 0,
// the same role that holds the ids of the Editor nodes and of the Syntax top nodes, and the
// caption doubles as tooltip for names cut off by the narrow tree.
QTreeWidgetItem* NewNode(QTreeWidgetItem* p_lpParent, const std::string& p_saCaption, std::int32_t p_i4Id) {
  auto* lpNode = new QTreeWidgetItem(p_lpParent, QStringList{sFromSettingBytes(p_saCaption)});
  lpNode->setData(0, Qt::UserRole, p_i4Id);
  lpNode->setToolTip(0, sFromSettingBytes(p_saCaption));
  return lpNode;
}

// The display names of the language list, in list order.
QStringList DisplayNames(const TWDEditorOptions& p_Options) {
  QStringList asNames;
  for (const VOX_DLITEM* lp = p_Options.LangXDL.lpFirst; lp != nullptr; lp = lp->lpNext)
    asNames << sFromSettingBytes(static_cast<const VOX_XDLITEM*>(lp)->saValue);
  return asNames;
}

// Stable and case-blind: for example "c", "B", "a" becomes "a", "B", "c", and "Pas" and "pas" keep
// the order they came in.
void SortNoCase(QStringList& p_asNames) {
  std::stable_sort(p_asNames.begin(), p_asNames.end(),
                   [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
}

// Text of the chosen entry as bytes, or an empty string when nothing is chosen (index -1).
std::string saChosen(const QComboBox* p_lpBox) {
  return p_lpBox->currentIndex() < 0 ? std::string() : saUtf8Bytes(p_lpBox->currentText());
}

}  // namespace

// ---------------------------------------------------------------- building

void TfrmOptions::pvt_BuildFileExtPage(QWidget* p_lpPage) {
  // Two columns of equal stretch: the language filter and its extensions on the left, the
  // new-extension field with Add and Delete on the right.
  auto* lpGrid = new QGridLayout(p_lpPage);
  lpGrid->setContentsMargins(10, 10, 10, 10);
  lpGrid->setHorizontalSpacing(16);
  FileExt_cboLanguage = Named(new QComboBox(p_lpPage), "FileExt_cboLanguage",
                              "Use to look at which file extensions are associated with each language");
  FileExt_Listbox = Named(new QListWidget(p_lpPage), "FileExt_Listbox");
  FileExt_Listbox->setSelectionMode(QAbstractItemView::SingleSelection);
  editNewExt = Named(new QLineEdit(p_lpPage), "editNewExt", "Enter new file extension here");
  FileExt_btnAdd = Named(new QPushButton(QStringLiteral("Add New File Extension"), p_lpPage), "FileExt_btnAdd",
                         "Add new file extension to this language");
  FileExt_btnDelete = Named(new QPushButton(QStringLiteral("Delete File Extension"), p_lpPage), "FileExt_btnDelete",
                            "remove a file extention from this  language");
  // Both buttons stay off until FileExt_UpdateButtons finds a language chosen with a non-blank
  // extension typed, or an extension selected.
  FileExt_btnAdd->setEnabled(false);
  FileExt_btnDelete->setEnabled(false);

  auto* lpLeft = new QVBoxLayout();
  lpLeft->addWidget(NewLabel("Language Filter", p_lpPage, "FileExt_lblLanguage"));
  lpLeft->addWidget(FileExt_cboLanguage);
  lpLeft->addSpacing(8);
  lpLeft->addWidget(NewLabel("Associated File Extentions", p_lpPage, "FileExt_lblListbox"));
  lpLeft->addWidget(FileExt_Listbox, 1);
  auto* lpRight = new QVBoxLayout();
  lpRight->addWidget(NewLabel("New File Extension", p_lpPage, "FileExt_lblNewExt"));
  lpRight->addWidget(editNewExt);
  lpRight->addWidget(FileExt_btnAdd);
  lpRight->addStretch(1);
  lpRight->addWidget(NewLabel("<-- Select Extension to Delete -->", p_lpPage, "FileExt_lblDelete"));
  lpRight->addWidget(FileExt_btnDelete);
  lpGrid->addLayout(lpLeft, 0, 0);
  lpGrid->addLayout(lpRight, 0, 1);
  lpGrid->setColumnStretch(0, 1);
  lpGrid->setColumnStretch(1, 1);

  connect(FileExt_cboLanguage, &QComboBox::currentIndexChanged, this, [this] {
    // Refilling the combo in InitFileExtPage fires this signal; the flag makes it skip the refill
    // there, since InitFileExtPage refills the list and buttons itself afterwards.
    if (pvt_bFilling) return;
    pvt_Guarded([this] {
      FileExt_RefillList();
      FileExt_UpdateButtons();
    });
  });
  // Typing and list selection only change which buttons are enabled; the working copy changes only
  // through the Add and Delete clicks.
  connect(editNewExt, &QLineEdit::textChanged, this, [this] { pvt_Guarded([this] { FileExt_UpdateButtons(); }); });
  connect(FileExt_Listbox, &QListWidget::itemSelectionChanged, this,
          [this] { pvt_Guarded([this] { FileExt_UpdateButtons(); }); });
  connect(FileExt_btnAdd, &QPushButton::clicked, this, [this] { pvt_Guarded([this] { FileExt_btnAddClick(); }); });
  connect(FileExt_btnDelete, &QPushButton::clicked, this,
          [this] { pvt_Guarded([this] { FileExt_btnDeleteClick(); }); });
}

void TfrmOptions::pvt_BuildLanguagesPage(QWidget* p_lpPage) {
  auto* lpGrid = new QGridLayout(p_lpPage);
  lpGrid->setContentsMargins(10, 10, 10, 10);
  lpGrid->setHorizontalSpacing(16);
  Language_cboDefaultHighlight =
      Named(new QComboBox(p_lpPage), "Language_cboDefaultHighlight",
            "Set default language for when editor can not tell based on file extension.");
  Language_List = Named(new QListWidget(p_lpPage), "Language_List");
  Language_List->setSelectionMode(QAbstractItemView::SingleSelection);
  Language_editNew = Named(new QLineEdit(p_lpPage), "Language_editNew");
  Language_editNewDesc = Named(new QLineEdit(p_lpPage), "Language_editNewDesc");
  Language_btnAdd = Named(new QPushButton(QStringLiteral("Add New Language"), p_lpPage), "Language_btnAdd",
                          "Add new file extension to this language");
  Language_btnDelete = Named(new QPushButton(QStringLiteral("Delete Language"), p_lpPage), "Language_btnDelete",
                             "remove a file extention from this  language");
  Language_btnAdd->setEnabled(false);
  Language_btnDelete->setEnabled(false);

  auto* lpLeft = new QVBoxLayout();
  lpLeft->addWidget(NewLabel("Default Syntax Highlight", p_lpPage, "Language_lblDefault"));
  lpLeft->addWidget(Language_cboDefaultHighlight);
  lpLeft->addSpacing(8);
  lpLeft->addWidget(NewLabel("Languages", p_lpPage, "Language_lblList"));
  lpLeft->addWidget(Language_List, 1);
  auto* lpRight = new QVBoxLayout();
  lpRight->addWidget(NewLabel("New Language Short Name", p_lpPage, "Language_lblNew"));
  lpRight->addWidget(Language_editNew);
  lpRight->addWidget(NewLabel("New Language Description", p_lpPage, "Language_lblNewDesc"));
  lpRight->addWidget(Language_editNewDesc);
  lpRight->addWidget(Language_btnAdd);
  lpRight->addStretch(1);
  lpRight->addWidget(NewLabel("<-- Select Language to Delete -->", p_lpPage, "Language_lblDelete"));
  lpRight->addWidget(Language_btnDelete);
  lpGrid->addLayout(lpLeft, 0, 0);
  lpGrid->addLayout(lpRight, 0, 1);
  lpGrid->setColumnStretch(0, 1);
  lpGrid->setColumnStretch(1, 1);

  // Only a choice made by the user writes the default language; InitLanguagesPage sets the index
  // while pvt_bFilling is on, so that does not count as a change.
  connect(Language_cboDefaultHighlight, &QComboBox::currentIndexChanged, this, [this] {
    if (!pvt_bFilling) pvt_Guarded([this] { Language_cboDefaultHighlightChange(); });
  });
  connect(Language_editNew, &QLineEdit::textChanged, this,
          [this] { pvt_Guarded([this] { Language_UpdateButtons(); }); });
  connect(Language_List, &QListWidget::itemSelectionChanged, this,
          [this] { pvt_Guarded([this] { Language_UpdateButtons(); }); });
  connect(Language_btnAdd, &QPushButton::clicked, this,
          [this] { pvt_Guarded([this] { Language_btnAddClick(); }); });
  connect(Language_btnDelete, &QPushButton::clicked, this,
          [this] { pvt_Guarded([this] { Language_btnDeleteClick(); }); });
}

void TfrmOptions::pvt_BuildEditorPage(QWidget* p_lpPage) {
  // Fixed places: the page is narrowed to the tree's width while a panel is open.
  auto* lpLabel = NewLabel("General Editor Behavior and Color Configuration", p_lpPage, "Editor_lblTree");
  // Fixed geometry: the tree ends at x = 4 + 259 = 263, inside the 273 of i4NotebookNarrow, so it
  // stays whole when the page is narrowed for a panel.
  lpLabel->setGeometry(6, 4, 255, 34);
  Editor_Tree = NewTree(p_lpPage, "Editor_Tree");
  Editor_Tree->setGeometry(4, 40, 259, 318);
  std::int32_t i4Index = 0;
  for (const char* saCaption : EditorNodeCaptions()) {
    auto* lpNode = new QTreeWidgetItem(Editor_Tree, QStringList{QString::fromLatin1(saCaption)});
    // Node ids are the captions' positions in EditorNodeCaptions, counting from 0, kept in
    // Qt::UserRole.
    lpNode->setData(0, Qt::UserRole, i4Index++);
    lpNode->setToolTip(0, QString::fromLatin1(saCaption));
  }
  // The Editor tree holds only top-level nodes, so no expand decoration is drawn.
  Editor_Tree->setRootIsDecorated(false);
}

void TfrmOptions::pvt_BuildSyntaxPage(QWidget* p_lpPage) {
  auto* lpLabel = NewLabel("Language Specific Syntax and Color Configuration", p_lpPage, "Syntax_lblTree");
  lpLabel->setGeometry(6, 4, 255, 34);
  Syntax_Tree = NewTree(p_lpPage, "Syntax_Tree");
  Syntax_Tree->setGeometry(4, 40, 259, 318);
  // Beside the tree, seen only while no panel narrows the notebook.
  auto* lpHelp = NewLabel(
      "You need to have a Language selected in the drop down list that is on the bottom of this window to the "
      "left of the save button. If you do not have any languages in that list you can go to the languages tab "
      "and create one yourself.",
      p_lpPage, "Syntax_lblHelp");
  // At x = 290 the help starts past the 273 of i4NotebookNarrow, which is why a narrowed notebook
  // hides it.
  lpHelp->setGeometry(290, 40, 290, 160);
  lpHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Rebuilds the Syntax tree for a language short name: three fixed top nodes, each with the
// children SyntaxTreeFor gives for its group, and no node chosen at the end.
void TfrmOptions::pvt_BuildSyntaxTree(const std::string& p_saShortName) {
  const TSyntaxTreeShape Shape = SyntaxTreeFor(p_saShortName);
  // The flag spans the clear and the whole rebuild, so the tree's change signals during them are
  // not taken for a node chosen by the user.
  pvt_bFilling = true;
  Syntax_Tree->clear();
  // Caption, top node id and child list per group; the pointers refer into Shape, which lives
  // until the end of this method.
  const std::pair<const char*, std::pair<std::int32_t, const std::vector<TSyntaxNode>*>> aTop[] = {
      {kColorsAndAttributes, {nodeColorsAndAttributes, &Shape.Colors}},
      {kExternalCommands, {nodeExternalCommands, &Shape.Commands}},
      {kSyntaxProperties, {nodeSyntaxProperties, &Shape.Props}},
  };
  for (const auto& [saCaption, Children] : aTop) {
    auto* lpTop = new QTreeWidgetItem(Syntax_Tree, QStringList{QString::fromLatin1(saCaption)});
    lpTop->setData(0, Qt::UserRole, Children.first);
    lpTop->setToolTip(0, QString::fromLatin1(saCaption));
    for (const TSyntaxNode& Node : *Children.second) NewNode(lpTop, Node.saCaption, Node.i4Id);
  }
  // No node is current or selected after a rebuild, so the first node the user clicks is a change
  // from nothing.
  Syntax_Tree->setCurrentItem(nullptr);
  Syntax_Tree->clearSelection();
  pvt_bFilling = false;
}

// --------------------------------------------------- "File Extentions" page

void TfrmOptions::InitFileExtPage() {
  // The combo lists display names sorted case-blind, unlike the Languages page, which keeps list
  // order, and starts with no language chosen.
  pvt_bFilling = true;
  FileExt_cboLanguage->clear();
  QStringList asNames = DisplayNames(*tempOptions);
  SortNoCase(asNames);
  FileExt_cboLanguage->addItems(asNames);
  FileExt_cboLanguage->setCurrentIndex(-1);
  pvt_bFilling = false;
  // With no language chosen the list comes out empty and Add stays off.
  FileExt_RefillList();
  FileExt_UpdateButtons();
}

void TfrmOptions::FileExt_RefillList() {
  FileExt_Listbox->clear();
  // Emptied first, so it is also empty when there is no working copy or no language is chosen.
  if (!tempOptions || FileExt_cboLanguage->currentIndex() < 0) return;
  QStringList asExts;
  // Extensions of the chosen language only, shown sorted case-blind whatever their order in the
  // extension list.
  for (const std::string& saExt : ExtensionsOf(*tempOptions, saChosen(FileExt_cboLanguage))) asExts << sFromSettingBytes(saExt);
  SortNoCase(asExts);
  FileExt_Listbox->addItems(asExts);
}

void TfrmOptions::FileExt_UpdateButtons() {
  // Add needs both a chosen language and an extension that is not blank after saTrimField, so "  "
  // keeps it off; Delete needs a selected extension.
  FileExt_btnAdd->setEnabled(!saTrimField(saUtf8Bytes(editNewExt->text())).empty() &&
                             FileExt_cboLanguage->currentIndex() >= 0);
  FileExt_btnDelete->setEnabled(!FileExt_Listbox->selectedItems().isEmpty());
}

void TfrmOptions::FileExt_btnAddClick() {
  if (!tempOptions) return;
  // AddExtension trims saExt in place; writing it back shows the trimmed text in the field, so a
  // rejected " .txt " is left as ".txt" to correct.
  std::string saExt = saUtf8Bytes(editNewExt->text());
  const TPageChange Change = AddExtension(*tempOptions, saChosen(FileExt_cboLanguage), saExt);
  editNewExt->setText(sFromSettingBytes(saExt));
  if (!Change.saMessage.empty()) pvt_Message(Change.saMessage);
  // A rejected or empty extension leaves the list and the field as they are.
  if (!Change.bChanged) return;
  FileExt_RefillList();
  // Clearing the field turns Add off again through FileExt_UpdateButtons.
  editNewExt->clear();
  FileExt_UpdateButtons();
}

void TfrmOptions::FileExt_btnDeleteClick() {
  if (!tempOptions) return;
  const auto aSelected = FileExt_Listbox->selectedItems();
  if (aSelected.isEmpty()) return;
  // The row's text is passed as the extension together with the chosen display name; the list is
  // refilled whether or not anything matched.
  DeleteExtension(*tempOptions, saChosen(FileExt_cboLanguage), saUtf8Bytes(aSelected.first()->text()));
  FileExt_RefillList();
  FileExt_UpdateButtons();
}

// --------------------------------------------------------- "Languages" page

void TfrmOptions::InitLanguagesPage() {
  // The input fields are cleared outside the filling flag; their textChanged signals only update
  // the buttons.
  Language_editNew->clear();
  Language_editNewDesc->clear();
  pvt_bFilling = true;
  Language_cboDefaultHighlight->clear();
  Language_List->clear();
  // Stays -1, leaving the combo with no choice, when no language's short name equals
  // saDefaultLang.
  int iDefault = -1;
  for (const VOX_DLITEM* lp = tempOptions->LangXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
    const auto* lpItem = static_cast<const VOX_XDLITEM*>(lp);
    Language_cboDefaultHighlight->addItem(sFromSettingBytes(lpItem->saValue));
    // The default is matched by short name (saName) while both controls show display names
    // (saValue), in list order.
    if (lpItem->saName == tempOptions->saDefaultLang) iDefault = Language_cboDefaultHighlight->count() - 1;
    Language_List->addItem(sFromSettingBytes(lpItem->saValue));
  }
  Language_cboDefaultHighlight->setCurrentIndex(iDefault);
  pvt_bFilling = false;
  Language_UpdateButtons();
}

void TfrmOptions::Language_UpdateButtons() {
  Language_btnAdd->setEnabled(!saTrimField(saUtf8Bytes(Language_editNew->text())).empty());
  Language_btnDelete->setEnabled(!Language_List->selectedItems().isEmpty());
}

// Nothing is written when no entry is chosen; otherwise SetDefaultLanguage maps the chosen display
// name back to its short name.
void TfrmOptions::Language_cboDefaultHighlightChange() {
  if (tempOptions && Language_cboDefaultHighlight->currentIndex() >= 0)
    SetDefaultLanguage(*tempOptions, saChosen(Language_cboDefaultHighlight));
  Language_UpdateButtons();
}

void TfrmOptions::Language_btnAddClick() {
  if (!tempOptions) return;
  std::string saShortName = saUtf8Bytes(Language_editNew->text());
  std::string saDescription = saUtf8Bytes(Language_editNewDesc->text());
  // AddLanguage trims both texts in place and may replace an empty description with the short
  // name; the short name goes back into its field at once so a rejected entry shows trimmed.
  const TPageChange Change = AddLanguage(*tempOptions, saShortName, saDescription);
  Language_editNew->setText(sFromSettingBytes(saShortName));
  if (!Change.saMessage.empty()) pvt_Message(Change.saMessage);
  if (!Change.bChanged) return;
  // After a change the description field shows the stored text, e.g. a blank description shows the
  // short name, before InitAllPages is run for the new language list.
  Language_editNewDesc->setText(sFromSettingBytes(saDescription));
  InitAllPages();
}

void TfrmOptions::Language_btnDeleteClick() {
  if (!tempOptions) return;
  const auto aSelected = Language_List->selectedItems();
  if (aSelected.isEmpty()) return;
  // Deletes by the display name of the first selected row; InitAllPages then runs even when
  // nothing was deleted.
  DeleteLanguage(*tempOptions, saUtf8Bytes(aSelected.first()->text()));
  InitAllPages();
}

// ------------------------------------------------- "Editor" and "Syntax"

void TfrmOptions::Editor_TreeChange() {
  // Leave runs before Enter so the values in the open panel are stored for the node being left
  // before the panel is opened for the new node.
  PanelPageLeave();
  PanelPageEnter();
}

void TfrmOptions::Syntax_TreeChange() {
  // Same order as Editor_TreeChange: the old node's panel is stored before the new node's panel
  // opens.
  PanelPageLeave();
  PanelPageEnter();
}

void TfrmOptions::InitSyntaxPage() {
  // Only clears the tree, and only while bMakeNewSyntaxTree is set; the flag is not reset here.
  if (!bMakeNewSyntaxTree) return;
  pvt_bFilling = true;
  Syntax_Tree->clear();
  pvt_bFilling = false;
}

void TfrmOptions::cboLanguageChange() {
  // A new language choice marks the Syntax tree for rebuilding; the page-change handler runs at
  // once only when the Syntax page is active.
  bMakeNewSyntaxTree = true;
  InitSyntaxPage();
  if (saActivePage() == "Syntax") Notebook1PageChanged();
}
