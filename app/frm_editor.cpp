// Start-up, layout and shutdown of the main window.
#include "app/frm_editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

#include "app/app_icon.h"
#include "app/doc_names.h"
#include "app/focus_keeper.h"
#include "app/status_line.h"
#include "app/window_placement.h"
#include "foundation/u01g_common.h"
#include "foundation/u01g_misc.h"
#include "platform/app_state.h"
#include "platform/event_guard.h"
#include "platform/app_title.h"
#include "platform/config_file.h"
#include "platform/edit_recorder.h"
#include "platform/highlighter.h"
#include "platform/macro_recorder.h"
#include "platform/process_launch.h"
#include "platform/qt_text.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"
#include "tools/column_mode.h"
#include "tools/compile_run.h"
#include "tools/editing_tools.h"
#include "windows/frm_yes_no.h"

namespace {

// The settings report their errors through the question box.
class TQuestionBoxErrors : public TWDErrorBox {
public:
  explicit TQuestionBoxErrors(QWidget* p_lpOwner) : pvt_lpOwner(p_lpOwner) {}
  void ShowErrorBox(const std::string& p_saTitle, const std::string& p_saMessage,
                    const std::string& p_saButtonCaption) override {
    ShowInfoBox(pvt_lpOwner, p_saTitle, p_saMessage, p_saButtonCaption);
  }

private:
  QWidget* pvt_lpOwner;
};

}  // namespace

TfrmEditor::TfrmEditor(QWidget* p_lpParent) : QMainWindow(p_lpParent) {
  setObjectName(QStringLiteral("frmEditor"));
  setWindowTitle(QStringLiteral("Tavix Text Editor"));
  setWindowIcon(TavixAppIcon());
  pvt_ErrorBox = std::make_unique<TQuestionBoxErrors>(this);

  pvt_lpClient = new QWidget(this);
  pvt_lpClient->setObjectName(QStringLiteral("frmEditorClient"));
  setCentralWidget(pvt_lpClient);
  // Labels first, so the editors stack above them as the stored layout has it.
  pvt_BuildLabels();
  pvt_BuildSlots();
  pvt_NameEditors(QStringLiteral("No Name"));
  pvt_BuildMenusAndToolbar();
  pvt_lpStatusLine = new TStatusLine(*this);
  for (TSourceEditor* lpEditor : pvt_Slots)
    if (lpEditor) pvt_lpStatusLine->Watch(*lpEditor);

  resize(664, 614);
  // The tools ask the window for its editors, labels and toolbar through
  // virtual calls, so they come once those exist; Editor_Init needs them.
  pvt_Tools = std::make_unique<TEditingTools>(*this);
  pvt_Build = std::make_unique<TCompileRun>(*this);
  pvt_BindSlots();
  pvt_InstallShortcuts();
  pvt_Tools->Install();
  pvt_lpFocusKeeper = new TFocusKeeper(*this);
  pvt_StartState();
  FormCreate();
  pvt_StartRecovery();
}

TfrmEditor::~TfrmEditor() {
  // The editors outlive this body; their last events (focus leaving them)
  // must not reach tools of a window that is half gone. The tools' objects
  // take their connections with them.
  pvt_Build.reset();
  pvt_Tools.reset();
  // The editors are deleted after this body by QWidget; their lexers belong
  // to the highlighters, which go first, so take the lexers off beforehand.
  for (TSourceEditor* lpEditor : pvt_Slots)
    if (lpEditor) lpEditor->SetHighlighter(nullptr);
}

void TfrmEditor::FormCreate() {
  pvt_RestorePlace();
  pvt_FitOnScreen();
  Editor_Init();
}

void TfrmEditor::pvt_FitOnScreen() {
  // The screen the window's middle lies on; one that is gone since gives way
  // to the window's own.
  const QScreen* lpScreen = QGuiApplication::screenAt(QRect(pos(), size()).center());
  if (!lpScreen) lpScreen = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!lpScreen) return;
  // The frame the window manager adds must fit too: as far as it is known
  // before the window is shown, else a title bar and thin borders.
  const QRect Frame = frameGeometry(), Client = geometry();
  const int i4Border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  const QMargins Margins(std::max(Client.left() - Frame.left(), i4Border),
                         std::max(Client.top() - Frame.top(), style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this)),
                         std::max(Frame.right() - Client.right(), i4Border),
                         std::max(Frame.bottom() - Client.bottom(), i4Border));
  const QRect Fitted = FitWindowRect(QRect(pos(), size()), lpScreen->availableGeometry(), Margins);
  if (Fitted.size() != size()) resize(Fitted.size());
  if (Fitted.topLeft() != pos()) move(Fitted.topLeft());
}

std::string TfrmEditor::saConfigFileIn(const std::string& p_saFolder) { return ::saConfigFileIn(p_saFolder); }

std::string TfrmEditor::saConfigFilePath() { return ::saConfigFilePath(); }

void TfrmEditor::Editor_Init() {
  // Save is offered exactly while the document has unsaved changes.
  ARXEDIT = std::make_unique<TARXEdit>(
      [lpItem = QPointer<QAction>(Action("mnuFile_Save")), lpButton = QPointer<QAction>(Action("tbSave"))](bool p_bChanged) {
        for (QAction* lpAction : {lpItem.data(), lpButton.data()})
          if (lpAction) lpAction->setEnabled(p_bChanged);
      });
  // A slot not made yet is as this leaves the others: hidden and empty.
  for (TSourceEditor* lpEditor : pvt_Slots) {
    if (!lpEditor) continue;
    lpEditor->hide();
    lpEditor->ClearText();
  }
  SE = SEANY;
  SECO->SetText({});
  EditorOptions = std::make_unique<TWDEditorOptions>();
  ARXEDIT->saCurrentLang = EditorOptions->saDefaultLang;
  ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  SE->SetText({});
  SE->MarkSaved();
  if (pvt_Tools) pvt_Tools->ColumnMode().ColumnModeOff();
  frmCalc = nullptr;
  frmHelp = nullptr;
  frmAbout = nullptr;
  frmUpdates = nullptr;
  pvt_AppendShortcutCaptions();

  const std::string saConfig = saConfigFilePath();
  if (bFileThere(saConfig)) {
    pvt_ShowDebugMessage("DEBUG: In Editor_Init - found config file - gonna load it.");
    if (!EditorOptions->bLoadEditorOptionsFromFile(pvt_ErrorBox.get(), saConfig)) {
      pvt_ShowDebugMessage("DEBUG: In Editor_Init - unable to load config file.");
      EditorOptions->LoadDefaults();
    } else {
      pvt_ShowDebugMessage("DEBUG: In Editor_Init - Success! loaded config - gonna applyoptions now.");
    }
  } else {
    pvt_ShowDebugMessage("DEBUG: In Editor_Init - Config file not found!");
    EditorOptions->LoadDefaults();
  }
  ApplyOptions();
}

void TfrmEditor::OpenCommandLineDocument(const QStringList& p_asArguments) {
  // Parsed as main() parses them, the program name first.
  OpenCommandLineFiles(ParseCommandLine(QStringList{QStringLiteral("tavixedit")} + p_asArguments).Files);
}

void TfrmEditor::OpenCommandLineFiles(const std::vector<TCommandLineFile>& p_Files) {
  pvt_Guarded([&] {
    if (!ARXEDIT) return;
    // Started without a document: what an earlier run left untitled is offered.
    if (p_Files.empty()) {
      if (ARXEDIT->saFileName.empty() && !bFileChanged()) pvt_RecoveryNewDocument({}, true);
      return;
    }
    const TCommandLineFile& First = p_Files.front();
    const std::string& saArg = First.saPath;
    const QFileInfo Info(QFile::decodeName(QByteArray::fromStdString(saArg)));
    // A name that is not there is a new document of that name; one that is
    // there but is no file (a folder, a pipe) is told, with the reason the
    // load gives.
    if (!bFileThere(saArg) && !Info.exists() && !Info.isSymLink()) {
      pvt_bNewNamedDocument(saArg);
    } else {
      std::uint16_t u2IOResult = 0;
      if (pvt_bLoadDocument(saArg, u2IOResult)) {
        if (ARXEDIT->bDebug) ShowInformation("Information", "In TFrmEditor.Form_Create - going to applyoptions now.");
        ApplyOptions();
        if (First.i4Line > 0) pvt_PutCaretAt(First.i4Line, First.i4Column);
      } else if (u2IOResult != TSourceEditor::kIOResultTooLarge) {
        ShowInformation("Unable to open file.",
                        "IOError: " + saIOResult(u2IOResult) + "\r\n" + "Error loading: " + saArg);
      }
    }
    pvt_OpenInOwnWindows({p_Files.begin() + 1, p_Files.end()});
  });
}

bool TfrmEditor::pvt_bNewNamedDocument(const std::string& p_saPath) {
  const std::string saFolder = saExtractFilePath(p_saPath);
  if (!saFolder.empty() && !QFileInfo(QFile::decodeName(QByteArray::fromStdString(saFolder))).isDir()) {
    ShowInformation("Unable to open file.",
                    "The folder " + saFolder + " does not exist, so " + p_saPath + " cannot be created there.");
    return false;
  }
  SE->SetText({});
  pvt_ForgetDiskFile();
  // Named, so the first Save writes there without asking for a name.
  ARXEDIT->saFileName = p_saPath;
  ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  SE->MarkSaved();
  pvt_SetDocumentCaption(saExtractFileName(p_saPath));
  pvt_RecoveryNewDocument(p_saPath, true);
  // The language of its extension.
  ApplyOptions();
  return true;
}

void TfrmEditor::pvt_OpenInOwnWindows(const std::vector<TCommandLineFile>& p_Files) {
  std::string saNotOpened;
  for (const TCommandLineFile& File : p_Files) {
    std::string saError = "no program to start";
    if (!saProgramPath.empty()) {
      // Never through a shell: each word stays one argument, and "--" keeps
      // a name that starts with "-" a name.
      std::vector<std::string> asaArgv{saProgramPath, "--"};
      for (const QString& sWord : File.asWords) asaArgv.push_back(QFile::encodeName(sWord).toStdString());
      if (bStartDetached(asaArgv, saError)) continue;
    }
    saNotOpened += "\r\n" + File.saPath + " (" + saError + ")";
  }
  if (!saNotOpened.empty()) ShowInformation("Unable to open file.", "Not opened in a window of its own:" + saNotOpened);
}

void TfrmEditor::resizeEvent(QResizeEvent* p_lpEvent) {
  QMainWindow::resizeEvent(p_lpEvent);
  pvt_Guarded([this] { FormResize(); });
}

void TfrmEditor::FormResize() {
  if (!SE || !SECO) return;
  // The editors' stored layout fills what the status bar leaves.
  const int i4FormHeight = height() - (pvt_lpStatusLine ? pvt_lpStatusLine->i4Height() : 0);
  const int i4FormWidth = width();
  if (ToolBar1) ToolBar1->setGeometry(0, 0, i4FormWidth, 25);

  SE->setVisible(true);
  const int i4SETop = 32;
  int i4SEHeight = i4FormHeight - 53;
  const bool bDebug = ARXEDIT && ARXEDIT->bDebug;
  // In debug mode the read-outs take a band at the bottom, clear of the
  // editor and the pane.
  const int i4DebugBand = bDebug ? 140 : 0;
  i4SEHeight -= i4DebugBand;
  if (!SECO->isHidden()) i4SEHeight -= i4SEHeight / 3;
  SE->setGeometry(0, i4SETop, i4FormWidth, std::max(0, i4SEHeight));

  const int i4COTop = i4SEHeight + 33;
  const int i4COHeight = i4FormHeight - i4DebugBand - i4COTop - i4SETop + 11;
  SECO->setGeometry(0, i4COTop, i4FormWidth, std::max(0, i4COHeight));

  if (bDebug) pvt_LayOutReadOuts(i4FormHeight - i4DebugBand - 21 + 6);
  else
    for (const auto& [saName, lpLabel] : pvt_Labels) {
      lpLabel->move(lpLabel->property("i4StoredLeft").toInt(), lpLabel->property("i4StoredTop").toInt());
      lpLabel->lower();
      SetReadOutShown(*lpLabel, false);
    }
}

void TfrmEditor::pvt_LayOutReadOuts(int p_i4Top) {
  // Each row as stored, but every caption and value starts after the one
  // before it, and a value has room for a ten-digit number before the next
  // caption, so none covers another.
  const int i4Gap = 6;
  const int i4RowHeight = fontMetrics().height() + 4;
  std::map<int, std::vector<QLabel*>> Rows;
  for (const auto& [saName, lpLabel] : pvt_Labels) {
    // Values set while hidden were not measured.
    SetReadOutShown(*lpLabel, true);
    lpLabel->adjustSize();
  }
  for (const auto& [saName, lpLabel] : pvt_Labels) Rows[lpLabel->property("i4StoredTop").toInt()].push_back(lpLabel);
  int i4Top = p_i4Top;
  for (auto& [i4StoredTop, aRow] : Rows) {
    std::sort(aRow.begin(), aRow.end(), [](const QLabel* a, const QLabel* b) {
      return a->property("i4StoredLeft").toInt() < b->property("i4StoredLeft").toInt();
    });
    int i4Right = 0;
    for (std::size_t i = 0; i < aRow.size(); ++i) {
      QLabel* lpLabel = aRow[i];
      const bool bValue = i % 2 == 1;  // captions and values alternate
      const int i4Slot = bValue ? lpLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) : 0;
      int i4Left = std::max(lpLabel->property("i4StoredLeft").toInt(), i4Right + (bValue ? 2 : i4Gap));
      // A caption whose value would run past the window starts a new line.
      if (!bValue && i > 0 && i + 1 < aRow.size() &&
          i4Left + lpLabel->width() + 2 + std::max(aRow[i + 1]->width(), i4Slot) > pvt_lpClient->width()) {
        i4Top += i4RowHeight;
        i4Left = aRow.front()->property("i4StoredLeft").toInt();
      }
      lpLabel->move(i4Left, i4Top);
      lpLabel->raise();
      i4Right = i4Left + std::max(lpLabel->width(), i4Slot);
    }
    i4Top += i4RowHeight;
  }
}

bool TfrmEditor::bEditor_Shutdown() {
  if (!ARXEDIT) return true;
  if (!bEditor_FileNew()) return false;
  EditorOptions.reset();
  for (QPointer<QWidget>* lpWindow : {&frmCalc, &frmHelp, &frmAbout, &frmUpdates}) {
    delete lpWindow->data();
    *lpWindow = nullptr;
  }
  ARXEDIT.reset();
  return true;
}

void TfrmEditor::mnuFile_ExitClick() {
  if (!bEditor_Shutdown()) return;
  pvt_KeepPlace();
  pvt_bShutDown = true;
  close();
  emit Terminated();
}

void TfrmEditor::closeEvent(QCloseEvent* p_lpEvent) {
  if (pvt_bShutDown) {
    p_lpEvent->accept();
    return;
  }
  bool bCanClose = false;
  pvt_Guarded([&] { bCanClose = bEditor_Shutdown(); });
  if (!bCanClose) {
    p_lpEvent->ignore();
    return;
  }
  pvt_KeepPlace();
  pvt_bShutDown = true;
  p_lpEvent->accept();
  emit Terminated();
}

void TfrmEditor::ShowInformation(const std::string& p_saTitle, const std::string& p_saText) {
  ShowInfoBox(this, p_saTitle, p_saText, "Ok");
}

void TfrmEditor::ShowPlainMessage(const std::string& p_saText) {
  QMessageBox Box(QMessageBox::NoIcon, ApplicationTitle(), sFromUtf8Bytes(p_saText),
                  QMessageBox::Ok, this);
  Box.setTextFormat(Qt::PlainText);
  Box.exec();
}

void TfrmEditor::pvt_ShowDebugMessage(const std::string& p_saText) {
  if (ARXEDIT && ARXEDIT->bDebug) ShowPlainMessage(p_saText);
}

void TfrmEditor::pvt_Guarded(const std::function<void()>& p_Command) { RunGuarded(this, p_Command); }
