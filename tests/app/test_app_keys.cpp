// The window's keys as the user presses them: every key of the shortcut
// table comes from a row of the action table and runs that row's command on
// the real window, before the editor sees it; every other key goes on to
// the editor.
#include <QLineEdit>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "platform/browser_launch.h"
#include "platform/macro_recorder.h"
#include "tests/support/process_probe.h"
#include "tests/app/app_test_support.h"
#include "tools/editing_tools.h"
#include "tools/find_replace.h"
#include "tools/frm_find.h"
#include "tools/frm_replace.h"
#include "tools/find_in_files_tool.h"
#include "tools/frm_find_in_files.h"
#include "tools/key_preview.h"

using namespace app_test;

namespace {

class AppKeys : public AppWindowTest {
public:
  TSourceEditor& SE() { return *Window->SE; }
  TfrmEditor& W() { return *Window; }
  std::string FilePath(const std::string& p_saName) const { return Path(p_saName); }
  TFindReplace& FR() { return Window->Tools()->FindReplace(); }

  // An unchanged document holding p_saText.
  void SetDocument(const std::string& p_saText) {
    SE().SetText(p_saText);
    Window->ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  }

  void Select(std::int64_t p_i8Start, std::int64_t p_i8End) {
    SE().SetSelStart(p_i8Start);
    if (p_i8End != p_i8Start) SE().SetSelEnd(p_i8End);
  }

  // Counts the keys that reach the visible editor, modifier keys alone aside.
  void CountEditorKeys() {
    QObject::connect(&SE(), &TSourceEditor::KeyDown, &SE(), [this](TSourceEditor*, std::uint16_t& p_u2Key, TShiftState) {
      if (p_u2Key < 16 || p_u2Key > 18) ++i4EditorKeys;
    });
  }
  int i4EditorKeys = 0;

  // The pane shows a compiler message about line 2, column 3 of a file,
  // and a line after it; its caret stands on line p_i4CaretLine.
  void ShowMessageInPane(std::int32_t p_i4CaretLine) {
    // Written once: it may be the open document by the second use.
    if (!std::filesystem::exists(FilePath("message.c"))) MakeFile("message.c", "int a;\nint b;\n");
    else SetDocument("int a;\nint b;\n");  // as on disk, where it is the document
    TSourceEditor& Pane = *Window->SECO;
    Pane.SetText(FilePath("message.c") + ":2:3: error: here\nmore\n");
    Pane.show();
    Window->FormResize();
    Pane.SetSelStart(p_i4CaretLine == 0 ? 1 : static_cast<std::int64_t>(Pane.saLine(0).size()) + 2);
  }
};

// The Qt key and modifiers of a shortcut-table key.
std::pair<Qt::Key, Qt::KeyboardModifiers> QtKeyOf(const TPreviewKey& p_Key) {
  Qt::Key Key = Qt::Key_unknown;
  if (p_Key.u2Key >= 'A' && p_Key.u2Key <= 'Z') Key = static_cast<Qt::Key>(Qt::Key_A + (p_Key.u2Key - 'A'));
  else if (p_Key.u2Key >= 112 && p_Key.u2Key <= 135) Key = static_cast<Qt::Key>(Qt::Key_F1 + (p_Key.u2Key - 112));
  else if (p_Key.u2Key >= '0' && p_Key.u2Key <= '9') Key = static_cast<Qt::Key>(Qt::Key_0 + (p_Key.u2Key - '0'));
  Qt::KeyboardModifiers Mods;
  switch (p_Key.u2Key) {
    case 187: Key = Qt::Key_Equal; break;
    case 189: Key = Qt::Key_Minus; break;
    case 107: Key = Qt::Key_Plus; Mods |= Qt::KeypadModifier; break;
    case 109: Key = Qt::Key_Minus; Mods |= Qt::KeypadModifier; break;
    default: break;
  }
  if (p_Key.Held & ssShift) Mods |= Qt::ShiftModifier;
  if (p_Key.Held & ssCtrl) Mods |= Qt::ControlModifier;
  if (p_Key.Held & ssAlt) Mods |= Qt::AltModifier;
  return {Key, Mods};
}

// What each row's key must have done; Prepare runs before the key and may
// queue the answer to the box the command opens.
struct TKeyEffect {
  std::function<void(AppKeys&, std::shared_ptr<TModalSeen>&)> Prepare;
  std::function<void(AppKeys&, const TModalSeen*)> Check;
};

auto ExpectAtMessage = [](AppKeys& t, const TModalSeen*) {
  EXPECT_EQ(t.W().ARXEDIT->saFileName, t.FilePath("message.c"));
  EXPECT_EQ(t.SE().CaretXY(), (TTextPoint{3, 2}));
};
auto Shown = [](AppKeys&, const TModalSeen* p_lpSeen) { EXPECT_TRUE(p_lpSeen && p_lpSeen->bShown); };
auto CancelFileDialog = [](AppKeys&, std::shared_ptr<TModalSeen>& p_Seen) { p_Seen = AnswerFileDialog(""); };
auto CloseBox = [](AppKeys&, std::shared_ptr<TModalSeen>& p_Seen) { p_Seen = AnswerNextModalByClicking("Ok"); };

const std::map<std::string, TKeyEffect>& KeyEffects() {
  static const std::map<std::string, TKeyEffect> kEffects = {
      {"mnuFile_New", {[](AppKeys&, auto&) {}, [](AppKeys& t, const TModalSeen*) { EXPECT_EQ(t.SE().saText(), ""); }}},
      {"mnuFile_Open", {CancelFileDialog, Shown}},
      {"mnuView_ZoomIn", {[](AppKeys& t, auto&) { t.SE().SetZoom(2); },
                          [](AppKeys& t, const TModalSeen*) { EXPECT_EQ(t.SE().i4Zoom(), 3); }}},
      {"mnuView_ZoomOut", {[](AppKeys& t, auto&) { t.SE().SetZoom(2); },
                           [](AppKeys& t, const TModalSeen*) { EXPECT_EQ(t.SE().i4Zoom(), 1); }}},
      {"mnuView_ZoomReset", {[](AppKeys& t, auto&) { t.SE().SetZoom(2); },
                             [](AppKeys& t, const TModalSeen*) { EXPECT_EQ(t.SE().i4Zoom(), 0); }}},
      {"mnuFile_Save", {CancelFileDialog, Shown}},  // unnamed: Save As asks for a name
      {"mnuFile_Print", {[](AppKeys&, auto& s) { s = AnswerNextModalByClosing(); }, Shown}},
      {"mnuEdit_InsertFile", {CancelFileDialog, Shown}},
      {"mnuEdit_Redo",
       {[](AppKeys& t, auto&) {
          t.SE().SetSelText("X");
          t.SE().Undo();
        },
        [](AppKeys& t, const TModalSeen*) { EXPECT_EQ(t.SE().saText(), "Xabc def"); }}},
      {"mnuEdit_UpCase",
       {[](AppKeys& t, auto&) { t.Select(1, 4); }, [](AppKeys& t, const TModalSeen*) { EXPECT_EQ(t.SE().saText(), "ABC def"); }}},
      {"mnuEdit_LoCase",
       {[](AppKeys& t, auto&) {
          t.SetDocument("ABC DEF");
          t.Select(5, 8);
        },
        [](AppKeys& t, const TModalSeen*) { EXPECT_EQ(t.SE().saText(), "ABC def"); }}},
      {"mnuEdit_Find",
       {[](AppKeys&, auto&) {},
        [](AppKeys& t, const TModalSeen*) {
          EXPECT_TRUE(t.FR().FD()->isVisible());
          EXPECT_FALSE(t.FR().RD()->isVisible());
        }}},
      {"mnuEdit_Replace", {[](AppKeys&, auto&) {}, [](AppKeys& t, const TModalSeen*) { EXPECT_TRUE(t.FR().RD()->isVisible()); }}},
      {"mnuEdit_FindInFiles",
       {[](AppKeys&, auto&) {},
        [](AppKeys& t, const TModalSeen*) {
          EXPECT_TRUE(t.W().FindInFiles()->FIF()->isVisible());
          EXPECT_FALSE(t.FR().FD()->isVisible());
        }}},
      {"mnuEdit_FindNext",
       {[](AppKeys& t, auto&) { t.FR().FD()->SetFindText("def"); },
        [](AppKeys& t, const TModalSeen*) {
          EXPECT_EQ(t.SE().i8SelStart(), 5);
          EXPECT_TRUE(t.FR().FD()->bDown());
        }}},
      {"mnuEdit_FindPrevious",
       {[](AppKeys& t, auto&) {
          t.FR().FD()->SetFindText("abc");
          t.Select(8, 8);
        },
        [](AppKeys& t, const TModalSeen*) {
          EXPECT_EQ(t.SE().i8SelStart(), 1);
          EXPECT_EQ(t.SE().i8SelEnd(), 4);
          EXPECT_FALSE(t.FR().FD()->bDown());
        }}},
      {"mnuEdit_GotoLine",
       {[](AppKeys& t, auto& s) {
          t.SetDocument("one\ntwo\nthree");
          s = AnswerNextModal([](QWidget* p_lpBox) {
            auto* lpEdit = p_lpBox->findChild<QLineEdit*>(QStringLiteral("Edit1"));
            ASSERT_NE(lpEdit, nullptr);
            QTest::keyClicks(lpEdit, QStringLiteral("3"));
            QTest::keyClick(lpEdit, Qt::Key_Return);
          });
        },
        [](AppKeys& t, const TModalSeen* p_lpSeen) {
          ASSERT_TRUE(p_lpSeen && p_lpSeen->bShown);
          EXPECT_EQ(p_lpSeen->sTitle.toStdString(), "Goto Line...");
          EXPECT_EQ(t.SE().i8SelStart(), 9);
        }}},
      // The built-in plain-text profile compiles with "compile_command_here %1", which is not there.
      {"mnuRun_Compile",
       {[](AppKeys&, auto& s) { s = AnswerNextModalByClicking("OK"); },
        [](AppKeys& t, const TModalSeen* p_lpSeen) {
          ASSERT_TRUE(p_lpSeen && p_lpSeen->bShown);
          EXPECT_TRUE(p_lpSeen->sText.toStdString().starts_with(
              "Error encountered running the following command: compile_command_here %1 \"\""))
              << p_lpSeen->sText.toStdString();
          EXPECT_TRUE(t.W().SECO->isVisible());
        }}},
      {"mnuRun_Run",
       {[](AppKeys&, auto& s) {
          AnswerNextModalByClicking("OK");
          s = AnswerNextModalByClicking("&Ok");
        },
        [](AppKeys&, const TModalSeen* p_lpSeen) {
          ASSERT_TRUE(p_lpSeen && p_lpSeen->bShown);
          EXPECT_EQ(p_lpSeen->sTitle.toStdString(), "Unable to Execute.");
          EXPECT_EQ(p_lpSeen->sText.toStdString(), "Compiling failed - unable to launch application.");
        }}},
      {"mnuRun_Browser",
       {[](AppKeys& t, auto&) {
          std::filesystem::remove(t.FilePath("browsed"));
          SetHttpOpenCommandForTesting("sh -c 'printf \"[%s]\" \"$0\" > \"$1\"' %1 '" + t.FilePath("browsed") + "'");
        },
        [](AppKeys& t, const TModalSeen*) {
          // The unnamed, unchanged document is not saved: the browser gets an empty name.
          EXPECT_TRUE(tavix_test::bWaitFor([&] { return saReadBytes(t.FilePath("browsed")) == "[]"; }));
          ClearHttpOpenCommandForTesting();
        }}},
      // A message in the pane above the pane's caret: F4 goes down to it
      // from the top, Shift+F4 up to it from the line below.
      {"mnuRun_NextMessage", {[](AppKeys& t, auto&) { t.ShowMessageInPane(0); }, ExpectAtMessage}},
      {"mnuRun_PreviousMessage", {[](AppKeys& t, auto&) { t.ShowMessageInPane(1); }, ExpectAtMessage}},
  };
  return kEffects;
}

TEST_F(AppKeys, EveryKeyOfTheActionTableRunsItsRowOnTheRealWindow) {
  TfrmEditor& W = OpenWindow();
  const std::vector<TPreviewKey>& aKeys = W.Tools()->KeyPreview().Shortcuts();
  ASSERT_FALSE(aKeys.empty());

  std::set<std::string> asKeyed;
  for (const TPreviewKey& Key : aKeys) {
    SCOPED_TRACE(Key.saName);
    asKeyed.insert(Key.saName);
    // The key comes from a row, and the row's caption shows it.
    QAction* lpAction = W.Action(Key.saName);
    ASSERT_NE(lpAction, nullptr);
    EXPECT_TRUE(lpAction->text().endsWith(QLatin1Char(')'))) << lpAction->text().toStdString();

    const auto It = KeyEffects().find(Key.saName);
    ASSERT_NE(It, KeyEffects().end()) << "a keyed row without a check here";
    FocusEditor();
    SetDocument("abc def");
    i4EditorKeys = 0;
    std::shared_ptr<TModalSeen> Seen;
    It->second.Prepare(*this, Seen);
    CountEditorKeys();
    const auto [QtKey, Mods] = QtKeyOf(Key);
    Press(QtKey, Mods);
    It->second.Check(*this, Seen.get());
    EXPECT_EQ(i4EditorKeys, 0) << "a key the window acted on must not reach the editor";
    QObject::disconnect(&SE(), &TSourceEditor::KeyDown, &SE(), nullptr);
    DropPendingAnswers();
    FR().FD()->hide();
    FR().RD()->hide();
  }
  // Every row that shows a key the window runs is in the table (undo, the
  // clipboard and Alt+F4 belong to the editor and the window system).
  for (const char* lpShownOnly : {"mnuEdit_Undo", "mnuEdit_Cut", "mnuEdit_Copy", "mnuEdit_Paste", "mnuFile_Exit"}) {
    EXPECT_EQ(asKeyed.count(lpShownOnly), 0u) << lpShownOnly;
    EXPECT_TRUE(W.Action(lpShownOnly)->text().endsWith(QLatin1Char(')'))) << lpShownOnly;
  }
  EXPECT_EQ(asKeyed.size(), KeyEffects().size());
}

// Keys the window leaves to the editor, and the variants it still takes.
struct TEditorKeyRow {
  const char* lpName;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  bool bLanguageOptions;
  const char* lpBoxText;  // the command's box, nullptr when the editor gets the key
};

const TEditorKeyRow kEditorKeyRows[] = {
    // The built-in compile command is not there: its error, then Run's refusal.
    {"AltF9RunsToo", Qt::Key_F9, Qt::AltModifier, true, "Compiling failed - unable to launch application."},
    {"F9WithoutLanguage", Qt::Key_F9, Qt::NoModifier, false, nullptr},
    {"ShiftF9WithoutLanguage", Qt::Key_F9, Qt::ShiftModifier, false, nullptr},
    {"CtrlF9", Qt::Key_F9, Qt::ControlModifier, true, nullptr},
    {"CtrlShiftF9", Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier, true, nullptr},
    {"CtrlShiftN", Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, true, nullptr},
    {"CtrlShiftI", Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier, true, nullptr},
    {"CtrlShiftB", Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, true, nullptr},
    {"CtrlAltS", Qt::Key_S, Qt::ControlModifier | Qt::AltModifier, true, nullptr},
    {"PlainN", Qt::Key_N, Qt::NoModifier, true, nullptr},
    {"CtrlA", Qt::Key_A, Qt::ControlModifier, true, nullptr},
};

class EditorKeys : public AppKeys, public ::testing::WithParamInterface<TEditorKeyRow> {};

TEST_P(EditorKeys, ReachTheEditorUnlessTheWindowTakesThem) {
  const TEditorKeyRow& Row = GetParam();
  OpenWindow();
  SetDocument("abc");
  ASSERT_NE(Window->ARXEDIT->LangOptions, nullptr);
  if (!Row.bLanguageOptions) Window->ARXEDIT->LangOptions = nullptr;
  CountEditorKeys();
  std::shared_ptr<TModalSeen> CompileError = Row.lpBoxText ? AnswerNextModalByClicking("OK") : nullptr;
  std::shared_ptr<TModalSeen> Seen = Row.lpBoxText ? AnswerNextModalByClicking("&Ok") : nullptr;

  Press(Row.Key, Row.Modifiers);

  if (Row.lpBoxText) {
    ASSERT_TRUE(CompileError->bShown);
    EXPECT_TRUE(CompileError->sText.startsWith(QStringLiteral("Error encountered running the following command: ")));
    ASSERT_TRUE(Seen->bShown);
    EXPECT_EQ(Seen->sText.toStdString(), Row.lpBoxText);
    EXPECT_EQ(i4EditorKeys, 0);
  } else {
    EXPECT_EQ(i4EditorKeys, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, EditorKeys, ::testing::ValuesIn(kEditorKeyRows),
                         [](const ::testing::TestParamInfo<TEditorKeyRow>& p_Info) { return p_Info.param.lpName; });

TEST_F(AppKeys, CtrlF3StillFindsNext) {
  OpenWindow();
  SetDocument("abc def");
  FR().FD()->SetFindText("def");
  Press(Qt::Key_F3, Qt::ControlModifier);
  EXPECT_EQ(SE().i8SelStart(), 5);
}

TEST_F(AppKeys, CtrlShiftRRecordsWithoutRedoing) {
  OpenWindow();
  SetDocument("abc");
  SE().SetSelText("X");
  SE().Undo();
  Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(SE().saText(), "abc");
  EXPECT_EQ(SE().MacroRecorder()->State(), TMacroState::Recording);
}

}  // namespace

// The read-only output pane keeps the keys for reading and copying; keys
// that would edit go on to the document instead of vanishing.
TEST_F(AppKeys, OutputPanePassesEditingKeysToTheDocument) {
  struct TCase {
    const char* lpName;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    std::string saDocument;  // after the key, from "ab" with the caret at its end
    bool bEditorFocused;
  };
  const std::vector<TCase> Cases = {
      {"letter", Qt::Key_X, Qt::NoModifier, "abx", true},
      {"Return", Qt::Key_Return, Qt::NoModifier, "ab\n", true},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "a", true},
      {"arrow stays in the pane", Qt::Key_Down, Qt::NoModifier, "ab", false},
      {"copy stays in the pane", Qt::Key_C, Qt::ControlModifier, "ab", false},
  };
  TfrmEditor& Win = OpenWindow();
  Win.tbCompilerWindowToggleClick();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    SE().SetText("ab");
    SE().SetSelStart(3);
    Win.SECO->SetText("error: one\nerror: two\n");
    Win.SECO->setFocus(Qt::MouseFocusReason);  // as a click puts it there
    ASSERT_TRUE(Win.SECO->hasFocus());
    Press(Case.Key, Case.Modifiers);
    EXPECT_EQ(SE().saText(), Case.saDocument);
    EXPECT_EQ(Win.SECO->saText(), "error: one\nerror: two\n");
    EXPECT_EQ(SE().hasFocus(), Case.bEditorFocused);
  }
}

// Tab never takes the keyboard from the editor to the output pane.
TEST_F(AppKeys, TabWithTheOutputPaneShownIndents) {
  TfrmEditor& Win = OpenWindow();
  Win.tbCompilerWindowToggleClick();
  FocusEditor();
  SetDocument("");
  Press(Qt::Key_H);
  Press(Qt::Key_Tab);
  Press(Qt::Key_I);
  EXPECT_TRUE(SE().hasFocus());
  const std::string saText = SE().saText();
  ASSERT_GE(saText.size(), 3u);
  EXPECT_EQ(saText.front(), 'h');
  EXPECT_EQ(saText.back(), 'i');
  EXPECT_EQ(saText.find_first_not_of(" \t", 1), saText.size() - 1) << saText;
}

// A key that the window system still delivers to a box that has just closed
// goes to the document, and the editor has the keyboard again.
TEST_F(AppKeys, KeysForAClosedBoxReachTheDocument) {
  TfrmEditor& Win = OpenWindow();
  SetDocument("");
  auto* lpBox = new QDialog(&Win);
  auto* lpEdit = new QLineEdit(lpBox);
  lpBox->show();
  lpEdit->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(lpBox));
  lpBox->hide();
  QTest::keyClick(lpBox->windowHandle(), Qt::Key_Q);
  EXPECT_EQ(lpEdit->text(), "");
  EXPECT_EQ(SE().saText(), "q");
  QApplication::processEvents();
  EXPECT_TRUE(SE().hasFocus());
  delete lpBox;
}
