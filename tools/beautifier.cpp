/*
 * Menu handlers of the Tools beautifier, working on the host's visible editor. The XML handler
 * refuses unsaved text, parses the whole text into a VOX_XML tree, writes the tree back out and
 * then replaces the editor's text. If parsing or writing fails, it shows the library's last error
 * in an info box and leaves the text untouched.
 */
#include "tools/beautifier.h"

#include <string>

#include "foundation/u01g_vox_xml.h"
#include "platform/source_editor.h"
#include "tools/editor_host.h"
#include "windows/frm_yes_no.h"

TBeautifier::TBeautifier(TEditorHost &p_Host) : pvt_Host(p_Host) {}

void TBeautifier::mnuBea_XMLClick() {
  TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  if (!lpSE) return;
  VOX_XML Tree;
  // This check comes before parsing, so nothing is attempted on unsaved text.
  if (pvt_Host.bFileChanged()) {
    ShowInfoBox(pvt_Host.HostWindow(), "Please save your work first.",
                "Our code beautifier routines are not integrated  with the UNDO subsystem. Please save your work "
                "first so that you can  use the File->Revert option if the results are not satisfactory.");
    return;
  }
  if (!Tree.bParseXML(lpSE->saText())) {
    ShowInfoBox(pvt_Host.HostWindow(), "XML/HTML Parsing Error",
                "Last Error as reported from vox_xml: " + Tree.saLastError);
    return;
  }
  // Writing can run out of memory too; the text then stays as it was.
  std::string saOut;
  if (!Tree.bXML(saOut)) {
    ShowInfoBox(pvt_Host.HostWindow(), "XML/HTML Writing Error",
                "Last Error as reported from vox_xml: " + Tree.saLastError);
    return;
  }
  // Reached only when both parsing and writing succeeded.
  lpSE->SetText(saOut);
}

void TBeautifier::mnuBea_SQLClick() {
  ShowInfoBox(pvt_Host.HostWindow(), "SQL Beautifer Not Implemented Yet",
              "Sorry, we definitely want to get his bit done but we haven't got around to it yet.");
}
