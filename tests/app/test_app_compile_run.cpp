// Compile, run, browser view, user commands and the output pane in the real
// main window: the C/C++ profile set in the configuration file, the document
// opened from the command line, the keys, menu items and buttons as a user
// reaches them, gcc and the compiled program for real.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <functional>
#include <vector>

#include "platform/browser_launch.h"
#include "platform/editor_buffer.h"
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

// gcc's messages lead to their places: Enter or a double-click on a line,
// F4 and Shift+F4 through them, another file opened as Open does (after the
// unsaved-changes question), the caret on the line and the character column
// gcc names, also after a multi-byte letter.
TEST_F(AppCompileRun, CompilerMessagesLeadToTheirLines) {
  Configure("gcc -c -o bad.o", "%1");
  MakeFile("inc.h", "struct s {\n  nosuchtype y;\n};\n");
  TfrmEditor& W = OpenDocument("bad.c", "#include \"inc.h\"\nint main(void) {\n  /* \xC3\xA9 */ int x = nosuch;\n"
                                        "  return x\n}\n");
  Press(Qt::Key_F9, Qt::ShiftModifier);
  ASSERT_NE(W.ARXEDIT->iCompileExitStatus, 0) << Pane();
  // Where gcc says each message is, read independently of the editor.
  const std::regex Message(R"(^(\./\w+\.[ch]):(\d+):(\d+): error)");
  struct TMessage {
    std::int32_t i4PaneLine;
    std::string saFile;
    std::int32_t i4Line, i4Column;
  };
  std::vector<TMessage> aMessages;
  for (std::int32_t i = 0; i < W.SECO->i4LineCount(); ++i) {
    std::smatch Match;
    const std::string saLine = W.SECO->saLine(i);
    if (std::regex_search(saLine, Match, Message))
      aMessages.push_back({i, Match[1].str().substr(2), std::stoi(Match[2]), std::stoi(Match[3])});
  }
  ASSERT_GE(aMessages.size(), 2u) << Pane();
  const auto ExpectCaretAt = [&](const TMessage& p_Message) {
    SCOPED_TRACE(p_Message.saFile + ":" + std::to_string(p_Message.i4Line));
    std::error_code Ec;
    EXPECT_TRUE(std::filesystem::equivalent(W.ARXEDIT->saFileName, Path(p_Message.saFile), Ec))
        << W.ARXEDIT->saFileName;
    const TTextPoint Caret = W.SE->CaretXY();
    EXPECT_EQ(Caret.i4Y, p_Message.i4Line);
    // Both count characters: a caret placed by bytes would stand one further after the "\xC3\xA9".
    EXPECT_EQ(Caret.i4X, p_Message.i4Column);
  };

  // Enter on a message of the document itself: no question, no other file.
  const TMessage* lpInDocument = nullptr;
  const TMessage* lpInHeader = nullptr;
  for (const TMessage& Message : aMessages) (Message.saFile == "bad.c" ? lpInDocument : lpInHeader) = &Message;
  ASSERT_TRUE(lpInDocument && lpInHeader) << Pane();
  auto NoBox = CatchUnexpectedBox();
  W.SECO->setFocus();
  W.SECO->SetSelStart(i8EditorLineStart(*W.SECO, lpInDocument->i4PaneLine) + 3);
  QTest::keyClick(W.SECO, Qt::Key_Return);
  ExpectCaretAt(*lpInDocument);
  EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());

  // A double-click on the header's message opens the header.
  const long i8LineStart = i8EditorLineStart(*W.SECO, lpInHeader->i4PaneLine);
  const QPoint Point(
      static_cast<int>(W.SECO->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, i8LineStart + 4)),
      static_cast<int>(W.SECO->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, i8LineStart + 4)) +
          W.SECO->textHeight(lpInHeader->i4PaneLine) / 2);
  QTest::mouseDClick(W.SECO->viewport(), Qt::LeftButton, Qt::NoModifier, Point);
  ASSERT_TRUE(tavix_test::bWaitFor([&] { return W.ARXEDIT->saFileName.ends_with("inc.h"); }, 5000));
  ExpectCaretAt(*lpInHeader);
  DropPendingAnswers();
  EXPECT_FALSE(NoBox->bShown) << NoBox->sTitle.toStdString();

  // With unsaved changes, going to another file asks first; cancelled, it stays.
  W.SE->SetSelText("unsaved ");
  W.SetFileChanged(true);
  auto Question = AnswerNextModalByClosing();
  EXPECT_TRUE(W.bJumpToOutputLine(lpInDocument->i4PaneLine));
  EXPECT_TRUE(Question->bShown);
  EXPECT_TRUE(W.ARXEDIT->saFileName.ends_with("inc.h"));
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  auto Discard = AnswerNextModalByClicking(QStringLiteral("&No"));
  EXPECT_TRUE(W.bJumpToOutputLine(lpInDocument->i4PaneLine));
  EXPECT_EQ(saReadBytes(Path("inc.h")), "struct s {\n  nosuchtype y;\n};\n");
  ExpectCaretAt(*lpInDocument);

  // F4 from the top visits every message whose file is there, in order;
  // Shift+F4 goes back. The include chain's line ("In file included from")
  // counts too, so only the order of the errors is checked.
  W.SECO->SetSelStart(1);
  std::vector<std::string> asaVisited;
  for (int i = 0; i < 12; ++i) {
    Press(Qt::Key_F4);
    asaVisited.push_back(std::filesystem::path(W.ARXEDIT->saFileName).filename().string() + ":" +
                         std::to_string(W.SE->CaretXY().i4Y));
  }
  const std::string saHeaderStop = lpInHeader->saFile + ":" + std::to_string(lpInHeader->i4Line);
  const std::string saDocumentStop = lpInDocument->saFile + ":" + std::to_string(lpInDocument->i4Line);
  const auto itHeader = std::find(asaVisited.begin(), asaVisited.end(), saHeaderStop);
  const auto itDocument = std::find(asaVisited.begin(), asaVisited.end(), saDocumentStop);
  EXPECT_TRUE(itHeader != asaVisited.end() && itDocument != asaVisited.end() && itHeader < itDocument);
  // Past the last message F4 stays.
  EXPECT_EQ(asaVisited.back(), asaVisited[asaVisited.size() - 2]);
  Press(Qt::Key_F4, Qt::ShiftModifier);
  EXPECT_NE(std::filesystem::path(W.ARXEDIT->saFileName).filename().string() + ":" +
                std::to_string(W.SE->CaretXY().i4Y),
            asaVisited.back());
  EXPECT_TRUE(W.isVisible());  // Shift+F4 and F4 never close the window as Alt+F4 does
}

}  // namespace
