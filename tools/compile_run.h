// Compiling the document with its language's compile command, running the
// compiled program, opening the document in the browser, the five user
// commands and the output pane that shows what the compiler said.
//
// Tools never go through a shell: a command is split into words as a POSIX
// shell splits them. The compiler and user commands are waited for with the
// windows painting and taking no input; either can be stopped from the
// progress window. The compiled program and the browser are not waited for.
// A file name a tool gets never begins with "-": a relative one gets "./".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class TBuildHost;
class TWDLangOptions;

class TCompileRun {
public:
  explicit TCompileRun(TBuildHost &p_Host);

  // The temporary copy of the document for compilers and the browser:
  // "!tavixedit_tempfile" with the document's extension, beside it.
  static std::string saTempCopyPath(const std::string &p_saFileName);
  // What "%1" of the run command stands for: the compiled file without its
  // extension; a path without a folder gets "./" so it is not looked up on PATH.
  static std::string saCompiledPath(const std::string &p_saFileName, bool p_bSaveOnCompile);
  // The compile command as shown in the output pane: the command, a blank
  // and the file name in double quotes.
  static std::string saCompileCommandLine(const std::string &p_saUserCompile, const std::string &p_saFile);
  // The last line of the pane after a stopped compile.
  static const char *const kStoppedLine;
  // The pane keeps the first and the latest this many bytes of the
  // compiler's output, so a tool that prints without end cannot fill memory.
  static constexpr std::size_t kOutputHeadBytes = std::size_t{8} << 20;
  static constexpr std::size_t kOutputTailBytes = std::size_t{8} << 20;
  // The line between them, without its line break.
  static std::string saLeftOutLine(std::uint64_t p_u8Bytes);

  // True when the compiler was started; its exit status is then in the
  // document record (-1 when it was stopped).
  bool bEditor_Compile();
  // Compiles, then starts the compiled program when the compiler ended with
  // 0. True when the program was started.
  bool bEditor_RunCompiled();
  // Saves (or writes the temporary copy) and opens the result in the browser.
  bool bEditor_BrowserView();
  // Runs a command with "%1" standing for the document's file name and
  // waits until it has ended or is stopped from the progress window.
  void ExecuteProgram(const std::string &p_saCmd);
  // User command 1 to 5 of the current language; nothing without settings.
  void Editor_UserCommand(int p_i4User);
  // Shows the output pane if hidden, hides it if shown, empties it either way.
  void tbCompilerWindowToggleClick();

  // A compile or user command is running (commands are refused meanwhile).
  bool bBusy() const { return pvt_bBusy; }

  // The folder the tool whose output the pane shows ran in, absolute: the
  // place its relative file names start from. Whatever writes the pane sets it.
  const std::string &saOutputFolder() const { return pvt_saOutputFolder; }
  void SetOutputFolder(std::string p_saFolder) { pvt_saOutputFolder = std::move(p_saFolder); }

private:
  // Saves the document or writes the temporary copy; false when that failed.
  bool pvt_bFileForTools(const TWDLangOptions &p_Lang, std::string &p_saFile);
  void pvt_ShowOutput(const std::string &p_saText);

  TBuildHost &pvt_Host;
  bool pvt_bBusy = false;
  std::string pvt_saOutputFolder;
};
