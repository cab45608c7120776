#include "tools/compile_run.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/u01g_common.h"
#include "foundation/u01g_fileio.h"
#include "foundation/u01g_filename.h"
#include "foundation/u01g_tavix.h"
#include "platform/browser_launch.h"
#include "platform/process_launch.h"
#include "platform/qt_text.h"
#include "platform/terminal_launch.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"
#include "tools/build_host.h"
#include "tools/busy_wait.h"
#include "windows/frm_yes_no.h"

const char *const TCompileRun::kStoppedLine = "*** Compile stopped: the compiler and everything it started were ended.";

namespace {

constexpr std::uint32_t kTickMs = 20;
constexpr char kTempName[] = "!tavixedit_tempfile";
constexpr char kRunError[] = "Error encountered running the following command: ";

// A tool runs in the file's folder, so a relative path with a folder part
// would point elsewhere from there: it is handed over absolute. A bare name
// is already right in its own folder.
std::string pvt_saForTool(const std::string &p_saPath) {
  if (p_saPath.empty() || p_saPath.front() == '/' || p_saPath.find('/') == std::string::npos) return p_saPath;
  std::error_code Ec;
  const std::filesystem::path Here = std::filesystem::current_path(Ec);
  return Ec ? p_saPath : (Here / p_saPath).string();
}

// A file name as a tool's argument: a relative one gets "./", so a name such
// as "-rf.txt" or "-specs=x" is never read as an option.
std::string pvt_saFileArgument(const std::string &p_saPath) {
  if (p_saPath.empty() || p_saPath.front() == '/') return p_saPath;
  return "./" + p_saPath;
}

// The working directory for a tool on this file; empty keeps ours.
std::string pvt_saWorkDirOf(const std::string &p_saPath) {
  std::string saDir = saExtractFilePath(p_saPath);
  if (saDir.size() > 1 && saDir.back() == '/') saDir.pop_back();
  return saDir;
}

// Blanks and control characters at both ends.
bool pvt_bBlank(const std::string &p_saText) {
  for (unsigned char ch : p_saText)
    if (ch > ' ') return false;
  return true;
}

void pvt_InfoBox(QWidget *p_lpOwner, const std::string &p_saTitle, const std::string &p_saText) {
  ShowInfoBox(p_lpOwner, p_saTitle, p_saText, "&Ok");
}

// The question box with both buttons hidden, as the progress window; "&No"
// comes back as "Cancel" so a hung tool can be stopped.
TfrmYesNo *pvt_NewProgressWindow(QWidget *p_lpOwner) {
  auto *lpWindow = new TfrmYesNo(p_lpOwner);
  lpWindow->setObjectName(QStringLiteral("frmProgress"));
  lpWindow->setWindowTitle(QStringLiteral("Compiling..."));
  lpWindow->Label1->setText(QStringLiteral("Please wait..."));
  lpWindow->bbtnYes->hide();
  lpWindow->bbtnNo->setText(QStringLiteral("Cancel"));
  lpWindow->bbtnNo->setDefault(true);
  return lpWindow;
}

// Runs a waited-for tool under the progress window: its Cancel, or closing
// it, stops the tool and everything it started; the other windows keep
// painting and take no input meanwhile.
TWaitedRun pvt_RunWithProgress(QWidget *p_lpOwner, const std::vector<std::string> &p_asaArgv,
                               const std::string &p_saWorkDir, const TOutputSink &p_Output) {
  QPointer<TfrmYesNo> lpProgress = pvt_NewProgressWindow(p_lpOwner);
  bool bCancel = false;
  QObject::connect(lpProgress.data(), &QDialog::finished, lpProgress.data(), [&bCancel] { bCancel = true; });
  TBusyWait Wait(lpProgress.data());
  lpProgress->show();
  Wait.Pump();
  TWaitedRun Run = RunAndWait(
      p_asaArgv, p_saWorkDir, p_Output,
      [&] {
        Wait.Pump();
        return bCancel || !lpProgress;
      },
      kTickMs);
  delete lpProgress.data();
  return Run;
}

// Keeps the first and the latest part of a tool's output: the first part
// goes into the pane as it arrives, the latest is held here until the tool
// has ended. Memory stays bounded however long the tool prints.
class TBoundedOutput {
public:
  explicit TBoundedOutput(TSourceEditor::TTextWriter &p_Writer) : pvt_Writer(p_Writer) {}

  void Add(std::string_view p_saBytes) {
    if (!pvt_bHeadFull) {
      const std::size_t uRoom = TCompileRun::kOutputHeadBytes - pvt_uHead;
      if (p_saBytes.size() < uRoom) {
        pvt_Writer.bAppend(p_saBytes);
        pvt_uHead += p_saBytes.size();
        return;
      }
      // The first part ends on a whole line where it can.
      std::string_view saPiece = p_saBytes.substr(0, uRoom);
      const std::size_t uBreak = saPiece.rfind('\n');
      if (uBreak != std::string_view::npos) saPiece = saPiece.substr(0, uBreak + 1);
      pvt_Writer.bAppend(saPiece);
      pvt_uHead += saPiece.size();
      pvt_bHeadFull = true;
      p_saBytes.remove_prefix(saPiece.size());
      pvt_saTail.reserve(2 * kTail);
    }
    pvt_saTail.append(p_saBytes);
    // Dropped in large steps, so each byte is moved about once.
    if (pvt_saTail.size() >= 2 * kTail) pvt_DropFront(pvt_saTail.size() - kTail);
  }

  // Adds the latest part, after a line saying how much was left out.
  void Finish() {
    if (pvt_saTail.size() > kTail) pvt_DropFront(pvt_saTail.size() - kTail);
    if (pvt_u8LeftOut > 0) {
      // The latest part starts on a whole line where it can.
      const std::size_t uBreak = pvt_saTail.find('\n');
      if (uBreak != std::string::npos && uBreak + 1 < pvt_saTail.size()) pvt_DropFront(uBreak + 1);
      if (pvt_Writer.uLength() > 0 && pvt_Writer.chLast() != '\n') pvt_Writer.bAppend("\r\n");
      pvt_Writer.bAppend(TCompileRun::saLeftOutLine(pvt_u8LeftOut) + "\r\n");
    }
    pvt_Writer.bAppend(pvt_saTail);
    std::string().swap(pvt_saTail);
  }

private:
  static constexpr std::size_t kTail = TCompileRun::kOutputTailBytes;

  void pvt_DropFront(std::size_t p_uBytes) {
    pvt_saTail.erase(0, p_uBytes);
    pvt_u8LeftOut += p_uBytes;
  }

  TSourceEditor::TTextWriter &pvt_Writer;
  std::size_t pvt_uHead = 0;
  bool pvt_bHeadFull = false;
  std::string pvt_saTail;
  std::uint64_t pvt_u8LeftOut = 0;
};

// Marks a command as running for its lifetime.
class TBusyFlag {
public:
  explicit TBusyFlag(bool &p_bFlag) : pvt_bFlag(p_bFlag) { pvt_bFlag = true; }
  ~TBusyFlag() { pvt_bFlag = false; }
  TBusyFlag(const TBusyFlag &) = delete;
  TBusyFlag &operator=(const TBusyFlag &) = delete;

private:
  bool &pvt_bFlag;
};

}  // namespace

TCompileRun::TCompileRun(TBuildHost &p_Host) : pvt_Host(p_Host) {}

std::string TCompileRun::saTempCopyPath(const std::string &p_saFileName) {
  return saExtractFilePath(p_saFileName) + kTempName + saExtractFileExt(p_saFileName);
}

std::string TCompileRun::saCompiledPath(const std::string &p_saFileName, bool p_bSaveOnCompile) {
  const std::string saPath =
      p_bSaveOnCompile ? saFileNameNoExt(p_saFileName) : saExtractFilePath(p_saFileName) + kTempName;
  return pvt_saFileArgument(pvt_saForTool(saPath));
}

std::string TCompileRun::saLeftOutLine(std::uint64_t p_u8Bytes) {
  return "*** " + std::to_string(p_u8Bytes) + " bytes of output left out here.";
}

std::string TCompileRun::saCompileCommandLine(const std::string &p_saUserCompile, const std::string &p_saFile) {
  return p_saUserCompile + " \"" + p_saFile + "\"";
}

bool TCompileRun::pvt_bFileForTools(const TWDLangOptions &p_Lang, std::string &p_saFile) {
  if (p_Lang.SaveOnCompile) {
    if (!pvt_Host.saDocumentFileName().empty()) {
      if (!pvt_Host.bEditor_FileSave()) return false;
    } else if (pvt_Host.bFileChanged()) {
      if (!pvt_Host.bEditor_FileSaveAs()) return false;
    }
    p_saFile = pvt_Host.saDocumentFileName();
    return true;
  }
  const std::string saTemp = saTempCopyPath(pvt_Host.saDocumentFileName());
  std::uint16_t u2IOResult = 0;
  // Whatever stands at that name (a planted link, say) is replaced, never written through.
  if (!bSaveTempCopy(saTemp, pvt_Host.VisibleEditor()->saText(), kSaveRetryLimit, kSaveRetryDelayMs, u2IOResult)) {
    pvt_Host.ShowPlainMessage("Unable to save temporary file to compile: " + saTemp + " Error: " +
                              saIOResult(u2IOResult));
    return false;
  }
  p_saFile = saTemp;
  return true;
}

void TCompileRun::pvt_ShowOutput(const std::string &p_saText) {
  TSourceEditor *lpPane = pvt_Host.OutputPane();
  lpPane->SetText(p_saText);
  lpPane->setVisible(true);
  pvt_Host.FormResize();
}

bool TCompileRun::bEditor_Compile() {
  TWDLangOptions *lpLang = pvt_Host.LangOptions();
  if (!lpLang || pvt_bBusy) return false;
  TBusyFlag Busy(pvt_bBusy);
  QWidget *lpOwner = pvt_Host.HostWindow();
  if (pvt_bBlank(lpLang->UserCompile)) {
    pvt_InfoBox(lpOwner, "Compiler Not Specified",
                "In order to compile, the compiler needs to be configured properly. Check your configuration.");
    return false;
  }
  std::string saFile;
  if (!pvt_bFileForTools(*lpLang, saFile)) return false;
  // A save may have shown boxes; the settings are read again afterwards.
  lpLang = pvt_Host.LangOptions();
  if (!lpLang) return false;
  const std::string saUserCompile = lpLang->UserCompile;
  saFile = pvt_saFileArgument(pvt_saForTool(saFile));
  const std::string saCommandLine = saCompileCommandLine(saUserCompile, saFile);

  // The command's own words, then the file name as one more word: blanks,
  // quotes or "%1" in the name are never read as anything but the name.
  bool bSplitOk = true;
  std::vector<std::string> asaArgv = SplitCommandLine(saUserCompile, &bSplitOk);
  asaArgv.push_back(saFile);
  // The output goes straight into the pane's new text as it arrives.
  TSourceEditor *lpPane = pvt_Host.OutputPane();
  auto Output = std::make_unique<TSourceEditor::TTextWriter>(*lpPane);
  Output->bAppend(saCommandLine + "\r\n");
  TBoundedOutput Bounded(*Output);
  pvt_Host.SetCompileExitStatus(-1);
  const std::string saWorkDir = pvt_saWorkDirOf(saFile);
  {
    std::error_code Ec;
    const std::filesystem::path Folder =
        std::filesystem::absolute(saWorkDir.empty() ? std::filesystem::path(".") : std::filesystem::path(saWorkDir), Ec);
    SetOutputFolder(Ec ? saWorkDir : Folder.lexically_normal().string());
  }
  TWaitedRun Run;
  if (!bSplitOk) {
    Run.saError = "The command has an unterminated quote.";
  } else {
    Run = pvt_RunWithProgress(lpOwner, asaArgv, saWorkDir,
                              [&Bounded](const char *p_lpData, std::size_t p_uSize) {
                                Bounded.Add({p_lpData, p_uSize});
                              });
  }

  if (!Run.bStarted) {
    Output.reset();
    pvt_Host.ShowPlainMessage(kRunError + saCommandLine + "\n" + Run.saError);
    pvt_ShowOutput({});
    return false;
  }
  Bounded.Finish();
  if (Run.bStopped) {
    if (Output->uLength() > 0 && Output->chLast() != '\n') Output->bAppend("\r\n");
    Output->bAppend(std::string(kStoppedLine) + "\r\n");
  } else {
    pvt_Host.SetCompileExitStatus(Run.i4ExitCode);
  }
  Output->Commit();
  Output.reset();
  lpPane->setVisible(true);
  pvt_Host.FormResize();
  return Run.bStarted;
}

bool TCompileRun::bEditor_RunCompiled() {
  if (!pvt_Host.LangOptions() || pvt_bBusy) return false;
  QWidget *lpOwner = pvt_Host.HostWindow();
  if (!bEditor_Compile()) {
    pvt_InfoBox(lpOwner, "Unable to Execute.", "Compiling failed - unable to launch application.");
    return false;
  }
  if (pvt_Host.i4CompileExitStatus() != 0) {
    pvt_InfoBox(lpOwner, "Unable to Execute.",
                "Compiling failed - invalid exitstatus code. Unable to launch application.");
    return false;
  }
  TWDLangOptions *lpLang = pvt_Host.LangOptions();
  if (!lpLang) return false;
  const std::string saCompiled = saCompiledPath(pvt_Host.saDocumentFileName(), lpLang->SaveOnCompile);
  const std::string saCommand = saSNRStr(lpLang->UserRun, "%1", saCompiled);
  bool bSplitOk = true;
  const std::vector<std::string> asaArgv = ExpandPlaceholder(SplitCommandLine(lpLang->UserRun, &bSplitOk), saCompiled);
  std::string saError = "The command has an unterminated quote.";
  const std::string saWorkDir = pvt_saWorkDirOf(saCompiled);
  // In a terminal what the program prints is seen; without one at hand it
  // starts as it always did.
  std::vector<std::string> asaTerminal;
  if (bSplitOk && pvt_Host.bRunInTerminal())
    if (const std::string saTerminal = saFindTerminal(); !saTerminal.empty())
      asaTerminal = TerminalCommand(saTerminal, asaArgv, saWorkDir);
  if (!asaTerminal.empty() && bStartDetached(asaTerminal, saError, saWorkDir)) return true;
  if (!bSplitOk || !bStartDetached(asaArgv, saError, saWorkDir)) {
    pvt_Host.ShowPlainMessage(kRunError + saCommand + "\n" + saError);
    return false;
  }
  return true;
}

bool TCompileRun::bEditor_BrowserView() {
  TWDLangOptions *lpLang = pvt_Host.LangOptions();
  if (!lpLang || pvt_bBusy) return false;
  std::string saFile;
  if (!pvt_bFileForTools(*lpLang, saFile)) return false;
  RunBrowser(pvt_saFileArgument(saFile), pvt_Host.HostWindow());
  return true;
}

void TCompileRun::ExecuteProgram(const std::string &p_saCmd) {
  if (pvt_bBusy) return;
  TBusyFlag Busy(pvt_bBusy);
  const std::string saFileName = pvt_saFileArgument(pvt_Host.saDocumentFileName());
  bool bSplitOk = true;
  const std::vector<std::string> asaArgv = ExpandPlaceholder(SplitCommandLine(p_saCmd, &bSplitOk), saFileName);
  TWaitedRun Run;
  if (!bSplitOk) {
    Run.saError = "The command has an unterminated quote.";
  } else {
    // Its output stays ours.
    Run = pvt_RunWithProgress(pvt_Host.HostWindow(), asaArgv, {}, {});
  }
  if (Run.bStarted) return;
  // The toolkit's own error box for a program that could not be started.
  QPointer<QMessageBox> lpBox =
      new QMessageBox(QMessageBox::Critical, QStringLiteral("Error"),
                      sFromUtf8Bytes("Unable to run the command " + saSNRStr(p_saCmd, "%1", saFileName) + "\n" + Run.saError),
                      QMessageBox::Ok, pvt_Host.HostWindow());
  lpBox->setTextFormat(Qt::PlainText);
  lpBox->exec();
  delete lpBox.data();
}

void TCompileRun::Editor_UserCommand(int p_i4User) {
  const TWDLangOptions *lpLang = pvt_Host.LangOptions();
  if (!lpLang) return;
  const std::string *lpCommands[] = {&lpLang->User1Command, &lpLang->User2Command, &lpLang->User3Command,
                                     &lpLang->User4Command, &lpLang->User5Command};
  if (p_i4User < 1 || p_i4User > 5) return;
  ExecuteProgram(*lpCommands[p_i4User - 1]);
}

void TCompileRun::tbCompilerWindowToggleClick() {
  TSourceEditor *lpPane = pvt_Host.OutputPane();
  lpPane->setVisible(lpPane->isHidden());
  lpPane->SetText({});
  pvt_Host.FormResize();
}
