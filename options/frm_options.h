// TfrmOptions: the options dialog. It edits a working copy (tempOptions) of
// the live settings on four pages; "&Ok" copies the working copy back,
// "&Save" writes it to the configuration file and then copies it back,
// "&Cancel" drops it. ShowModal returns 1 when the live settings changed
// through "&Ok" or a successful "&Save", else 0.
//
// The editing panels of the Editor and Syntax pages open beside the tree
// for the chosen node and are stored into the working copy when the node
// is left: another node, another page, "&Ok" or "&Save".
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TOptionPanels;
class TWDEditorOptions;
class TWDLangOptions;

class TfrmOptions : public QDialog {
  Q_OBJECT

public:
  // p_EditorOptions: the live settings, read when the dialog is shown and
  // written by "&Ok" and "&Save".
  explicit TfrmOptions(TWDEditorOptions& p_EditorOptions, QWidget* p_lpParent = nullptr);
  ~TfrmOptions() override;

  // Runs the modal loop and returns iResult.
  std::int32_t ShowModal();

  static constexpr int i4ClientWidth = 608;
  static constexpr int i4ClientHeight = 442;
  static constexpr int i4NotebookHeight = 392;
  static constexpr int i4NotebookWide = 600;
  static constexpr int i4NotebookNarrow = 273;

  // --- dialog state ---
  std::int32_t iResult = 0;
  bool bDebug = false;
  std::string saPanelPage;
  std::string saPanelNode;
  std::int32_t i4PanelNodeSelIndex = -1;
  TWDLangOptions* tempSyntax = nullptr;
  bool bMakeNewSyntaxTree = true;
  // The working copy, alive from the first show to the dialog's end.
  std::unique_ptr<TWDEditorOptions> tempOptions;

  // --- the frame ---
  bool bOptions_Init();
  bool bOptions_Shutdown();
  void InitAllPages();
  void Notebook1PageChanged();
  void HidePanels();
  void PositionPanel(QWidget* p_lpPanel);
  void PanelPageEnter();
  void PanelPageLeave();
  void Options_btnApplyClick();
  void Options_btnCancelClick();
  void Options_btnSaveClick();
  // Caption of the active notebook page.
  std::string saActivePage() const;

  // --- "File Extentions" page ---
  void InitFileExtPage();
  void FileExt_RefillList();
  void FileExt_UpdateButtons();
  void FileExt_btnAddClick();
  void FileExt_btnDeleteClick();

  // --- "Languages" page ---
  void InitLanguagesPage();
  void Language_UpdateButtons();
  void Language_cboDefaultHighlightChange();
  void Language_btnAddClick();
  void Language_btnDeleteClick();

  // --- "Editor" and "Syntax" pages ---
  void Editor_TreeChange();
  void Syntax_TreeChange();
  void InitSyntaxPage();
  void cboLanguageChange();

  // --- controls ---
  QTabWidget* Notebook1;
  QLabel* lblLanguage;
  QComboBox* cboLanguage;
  QPushButton* Options_btnSave;
  QPushButton* Options_btnApply;
  QPushButton* Options_btnCancel;

  QComboBox* FileExt_cboLanguage;
  QListWidget* FileExt_Listbox;
  QLineEdit* editNewExt;
  QPushButton* FileExt_btnAdd;
  QPushButton* FileExt_btnDelete;

  QComboBox* Language_cboDefaultHighlight;
  QListWidget* Language_List;
  QLineEdit* Language_editNew;
  QLineEdit* Language_editNewDesc;
  QPushButton* Language_btnAdd;
  QPushButton* Language_btnDelete;

  QTreeWidget* Editor_Tree;
  QTreeWidget* Syntax_Tree;

  // The twelve editing panels.
  std::unique_ptr<TOptionPanels> Panels;

protected:
  void showEvent(QShowEvent* p_lpEvent) override;  // FormShow
  // Enter in a field with an action of its own takes that action.
  bool eventFilter(QObject* p_lpWatched, QEvent* p_lpEvent) override;

private:
  void pvt_BuildFileExtPage(QWidget* p_lpPage);
  void pvt_BuildLanguagesPage(QWidget* p_lpPage);
  void pvt_BuildEditorPage(QWidget* p_lpPage);
  void pvt_BuildSyntaxPage(QWidget* p_lpPage);
  void pvt_BuildSyntaxTree(const std::string& p_saShortName);
  void pvt_SetNotebookWidth(int p_i4Width);
  // A box with one button, as the dialog's notices and errors are shown.
  void pvt_Message(const std::string& p_saText);
  void pvt_Debug(const std::string& p_saText);
  // Runs a handler; nothing may leave it towards Qt's event loop.
  void pvt_Guarded(const std::function<void()>& p_Handler);

  TWDEditorOptions& pvt_EditorOptions;
  // The text boxes whose Enter presses a button of their page instead of "&Ok".
  std::vector<std::pair<QLineEdit*, QPushButton*>> pvt_aFieldActions;
  // Set while the program itself refills a control, so its change signal is
  // not taken for the user's choice.
  bool pvt_bFilling = false;
};
