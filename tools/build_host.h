// TBuildHost: the window services of TEditorHost plus what compiling and
// running need from the main window: the document record, the output pane,
// the window's save commands, its layout and its plain message box.
#pragma once

#include <cstdint>
#include <string>

#include "tools/editor_host.h"

class TWDLangOptions;

class TBuildHost : public TEditorHost {
public:
  // SECO, below the visible editor.
  virtual TSourceEditor *OutputPane() const = 0;
  // Lays out the editor and the output pane after the pane was shown or hidden.
  virtual void FormResize() = 0;

  // The document record.
  virtual std::string saDocumentFileName() const = 0;
  // The current language's settings; null when the language has none.
  virtual TWDLangOptions *LangOptions() const = 0;
  virtual std::int32_t i4CompileExitStatus() const = 0;
  virtual void SetCompileExitStatus(std::int32_t p_i4Status) = 0;

  // The Save and Save As commands of the File menu.
  virtual bool bEditor_FileSave() = 0;
  virtual bool bEditor_FileSaveAs() = 0;
  // Run starts the compiled program in the desktop's terminal (where there
  // is one) rather than with the editor's own output.
  virtual bool bRunInTerminal() const = 0;
  // The toolkit's plain message box with one button.
  virtual void ShowPlainMessage(const std::string &p_saText) = 0;
};
