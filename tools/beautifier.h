// The beautifier of the Tools menu: XML/HTML re-indents the whole document
// through the XML tree; SQL only says it is not there yet.
#pragma once

class TEditorHost;

class TBeautifier {
public:
  explicit TBeautifier(TEditorHost &p_Host);

  // Unsaved changes are refused (the result cannot be undone, the saved
  // file can be reverted to); a text that does not parse stays as it was.
  void mnuBea_XMLClick();
  void mnuBea_SQLClick();

private:
  TEditorHost &pvt_Host;
};
