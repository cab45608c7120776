// Undo, redo, clipboard and select all on the visible editor; the output
// pane toggle.
#include "app/frm_editor.h"

#include <QAction>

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

void TfrmEditor::tbCompilerWindowToggleClick() {
  SECO->setVisible(SECO->isHidden());
  SECO->SetText({});
  FormResize();
}
