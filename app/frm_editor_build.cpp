// Compile, run, browser view, the user commands and the output pane: the
// Run menu, its buttons and keys hand over to the build tools, which reach
// the document record, the pane and the save commands through the window.
#include "app/frm_editor.h"

#include "tools/compile_run.h"

std::string TfrmEditor::saDocumentFileName() const { return ARXEDIT ? ARXEDIT->saFileName : std::string(); }

TWDLangOptions* TfrmEditor::LangOptions() const { return ARXEDIT ? ARXEDIT->LangOptions : nullptr; }

std::int32_t TfrmEditor::i4CompileExitStatus() const { return ARXEDIT ? ARXEDIT->iCompileExitStatus : -1; }

void TfrmEditor::SetCompileExitStatus(std::int32_t p_i4Status) {
  if (ARXEDIT) ARXEDIT->iCompileExitStatus = p_i4Status;
}

bool TfrmEditor::bEditor_Compile() { return pvt_Build && pvt_Build->bEditor_Compile(); }

bool TfrmEditor::bEditor_RunCompiled() { return pvt_Build && pvt_Build->bEditor_RunCompiled(); }

bool TfrmEditor::bEditor_BrowserView() { return pvt_Build && pvt_Build->bEditor_BrowserView(); }

void TfrmEditor::Editor_UserCommand(int p_i4User) {
  if (pvt_Build) pvt_Build->Editor_UserCommand(p_i4User);
}

void TfrmEditor::tbCompilerWindowToggleClick() {
  if (pvt_Build) pvt_Build->tbCompilerWindowToggleClick();
}
