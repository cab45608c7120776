// Commands whose tools and windows are not part of the program yet: each
// tells the user so instead of doing nothing. The action table's rows
// (frm_editor_menu.cpp) call these; a command that gets built moves out of
// here into the file of its concern and keeps its name, so its rows, keys
// and toolbar buttons follow without change.
#include "app/frm_editor.h"

void TfrmEditor::pvt_NotAvailableYet(const std::string& p_saCommand) {
  ShowInformation("Not Available Yet", p_saCommand + " is not available in this version yet.");
}

void TfrmEditor::mnuHelp_UpdateClick() { pvt_NotAvailableYet("Updates"); }
void TfrmEditor::mnuHelp_FeedbackClick() { pvt_NotAvailableYet("Send us feedback"); }
void TfrmEditor::mnuHelp_BugReportClick() { pvt_NotAvailableYet("Submit a Bug Report"); }
