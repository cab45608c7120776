// TfrmOptions: the frame - working copy, page changes, panels, buttons.
#include "options/frm_options.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QFontMetrics>
#include <QStyle>
#include <QTabBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <exception>

#include "foundation/u01g_common.h"
#include "options/editor_nodes.h"
#include "options/option_panels.h"
#include "options/syntax_nodes.h"
#include "platform/app_title.h"
#include "platform/event_guard.h"
#include "platform/config_file.h"
#include "platform/os_registry.h"
#include "platform/qt_text.h"
#include "settings/laz_settings.h"

namespace {

// The four tabs stay readable above the narrowed notebook: the room beside
// each caption shrinks so that all of them fit in its width.
class TCompactTabStyle : public QProxyStyle {
public:
  // This one value replaces the padding beside every tab caption.
  explicit TCompactTabStyle(int p_i4HSpace) : pvt_i4HSpace(p_i4HSpace) {}
  int pixelMetric(PixelMetric p_Metric, const QStyleOption* p_lpOption, const QWidget* p_lpWidget) const override {
    // Only the tab padding is replaced; every other metric comes from the base style.
    if (p_Metric == PM_TabBarTabHSpace) return pvt_i4HSpace;
    return QProxyStyle::pixelMetric(p_Metric, p_lpOption, p_lpWidget);
  }

private:
  int pvt_i4HSpace;
};

constexpr char kEditorPage[] = "Editor";
constexpr char kSyntaxPage[] = "Syntax";

}  // namespace

// The constructor builds the pages, the language filter and the buttons, then Panels, then the
// signal connections. The working copy stays empty until the first non-spontaneous show runs
// bOptions_Init.
TfrmOptions::TfrmOptions(TWDEditorOptions& p_EditorOptions, QWidget* p_lpParent)
    : QDialog(p_lpParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      pvt_EditorOptions(p_EditorOptions) {
  // FormCreate: no working copy until the first show.
  tempOptions.reset();
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(QStringLiteral("Options"));
  setFixedSize(i4ClientWidth, i4ClientHeight);
  setModal(true);

  Notebook1 = new QTabWidget(this);
  Notebook1->setObjectName(QStringLiteral("Notebook1"));
  Notebook1->setGeometry(0, 0, i4NotebookWide, i4NotebookHeight);
  // Without scroll buttons every tab must fit within the notebook, which is what TCompactTabStyle
  // below provides.
  Notebook1->setUsesScrollButtons(false);

  // Tab captions double as page identifiers: saActivePage returns the tab text, which is compared
  // with kEditorPage and kSyntaxPage.
  const char* asPages[] = {"File Extentions", "Languages", kEditorPage, kSyntaxPage};
  QWidget* alpPages[4];
  for (int i = 0; i < 4; ++i) {
    alpPages[i] = new QWidget();
    alpPages[i]->setObjectName(QStringLiteral("page") + QString::number(i));
    Notebook1->addTab(alpPages[i], QString::fromLatin1(asPages[i]));
  }
  {
    const QFontMetrics Metrics(Notebook1->tabBar()->font());
    int i4Text = 0;
    for (const char* saPage : asPages) i4Text += Metrics.horizontalAdvance(QString::fromLatin1(saPage));
    // The spare width is shared across the four tabs. For a narrow width of 300 and captions
    // totalling 240 pixels: (300 - 6 - 240) / 4 = 13. The result is then clamped between 4 and the
    // style's own padding.
    const int i4Room = (i4NotebookNarrow - 6 - i4Text) / 4;
    const int i4Default = Notebook1->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, Notebook1->tabBar());
    auto* lpTabStyle = new TCompactTabStyle(std::clamp(i4Room, 4, std::max(4, i4Default)));
    // setStyle does not take ownership, so parenting the style to the tab bar ensures it is
    // deleted along with the tab bar.
    lpTabStyle->setParent(Notebook1->tabBar());
    Notebook1->tabBar()->setStyle(lpTabStyle);
  }
  // The page builders run before the field table and the connections below, which dereference
  // widgets such as editNewExt and Editor_Tree.
  pvt_BuildFileExtPage(alpPages[0]);
  pvt_BuildLanguagesPage(alpPages[1]);
  pvt_BuildEditorPage(alpPages[2]);
  pvt_BuildSyntaxPage(alpPages[3]);

  // The language filter sits below the notebook and is shown only on the Syntax page, as set in
  // Notebook1PageChanged.
  lblLanguage = new QLabel(QStringLiteral("Language Filter for Settings"), this);
  lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
  lblLanguage->setToolTip(
      QStringLiteral("This selects WHICH Language you are viewing or editting settings for."));
  lblLanguage->setGeometry(6, i4NotebookHeight + 2, 262, 18);
  cboLanguage = new QComboBox(this);
  cboLanguage->setObjectName(QStringLiteral("cboLanguage"));
  cboLanguage->setGeometry(6, i4NotebookHeight + 20, 262, 26);
  lblLanguage->hide();
  cboLanguage->hide();

  const int i4ButtonTop = i4NotebookHeight + 5;
  const struct {
    QPushButton** lplpButton;
    const char* saName;
    const char* saCaption;
    const char* saHint;
    int i4Left;
  } aButtons[] = {
      {&Options_btnSave, "Options_btnSave", "&Save", "Save Configuration to Disk", 287},
      {&Options_btnApply, "Options_btnApply", "&Ok", "Apply changes to Editor, but do NOT save settings to disk.",
       394},
      {&Options_btnCancel, "Options_btnCancel", "&Cancel", "close this window without changing anything.", 501},
  };
  for (const auto& Button : aButtons) {
    *Button.lplpButton = new QPushButton(QString::fromLatin1(Button.saCaption), this);
    (*Button.lplpButton)->setObjectName(QString::fromLatin1(Button.saName));
    (*Button.lplpButton)->setToolTip(QString::fromLatin1(Button.saHint));
    (*Button.lplpButton)->setGeometry(Button.i4Left, i4ButtonTop, 103, 40);
    (*Button.lplpButton)->setAutoDefault(false);
  }
  // Enter in a field presses Ok, unless the field has an action of its own.
  Options_btnApply->setDefault(true);
  // Enter in one of these fields clicks the paired Add button; eventFilter handles this.
  pvt_aFieldActions = {{editNewExt, FileExt_btnAdd},
                       {Language_editNew, Language_btnAdd},
                       {Language_editNewDesc, Language_btnAdd}};
  for (const auto& [lpField, lpAction] : pvt_aFieldActions) lpField->installEventFilter(this);

  Panels = std::make_unique<TOptionPanels>(this);

  // Every handler goes through pvt_Guarded, so each one runs inside RunGuarded with this dialog.
  connect(Options_btnSave, &QPushButton::clicked, this, [this] { pvt_Guarded([this] { Options_btnSaveClick(); }); });
  connect(Options_btnApply, &QPushButton::clicked, this,
          [this] { pvt_Guarded([this] { Options_btnApplyClick(); }); });
  connect(Options_btnCancel, &QPushButton::clicked, this,
          [this] { pvt_Guarded([this] { Options_btnCancelClick(); }); });
  connect(Notebook1, &QTabWidget::currentChanged, this, [this] { pvt_Guarded([this] { Notebook1PageChanged(); }); });
  // pvt_bFilling mutes these handlers while InitAllPages clears and refills the language box.
  connect(cboLanguage, &QComboBox::currentIndexChanged, this, [this] {
    if (!pvt_bFilling) pvt_Guarded([this] { cboLanguageChange(); });
  });
  connect(Editor_Tree, &QTreeWidget::currentItemChanged, this, [this] {
    if (!pvt_bFilling) pvt_Guarded([this] { Editor_TreeChange(); });
  });
  connect(Syntax_Tree, &QTreeWidget::currentItemChanged, this, [this] {
    if (!pvt_bFilling) pvt_Guarded([this] { Syntax_TreeChange(); });
  });
}

// Shutdown releases the working copy.
TfrmOptions::~TfrmOptions() {
  // FormDestroy
  if (!bOptions_Shutdown())
    pvt_Message("ERROR: 201008131416 - TfrmOptions.FormDestroy call to TfrmOptions.bOptions_shutdown failed");
}

// exec's own result is ignored; the return value is iResult, which is 1 after Ok or a successful
// save and 0 otherwise.
std::int32_t TfrmOptions::ShowModal() {
  exec();
  return iResult;
}

// Each real show rebuilds the working copy from the live options, discarding edits left over from
// an earlier show.
void TfrmOptions::showEvent(QShowEvent* p_lpEvent) {
  QDialog::showEvent(p_lpEvent);
  // A window coming back from being minimised is not a new show.
  if (p_lpEvent->spontaneous()) return;
  pvt_Guarded([this] {
    if (!bOptions_Init())
      pvt_Message("ERROR: 201008131415 - TfrmOptions.FormShow call to TfrmOptions.bOptions_Init failed");
  });
}

// Only plain Return or Enter on a listed field is intercepted. The keypad modifier is masked off
// so the keypad Enter key counts too.
bool TfrmOptions::eventFilter(QObject* p_lpWatched, QEvent* p_lpEvent) {
  if (p_lpEvent->type() != QEvent::KeyPress) return QDialog::eventFilter(p_lpWatched, p_lpEvent);
  const auto* lpKey = static_cast<QKeyEvent*>(p_lpEvent);
  const Qt::KeyboardModifiers Modifiers = lpKey->modifiers() & ~Qt::KeypadModifier;
  if ((lpKey->key() != Qt::Key_Return && lpKey->key() != Qt::Key_Enter) || Modifiers != Qt::NoModifier)
    return QDialog::eventFilter(p_lpWatched, p_lpEvent);
  for (const auto& [lpField, lpAction] : pvt_aFieldActions) {
    if (p_lpWatched != lpField) continue;
    // Taken even when the action cannot run yet: an empty field must not close the dialog.
    if (lpAction->isEnabled()) lpAction->click();
    return true;
  }
  return QDialog::eventFilter(p_lpWatched, p_lpEvent);
}

// ------------------------------------------------------------ the frame

bool TfrmOptions::bOptions_Init() {
  // Reset on every show, so closing the window without a button reports 0.
  iResult = 0;
  pvt_SetNotebookWidth(i4NotebookWide);
  HidePanels();
  saPanelPage.clear();
  saPanelNode.clear();
  i4PanelNodeSelIndex = -1;
  tempSyntax = nullptr;
  bMakeNewSyntaxTree = true;
  Syntax_Tree->setEnabled(false);
  // The pick lists are filled before the pages are initialised.
  Panels->FillPickLists();

  // Allocated once and reused by later shows until bOptions_Shutdown.
  if (!tempOptions) tempOptions = std::make_unique<TWDEditorOptions>();
  // All edits happen on this copy; the live options change only through Ok or Save.
  const bool bOk = tempOptions->bCopyEditorOptionsFrom(nullptr, pvt_EditorOptions);
  if (!bOk) pvt_Message("ERROR: 201008131417 - tfrmoptions.bOptions_Init failed");
  pvt_Debug("DEBUG: bOptions_Init\r\nbOk: " + saTrueFalse(bOk) + "\r\nEditorOptions.ExtXDL.ListCount: " +
            saStr(pvt_EditorOptions.ExtXDL.iItems) + "\r\ntempOptions.ExtXDL.ListCount: " +
            saStr(tempOptions->ExtXDL.iItems) + "\r\n");
  if (bOk) InitAllPages();
  return bOk;
}

bool TfrmOptions::bOptions_Shutdown() {
  tempOptions.reset();
  return true;
}

void TfrmOptions::InitAllPages() {
  if (!tempOptions) return;
  // Set so that clearing and refilling cboLanguage does not run cboLanguageChange.
  pvt_bFilling = true;
  cboLanguage->clear();
  QStringList asNames;
  // Each item in LangXDL is read as a VOX_XDLITEM to get its saValue, the language name.
  for (const VOX_DLITEM* lp = tempOptions->LangXDL.lpFirst; lp != nullptr; lp = lp->lpNext)
    asNames << sFromSettingBytes(static_cast<const VOX_XDLITEM*>(lp)->saValue);
  // A sorted list, letter case aside.
  std::stable_sort(asNames.begin(), asNames.end(),
                   [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  cboLanguage->addItems(asNames);
  // With no language chosen, the Syntax page stays wide and opens no panel until one is picked.
  cboLanguage->setCurrentIndex(-1);
  pvt_bFilling = false;
  // The filter lost its choice: a tree built for the language chosen before
  // must not stay on the Syntax page.
  bMakeNewSyntaxTree = true;
  InitFileExtPage();
  InitLanguagesPage();
  InitSyntaxPage();
}

// Stores and closes the open panel first, then sets the width: the Editor page always opens a
// narrow notebook with its panel; the Syntax page does so only once a language is chosen; every
// other page is wide. Ok and Save call this to store the open panel before copying.
void TfrmOptions::Notebook1PageChanged() {
  const std::string saPage = saActivePage();
  const bool bSyntax = saPage == kSyntaxPage;
  lblLanguage->setVisible(bSyntax);
  cboLanguage->setVisible(bSyntax);
  PanelPageLeave();
  if (saPage == kEditorPage || bSyntax) {
    Syntax_Tree->setEnabled(true);
    if (!bSyntax) {
      pvt_SetNotebookWidth(i4NotebookNarrow);
      PanelPageEnter();
    } else if (cboLanguage->currentIndex() < 0) {
      pvt_SetNotebookWidth(i4NotebookWide);
    } else {
      pvt_SetNotebookWidth(i4NotebookNarrow);
      PanelPageEnter();
    }
  } else {
    pvt_SetNotebookWidth(i4NotebookWide);
  }
}

void TfrmOptions::HidePanels() { Panels->HidePanels(); }

void TfrmOptions::PositionPanel(QWidget* p_lpPanel) { Panels->PositionPanel(p_lpPanel); }

// Records which page and node the panel belongs to, so that PanelPageLeave stores into the same
// place even after the tree selection has moved.
void TfrmOptions::PanelPageEnter() {
  if (!tempOptions) return;
  saPanelPage = saActivePage();
  if (saPanelPage == kSyntaxPage) {
    if (cboLanguage->currentIndex() >= 0) {
      if (QTreeWidgetItem* lpNode = Syntax_Tree->currentItem()) {
        saPanelNode = saUtf8Bytes(lpNode->text(0));
        i4PanelNodeSelIndex = lpNode->data(0, Qt::UserRole).toInt();
      }
      // tempSyntax is taken from lpCurrentLangOptions only when the chosen language is found in
      // LangXDL.
      if (tempOptions->LangXDL.FoundItem_saValue(saUtf8Bytes(cboLanguage->currentText())))
        tempSyntax = tempOptions->lpCurrentLangOptions();
    }
    if (!tempSyntax) {
      pvt_Message("panelpageenter: tempSyntax = nil!");
      return;
    }
    pvt_Debug("panelpageenter - syntax name: " + tempSyntax->saName + " value:" + tempSyntax->saValue);
    // A new tree means any remembered node belongs to the old one, so the selection is cleared.
    if (bMakeNewSyntaxTree) {
      pvt_BuildSyntaxTree(tempSyntax->saName);
      bMakeNewSyntaxTree = false;
      saPanelNode.clear();
      i4PanelNodeSelIndex = -1;
    }
    SyntaxNodeEnter(*Panels, *tempSyntax, i4PanelNodeSelIndex, saPanelNode);
    return;
  }
  // The Editor node comes from the current tree item; with no item, saPanelNode stays as cleared
  // and EditorNodeEnter opens nothing.
  if (QTreeWidgetItem* lpNode = Editor_Tree->currentItem()) {
    saPanelNode = saUtf8Bytes(lpNode->text(0));
    i4PanelNodeSelIndex = lpNode->data(0, Qt::UserRole).toInt();
  }
  if (saPanelPage == kEditorPage) EditorNodeEnter(*Panels, *tempOptions, saPanelNode);
}

// Hides first, then stores. Clearing the state afterwards makes a second call without an
// intervening Enter a no-op, because an empty page matches neither branch.
void TfrmOptions::PanelPageLeave() {
  HidePanels();
  if (saPanelPage == kEditorPage) {
    if (tempOptions) EditorNodeLeave(*Panels, *tempOptions, saPanelNode);
  } else if (saPanelPage == kSyntaxPage) {
    if (!tempSyntax) {
      pvt_Message("panelpageleave: tempSyntax = nil!");
      return;
    }
    pvt_Debug("panelpageleave - syntax: " + tempSyntax->saName);
    SyntaxNodeLeave(*Panels, *tempSyntax, i4PanelNodeSelIndex);
  }
  saPanelPage.clear();
  saPanelNode.clear();
  i4PanelNodeSelIndex = -1;
  tempSyntax = nullptr;
}

void TfrmOptions::Options_btnApplyClick() {
  // Stores the open panel into tempOptions before the copy below reads it.
  Notebook1PageChanged();
  if (tempOptions) pvt_EditorOptions.bCopyEditorOptionsFrom(nullptr, *tempOptions);
  iResult = 1;
  close();
}

void TfrmOptions::Options_btnCancelClick() {
  iResult = 0;
  close();
}

// Save leaves the dialog open; the live options are updated only after the file has been written.
void TfrmOptions::Options_btnSaveClick() {
  const std::string saFolder = saRegistryLocalAppData();
  const std::string saPath = saConfigFileIn(saFolder);
  Notebook1PageChanged();
  if (!tempOptions) return;
  // A fresh account may not have its configuration folder yet.
  if (!saFolder.empty()) QDir().mkpath(QFile::decodeName(saFolder.c_str()));
  std::uint16_t u2IOResult = 0;
  if (!tempOptions->bSaveEditorOptionsToFile(nullptr, saPath, u2IOResult)) {
    // The user must not believe the settings are kept; the dialog keeps what was entered.
    pvt_Message("Unable to save your settings to: " + saPath + "\r\nIOError: " + saIOResult(u2IOResult));
    return;
  }
  if (!pvt_EditorOptions.bCopyEditorOptionsFrom(nullptr, *tempOptions)) return;
  iResult = 1;
  pvt_Message("Your settings saved successfully to: " + saPath);
}

std::string TfrmOptions::saActivePage() const {
  const int iIndex = Notebook1->currentIndex();
  // Returns an empty string when no tab is current, and that matches neither page constant.
  return iIndex < 0 ? std::string() : saUtf8Bytes(Notebook1->tabText(iIndex));
}

void TfrmOptions::pvt_SetNotebookWidth(int p_i4Width) {
  Notebook1->setGeometry(0, 0, p_i4Width, i4NotebookHeight);
}

// --------------------------------------------------------------- helpers

void TfrmOptions::pvt_Message(const std::string& p_saText) {
  // Plain-text format keeps paths and messages from being read as rich text.
  QMessageBox Box(QMessageBox::NoIcon, ApplicationTitle(), sFromSettingBytes(p_saText), QMessageBox::Ok, this);
  Box.setTextFormat(Qt::PlainText);
  Box.exec();
}

void TfrmOptions::pvt_Debug(const std::string& p_saText) {
  // Shows the message only when bDebug is set.
  if (bDebug) pvt_Message(p_saText);
}

void TfrmOptions::pvt_Guarded(const std::function<void()>& p_Handler) { RunGuarded(this, p_Handler); }
