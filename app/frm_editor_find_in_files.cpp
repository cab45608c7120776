// Edit > Find in Files: handed over to the tool, which writes its lines into
// the output pane like a compiler's.
#include "app/frm_editor.h"

#include "tools/editing_tools.h"
#include "tools/find_in_files_tool.h"
#include "tools/find_replace.h"
#include "tools/frm_find.h"

TFindInFilesTool* TfrmEditor::FindInFiles() {
  if (!pvt_lpFindInFiles) pvt_lpFindInFiles = new TFindInFilesTool(*this, this);
  return pvt_lpFindInFiles;
}

void TfrmEditor::Editor_FindInFiles() {
  const TfrmSearchDialog* lpFD = pvt_Tools ? pvt_Tools->FindReplace().FD() : nullptr;
  FindInFiles()->Editor_FindInFiles(lpFD);
}
