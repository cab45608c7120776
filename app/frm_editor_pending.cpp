// Commands whose tools and windows are not part of the program yet: each
// tells the user so instead of doing nothing.
#include "app/frm_editor.h"

void TfrmEditor::pvt_NotAvailableYet(const std::string& p_saCommand) {
  ShowInformation("Not Available Yet", p_saCommand + " is not available in this version yet.");
}

void TfrmEditor::mnuEdit_UpCaseClick() { pvt_NotAvailableYet("Change to Uppercase"); }
void TfrmEditor::mnuEdit_LoCaseClick() { pvt_NotAvailableYet("Change to Lowercase"); }
void TfrmEditor::mnuEdit_ProperCaseClick() { pvt_NotAvailableYet("Proper Case"); }
void TfrmEditor::mnuEdit_GotoLineClick() { pvt_NotAvailableYet("Go to line number"); }
void TfrmEditor::Editor_Find() { pvt_NotAvailableYet("Find"); }
void TfrmEditor::Editor_FindNext() { pvt_NotAvailableYet("Find Next"); }
void TfrmEditor::Editor_FindPrevious() { pvt_NotAvailableYet("Find Previous"); }
void TfrmEditor::Editor_Replace() { pvt_NotAvailableYet("Replace"); }

bool TfrmEditor::bEditor_Compile() {
  pvt_NotAvailableYet("Compile");
  return false;
}

bool TfrmEditor::bEditor_RunCompiled() {
  pvt_NotAvailableYet("Run");
  return false;
}

bool TfrmEditor::bEditor_BrowserView() {
  pvt_NotAvailableYet("Open In Browser");
  return false;
}

void TfrmEditor::Editor_UserCommand(int p_i4User) {
  // Without language settings there is no user command to run.
  if (!ARXEDIT || !ARXEDIT->LangOptions) return;
  pvt_NotAvailableYet("User " + std::to_string(p_i4User) + " Command");
}

void TfrmEditor::mnuTools_CalculatorClick() { pvt_NotAvailableYet("Calculator"); }
void TfrmEditor::mnuTools_OptionsClick() { pvt_NotAvailableYet("Options"); }
void TfrmEditor::mnuBea_SQLClick() { pvt_NotAvailableYet("Beautify SQL"); }
void TfrmEditor::mnuBea_XMLClick() { pvt_NotAvailableYet("Beautify XML/HTML"); }
void TfrmEditor::mnuHelp_AboutClick() { pvt_NotAvailableYet("About"); }
void TfrmEditor::mnuHelp_StatusClick() { pvt_NotAvailableYet("Status"); }
void TfrmEditor::mnuHelp_UpdateClick() { pvt_NotAvailableYet("Updates"); }
void TfrmEditor::mnuHelp_FeedbackClick() { pvt_NotAvailableYet("Send us feedback"); }
void TfrmEditor::mnuHelp_BugReportClick() { pvt_NotAvailableYet("Submit a Bug Report"); }
void TfrmEditor::mnuHelp_HelpClick() { pvt_NotAvailableYet("Online Help"); }
