// What the window keeps in the state file, on the real window: the recent
// files and the line each was left at, word wrap for every language editor
// and the next window, zoom from the keys, and Run showing its program in a
// terminal (a stand-in script on PATH that runs what it is given).
#include <QAction>
#include <QDir>
#include <QMenu>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/app_test_support.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/process_probe.h"
#include "tools/editing_tools.h"
#include "tools/text_commands.h"

using namespace app_test;

namespace {

std::string saLines(int p_i4Count) {
  std::string sa;
  for (int i = 1; i <= p_i4Count; ++i) sa += "line " + std::to_string(i) + "\n";
  return sa;
}

class AppState : public AppWindowTest {
public:
  using AppWindowTest::Window;
  std::string StateText() const { return saReadBytes(saStateDir + "/tavixedit/state.ini"); }

  // The recent-file entries as the menu shows them when it opens.
  std::vector<std::string> RecentCaptions() {
    emit Window->Menu("mnuFile_Recent")->aboutToShow();
    std::vector<std::string> asa;
    for (int i = 1; i <= 10; ++i) {
      QAction* lpItem = Window->Action(std::string("mnuFile_Recent") + (i < 10 ? "0" : "") + std::to_string(i));
      if (lpItem->isVisible()) asa.push_back(lpItem->text().toStdString());
    }
    return asa;
  }

  // The recent-file item showing p_saPath; null when none does.
  QAction* RecentItem(const std::string& p_saPath) {
    const std::vector<std::string> asa = RecentCaptions();
    for (std::size_t i = 0; i < asa.size(); ++i)
      if (asa[i].ends_with(" " + p_saPath))
        return Window->Action(std::string("mnuFile_Recent") + (i < 9 ? "0" : "") + std::to_string(i + 1));
    return nullptr;
  }
};

// Opened and saved files, newest first and ten at most, in the menu and the
// state file; files gone are dropped when the menu opens; Clear empties it.
TEST_F(AppState, RecentFilesListTheLastTenAndDropMissingOnes) {
  OpenWindow();
  EXPECT_TRUE(RecentCaptions().empty());
  EXPECT_FALSE(Window->Action("mnuFile_RecentClear")->isEnabled());
  std::vector<std::string> asaPaths;
  for (int i = 1; i <= 12; ++i) {
    asaPaths.push_back(MakeFile("f" + std::to_string(i) + ".txt", "text\n"));
    Window->OpenCommandLineDocument({QString::fromStdString(asaPaths.back())});
    ASSERT_EQ(Window->ARXEDIT->saFileName, asaPaths.back());
  }
  // Saving under a new name counts as well.
  auto Dialog = AnswerFileDialog(Path("saved as.txt"));
  ASSERT_TRUE(Window->bEditor_FileSaveAs());
  asaPaths.push_back(Path("saved as.txt"));

  std::vector<std::string> asaExpected;
  for (int i = 0; i < 10; ++i)
    asaExpected.push_back((i == 9 ? "1&0 " : "&" + std::to_string(i + 1) + " ") + asaPaths[asaPaths.size() - 1 - i]);
  EXPECT_EQ(RecentCaptions(), asaExpected);

  std::filesystem::remove(asaPaths[11]);
  std::filesystem::remove(asaPaths[5]);
  std::vector<std::string> asaLeft;
  for (int i = 12; i >= 3; --i)
    if (i != 11 && i != 5) asaLeft.push_back(asaPaths[static_cast<std::size_t>(i)]);
  const std::vector<std::string> asaShown = RecentCaptions();
  ASSERT_EQ(asaShown.size(), asaLeft.size());
  for (std::size_t i = 0; i < asaLeft.size(); ++i) EXPECT_TRUE(asaShown[i].ends_with(" " + asaLeft[i])) << asaShown[i];
  // The state file lost them too: a new window shows the same.
  std::string saRecentLines;
  for (const std::string& saPath : asaLeft) saRecentLines += "recent=1 " + saPath + "\n";
  EXPECT_NE(StateText().find(saRecentLines), std::string::npos) << StateText();
  OpenWindow();
  EXPECT_EQ(RecentCaptions(), asaShown);

  Window->Action("mnuFile_RecentClear")->trigger();
  EXPECT_TRUE(RecentCaptions().empty());
  EXPECT_FALSE(Window->Action("mnuFile_RecentClear")->isEnabled());
  EXPECT_EQ(StateText().find("recent="), std::string::npos) << StateText();
}

// Choosing a recent file opens it with the caret on the line it was left
// at, whichever way it was left: New, another file, or closing the window.
TEST_F(AppState, ARecentFileOpensAtTheLineItWasLeftAt) {
  const std::string saOdd = MakeFile("a = b \xc3\xbc 'q' $(x).txt", saLines(40));
  const std::string saOther = MakeFile("other.txt", "other\n");
  OpenWindow();
  struct TCase {
    const char* lpName;
    std::int32_t i4Line;
    std::function<void(AppState&)> Leave;
  };
  const std::vector<TCase> Cases = {
      {"New", 7, [](AppState& t) { EXPECT_TRUE(t.Window->bEditor_FileNew()); }},
      {"AnotherFile", 23,
       [saOther](AppState& t) { t.Window->OpenCommandLineDocument({QString::fromStdString(saOther)}); }},
      {"ClosingTheWindow", 31,
       [](AppState& t) {
         EXPECT_TRUE(t.Window->close());
         EXPECT_TRUE(t.Window->bShutDown());
         t.OpenWindow();
       }},
      {"ReopenedItself", 12, [](AppState&) {}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    if (Window->ARXEDIT->saFileName != saOdd) Window->OpenCommandLineDocument({QString::fromStdString(saOdd)});
    ASSERT_EQ(Window->ARXEDIT->saFileName, saOdd);
    Window->Tools()->TextCommands().GotoLine(Case.i4Line, 0);
    ASSERT_EQ(Window->SE->CaretXY().i4Y, Case.i4Line);
    Case.Leave(*this);

    QAction* lpItem = RecentItem(saOdd);
    ASSERT_NE(lpItem, nullptr);
    auto NoBox = CatchUnexpectedBox();
    lpItem->trigger();
    DropPendingAnswers();
    EXPECT_FALSE(NoBox->bShown) << NoBox->sTitle.toStdString();
    EXPECT_EQ(Window->ARXEDIT->saFileName, saOdd);
    EXPECT_EQ(Window->SE->saText(), saLines(40));
    EXPECT_EQ(Window->SE->CaretXY().i4Y, Case.i4Line);
    EXPECT_EQ(Window->windowTitle().toStdString(), "a = b \xc3\xbc 'q' $(x).txt");
  }
}

// A recent file opens as File > Open opens one: unsaved changes are asked
// about first, and a file gone since the menu was shown is reported.
TEST_F(AppState, ARecentFileAsksAboutUnsavedChangesAndReportsAMissingFile) {
  const std::string saKept = MakeFile("kept.txt", "kept\n");
  const std::string saGone = MakeFile("gone.txt", "gone\n");
  OpenWindow();
  for (const std::string& saPath : {saKept, saGone}) Window->OpenCommandLineDocument({QString::fromStdString(saPath)});
  QAction* lpKept = RecentItem(saKept);
  QAction* lpGone = RecentItem(saGone);
  ASSERT_TRUE(lpKept && lpGone);
  ASSERT_TRUE(Window->bEditor_FileNew());
  Window->SE->SetSelText("unsaved");
  Window->SetFileChanged(true);

  auto Cancelled = AnswerNextModalByClosing();
  lpKept->trigger();
  EXPECT_TRUE(Cancelled->bShown);
  EXPECT_EQ(Window->SE->saText(), "unsaved");
  EXPECT_TRUE(Window->ARXEDIT->saFileName.empty());

  std::filesystem::remove(saGone);
  auto Discard = AnswerNextModalByClicking("&No");
  auto Missing = AnswerNextModalByClicking("Ok");
  lpGone->trigger();
  EXPECT_TRUE(Discard->bShown);
  EXPECT_EQ(Missing->sTitle.toStdString(), "IO Error");
  EXPECT_EQ(Window->SE->saText(), "unsaved");

  auto DiscardAgain = AnswerNextModalByClicking("&No");
  lpKept->trigger();
  EXPECT_TRUE(DiscardAgain->bShown);
  EXPECT_EQ(Window->ARXEDIT->saFileName, saKept);
  EXPECT_EQ(Window->SE->saText(), "kept\n");
  EXPECT_FALSE(Window->ARXEDIT->pvt_Read_pvt_bFileChanged());
}

// Word wrap is off at first; switched on it holds for every language editor
// and for the next window, until switched off again.
TEST_F(AppState, WordWrapIsRememberedForEveryEditorAndTheNextWindow) {
  const std::string saC = MakeFile("wrap.c", "int x;\n");
  OpenWindow();
  QAction* lpItem = Window->Action("mnuView_WordWrap");
  EXPECT_TRUE(lpItem->isCheckable());
  EXPECT_FALSE(lpItem->isChecked());
  EXPECT_FALSE(Window->SE->bWordWrap());
  lpItem->trigger();
  EXPECT_TRUE(lpItem->isChecked());
  EXPECT_TRUE(Window->SE->bWordWrap());
  EXPECT_NE(StateText().find("view.word_wrap=1\n"), std::string::npos) << StateText();

  OpenWindow();
  EXPECT_TRUE(Window->Action("mnuView_WordWrap")->isChecked());
  EXPECT_TRUE(Window->SE->bWordWrap());
  TSourceEditor* lpPlain = Window->SE;
  Window->OpenCommandLineDocument({QString::fromStdString(saC)});
  ASSERT_NE(Window->SE, lpPlain);  // the C editor took over
  EXPECT_TRUE(Window->SE->bWordWrap());

  Window->Action("mnuView_WordWrap")->trigger();
  EXPECT_FALSE(Window->SE->bWordWrap());
  OpenWindow();
  EXPECT_FALSE(Window->Action("mnuView_WordWrap")->isChecked());
  EXPECT_FALSE(Window->SE->bWordWrap());
}

// The zoom keys as a user presses them, every form of each; Ctrl+0 stays
// the editor's bookmark key. The zoom goes along when the document moves
// to another language editor.
TEST_F(AppState, ZoomKeysReachTheDocumentsEditor) {
  OpenWindow();
  struct TKeyCase {
    const char* lpName;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    std::int32_t i4Before;
    std::int32_t i4After;
  };
  const std::vector<TKeyCase> Cases = {
      {"CtrlEquals", Qt::Key_Equal, Qt::ControlModifier, 0, 1},
      {"CtrlShiftPlus", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 0, 1},
      {"CtrlPlusOfItsOwn", Qt::Key_Plus, Qt::ControlModifier, 1, 2},
      {"CtrlKeypadPlus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, -2, -1},
      {"CtrlMinus", Qt::Key_Minus, Qt::ControlModifier, 0, -1},
      {"CtrlKeypadMinus", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 3, 2},
      {"CtrlAltZero", Qt::Key_0, Qt::ControlModifier | Qt::AltModifier, 5, 0},
      {"NotBeyondTheLargest", Qt::Key_Equal, Qt::ControlModifier, TSourceEditor::kMaxZoom, TSourceEditor::kMaxZoom},
      {"NotBeyondTheSmallest", Qt::Key_Minus, Qt::ControlModifier, TSourceEditor::kMinZoom, TSourceEditor::kMinZoom},
  };
  for (const TKeyCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Window->SE->SetText("text\n");
    Window->SE->SetZoom(Case.i4Before);
    FocusEditor();
    Press(Case.Key, Case.Modifiers);
    EXPECT_EQ(Window->SE->i4Zoom(), Case.i4After);
    EXPECT_EQ(Window->SE->saText(), "text\n");  // no key reached the text
  }

  // Ctrl+0 goes to bookmark 0, as it always did.
  Window->SE->SetText(saLines(5));
  Window->SE->SetBookmark(0, 3, 0);
  Window->SE->SetZoom(2);
  FocusEditor();
  Press(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(Window->SE->CaretXY().i4Y, 4);
  EXPECT_EQ(Window->SE->i4Zoom(), 2);

  // The menu items do the same; the zoom follows the document.
  Window->Action("mnuView_ZoomIn")->trigger();
  EXPECT_EQ(Window->SE->i4Zoom(), 3);
  TSourceEditor* lpPlain = Window->SE;
  Window->ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  Window->OpenCommandLineDocument({QString::fromStdString(MakeFile("zoom.c", "int x;\n"))});
  ASSERT_NE(Window->SE, lpPlain);
  EXPECT_EQ(Window->SE->i4Zoom(), 3);
  Window->Action("mnuView_ZoomReset")->trigger();
  EXPECT_EQ(Window->SE->i4Zoom(), 0);
  Window->Action("mnuView_ZoomOut")->trigger();
  EXPECT_EQ(Window->SE->i4Zoom(), -1);
}

// F9 starts the compiled program in the terminal, in its folder, its odd
// name one word; with "Run in a Terminal" switched off (and remembered) it
// starts without one.
TEST_F(AppState, RunShowsTheProgramInATerminalUntilSwitchedOff) {
  Configure("true", "%1 'one arg'");
  TFakeTerminal Terminal;
  const std::string saFolder = Path("run here");
  ASSERT_TRUE(std::filesystem::create_directory(saFolder));
  const std::string saProgram = saFolder + "/a b'c\"$(touch pwned);x";
  WriteBytes(saProgram, "#!/bin/sh\nprintf '%s\\n' \"$(pwd -P)\" \"$0\" \"$@\" > ran.part && mv ran.part ran\n");
  ::chmod(saProgram.c_str(), 0700);
  const std::string saDoc = saProgram + ".c";
  WriteBytes(saDoc, "int main(void) { return 0; }\n");

  OpenWindow();
  Window->OpenCommandLineDocument({QString::fromStdString(saDoc)});
  ASSERT_EQ(Window->ARXEDIT->saCurrentLang, "CPP");
  EXPECT_TRUE(Window->Action("mnuRun_InTerminal")->isChecked());
  const std::string saRan = saFolder + "/ran";
  const std::string saRanText =
      QDir(QString::fromStdString(saFolder)).canonicalPath().toStdString() + "\n" + saProgram + "\none arg\n";

  auto NoBox = CatchUnexpectedBox();
  FocusEditor();
  Press(Qt::Key_F9);
  const auto Arguments = Terminal.Arguments();
  ASSERT_TRUE(Arguments.has_value());
  EXPECT_EQ(Arguments->front(), "-e");
  EXPECT_EQ(std::vector<std::string>(Arguments->end() - 2, Arguments->end()),
            (std::vector<std::string>{saProgram, "one arg"}));
  ASSERT_TRUE(tavix_test::bWaitFor([&] { return std::filesystem::exists(saRan); }));
  EXPECT_EQ(saReadBytes(saRan), saRanText);
  // Its window closes once Enter comes: here the input is empty.
  EXPECT_TRUE(Terminal.Closed(30000).has_value());

  Window->Action("mnuRun_InTerminal")->trigger();
  EXPECT_FALSE(Window->Action("mnuRun_InTerminal")->isChecked());
  EXPECT_NE(StateText().find("run.in_terminal=0\n"), std::string::npos) << StateText();
  std::filesystem::remove(saRan);
  std::filesystem::remove(Terminal.saFolder() + "/arguments");
  FocusEditor();
  Press(Qt::Key_F9);
  ASSERT_TRUE(tavix_test::bWaitFor([&] { return std::filesystem::exists(saRan); }));
  EXPECT_EQ(saReadBytes(saRan), saRanText);
  EXPECT_FALSE(std::filesystem::exists(Terminal.saFolder() + "/arguments"));
  DropPendingAnswers();
  EXPECT_FALSE(NoBox->bShown) << NoBox->sTitle.toStdString() << ": " << NoBox->sText.toStdString();
  // Nothing in the name ran: its command made no file where it could have.
  for (const std::string& saWhere : {saFolder, saDir, std::filesystem::current_path().string()})
    EXPECT_FALSE(std::filesystem::exists(saWhere + "/pwned")) << saWhere;

  OpenWindow();
  EXPECT_FALSE(Window->Action("mnuRun_InTerminal")->isChecked());
}

}  // namespace
