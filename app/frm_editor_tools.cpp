// The window as host of the editing tools: the document's changed flag.
#include "app/frm_editor.h"

#include "app/status_line.h"

bool TfrmEditor::bFileChanged() const { return ARXEDIT && ARXEDIT->pvt_Read_pvt_bFileChanged(); }

void TfrmEditor::SetFileChanged(bool p_bValue) {
  if (ARXEDIT) ARXEDIT->pvt_Write_pvt_bFileChanged(p_bValue);
  if (pvt_lpStatusLine) pvt_lpStatusLine->RefreshLater();
}
