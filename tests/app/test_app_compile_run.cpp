// Compile, run, browser view, user commands and the output pane in the real
// main window: the C/C++ profile set in the configuration file, the document
// opened from the command line, the keys, menu items and buttons as a user
// reaches them, gcc and the compiled program for real.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/browser_launch.h"
#include "tests/app/app_test_support.h"
#include "tests/support/process_probe.h"
#include "tools/compile_run.h"

using namespace app_test;

namespace {

const char kHello[] =
    "#include <stdio.h>\n"
    "int main(void) {\n"
    "  FILE *f = fopen(\"marker\", \"w\");\n"
    "  if (!f) return 1;\n"
    "  fputs(\"hello\\n\", f);\n"
    "  puts(\"hello\");\n"
    "  return fclose(f) != 0;\n"
    "}\n";
const char kSyntaxError[] = "int main(void) { return 0 }\n";

class TFailingErrorBox : public TWDErrorBox {
public:
  void ShowErrorBox(const std::string& p_saTitle, const std::string& p_saMessage, const std::string&) override {
    ADD_FAILURE() << p_saTitle << ": " << p_saMessage;
  }
};

class AppCompileRun : public AppWindowTest {
protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    pvt_sOldDir = QDir::currentPath();
    // The document is named relative to where the program was started.
    QDir::setCurrent(QString::fromStdString(saDir));
  }
  void TearDown() override {
    QDir::setCurrent(pvt_sOldDir);
    ClearHttpOpenCommandForTesting();
    AppWindowTest::TearDown();
  }

  // The configuration file the window reads at start-up, with the C/C++
  // profile's commands.
  void Configure(const std::string& p_saCompile, const std::string& p_saRun, bool p_bSaveOnCompile = true,
                 const std::string& p_saUser1 = "notepad %1") {
    TWDEditorOptions Options;
    Options.LoadDefaults();
    TWDLangOptions* lpCpp = Options.lpFindLangOptions("CPP");
    ASSERT_NE(lpCpp, nullptr);
    lpCpp->UserCompile = p_saCompile;
    lpCpp->UserRun = p_saRun;
    lpCpp->SaveOnCompile = p_bSaveOnCompile;
    lpCpp->User1Command = p_saUser1;
    TFailingErrorBox Errors;
    ASSERT_TRUE(Options.bSaveEditorOptionsToFile(&Errors, saConfigDir + "/tavixeditor.cfg"));
  }

  // A shown window holding p_saName from the command line, the editor focused.
  TfrmEditor& OpenDocument(const std::string& p_saName, const std::string& p_saText) {
    MakeFile(p_saName, p_saText);
    TfrmEditor& W = NewWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&W));
    W.OpenCommandLineDocument({QString::fromStdString(p_saName)});
    EXPECT_EQ(W.ARXEDIT->saFileName, p_saName);
    EXPECT_EQ(W.ARXEDIT->saCurrentLang, "CPP");
    W.activateWindow();
    W.SE->setFocus();
    return W;
  }

  void Press(Qt::Key p_Key, Qt::KeyboardModifiers p_Modifiers = Qt::NoModifier) {
    QTest::keyClick(Window->windowHandle(), p_Key, p_Modifiers);
  }

  std::string Pane() const { return Window->SECO->saText(); }

private:
  QString pvt_sOldDir;
};

// ./run.sh hello.c with "gcc -o hello" and "%1": Shift+F9 shows what gcc
// said, F9 runs ./hello; after a syntax error F9 refuses to run.
TEST_F(AppCompileRun, HelloCompilesAndRunsASyntaxErrorIsRefused) {
  Configure("gcc -o hello", "%1");
  TfrmEditor& W = OpenDocument("hello.c", kHello);
  EXPECT_TRUE(W.SECO->isHidden());

  auto NoBox = CatchUnexpectedBox();
  Press(Qt::Key_F9, Qt::ShiftModifier);
  EXPECT_TRUE(W.SECO->isVisible());
  EXPECT_EQ(Pane(), "gcc -o hello \"./hello.c\"\r\n");
  EXPECT_EQ(W.ARXEDIT->iCompileExitStatus, 0);
  // The pane takes the lower third of the editing area.
  EXPECT_GT(W.SECO->height(), 0);
  EXPECT_EQ(W.SECO->y(), W.SE->y() + W.SE->height() + 1);

  Press(Qt::Key_F9);
  DropPendingAnswers();
  EXPECT_FALSE(NoBox->bShown) << NoBox->sTitle.toStdString();
  ASSERT_TRUE(tavix_test::bWaitFor([&] { return tavix_test::bFileComplete(Path("marker")); }));
  EXPECT_EQ(saReadBytes(Path("marker")), "hello\n");

  std::filesystem::remove(Path("marker"));
  W.SE->SelectAll();
  W.SE->SetSelText(kSyntaxError);
  Press(Qt::Key_F9, Qt::ShiftModifier);
  EXPECT_EQ(saReadBytes(Path("hello.c")), kSyntaxError);  // saved before compiling
  EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  EXPECT_NE(W.ARXEDIT->iCompileExitStatus, 0);
  EXPECT_TRUE(Pane().starts_with("gcc -o hello \"./hello.c\"\r\n"));
  EXPECT_NE(Pane().find("error"), std::string::npos) << Pane();

  auto Refused = AnswerNextModalByClicking(QStringLiteral("&Ok"));
  Press(Qt::Key_F9);
  EXPECT_EQ(Refused->sTitle.toStdString(), "Unable to Execute.");
  EXPECT_EQ(Refused->sText.toStdString(), "Compiling failed - invalid exitstatus code. Unable to launch application.");
  // The old ./hello is still there; it must not have been started.
  QTest::qWait(300);
  EXPECT_FALSE(std::filesystem::exists(Path("marker")));
}

// Every way in reaches the command: the Run menu's items, the toolbar's
// buttons and the keys; none of them says "Not Available Yet".
TEST_F(AppCompileRun, MenuToolbarAndKeysReachTheCommands) {
  Configure("sh -c 'printf \"compiled %s\" \"$0\"'", "sh -c 'echo \"$0\" > ran' %1", true,
            "sh -c 'echo \"$0\" > user1' %1");
  SetHttpOpenCommandForTesting("sh -c 'echo \"$0\" > browsed' %1");
  TfrmEditor& W = OpenDocument("prog.c", "int x;\n");
  auto Trigger = [&](const char* p_lpAction) { return [&W, p_lpAction] { W.Action(p_lpAction)->trigger(); }; };
  auto Key = [&](Qt::Key p_Key, Qt::KeyboardModifiers p_Modifiers) {
    return [this, p_Key, p_Modifiers] { Press(p_Key, p_Modifiers); };
  };
  auto Compiled = [&] { return Pane() == "sh -c 'printf \"compiled %s\" \"$0\"' \"./prog.c\"\r\ncompiled ./prog.c"; };
  auto FileSays = [&](const char* p_lpFile, const std::string& p_saText) {
    return [this, p_lpFile, p_saText] {
      return tavix_test::bWaitFor([&] { return saReadBytes(Path(p_lpFile)) == p_saText; });
    };
  };
  struct TCase {
    const char* lpName;
    std::function<void()> Do;
    std::function<bool()> Done;
  };
  const std::vector<TCase> Cases = {
      {"MenuCompile", Trigger("mnuRun_Compile"), Compiled},
      {"ButtonCompile", Trigger("tbCompile"), Compiled},
      {"ShiftF9", Key(Qt::Key_F9, Qt::ShiftModifier), Compiled},
      {"MenuRun", Trigger("mnuRun_Run"), FileSays("ran", "./prog\n")},
      {"ButtonRun", Trigger("tbRun"), FileSays("ran", "./prog\n")},
      {"F9", Key(Qt::Key_F9, Qt::NoModifier), FileSays("ran", "./prog\n")},
      {"MenuBrowser", Trigger("mnuRun_Browser"), FileSays("browsed", "./prog.c\n")},
      {"ButtonBrowser", Trigger("tbBrowser"), FileSays("browsed", "./prog.c\n")},
      {"CtrlB", Key(Qt::Key_B, Qt::ControlModifier), FileSays("browsed", "./prog.c\n")},
      {"MenuUser1", Trigger("mnuRun_User1"), FileSays("user1", "./prog.c\n")},
      {"ButtonUser1", Trigger("tbUser1"), FileSays("user1", "./prog.c\n")},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    for (const char* lpFile : {"ran", "browsed", "user1"}) std::filesystem::remove(Path(lpFile));
    W.SECO->SetText({});
    auto NoBox = CatchUnexpectedBox();
    Case.Do();
    EXPECT_TRUE(Case.Done());
    DropPendingAnswers();
    EXPECT_FALSE(NoBox->bShown) << NoBox->sTitle.toStdString() << ": " << NoBox->sText.toStdString();
  }
}

TEST_F(AppCompileRun, OutputPaneToggleButton) {
  Configure("printf %s", "%1");
  TfrmEditor& W = OpenDocument("a.c", "int x;\n");
  const int i4FullHeight = W.SE->height();
  W.Action("tbCompile")->trigger();
  EXPECT_EQ(Pane(), "printf %s \"./a.c\"\r\n./a.c");
  W.Action("tbCompilerWindowToggle")->trigger();
  EXPECT_TRUE(W.SECO->isHidden());
  EXPECT_EQ(Pane(), "");
  EXPECT_EQ(W.SE->height(), i4FullHeight);
  W.Action("tbCompilerWindowToggle")->trigger();
  EXPECT_TRUE(W.SECO->isVisible());
  EXPECT_EQ(Pane(), "");
  EXPECT_LT(W.SE->height(), i4FullHeight);
}

// A compiler that hangs: the progress window's Cancel ends it and all it
// started; meanwhile the main window takes no keys; the unsaved text stays.
TEST_F(AppCompileRun, HungCompileIsStoppedAndTheUnsavedTextStays) {
  Configure("sh -c 'echo $$ > pid; sleep 300 & sleep 300'", "%1", false);
  TfrmEditor& W = OpenDocument("a.c", "int x;\n");
  W.SE->SetSelText("unsaved ");
  const std::string saText = W.SE->saText();

  bool bStopped = false;
  bool bKeyTried = false;
  QTimer Watch;
  Watch.setInterval(20);
  QObject::connect(&Watch, &QTimer::timeout, [&] {
    QWidget* lpProgress = nullptr;
    for (QWidget* lpTop : QApplication::topLevelWidgets())
      if (lpTop->objectName() == QStringLiteral("frmProgress") && lpTop->isVisible()) lpProgress = lpTop;
    if (!lpProgress || !tavix_test::bFileComplete(Path("pid"))) return;
    if (!bKeyTried) {
      Press(Qt::Key_X);
      Press(Qt::Key_F9, Qt::ShiftModifier);
      bKeyTried = true;
      return;
    }
    Watch.stop();
    for (QPushButton* lpButton : lpProgress->findChildren<QPushButton*>())
      if (lpButton->isVisible() && lpButton->text() == QStringLiteral("Cancel")) {
        lpButton->click();
        bStopped = true;
      }
  });
  Watch.start();
  Press(Qt::Key_F9, Qt::ShiftModifier);
  Watch.stop();

  EXPECT_TRUE(bKeyTried);
  EXPECT_TRUE(bStopped);
  EXPECT_EQ(W.SE->saText(), saText);
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  EXPECT_EQ(saReadBytes(Path("a.c")), "int x;\n");
  EXPECT_EQ(W.ARXEDIT->iCompileExitStatus, -1);
  EXPECT_TRUE(Pane().ends_with(std::string(TCompileRun::kStoppedLine) + "\r\n")) << Pane();
  const pid_t iGroup = std::stoi(saReadBytes(Path("pid")));
  EXPECT_TRUE(tavix_test::bWaitFor([&] { return tavix_test::LiveProcessesInGroup(iGroup).empty(); }));
  EXPECT_TRUE(W.isVisible());
}

}  // namespace
