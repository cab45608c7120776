// Undo, redo, clipboard and select all on the visible editor; the macro
// stop button; the output pane toggle.
#include "app/frm_editor.h"

#include <QAction>

#include "platform/macro_recorder.h"
#include "platform/source_editor.h"

bool TfrmEditor::bEditor_Undo() {
  SE->Undo();
  return true;
}

void TfrmEditor::mnuEdit_RedoClick() { SE->Redo(); }

void TfrmEditor::mnuEdit_CutClick() { SE->CutToClipboard(); }

void TfrmEditor::mnuEdit_CopyClick() { SE->CopyToClipboard(); }

void TfrmEditor::mnuEdit_PasteClick() { SE->PasteFromClipboard(); }

void TfrmEditor::mnuEdit_SelectAllClick() { SE->SelectAll(); }

void TfrmEditor::sranyStateChange(TMacroRecorder* p_Sender) {
  (void)p_Sender;
  pvt_Guarded([this] { Editor_MacroState(); });
}

void TfrmEditor::Editor_MacroState() {
  // Every change flips the button: a recording start enables it, its end
  // disables it, a replay (two changes) leaves it as it was.
  QAction* lpStop = Action("tbStopRecord");
  lpStop->setEnabled(!lpStop->isEnabled());
}

void TfrmEditor::tbStopRecordClick() {
  for (TSourceEditor* lpEditor : pvt_Slots)
    if (TMacroRecorder* lpRecorder = lpEditor->MacroRecorder()) lpRecorder->Stop();
}

void TfrmEditor::tbCompilerWindowToggleClick() {
  SECO->setVisible(SECO->isHidden());
  SECO->SetText({});
  FormResize();
}
