// TEditingTools: all editing tools of the main window in one object, built
// on the host interface. The main window keeps one, lets its menu, toolbar
// and editor-event handlers delegate to the parts, and calls Install() once
// its window, editors, labels and toolbar exist.
#pragma once

#include <memory>

class TBeautifier;
class TColumnMode;
class TEditorEvents;
class TEditorHost;
class TFindReplace;
class TKeyPreview;
class TMacroTools;
class TTextCommands;

class TEditingTools {
public:
  // Creates the find and replace dialogs, owned by the host window.
  explicit TEditingTools(TEditorHost &p_Host);
  ~TEditingTools();
  TEditingTools(const TEditingTools &) = delete;
  TEditingTools &operator=(const TEditingTools &) = delete;

  // Puts the key preview in front of the host window's keys.
  void Install();

  TFindReplace &FindReplace() { return *pvt_FindReplace; }
  TColumnMode &ColumnMode() { return *pvt_ColumnMode; }
  TEditorEvents &Events() { return *pvt_Events; }
  TKeyPreview &KeyPreview() { return *pvt_KeyPreview; }
  TTextCommands &TextCommands() { return *pvt_TextCommands; }
  TMacroTools &Macros() { return *pvt_Macros; }
  TBeautifier &Beautifier() { return *pvt_Beautifier; }

private:
  std::unique_ptr<TColumnMode> pvt_ColumnMode;
  std::unique_ptr<TEditorEvents> pvt_Events;
  std::unique_ptr<TFindReplace> pvt_FindReplace;
  std::unique_ptr<TTextCommands> pvt_TextCommands;
  std::unique_ptr<TMacroTools> pvt_Macros;
  std::unique_ptr<TBeautifier> pvt_Beautifier;
  std::unique_ptr<TKeyPreview> pvt_KeyPreview;
};
