// What the window keeps in the state file beside the settings: the recent
// files with the caret's line in each, word wrap, and whether Run uses a
// terminal, and the last window's place and size. Zoom belongs to the document's editor and is not kept.
#include "app/frm_editor.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/doc_names.h"
#include "platform/app_state.h"
#include "platform/source_editor.h"
#include "tools/editing_tools.h"
#include "tools/text_commands.h"

namespace {

// A recent file's caption: its number as the mnemonic, then the whole path
// ("&" doubled so it is not taken for one).
QString pvt_sRecentCaption(int p_i4Index, const std::string& p_saPath) {
  QString sPath = QFile::decodeName(QByteArray::fromStdString(p_saPath));
  sPath.replace(QLatin1Char('&'), QStringLiteral("&&"));
  const QString sNumber = p_i4Index == 9 ? QStringLiteral("1&0") : QStringLiteral("&%1").arg(p_i4Index + 1);
  return sNumber + QLatin1Char(' ') + sPath;
}

std::string pvt_saRecentName(int p_i4Index) {
  const std::string sa = std::to_string(p_i4Index + 1);
  return "mnuFile_Recent" + std::string(sa.size() < 2 ? "0" : "") + sa;
}

}  // namespace

void TfrmEditor::pvt_StartState() {
  pvt_State = std::make_unique<TAppState>(saAppStateFilePath());
  const TAppStateValues& Values = pvt_State->Values();
  pvt_SetSlotsWordWrap(Values.bWordWrap);
  Action("mnuView_WordWrap")->setChecked(Values.bWordWrap);
  Action("mnuRun_InTerminal")->setChecked(Values.bRunInTerminal);
  pvt_ShowRecentFiles(false);
  connect(Menu("mnuFile_Recent"), &QMenu::aboutToShow, this,
          [this] { pvt_Guarded([this] { pvt_ShowRecentFiles(true); }); });
}

void TfrmEditor::pvt_RestorePlace() {
  const TAppStateValues Defaults;
  const TAppStateValues& Values = pvt_State ? pvt_State->Values() : Defaults;
  // A size too small to work in (a hand-edited file) is taken as a floor.
  constexpr int i4MinWidth = 240, i4MinHeight = 160;
  // The client area as it was: setGeometry places it without the frame on
  // every platform, where move() may mean the frame's corner.
  if (Values.i4WindowWidth > 0 && Values.i4WindowHeight > 0)
    setGeometry(Values.i4WindowLeft, Values.i4WindowTop, std::max(Values.i4WindowWidth, i4MinWidth),
                std::max(Values.i4WindowHeight, i4MinHeight));
  else
    move(Values.i4WindowLeft, Values.i4WindowTop);
  if (Values.bWindowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmEditor::pvt_KeepPlace() {
  if (!isVisible()) return;  // never shown: its place means nothing
  const bool bMaximized = isMaximized();
  // Maximized, minimized or full screen: the place it goes back to.
  const bool bNormal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
  const QRect Client = bNormal ? geometry() : normalGeometry();
  // The client area's corner, not the frame's, as setGeometry takes it back:
  // a frame corner kept here would creep up by a title bar every run.
  const QPoint Corner = Client.topLeft();
  pvt_ChangeState([&](TAppStateValues& p_Values) {
    p_Values.bWindowMaximized = bMaximized;
    if (!Client.isValid()) return;
    p_Values.i4WindowLeft = Corner.x();
    p_Values.i4WindowTop = Corner.y();
    p_Values.i4WindowWidth = Client.width();
    p_Values.i4WindowHeight = Client.height();
  });
}

void TfrmEditor::pvt_ChangeState(const std::function<void(TAppStateValues&)>& p_Change) {
  if (!pvt_State) return;
  std::string saError;
  if (pvt_State->bChange(p_Change, saError) || pvt_bStateFailureTold) return;
  // No box: no work is at stake, the command goes on, and it may run as a
  // document opens; the values hold until the program ends. Told once.
  pvt_bStateFailureTold = true;
  std::fprintf(stderr, "tavixedit: the state file cannot be written (%s); recent files and view settings are kept "
                       "until the program ends.\n", saError.c_str());
}

void TfrmEditor::pvt_NoteRecentFile() {
  if (!ARXEDIT || ARXEDIT->saFileName.empty()) return;
  const std::string saPath = saAbsolutePath(ARXEDIT->saFileName);
  pvt_ChangeState([&](TAppStateValues& p_Values) { NoteRecentFile(p_Values.aRecentFiles, saPath); });
  pvt_ShowRecentFiles(false);
}

void TfrmEditor::pvt_RememberCaretLine() {
  if (!ARXEDIT || ARXEDIT->saFileName.empty() || !SE || !pvt_State) return;
  const std::string saPath = saAbsolutePath(ARXEDIT->saFileName);
  const std::int32_t i4Line = SE->CaretXY().i4Y;
  // A file taken off the list stays off; a line already kept is not written again.
  const TRecentFile* lpKept = lpFindRecentFile(pvt_State->Values().aRecentFiles, saPath);
  if (!lpKept || lpKept->i4Line == i4Line) return;
  pvt_ChangeState([&](TAppStateValues& p_Values) { bSetRecentLine(p_Values.aRecentFiles, saPath, i4Line); });
}

void TfrmEditor::pvt_ShowRecentFiles(bool p_bDropMissing) {
  if (!pvt_State) return;
  if (p_bDropMissing) {
    const auto bMissing = [](const TRecentFile& p_File) { return !bFileThere(p_File.saPath); };
    const std::vector<TRecentFile>& aKept = pvt_State->Values().aRecentFiles;
    if (std::any_of(aKept.begin(), aKept.end(), bMissing))
      pvt_ChangeState([&](TAppStateValues& p_Values) { std::erase_if(p_Values.aRecentFiles, bMissing); });
  }
  const std::vector<TRecentFile>& aFiles = pvt_State->Values().aRecentFiles;
  for (int i = 0; i < static_cast<int>(kRecentFileLimit); ++i) {
    QAction* lpItem = Action(pvt_saRecentName(i));
    const bool bThere = i < static_cast<int>(aFiles.size());
    lpItem->setText(bThere ? pvt_sRecentCaption(i, aFiles[static_cast<std::size_t>(i)].saPath) : QString());
    lpItem->setVisible(bThere);
  }
  Action("mnuFile_RecentClear")->setEnabled(!aFiles.empty());
}

void TfrmEditor::mnuFile_RecentClick(int p_i4Index) {
  if (!ARXEDIT || !pvt_State) return;
  const std::vector<TRecentFile>& aFiles = pvt_State->Values().aRecentFiles;
  if (p_i4Index < 0 || p_i4Index >= static_cast<int>(aFiles.size())) return;
  // Copied: answering the questions below may change the list.
  const std::string saPath = aFiles[static_cast<std::size_t>(p_i4Index)].saPath;
  if (!pvt_bAskUnsavedChanges(false)) return;
  if (!pvt_bOpenChosenFile(saPath)) return;
  // Read after the load, which kept the line of the document it replaced
  // (the same file, perhaps).
  if (const TRecentFile* lpFile = lpFindRecentFile(pvt_State->Values().aRecentFiles, saPath))
    Tools()->TextCommands().GotoLine(lpFile->i4Line, 0);
}

void TfrmEditor::mnuFile_RecentClearClick() {
  pvt_ChangeState([](TAppStateValues& p_Values) { p_Values.aRecentFiles.clear(); });
  pvt_ShowRecentFiles(false);
}

void TfrmEditor::mnuView_WordWrapClick() {
  if (!pvt_State) return;
  // From the editor, not the check mark: a key does not toggle the mark.
  const bool bOn = !SE->bWordWrap();
  pvt_SetSlotsWordWrap(bOn);
  Action("mnuView_WordWrap")->setChecked(bOn);
  pvt_ChangeState([bOn](TAppStateValues& p_Values) { p_Values.bWordWrap = bOn; });
}

void TfrmEditor::mnuView_ZoomClick(int p_i4Step) {
  if (!SE) return;
  SE->SetZoom(p_i4Step == 0 ? 0 : SE->i4Zoom() + p_i4Step);
}

void TfrmEditor::mnuRun_InTerminalClick() {
  if (!pvt_State) return;
  const bool bOn = !pvt_State->Values().bRunInTerminal;
  Action("mnuRun_InTerminal")->setChecked(bOn);
  pvt_ChangeState([bOn](TAppStateValues& p_Values) { p_Values.bRunInTerminal = bOn; });
}

bool TfrmEditor::bRunInTerminal() const { return pvt_State && pvt_State->Values().bRunInTerminal; }
