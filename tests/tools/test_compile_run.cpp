// Compiling, running, the browser view, user commands and the output pane,
// with real processes: gcc, sh and small tools of the system.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/u01g_fileio.h"
#include "platform/browser_launch.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"
#include "tests/support/modal_answer.h"
#include "tests/support/process_probe.h"
#include "tools/build_host.h"
#include "tools/compile_run.h"

namespace {

using tavix_test::bFileComplete;
using tavix_test::bWaitFor;
using tavix_test::saReadFile;

// The main window as compiling sees it: a visible editor, the hidden output
// pane, the document record and real Save and Save As.
class TBuildTestHost : public QWidget, public TBuildHost {
public:
  TBuildTestHost() : Lang("CPP", "C++") {
    resize(700, 500);
    auto *lpLayout = new QVBoxLayout(this);
    // Compiling uses the visible one; the other slots stand by hidden.
    for (int i = 0; i < i4SlotCount; ++i) {
      pvt_Slots[i] = new TSourceEditor(i == 0 ? TEditorKind::PlainText : TEditorKind::Language, this);
      pvt_Slots[i]->hide();
    }
    SE = pvt_Slots[4];
    SE->show();
    SECO = new TSourceEditor(TEditorKind::OutputPane, this);
    lpLayout->addWidget(SE, 2);
    lpLayout->addWidget(SECO, 1);
    SECO->hide();
  }

  QWidget *HostWindow() override { return this; }
  TSourceEditor *VisibleEditor() const override { return SE; }
  const std::array<TSourceEditor *, i4SlotCount> &Slots() const override { return pvt_Slots; }
  QAction *Action(const std::string &) const override { return nullptr; }
  void SetFileChanged(bool p_bValue) override { bChanged = p_bValue; }
  TSourceEditor *OutputPane() const override { return SECO; }
  void FormResize() override { ++i4Resizes; }
  std::string saDocumentFileName() const override { return saFileName; }
  bool bFileChanged() const override { return bChanged; }
  TWDLangOptions *LangOptions() const override { return bLanguage ? &Lang : nullptr; }
  std::int32_t i4CompileExitStatus() const override { return i4Exit; }
  void SetCompileExitStatus(std::int32_t p_i4Status) override { i4Exit = p_i4Status; }
  bool bRunInTerminal() const override { return bInTerminal; }
  bool bEditor_FileSave() override {
    ++i4Saves;
    std::uint16_t u2IOResult = 0;
    if (!bSaveFile(saFileName, SE->saText(), 10, 1, u2IOResult, false)) return false;
    bChanged = false;
    return true;
  }
  bool bEditor_FileSaveAs() override {
    ++i4SaveAs;
    if (saSaveAsName.empty()) return false;  // the dialog was cancelled
    saFileName = saSaveAsName;
    return bEditor_FileSave();
  }
  void ShowPlainMessage(const std::string &p_saText) override {
    QMessageBox Box(QMessageBox::NoIcon, QStringLiteral("Tavix"), QString::fromStdString(p_saText), QMessageBox::Ok,
                    this);
    Box.exec();
  }

  TSourceEditor *SE = nullptr;
  TSourceEditor *SECO = nullptr;
  mutable TWDLangOptions Lang;
  bool bLanguage = true;
  std::string saFileName;
  bool bChanged = false;
  bool bInTerminal = false;  // the window's "Run in a terminal"
  std::int32_t i4Exit = -1;
  std::string saSaveAsName;
  int i4Saves = 0;
  int i4SaveAs = 0;
  int i4Resizes = 0;

private:
  std::array<TSourceEditor *, i4SlotCount> pvt_Slots{};
};

const char kGoodProgram[] =
    "#include <stdio.h>\n"
    "int main(void) {\n"
    "  FILE *f = fopen(\"marker\", \"w\");\n"
    "  if (!f) return 1;\n"
    "  fputs(\"ran\\n\", f);\n"
    "  return fclose(f) != 0;\n"
    "}\n";
const char kBadProgram[] = "int main(void) { return 0 }\n";

class CompileRun : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    saDir = std::filesystem::canonical(Dir.path().toStdString()).string();
    Host = std::make_unique<TBuildTestHost>();
    Tools = std::make_unique<TCompileRun>(*Host);
    Host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Host.get()));
  }
  void TearDown() override {
    ClearHttpOpenCommandForTesting();
    Tools.reset();
    Host.reset();
  }

  // A named document with unsaved text, or its file written as well.
  void Document(const std::string &p_saName, const std::string &p_saText, bool p_bOnDisk) {
    Host->saFileName = p_saName.empty() ? std::string() : saDir + "/" + p_saName;
    Host->SE->SetText(p_saText);
    Host->bChanged = !p_bOnDisk;
    if (p_bOnDisk) WriteFile(Host->saFileName, p_saText);
  }
  static void WriteFile(const std::string &p_saPath, const std::string &p_saText) {
    std::ofstream(p_saPath, std::ios::binary) << p_saText;
  }
  std::string Pane() const { return Host->SECO->saText(); }
  // The pane after its first line, the command line.
  std::string PaneOutput() const {
    const std::string saPane = Pane();
    const size_t uBreak = saPane.find("\r\n");
    return uBreak == std::string::npos ? std::string() : saPane.substr(uBreak + 2);
  }
  std::string PaneFirstLine() const { return Pane().substr(0, Pane().find("\r\n")); }

  QTemporaryDir Dir;
  std::string saDir;
  std::unique_ptr<TBuildTestHost> Host;
  std::unique_ptr<TCompileRun> Tools;
};

TEST(CompileRunPaths, TempCopyAndCompiledFile) {
  struct TCase {
    const char *lpName;
    std::string saFileName;
    std::string saTempCopy;
    std::string saCompiledSaved;
    std::string saCompiledTemp;
  };
  const std::vector<TCase> Cases = {
      {"Plain", "/src/prog.pas", "/src/!tavixedit_tempfile.pas", "/src/prog", "/src/!tavixedit_tempfile"},
      {"TwoDots", "/src/prog.test.pas", "/src/!tavixedit_tempfile.pas", "/src/prog", "/src/!tavixedit_tempfile"},
      {"DotInFolder", "/src/my.dir/noext", "/src/my.dir/!tavixedit_tempfile", "/src/my.dir/noext",
       "/src/my.dir/!tavixedit_tempfile"},
      // Without a folder the program is found in the current folder, not on PATH.
      {"NoFolder", "hello.c", "!tavixedit_tempfile.c", "./hello", "./!tavixedit_tempfile"},
      {"Unnamed", "", "!tavixedit_tempfile", "", "./!tavixedit_tempfile"},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    EXPECT_EQ(TCompileRun::saTempCopyPath(Case.saFileName), Case.saTempCopy);
    EXPECT_EQ(TCompileRun::saCompiledPath(Case.saFileName, true), Case.saCompiledSaved);
    EXPECT_EQ(TCompileRun::saCompiledPath(Case.saFileName, false), Case.saCompiledTemp);
  }
}

// gcc for real: a good program compiles, runs and writes its marker; a bad
// one leaves gcc's message in the pane and is not run.
TEST_F(CompileRun, GccCompileAndRun) {
  struct TCase {
    const char *lpName;
    const char *lpSource;
    bool bCompiles;
  };
  const std::vector<TCase> Cases = {{"Good", kGoodProgram, true}, {"SyntaxError", kBadProgram, false}};
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saName = std::string(Case.lpName) + ".c";
    const std::string saBinary = saDir + "/" + Case.lpName;
    Document(saName, Case.lpSource, false);
    Host->Lang.UserCompile = std::string("gcc -o ") + Case.lpName;
    Host->Lang.UserRun = "%1";
    std::filesystem::remove(saDir + "/marker");

    EXPECT_TRUE(Tools->bEditor_Compile());
    EXPECT_EQ(saReadFile(Host->saFileName), Case.lpSource);  // saved first
    EXPECT_FALSE(Host->bChanged);
    EXPECT_EQ(PaneFirstLine(), "gcc -o " + std::string(Case.lpName) + " \"" + Host->saFileName + "\"");
    EXPECT_TRUE(Host->SECO->isVisible());
    EXPECT_GT(Host->i4Resizes, 0);
    if (Case.bCompiles) {
      EXPECT_EQ(Host->i4Exit, 0);
      EXPECT_EQ(PaneOutput(), "");
      EXPECT_TRUE(Tools->bEditor_RunCompiled());
      ASSERT_TRUE(bWaitFor([&] { return bFileComplete(saDir + "/marker"); }));
      EXPECT_EQ(saReadFile(saDir + "/marker"), "ran\n");
    } else {
      EXPECT_NE(Host->i4Exit, 0);
      EXPECT_NE(PaneOutput().find("error"), std::string::npos) << Pane();
      auto Seen = AnswerNextModalByClicking(QStringLiteral("&Ok"));
      EXPECT_FALSE(Tools->bEditor_RunCompiled());
      EXPECT_EQ(Seen->sTitle.toStdString(), "Unable to Execute.");
      EXPECT_EQ(Seen->sText.toStdString(), "Compiling failed - invalid exitstatus code. Unable to launch application.");
      EXPECT_EQ(Seen->asButtons, QStringList{QStringLiteral("&Ok")});
      EXPECT_FALSE(std::filesystem::exists(saBinary));
      EXPECT_FALSE(std::filesystem::exists(saDir + "/marker"));
    }
  }
}

// Which file the compiler gets and what "%1" of the run command becomes,
// with and without saving on compile. The compile command prints its
// arguments and the file it got; the run command writes its "%1" down.
TEST_F(CompileRun, SaveOnCompileOrTemporaryCopy) {
  struct TCase {
    const char *lpName;
    bool bSaveOnCompile;
    std::string saCompiledFile;  // the file the tool gets
    std::string saRunArg;        // "%1" of the run command
  };
  const std::vector<TCase> Cases = {
      {"Saved", true, "prog.pas", "prog"},
      {"TemporaryCopy", false, "!tavixedit_tempfile.pas", "!tavixedit_tempfile"},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Document("prog.pas", "old text\n", true);
    Host->SE->SetText("edited text\n");
    Host->bChanged = true;
    Host->Lang.SaveOnCompile = Case.bSaveOnCompile;
    Host->Lang.UserCompile = "sh -c 'printf \"[%s]\" \"$@\"; cat \"$1\"' tool";
    Host->Lang.UserRun = "sh -c 'printf \"%s\\n\" \"$0\" > runarg' %1";
    std::filesystem::remove(saDir + "/runarg");
    const std::string saFile = saDir + "/" + Case.saCompiledFile;

    EXPECT_TRUE(Tools->bEditor_RunCompiled());
    EXPECT_EQ(PaneFirstLine(), Host->Lang.UserCompile + " \"" + saFile + "\"");
    EXPECT_EQ(PaneOutput(), "[" + saFile + "]edited text\n");
    EXPECT_EQ(saReadFile(saFile), "edited text\n");
    // Without saving on compile the document stays as it was on disk, still changed.
    EXPECT_EQ(saReadFile(Host->saFileName), Case.bSaveOnCompile ? "edited text\n" : "old text\n");
    EXPECT_EQ(Host->bChanged, !Case.bSaveOnCompile);
    ASSERT_TRUE(bWaitFor([&] { return bFileComplete(saDir + "/runarg"); }));
    EXPECT_EQ(saReadFile(saDir + "/runarg"), saDir + "/" + Case.saRunArg + "\n");
  }
}

// The compile command's words stay as written ("%1" included); the file name
// is one more argument whatever it holds; tools see an empty input and both
// output streams reach the pane.
TEST_F(CompileRun, CommandWordsFileNameAndOutput) {
  const std::string saOneMegabyte = "head -c 1048576 /dev/zero | tr '\\0'";
  struct TCase {
    const char *lpName;
    std::string saDocument;  // "" for a new document
    std::string saCommand;
    std::function<void(const std::string &p_saFile, const std::string &p_saOutput)> Check;
  };
  const std::vector<TCase> Cases = {
      {"PercentOneKept", "a.c", "printf [%s] %1",
       [](const std::string &p_saFile, const std::string &p_saOutput) {
         EXPECT_EQ(p_saOutput, "[%1][" + p_saFile + "]");
       }},
      {"BlanksQuotesAndPercentOneInTheName", "my \"odd\" %1 'name'.c", "printf [%s]",
       [](const std::string &p_saFile, const std::string &p_saOutput) { EXPECT_EQ(p_saOutput, "[" + p_saFile + "]"); }},
      {"ToolReadingItsInput", "a.c", "sh -c 'cat; read x; echo \"read [$x]\"'",
       [](const std::string &, const std::string &p_saOutput) { EXPECT_EQ(p_saOutput, "read []\n"); }},
      {"MegabyteOnEachStream", "a.c", "sh -c \"" + saOneMegabyte + " e >&2; " + saOneMegabyte + " o\"",
       [](const std::string &, const std::string &p_saOutput) {
         ASSERT_EQ(p_saOutput.size(), 2u * 1048576u);
         EXPECT_EQ(p_saOutput.find_first_not_of('e'), 1048576u);
         EXPECT_EQ(p_saOutput.find_first_not_of('o', 1048576u), std::string::npos);
       }},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Document(Case.saDocument, "int x;\n", true);
    Host->Lang.SaveOnCompile = true;
    Host->Lang.UserCompile = Case.saCommand;
    EXPECT_TRUE(Tools->bEditor_Compile());
    EXPECT_EQ(Host->i4Exit, 0);
    EXPECT_EQ(PaneFirstLine(), Case.saCommand + " \"" + Host->saFileName + "\"");
    Case.Check(Host->saFileName, PaneOutput());
  }
}

TEST_F(CompileRun, NewUnchangedDocumentGetsEmptyQuotes) {
  Host->saFileName.clear();
  Host->bChanged = false;
  Host->Lang.UserCompile = "printf [%s]";
  EXPECT_TRUE(Tools->bEditor_Compile());
  EXPECT_EQ(Pane(), "printf [%s] \"\"\r\n[]");
  EXPECT_EQ(Host->i4Saves + Host->i4SaveAs, 0);
}

TEST_F(CompileRun, CommandsThatCannotRun) {
  // An empty command: compile says so, run then says compiling failed.
  Document("a.c", "x\n", true);
  Host->i4Exit = 7;
  Host->Lang.UserCompile = " \t\r\n";
  auto NotSpecified = AnswerNextModalByClicking(QStringLiteral("&Ok"));
  auto Failed = AnswerNextModalByClicking(QStringLiteral("&Ok"));
  EXPECT_FALSE(Tools->bEditor_RunCompiled());
  EXPECT_EQ(NotSpecified->sTitle.toStdString(), "Compiler Not Specified");
  EXPECT_EQ(NotSpecified->sText.toStdString(),
            "In order to compile, the compiler needs to be configured properly. Check your configuration.");
  EXPECT_EQ(Failed->sTitle.toStdString(), "Unable to Execute.");
  EXPECT_EQ(Failed->sText.toStdString(), "Compiling failed - unable to launch application.");
  EXPECT_EQ(Host->i4Exit, 7);
  EXPECT_TRUE(Host->SECO->isHidden());

  // A compiler that is not there: the message, then an empty pane.
  struct TCase {
    const char *lpName;
    std::string saCommand;
  };
  const std::vector<TCase> Cases = {{"Missing", "tavix-no-such-compiler -c"},
                                    {"UnterminatedQuote", "gcc 'broken"}};
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Host->SECO->SetText("old output");
    Host->Lang.UserCompile = Case.saCommand;
    auto Seen = AnswerNextModalByClicking(QStringLiteral("OK"));
    EXPECT_FALSE(Tools->bEditor_Compile());
    EXPECT_EQ(Seen->sClass.toStdString(), "QMessageBox");
    EXPECT_TRUE(Seen->sText.toStdString().starts_with("Error encountered running the following command: " +
                                                       Case.saCommand + " \"" + Host->saFileName + "\""))
        << Seen->sText.toStdString();
    EXPECT_EQ(Host->i4Exit, -1);
    EXPECT_EQ(Pane(), "");
    EXPECT_TRUE(Host->SECO->isVisible());
  }

  // A run command that is not there.
  Host->Lang.UserCompile = "true";
  Host->Lang.UserRun = "tavix-no-such-runner %1";
  auto Seen = AnswerNextModalByClicking(QStringLiteral("OK"));
  EXPECT_FALSE(Tools->bEditor_RunCompiled());
  EXPECT_TRUE(Seen->sText.toStdString().starts_with("Error encountered running the following command: "
                                                     "tavix-no-such-runner " + saDir + "/a"))
      << Seen->sText.toStdString();

  // Without language settings nothing happens at all.
  Host->bLanguage = false;
  Host->SECO->SetText("kept");
  EXPECT_FALSE(Tools->bEditor_Compile());
  EXPECT_FALSE(Tools->bEditor_RunCompiled());
  EXPECT_FALSE(Tools->bEditor_BrowserView());
  EXPECT_EQ(Pane(), "kept");
}

TEST_F(CompileRun, FailedSaveStopsTheCompile) {
  Document("", "unsaved\n", false);
  Host->Lang.UserCompile = "printf ran";
  Host->saSaveAsName.clear();  // Save As is cancelled
  EXPECT_FALSE(Tools->bEditor_Compile());
  EXPECT_EQ(Host->i4SaveAs, 1);
  EXPECT_TRUE(Host->SECO->isHidden());

  // An unwritable folder for the temporary copy.
  Host->Lang.SaveOnCompile = false;
  Host->saFileName = saDir + "/no-such-folder/a.c";
  auto Seen = AnswerNextModalByClicking(QStringLiteral("OK"));
  EXPECT_FALSE(Tools->bEditor_Compile());
  EXPECT_TRUE(Seen->sText.toStdString().starts_with("Unable to save temporary file to compile: " + saDir +
                                                     "/no-such-folder/!tavixedit_tempfile.c Error: "))
      << Seen->sText.toStdString();
}

TEST_F(CompileRun, PlantedLinkAtTheTemporaryCopyIsReplaced) {
  const std::string saVictim = saDir + "/victim";
  WriteFile(saVictim, "precious\n");
  ASSERT_EQ(symlink(saVictim.c_str(), (saDir + "/!tavixedit_tempfile.c").c_str()), 0);
  Document("a.c", "editor text\n", false);
  Host->Lang.SaveOnCompile = false;
  Host->Lang.UserCompile = "cat";
  EXPECT_TRUE(Tools->bEditor_Compile());
  EXPECT_EQ(PaneOutput(), "editor text\n");
  EXPECT_EQ(saReadFile(saVictim), "precious\n");
  struct stat Info {};
  ASSERT_EQ(lstat((saDir + "/!tavixedit_tempfile.c").c_str(), &Info), 0);
  EXPECT_TRUE(S_ISREG(Info.st_mode));
}

// A compiler that never ends: the progress window stays, the main window
// takes no input, and closing the progress window ends the compiler and all
// it started; the unsaved text is still there and Run will not start.
TEST_F(CompileRun, HungCompilerIsStoppedFromTheProgressWindow) {
  struct TCase {
    const char *lpName;
    std::function<void(QWidget *)> Stop;
  };
  const std::vector<TCase> Cases = {
      {"CancelButton",
       [](QWidget *p_lpWindow) {
         for (QPushButton *lpButton : p_lpWindow->findChildren<QPushButton *>())
           if (lpButton->isVisible() && lpButton->text() == QStringLiteral("Cancel")) lpButton->click();
       }},
      {"CloseBox", [](QWidget *p_lpWindow) { p_lpWindow->close(); }},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Document("a.c", "unsaved work\n", false);
    Host->Lang.SaveOnCompile = false;
    Host->Lang.UserCompile = "sh -c 'echo started; echo $$ > pid; sleep 300 & sleep 300'";
    const std::string saPidFile = saDir + "/pid";
    std::filesystem::remove(saPidFile);
    Host->i4Exit = 0;

    QString sTitle, sText;
    bool bKeyTried = false;
    QTimer Watch;
    Watch.setInterval(20);
    QObject::connect(&Watch, &QTimer::timeout, [&] {
      QWidget *lpProgress = nullptr;
      for (QWidget *lpTop : QApplication::topLevelWidgets())
        if (lpTop->objectName() == QStringLiteral("frmProgress") && lpTop->isVisible()) lpProgress = lpTop;
      if (!lpProgress || !bFileComplete(saPidFile)) return;
      sTitle = lpProgress->windowTitle();
      sText = lpProgress->findChild<QLabel *>(QStringLiteral("Label1"))->text();
      if (!bKeyTried) {
        // Typing into the main window while the compiler runs does nothing.
        QTest::keyClick(Host->SE, Qt::Key_X);
        bKeyTried = true;
        return;
      }
      Watch.stop();
      Case.Stop(lpProgress);
    });
    Watch.start();
    EXPECT_TRUE(Tools->bEditor_Compile());
    Watch.stop();

    EXPECT_EQ(sTitle.toStdString(), "Compiling...");
    EXPECT_EQ(sText.toStdString(), "Please wait...");
    EXPECT_TRUE(bKeyTried);
    EXPECT_EQ(Host->SE->saText(), "unsaved work\n");
    EXPECT_TRUE(Host->bChanged);
    EXPECT_EQ(Host->i4Exit, -1);
    EXPECT_EQ(PaneOutput(), std::string("started\n") + TCompileRun::kStoppedLine + "\r\n");
    const pid_t iGroup = std::stoi(saReadFile(saPidFile));
    EXPECT_TRUE(bWaitFor([&] { return tavix_test::LiveProcessesInGroup(iGroup).empty(); }));
    for (QWidget *lpTop : QApplication::topLevelWidgets())
      EXPECT_NE(lpTop->objectName(), QStringLiteral("frmProgress"));
  }
}

// Makes p_saDir the working directory until the end of the scope.
class TCurrentDir {
public:
  explicit TCurrentDir(const std::string &p_saDir) : pvt_sOld(QDir::currentPath()) {
    QDir::setCurrent(QString::fromStdString(p_saDir));
  }
  ~TCurrentDir() { QDir::setCurrent(pvt_sOld); }
  TCurrentDir(const TCurrentDir &) = delete;
  TCurrentDir &operator=(const TCurrentDir &) = delete;

private:
  QString pvt_sOld;
};

// The top-level progress window while it is shown, else null.
QWidget *ShownProgressWindow() {
  for (QWidget *lpTop : QApplication::topLevelWidgets())
    if (lpTop->objectName() == QStringLiteral("frmProgress") && lpTop->isVisible()) return lpTop;
  return nullptr;
}

void ClickCancel(QWidget *p_lpWindow) {
  for (QPushButton *lpButton : p_lpWindow->findChildren<QPushButton *>())
    if (lpButton->isVisible() && lpButton->text() == QStringLiteral("Cancel")) lpButton->click();
}

// Bytes a process has written so far, by its kernel's count.
std::uint64_t u8BytesWritten(pid_t p_iPid) {
  std::ifstream Io("/proc/" + std::to_string(p_iPid) + "/io");
  std::string saKey;
  std::uint64_t u8Value = 0;
  while (Io >> saKey >> u8Value)
    if (saKey == "wchar:") return u8Value;
  return 0;
}

// seq's lines from p_u8From on, at least p_uBytes of them.
std::string saNumberLines(std::uint64_t p_u8From, std::size_t p_uBytes) {
  std::string sa;
  sa.reserve(p_uBytes + 32);
  for (std::uint64_t u8 = p_u8From; sa.size() < p_uBytes; ++u8) {
    sa += std::to_string(u8);
    sa += '\n';
  }
  return sa;
}

// The bytes of seq's lines p_u8From up to, not including, p_u8To.
std::uint64_t u8NumberLinesBytes(std::uint64_t p_u8From, std::uint64_t p_u8To) {
  std::uint64_t u8Bytes = 0;
  std::uint64_t u8Width = 1, u8Limit = 10;  // numbers below u8Limit have u8Width digits
  for (std::uint64_t u8 = p_u8From; u8 < p_u8To; u8Limit *= 10, ++u8Width) {
    if (u8 >= u8Limit) continue;
    const std::uint64_t u8End = std::min(p_u8To, u8Limit);
    u8Bytes += (u8End - u8) * (u8Width + 1);
    u8 = u8End;
  }
  return u8Bytes;
}

// Watches for the progress window of a waited-for tool that wrote its pid to
// a file: once p_bReady says so, presses p_Stop and starts the clock that
// measures how long the stop takes to come back.
class TStopWhenReady {
public:
  TStopWhenReady(std::string p_saPidFile, std::function<bool(pid_t)> p_bReady,
                 std::function<void(QWidget *)> p_Stop)
      : pvt_saPidFile(std::move(p_saPidFile)), pvt_bReady(std::move(p_bReady)), pvt_Stop(std::move(p_Stop)) {
    pvt_Watch.setInterval(20);
    QObject::connect(&pvt_Watch, &QTimer::timeout, [this] { pvt_Check(); });
    pvt_Watch.start();
  }

  // Call as soon as the tool's command has returned.
  void Returned() {
    pvt_Watch.stop();
    if (StopClock.isValid()) i8StopMs = StopClock.elapsed();
  }

  pid_t iPid = 0;
  QString sTitle, sText;
  std::int64_t i8StopMs = -1;
  QElapsedTimer StopClock;

private:
  void pvt_Check() {
    QWidget *lpProgress = ShownProgressWindow();
    if (!lpProgress || !bFileComplete(pvt_saPidFile)) return;
    iPid = std::stoi(saReadFile(pvt_saPidFile));
    if (!pvt_bReady(iPid)) return;
    sTitle = lpProgress->windowTitle();
    sText = lpProgress->findChild<QLabel *>(QStringLiteral("Label1"))->text();
    pvt_Watch.stop();
    StopClock.start();
    pvt_Stop(lpProgress);
  }

  std::string pvt_saPidFile;
  std::function<bool(pid_t)> pvt_bReady;
  std::function<void(QWidget *)> pvt_Stop;
  QTimer pvt_Watch;
};

// A compiler that prints without end: the pane keeps the first and the
// latest part of what it said with one line between them saying how much
// was left out, and Cancel ends the compiler and all it started at once,
// however much it printed and whether or not it heeds the request to end.
// The numbered lines make every byte accountable.
TEST_F(CompileRun, EndlessOutputIsBoundedAndCancelActsAtOnce) {
  constexpr std::size_t uHead = TCompileRun::kOutputHeadBytes;
  constexpr std::size_t uTail = TCompileRun::kOutputTailBytes;
  struct TCase {
    const char *lpName;
    std::string saCommand;
    bool bNumbered;  // seq's lines; else NUL bytes without a line break
  };
  const std::vector<TCase> Cases = {
      {"Numbers", "sh -c 'echo $$ > pid; exec seq 999999999999' tool", true},
      {"NumbersIgnoringTerm", "sh -c 'trap \"\" TERM; sleep 300 & echo $$ > pid; exec seq 999999999999' tool", true},
      {"NoLineBreaks", "sh -c 'echo $$ > pid; exec cat /dev/zero' tool", false},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Document("a.c", "int x;\n", true);
    Host->Lang.UserCompile = Case.saCommand;
    std::filesystem::remove(saDir + "/pid");
    // Stopped once the tool has written three times what the pane keeps.
    TStopWhenReady Stop(
        saDir + "/pid", [&](pid_t p_iPid) { return u8BytesWritten(p_iPid) > 3 * (uHead + uTail); }, ClickCancel);
    EXPECT_TRUE(Tools->bEditor_Compile());
    Stop.Returned();
    // Laying out a line of megabytes would take the pane seconds; its text is all that is looked at.
    Host->SECO->hide();

    EXPECT_EQ(Stop.sTitle.toStdString(), "Compiling...");
    EXPECT_GE(Stop.i8StopMs, 0);
    EXPECT_LT(Stop.i8StopMs, 3000);
    EXPECT_EQ(Host->i4Exit, -1);
    ASSERT_GT(Stop.iPid, 0);
    EXPECT_TRUE(bWaitFor([&] { return tavix_test::LiveProcessesInGroup(Stop.iPid).empty(); }));

    // The pane: the first part, the line, the latest part, the stop line.
    std::string saOut = PaneOutput();
    const std::string saStopped = std::string(TCompileRun::kStoppedLine) + "\r\n";
    ASSERT_TRUE(saOut.ends_with(saStopped)) << saOut.substr(saOut.size() - std::min<size_t>(saOut.size(), 200));
    saOut.resize(saOut.size() - saStopped.size());
    // A line break of ours where the tool's last line was cut off.
    if (saOut.ends_with("\r\n")) saOut.resize(saOut.size() - 2);
    const size_t uLineAt = saOut.find("*** ");
    ASSERT_NE(uLineAt, std::string::npos);
    const size_t uLineEnd = saOut.find("\r\n", uLineAt);
    ASSERT_NE(uLineEnd, std::string::npos);
    const std::string saLine = saOut.substr(uLineAt, uLineEnd - uLineAt);
    std::string saHead = saOut.substr(0, uLineAt);
    const std::string saTail = saOut.substr(uLineEnd + 2);
    EXPECT_LE(Pane().size(), uHead + uTail + 1024);

    std::uint64_t u8LeftOut = 0;
    if (Case.bNumbered) {
      // The first part is lines 1..k whole; the latest part is lines m..n,
      // the last one perhaps cut off by the kill; the line counts the bytes
      // of lines k+1..m-1.
      ASSERT_TRUE(saHead.ends_with('\n'));
      EXPECT_TRUE(saHead == saNumberLines(1, saHead.size()).substr(0, saHead.size()));
      const std::uint64_t u8Next = static_cast<std::uint64_t>(std::count(saHead.begin(), saHead.end(), '\n')) + 1;
      const std::uint64_t u8First = std::stoull(saTail);
      ASSERT_GT(u8First, u8Next);
      EXPECT_TRUE(saNumberLines(u8First, saTail.size()).starts_with(saTail));
      u8LeftOut = u8NumberLinesBytes(u8Next, u8First);
      EXPECT_LE(saHead.size(), uHead);
      EXPECT_GT(saHead.size(), uHead - 64);
      EXPECT_LE(saTail.size(), uTail);
      EXPECT_GT(saTail.size(), uTail - 64);
    } else {
      // Without a line break both parts are cut exactly; ours ends the first.
      ASSERT_TRUE(saHead.ends_with("\r\n"));
      saHead.resize(saHead.size() - 2);
      EXPECT_EQ(saHead, std::string(uHead, '\0'));
      EXPECT_EQ(saTail, std::string(uTail, '\0'));
      u8LeftOut = std::stoull(saLine.substr(4));
    }
    EXPECT_EQ(saLine, TCompileRun::saLeftOutLine(u8LeftOut));
    EXPECT_GT(u8LeftOut, uHead + uTail);
  }
}

// At the bound exactly the output is kept whole; one byte more is left out
// and said so, and the latest part then starts on a whole line.
TEST_F(CompileRun, OutputAtTheBoundIsKeptWhole) {
  constexpr std::size_t uHead = TCompileRun::kOutputHeadBytes;
  const std::size_t uAll = uHead + TCompileRun::kOutputTailBytes;
  // What the tool prints: lines of eight bytes, cut off after p_uBytes.
  auto Lines = [](std::size_t p_uBytes) {
    std::string sa;
    sa.reserve(p_uBytes);
    while (sa.size() < p_uBytes) sa += "aaaaaaa\n";
    sa.resize(p_uBytes);
    return sa;
  };
  const std::string saMore = Lines(uAll + 1);
  struct TCase {
    const char *lpName;
    std::size_t uBytes;
    std::string saPane;
  };
  const std::vector<TCase> Cases = {
      {"AtTheBound", uAll, Lines(uAll)},
      // The byte after the first part goes, and with it the rest of its line.
      {"OneByteMore", uAll + 1,
       saMore.substr(0, uHead) + TCompileRun::saLeftOutLine(8) + "\r\n" + saMore.substr(uHead + 8)},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Document("a.c", "int x;\n", true);
    Host->Lang.UserCompile = "sh -c 'yes aaaaaaa | head -c " + std::to_string(Case.uBytes) + "' tool";
    EXPECT_TRUE(Tools->bEditor_Compile());
    EXPECT_EQ(Host->i4Exit, 0);
    const std::string saOut = PaneOutput();
    EXPECT_EQ(saOut.size(), Case.saPane.size());
    EXPECT_TRUE(saOut == Case.saPane);  // no dump of 16 MiB on failure
  }
}

// A user command that never ends gets the compile's progress window; its
// Cancel or its close box ends the command and all it started, even when
// they ignore the request to end. Meanwhile the main window takes no keys.
TEST_F(CompileRun, UserCommandIsStoppedFromTheProgressWindow) {
  struct TCase {
    const char *lpName;
    std::function<void(QWidget *)> Stop;
  };
  const std::vector<TCase> Cases = {
      {"CancelButton", ClickCancel},
      {"CloseBox", [](QWidget *p_lpWindow) { p_lpWindow->close(); }},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Document("a.c", "unsaved work\n", false);
    Host->Lang.User2Command = "sh -c 'trap \"\" TERM; echo $$ > \"$0.pid\"; sleep 300 & sleep 300' %1";
    const std::string saPidFile = Host->saFileName + ".pid";
    std::filesystem::remove(saPidFile);
    bool bKeyTried = false;
    TStopWhenReady Stop(
        saPidFile,
        [&](pid_t) {
          if (bKeyTried) return true;
          QTest::keyClick(Host->SE, Qt::Key_X);
          bKeyTried = true;
          return false;
        },
        Case.Stop);
    auto NoBox = AnswerNextModalByClosing();
    Tools->Editor_UserCommand(2);
    Stop.Returned();
    tavix_test::PendingAnswers().clear();

    EXPECT_FALSE(NoBox->bShown) << NoBox->sText.toStdString();
    EXPECT_EQ(Stop.sTitle.toStdString(), "Compiling...");
    EXPECT_EQ(Stop.sText.toStdString(), "Please wait...");
    EXPECT_GE(Stop.i8StopMs, 0);
    EXPECT_LT(Stop.i8StopMs, 3000);
    EXPECT_TRUE(bKeyTried);
    EXPECT_EQ(Host->SE->saText(), "unsaved work\n");
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    ASSERT_GT(Stop.iPid, 0);
    EXPECT_TRUE(bWaitFor([&] { return tavix_test::LiveProcessesInGroup(Stop.iPid).empty(); }));
    EXPECT_FALSE(Tools->bBusy());
  }
}

// A document opened by a bare name that looks like an option reaches the
// compiler, the run command, "%1" of a user command and the browser as a
// path, never as an option. Each tool is a script that writes down the
// arguments it got.
TEST_F(CompileRun, DocumentNameIsNeverAnOption) {
  const std::string saScript = saDir + "/argv.sh";
  WriteFile(saScript, "#!/bin/sh\nout=$1; shift\n{ printf '[%s]' \"$@\"; echo; } > \"$out\"\n");
  ASSERT_EQ(chmod(saScript.c_str(), 0755), 0);
  std::filesystem::create_directory(saDir + "/sub");
  const std::string saOut = saDir + "/out-";
  Host->Lang.SaveOnCompile = true;
  Host->Lang.UserCompile = "'" + saScript + "' '" + saOut + "compiled'";
  Host->Lang.UserRun = "'" + saScript + "' '" + saOut + "ran' %1";
  Host->Lang.User1Command = "'" + saScript + "' '" + saOut + "user' %1";
  SetHttpOpenCommandForTesting("'" + saScript + "' '" + saOut + "browsed' %1");

  struct TCase {
    const char *lpName;
    std::string saDocument;  // as opened, relative to the working directory
    std::string saFileArg;   // what the compiler, the user command and the browser get
    std::string saRunArg;    // "%1" of the run command
  };
  // The compiler runs in the file's folder and gets a folder part made whole.
  const std::vector<TCase> Cases = {
      {"Recursive", "-rf.txt", "./-rf.txt", "./-rf"},
      {"Specs", "-specs=x.c", "./-specs=x.c", "./-specs=x"},
      {"DoubleDash", "--x", "./--x", "./--x"},
      {"Blank", "a b", "./a b", "./a b"},
      {"InAFolder", "sub/-y.c", "./sub/-y.c", saDir + "/sub/-y"},
  };
  TCurrentDir Here(saDir);
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    for (const char *lpOut : {"compiled", "ran", "user", "browsed"}) std::filesystem::remove(saOut + lpOut);
    Host->saFileName = Case.saDocument;
    Host->SE->SetText("int x;\n");
    Host->bChanged = true;
    const std::string saCompiled = Case.saDocument.find('/') == std::string::npos ? Case.saFileArg
                                                                                   : saDir + "/" + Case.saDocument;

    EXPECT_TRUE(Tools->bEditor_RunCompiled());
    EXPECT_EQ(saReadFile(Case.saDocument), "int x;\n");
    EXPECT_EQ(PaneFirstLine(), Host->Lang.UserCompile + " \"" + saCompiled + "\"");
    EXPECT_EQ(saReadFile(saOut + "compiled"), "[" + saCompiled + "]\n");
    ASSERT_TRUE(bWaitFor([&] { return bFileComplete(saOut + "ran"); }));
    EXPECT_EQ(saReadFile(saOut + "ran"), "[" + Case.saRunArg + "]\n");

    Tools->Editor_UserCommand(1);
    EXPECT_EQ(saReadFile(saOut + "user"), "[" + Case.saFileArg + "]\n");

    EXPECT_TRUE(Tools->bEditor_BrowserView());
    ASSERT_TRUE(bWaitFor([&] { return bFileComplete(saOut + "browsed"); }));
    EXPECT_EQ(saReadFile(saOut + "browsed"), "[" + Case.saFileArg + "]\n");
  }
}

TEST_F(CompileRun, OutputPaneToggle) {
  Host->SECO->SetText("compiler said");
  Tools->tbCompilerWindowToggleClick();
  EXPECT_TRUE(Host->SECO->isVisible());
  EXPECT_EQ(Pane(), "");
  Host->SECO->SetText("compiler said");
  Tools->tbCompilerWindowToggleClick();
  EXPECT_TRUE(Host->SECO->isHidden());
  EXPECT_EQ(Pane(), "");
  Tools->tbCompilerWindowToggleClick();
  EXPECT_TRUE(Host->SECO->isVisible());
  EXPECT_EQ(Host->i4Resizes, 3);
}

// A user command is waited for: the windows go on (timers run) but take no
// input; "%1" is the document's name as stored, put in once.
TEST_F(CompileRun, UserCommandIsWaitedFor) {
  Document("my %1 file.txt", "text\n", true);
  Host->Lang.User3Command = "sh -c 'sleep 0.5; printf \"%s|%s\" \"$0\" \"$1\" > out' %1 %1.bak";
  bool bTimerRan = false;
  QTimer::singleShot(50, [&] {
    bTimerRan = true;
    QTest::keyClick(Host->SE, Qt::Key_X);
  });
  // The command runs in our working directory.
  const QString sOld = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(saDir));
  Tools->Editor_UserCommand(3);
  QDir::setCurrent(sOld);
  EXPECT_TRUE(bTimerRan);
  EXPECT_EQ(Host->SE->saText(), "text\n");
  EXPECT_EQ(saReadFile(saDir + "/out"), Host->saFileName + "|" + Host->saFileName + ".bak");

  auto Seen = AnswerNextModalByClicking(QStringLiteral("OK"));
  Tools->ExecuteProgram("notepad-that-is-not-there %1");
  EXPECT_EQ(Seen->sClass.toStdString(), "QMessageBox");
  EXPECT_NE(Seen->sText.toStdString().find("notepad-that-is-not-there " + Host->saFileName), std::string::npos)
      << Seen->sText.toStdString();
}

TEST_F(CompileRun, BrowserViewOpensTheSavedFileOrTheCopy) {
  struct TCase {
    const char *lpName;
    bool bSaveOnCompile;
    std::string saShown;
  };
  const std::vector<TCase> Cases = {{"Saved", true, "page.html"}, {"TemporaryCopy", false, "!tavixedit_tempfile.html"}};
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saOut = saDir + "/browsed";
    std::filesystem::remove(saOut);
    SetHttpOpenCommandForTesting("sh -c 'cat \"$0\" > \"$1\"' %1 '" + saOut + "'");
    Document("page.html", "<p>old</p>\n", true);
    Host->SE->SetText("<p>new</p>\n");
    Host->bChanged = true;
    Host->Lang.SaveOnCompile = Case.bSaveOnCompile;
    EXPECT_TRUE(Tools->bEditor_BrowserView());
    ASSERT_TRUE(bWaitFor([&] { return bFileComplete(saOut); }));
    EXPECT_EQ(saReadFile(saOut), "<p>new</p>\n");
    EXPECT_EQ(saReadFile(saDir + "/" + Case.saShown), "<p>new</p>\n");
    EXPECT_EQ(saReadFile(Host->saFileName), Case.bSaveOnCompile ? "<p>new</p>\n" : "<p>old</p>\n");
  }
}

}  // namespace
