// The editing tools in the real main window, driven as a user drives them:
// keys typed into the window (its key preview sees them before the editor),
// the mouse on the editor, the menu items and the toolbar's stop button.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/editor_buffer.h"
#include "platform/macro_recorder.h"
#include "tests/app/app_test_support.h"
#include "tools/editing_tools.h"
#include "tools/find_replace.h"
#include "tools/frm_find.h"
#include "tools/frm_replace.h"

using namespace app_test;

namespace {

// Fixture for the editing tests; its helpers always reach through Window, so they follow whichever
// editor slot the window is showing at the moment of the call.
class AppEditing : public AppWindowTest {
protected:
  // Re-read on every call: after ApplyOptions switches the slot, Window->SE points at another
  // editor and a cached reference would go stale.
  TSourceEditor& SE() { return *Window->SE; }
  TFindReplace& FR() { return Window->Tools()->FindReplace(); }

  // Positions are 1-based, as the cases show: Select(1, 4) on "abc def" selects "abc". When start
  // equals end only the caret is placed, so Select(1, 1) puts the caret before the first character
  // with nothing selected.
  void Select(std::int64_t p_i8Start, std::int64_t p_i8End) {
    SE().SetSelStart(p_i8Start);
    if (p_i8End != p_i8Start) SE().SetSelEnd(p_i8End);
  }

  // The window's labels mirror editor state as text, for example the selection start as "9", so
  // the tests check them by their object names.
  std::string saLabel(const char* p_lpName) { return Window->Label(p_lpName)->text().toStdString(); }

  // The point on the editor's viewport of a 1-based column and line.
  QPoint PointOf(int p_i4X, int p_i4Y) {
    // Both coordinates are turned to 0-based before the offset lookup, and the point EditorPointOf
    // gives is moved one pixel right and two pixels down.
    const TViewPoint At = EditorPointOf(SE(), i8EditorColumnOffset(SE(), p_i4Y - 1, p_i4X - 1));
    return QPoint(At.i4X + 1, At.i4Y + 2);
  }
};

// In "cat dog cat bird cat" the cats start at 1, 9 and 18. The caret starts at 1, so Find goes to
// 9, F3 goes to 18, and Shift+F3 goes back to 9 and then to 1.
TEST_F(AppEditing, FindWalkReplaceAllAndOneUndoByKeys) {
  OpenWindow();
  const std::string saText = "cat dog cat bird cat";
  SE().SetText(saText);

  Press(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(FR().FD()->isVisible());
  EXPECT_EQ(FR().FD()->windowTitle().toStdString(), "Find...");
  QTest::keyClicks(FR().FD()->edtFind, QStringLiteral("cat"));
  FR().FD()->btnFind->click();  // the cat at the caret is skipped
  EXPECT_EQ(SE().i8SelStart(), 9);
  EXPECT_EQ(saLabel("lblSelStartValue"), "9");

  // Focus goes back to the editor after the dialog so that F3 runs through the window's key
  // preview with the editor active.
  FocusEditor();
  Press(Qt::Key_F3);
  EXPECT_EQ(SE().i8SelStart(), 18);
  Press(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(SE().i8SelStart(), 9);
  Press(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(SE().i8SelStart(), 1);
  EXPECT_EQ(SE().saText(), saText) << "a search key must not reach the editor";

  Press(Qt::Key_H, Qt::ControlModifier);
  ASSERT_TRUE(FR().RD()->isVisible());
  EXPECT_EQ(FR().RD()->saFindText(), "cat");
  QTest::keyClicks(FR().RD()->edtReplace, QStringLiteral("owl"));
  FR().RD()->btnReplaceAll->click();
  EXPECT_EQ(SE().saText(), "owl dog owl bird owl");
  EXPECT_TRUE(Window->ARXEDIT->pvt_Read_pvt_bFileChanged());

  FocusEditor();
  // One Ctrl+Z brings back all three "cat"s, so Replace All must record a single undo step.
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(SE().saText(), saText);
}

TEST_F(AppEditing, AnAltDragBlockOverFiveLinesTakesTypedText) {
  TfrmEditor& W = OpenWindow();
  W.EditorOptions->Options.AltSetsColumnMode = true;
  W.ApplyOptions();
  FocusEditor();
  SE().SetText("0123456789\n0123456789\n0123456789\n0123456789\n0123456789\n0123456789");
  QWidget* lpView = SE().viewport();
  const QPoint From = PointOf(3, 1), To = PointOf(3, 5);

  AltDrag(lpView, From, To);
  EXPECT_EQ(saLabel("lblcolumnmodevalue"), "true");
  EXPECT_EQ(saLabel("lblcolmodestartxyvalue"), "3,1");
  EXPECT_EQ(saLabel("lblcolmodeendxyvalue"), "3,5");

  Press(Qt::Key_O);
  Press(Qt::Key_K);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SE().saLine(i), "01ok23456789") << "line " << i + 1;
  EXPECT_EQ(SE().saLine(5), "0123456789");
}

// Stop starts disabled, Ctrl+Shift+R enables it, and a click on the toolbar's widget, not a
// trigger of the action, ends the recording. Shift+F5 replays at the caret, which is at the end of
// the text, so the recorded text appears twice.
TEST_F(AppEditing, RecordStopWithTheButtonAndReplay) {
  TfrmEditor& W = OpenWindow();
  QAction* lpStop = W.Action("tbStopRecord");
  ASSERT_NE(lpStop, nullptr);
  ASSERT_FALSE(lpStop->isEnabled());

  Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(lpStop->isEnabled());
  EXPECT_EQ(SE().MacroRecorder()->State(), TMacroState::Recording);
  Press(Qt::Key_A);
  Press(Qt::Key_B);
  Press(Qt::Key_Return);
  const std::string saRecorded = SE().saText();
  // Only the first two characters are pinned; whatever Return produced is taken as it comes and
  // compared after the replay.
  ASSERT_EQ(saRecorded.substr(0, 2), "ab");

  QWidget* lpButton = W.ToolBar1->widgetForAction(lpStop);
  ASSERT_NE(lpButton, nullptr);
  QTest::mouseClick(lpButton, Qt::LeftButton);
  EXPECT_FALSE(lpStop->isEnabled());
  EXPECT_EQ(SE().MacroRecorder()->State(), TMacroState::Stopped);

  Press(Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(SE().saText(), saRecorded + saRecorded);
  // A replay changes the state twice and leaves the button as it was.
  EXPECT_FALSE(lpStop->isEnabled());
}

TEST_F(AppEditing, AKeyThatRanAWindowCommandDoesNotReachTheEditor) {
  WindowWithUnsavedText("hello");
  // Key events are only sent once the window is exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  FocusEditor();
  auto Question = AnswerNextModalByClicking(QStringLiteral("&No"));

  Press(Qt::Key_N, Qt::ControlModifier);

  EXPECT_EQ(Question->sTitle.toStdString(), "Save Changes?");
  EXPECT_EQ(SE().saText(), "") << "Ctrl+N must not also break the line of the new document";
  EXPECT_FALSE(Window->ARXEDIT->pvt_Read_pvt_bFileChanged());
  EXPECT_FALSE(bSaveEnabled());
}

// Each of the i4SlotCount language codes gets a made-up extension, "zqa" for TEXT up to "zqp" for
// BASIC. The document is named with that extension, so ApplyOptions makes slot i the active
// editor.
TEST_F(AppEditing, EveryLanguageSlotsKeysPassTheKeyPreviewAndReachTheTools) {
  TfrmEditor& W = OpenWindow();
  const char* const kCodes[TfrmEditor::i4SlotCount] = {"TEXT", "PAS", "FPC",  "CPP", "JAVA", "PERL",   "HTML",
                                                       "XML",  "LFM", "SH",   "CSS", "PHP",  "TEX",    "SQL",
                                                       "PYTHON", "BASIC"};
  for (int i = 0; i < TfrmEditor::i4SlotCount; ++i) {
    SCOPED_TRACE(kCodes[i]);
    const std::string saExt = "zq" + std::string(1, static_cast<char>('a' + i));
    W.EditorOptions->ExtXDL.AppendItem_saName_N_saValue(kCodes[i], saExt);
    W.ARXEDIT->saFileName = Path("doc." + saExt);
    W.ApplyOptions();
    // This proves the extension picked slot i, so the key checks that follow run against every
    // slot in turn.
    ASSERT_EQ(W.SE, W.Slots()[i]);
    FocusEditor();
    SE().SetText("abc def");
    Select(1, 4);

    // Ctrl+U upper-cases the selection "abc" and leaves " def" as it is.
    Press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(SE().saText(), "ABC def");

    // The preview shows "x(120)"; the editor's own key event, handed on to
    // the tools, then shows the bare character.
    SE().SetSelStart(8);
    Press(Qt::Key_X);
    EXPECT_EQ(SE().saText(), "ABC defx");
    EXPECT_EQ(saLabel("lblKeyPressValue"), "x");
  }
}

// The Edit and Tools menu items of the editing tools act instead of
// announcing themselves as not available.
struct TMenuRow {
  const char* lpName;
  const char* lpAction;
  std::string saText;
  // Selection applied through Select; equal values place only the caret.
  std::int64_t i8SelStart, i8SelEnd;
  bool bChanged;                          // the document has unsaved changes before
  std::function<void(QWidget*)> Answer;  // null: no box may appear
  // Null when no box is expected; the test then fails if any box was shown.
  const char* lpBoxTitle;
  std::string saWantText;
  std::int64_t i8WantSelStart;
};

// One row per menu item; the last two rows expect the tool to show a box and leave the text
// unchanged.
const TMenuRow kMenuRows[] = {
    {"UpperCase", "mnuEdit_UpCase", "abc def", 1, 4, false, nullptr, nullptr, "ABC def", 1},
    {"LowerCase", "mnuEdit_LoCase", "ABC DEF", 5, 8, false, nullptr, nullptr, "ABC def", 5},
    {"ProperCase", "mnuEdit_ProperCase", "hello WORLD", 1, 12, false, nullptr, nullptr, "Hello world", 1},
    {"GotoLine", "mnuEdit_GotoLine", "one\ntwo\nthree", 1, 1, false,
     [](QWidget* p_lpBox) {
       // Runs on the Goto Line box: it types 3 into the field named Edit1 and confirms with
       // Return.
       auto* lpEdit = p_lpBox->findChild<QLineEdit*>(QStringLiteral("Edit1"));
       ASSERT_NE(lpEdit, nullptr);
       QTest::keyClicks(lpEdit, QStringLiteral("3"));
       QTest::keyClick(lpEdit, Qt::Key_Return);
     },
     "Goto Line...", "one\ntwo\nthree", 9},
    {"BeautifyXmlWithUnsavedChanges", "mnuBea_XML", "<a><b/></a>", 1, 1, true,
     [](QWidget* p_lpBox) { ClickButtonNamed(p_lpBox, QStringLiteral("Ok")); }, "Please save your work first.",
     "<a><b/></a>", 1},
    {"BeautifySql", "mnuBea_SQL", "select 1", 1, 1, false,
     [](QWidget* p_lpBox) { ClickButtonNamed(p_lpBox, QStringLiteral("Ok")); },
     "SQL Beautifer Not Implemented Yet", "select 1", 1},
};

class MenuItems : public AppEditing, public ::testing::WithParamInterface<TMenuRow> {};

TEST_P(MenuItems, RunTheirTool) {
  const TMenuRow& Row = GetParam();
  TfrmEditor& W = OpenWindow();
  SE().SetText(Row.saText);
  // The changed flag is forced from the row, because the XML beautifier refuses to run on unsaved
  // work.
  W.ARXEDIT->pvt_Write_pvt_bFileChanged(Row.bChanged);
  Select(Row.i8SelStart, Row.i8SelEnd);
  // The answer or the catcher must be armed before the trigger, because the box is modal and
  // blocks until it is answered.
  auto Seen = Row.Answer ? AnswerNextModal(Row.Answer) : CatchUnexpectedBox();

  W.Action(Row.lpAction)->trigger();

  if (Row.lpBoxTitle) EXPECT_EQ(Seen->sTitle.toStdString(), Row.lpBoxTitle);
  else EXPECT_FALSE(Seen->bShown) << "box \"" << Seen->sTitle.toStdString() << "\" appeared";
  EXPECT_EQ(SE().saText(), Row.saWantText);
  EXPECT_EQ(SE().i8SelStart(), Row.i8WantSelStart);
  DropPendingAnswers();
}

// The row's lpName becomes the test name, and gtest only accepts letters, digits and underscores
// there, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(Rows, MenuItems, ::testing::ValuesIn(kMenuRows),
                         [](const ::testing::TestParamInfo<TMenuRow>& p_Info) { return p_Info.param.lpName; });

TEST_F(AppEditing, MenuItemsCarryNoKeysOfTheirOwn) {
  // The key preview runs the shortcuts; a QAction shortcut would run them twice.
  TfrmEditor& W = OpenWindow();
  int i4Seen = 0;
  for (QAction* lpAction : W.findChildren<QAction*>()) {
    // Only the window's own items; the file dialogs bring actions of their own.
    const QString sName = lpAction->objectName();
    // Actions that Action() does not return under their own object name are skipped.
    if (W.Action(sName.toStdString()) != lpAction) continue;
    ++i4Seen;
    EXPECT_TRUE(lpAction->shortcut().isEmpty()) << sName.toStdString();
  }
  // More than 60 checked actions shows the lookup really found the window's items, so the loop
  // cannot pass with nothing checked.
  EXPECT_GT(i4Seen, 60);
}

}  // namespace
