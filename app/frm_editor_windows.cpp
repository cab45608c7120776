// The auxiliary windows of the Tools and Help menus: calculator, about box,
// status window and the online help page.
#include "app/frm_editor.h"

#include <QPointer>

#include "platform/browser_launch.h"
#include "platform/site_address.h"
#include "platform/source_editor.h"
#include "windows/frm_about.h"
#include "windows/frm_calc.h"
#include "windows/frm_editor_status.h"

namespace {

constexpr const char* saHelpPage = "/index.php/tavix-products/228-tavix-edit-help.html";

}  // namespace

void TfrmEditor::mnuTools_CalculatorClick() {
  // One calculator per run, kept for reuse; it does not block the editor.
  if (!frmCalc) frmCalc = new TfrmCalc(this);
  frmCalc->show();
  frmCalc->raise();
  frmCalc->activateWindow();
}

void TfrmEditor::mnuHelp_AboutClick() {
  QPointer<TfrmAbout> lpAbout = new TfrmAbout(this);
  frmAbout = lpAbout.data();
  lpAbout->iVersion = 0;
  lpAbout->iRevision = 5;
  lpAbout->exec();
  delete lpAbout.data();
  frmAbout = nullptr;
}

void TfrmEditor::mnuHelp_StatusClick() {
  if (!ARXEDIT) return;
  QPointer<TfrmEditorStatus> lpStatus = new TfrmEditorStatus(this);
  TEditorStatusInfo Info;
  Info.saCurrentLang = ARXEDIT->saCurrentLang;
  Info.saSyntaxEditor = SE ? SE->objectName().toStdString() : std::string();
  Info.saFileName = ARXEDIT->saFileName;
  Info.bDebug = ARXEDIT->bDebug;
  Info.bFileChanged = ARXEDIT->pvt_Read_pvt_bFileChanged();
  Info.iCompileExitStatus = ARXEDIT->iCompileExitStatus;
  lpStatus->SetStatus(Info);
  lpStatus->exec();
  // The window goes with its owner if the main window is torn down meanwhile.
  if (!lpStatus) return;
  if (ARXEDIT) ARXEDIT->bDebug = lpStatus->bDebugChecked();
  delete lpStatus.data();
  FormResize();
}

void TfrmEditor::mnuHelp_HelpClick() { RunBrowser(std::string(tavix::kSiteAddress) + saHelpPage, this); }
