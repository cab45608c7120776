// The Edit menu's simple commands on the visible editor: undo and redo,
// clipboard, select all, the three case conversions and going to a line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TEditorHost;

class TTextCommands {
public:
  explicit TTextCommands(TEditorHost &p_Host);

  // Undo the editor's last change; always true.
  bool bEditor_Undo();
  void mnuEdit_RedoClick();
  void mnuEdit_CutClick();
  void mnuEdit_CopyClick();
  void mnuEdit_PasteClick();
  void mnuEdit_SelectAllClick();

  // Each converts the selection as one undoable edit, keeps the converted
  // text selected and marks the document changed; without a selection
  // nothing happens.
  void mnuEdit_UpCaseClick();
  void mnuEdit_LoCaseClick();
  void mnuEdit_ProperCaseClick();

  // Asks for a line number and moves the caret to that line's start.
  void mnuEdit_GotoLineClick();
  // Line 1 is the first; nothing moves for a line that does not exist.
  void GotoLine(std::int32_t p_i4Line, std::int32_t p_i4Column);

  // Proper case of a column block, row by row, as if the rows were one text
  // joined by line breaks: all lower case, blanks and control characters
  // taken off the block's two ends, its first character upper case.
  static std::vector<std::string> ProperCaseRows(std::vector<std::string> p_asRows);

private:
  enum class TCase { Upper, Lower, Proper };
  void pvt_ConvertSelection(TCase p_Case);

  TEditorHost &pvt_Host;
};
