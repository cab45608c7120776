// The main window's key preview: the shortcut table, the keys it leaves to
// the editor, and the key and shift-state labels.
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/modal_answer.h"
#include "tests/tools/tools_test_host.h"
#include "tools/find_replace.h"
#include "tools/frm_find.h"
#include "tools/frm_replace.h"
#include "tools/key_preview.h"
#include "tools/status_labels.h"

namespace {

class KeyPreview : public ToolsFixture {
public:
  TFindReplace &FR() { return Tools->FindReplace(); }
  // Counts the keys that reach the visible editor; the modifier keys
  // pressed on their own before them do not count.
  void CountEditorKeys() {
    QObject::connect(&SE(), &TSourceEditor::KeyDown, &SE(), [this](TSourceEditor *, std::uint16_t &p_u2Key, TShiftState) {
      if (p_u2Key < 16 || p_u2Key > 18) ++i4EditorKeys;
    });
  }
  int i4EditorKeys = 0;
};

// Keys and the main-window command each reaches (none: the editor gets the key).
struct THostKeyRow {
  const char *lpName;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  bool bLanguageOptions;
  const char *lpCommand;  // nullptr when no main-window command runs
};

const THostKeyRow kHostKeyRows[] = {
    {"CtrlN", Qt::Key_N, Qt::ControlModifier, true, "bEditor_FileNew"},
    {"CtrlO", Qt::Key_O, Qt::ControlModifier, true, "Editor_Open"},
    {"CtrlS", Qt::Key_S, Qt::ControlModifier, true, "Editor_Save"},
    {"CtrlP", Qt::Key_P, Qt::ControlModifier, true, "bEditor_Print"},
    {"CtrlI", Qt::Key_I, Qt::ControlModifier, true, "mnuEdit_InsertFileClick"},
    {"CtrlB", Qt::Key_B, Qt::ControlModifier, true, "bEditor_BrowserView"},
    {"F9", Qt::Key_F9, Qt::NoModifier, true, "bEditor_RunCompiled"},
    {"ShiftF9", Qt::Key_F9, Qt::ShiftModifier, true, "bEditor_Compile"},
    {"AltF9", Qt::Key_F9, Qt::AltModifier, true, "bEditor_RunCompiled"},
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

class HostKeys : public KeyPreview, public ::testing::WithParamInterface<THostKeyRow> {};

TEST_P(HostKeys, ReachTheirCommandOrTheEditor) {
  const THostKeyRow &Row = GetParam();
  SetDocument("abc");
  Host->bLanguageOptions = Row.bLanguageOptions;
  CountEditorKeys();

  Press(Row.Key, Row.Modifiers);

  if (Row.lpCommand) {
    EXPECT_EQ(Host->asCommands, std::vector<std::string>{Row.lpCommand});
    EXPECT_EQ(i4EditorKeys, 0) << "a key the main window acted on must not reach the editor";
  } else {
    EXPECT_TRUE(Host->asCommands.empty());
    EXPECT_EQ(i4EditorKeys, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostKeys, ::testing::ValuesIn(kHostKeyRows),
                         [](const ::testing::TestParamInfo<THostKeyRow> &p_Info) { return p_Info.param.lpName; });

// Keys whose commands are the tools' own, with what each must have done.
struct TToolKeyRow {
  const char *lpName;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  std::function<void(KeyPreview &)> Prepare;
  std::function<void(KeyPreview &)> Check;
};

class ToolKeys : public KeyPreview, public ::testing::WithParamInterface<TToolKeyRow> {};

const TToolKeyRow kToolKeyRows[] = {
    {"CtrlF_ShowsFind", Qt::Key_F, Qt::ControlModifier, [](KeyPreview &) {},
     [](KeyPreview &t) {
       auto &f = t;
       EXPECT_TRUE(f.FR().FD()->isVisible());
       EXPECT_FALSE(f.FR().RD()->isVisible());
     }},
    {"CtrlH_ShowsReplace", Qt::Key_H, Qt::ControlModifier, [](KeyPreview &) {},
     [](KeyPreview &t) { EXPECT_TRUE(t.FR().RD()->isVisible()); }},
    {"CtrlU_UpperCase", Qt::Key_U, Qt::ControlModifier, [](KeyPreview &t) { t.Select(1, 4); },
     [](KeyPreview &t) { EXPECT_EQ(t.SE().saText(), "ABC def"); }},
    {"CtrlL_LowerCase", Qt::Key_L, Qt::ControlModifier,
     [](KeyPreview &t) {
       auto &f = t;
       f.SetDocument("ABC DEF");
       f.Select(5, 8);
     },
     [](KeyPreview &t) { EXPECT_EQ(t.SE().saText(), "ABC def"); }},
    {"CtrlR_Redo", Qt::Key_R, Qt::ControlModifier,
     [](KeyPreview &t) {
       auto &f = t;
       f.SE().SetSelText("X");
       f.SE().Undo();
     },
     [](KeyPreview &t) { EXPECT_EQ(t.SE().saText(), "Xabc def"); }},
    {"F3_FindsNext", Qt::Key_F3, Qt::NoModifier, [](KeyPreview &t) { t.FR().FD()->SetFindText("def"); },
     [](KeyPreview &t) {
       auto &f = t;
       EXPECT_EQ(f.SE().i8SelStart(), 5);
       EXPECT_TRUE(f.FR().FD()->bDown());
     }},
    {"ShiftF3_FindsPrevious", Qt::Key_F3, Qt::ShiftModifier,
     [](KeyPreview &t) {
       auto &f = t;
       f.FR().FD()->SetFindText("abc");
       f.Select(8, 8);
     },
     [](KeyPreview &t) {
       auto &f = t;
       EXPECT_EQ(f.SE().i8SelStart(), 1);
       EXPECT_EQ(f.SE().i8SelEnd(), 4);
       EXPECT_FALSE(f.FR().FD()->bDown());
     }},
    {"CtrlF3_StillFindsNext", Qt::Key_F3, Qt::ControlModifier,
     [](KeyPreview &t) { t.FR().FD()->SetFindText("def"); },
     [](KeyPreview &t) { EXPECT_EQ(t.SE().i8SelStart(), 5); }},
};

TEST_P(ToolKeys, RunTheirCommandAndNothingElse) {
  const TToolKeyRow &Row = GetParam();
  SetDocument("abc def");
  Row.Prepare(*this);
  const std::string saBefore = SE().saText();
  CountEditorKeys();

  Press(Row.Key, Row.Modifiers);

  Row.Check(*this);
  EXPECT_EQ(i4EditorKeys, 0);
  EXPECT_TRUE(Host->asCommands.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, ToolKeys, ::testing::ValuesIn(kToolKeyRows),
                         [](const ::testing::TestParamInfo<TToolKeyRow> &p_Info) { return p_Info.param.lpName; });

TEST_F(KeyPreview, CtrlGAsksForALineAndGoesThere) {
  SetDocument("one\ntwo\nthree");
  auto Seen = AnswerNextModal([](QWidget *p_lpBox) {
    auto *lpEdit = p_lpBox->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    ASSERT_NE(lpEdit, nullptr);
    QTest::keyClicks(lpEdit, QStringLiteral("3"));
    QTest::keyClick(lpEdit, Qt::Key_Return);
  });
  Press(Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(Seen->sTitle.toStdString(), "Goto Line...");
  EXPECT_EQ(SE().i8SelStart(), 9);
}

TEST_F(KeyPreview, FindWalkReplaceAllAndUndoByKeys) {
  const std::string saText = "cat dog cat bird cat";
  SetDocument(saText);
  Press(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(FR().FD()->isVisible());
  QTest::keyClicks(FR().FD()->edtFind, QStringLiteral("cat"));
  FR().FD()->btnFind->click();  // the cat at the caret is skipped
  EXPECT_EQ(SE().i8SelStart(), 9);
  Press(Qt::Key_F3);
  EXPECT_EQ(SE().i8SelStart(), 18);
  Press(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(SE().i8SelStart(), 9);
  Press(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(SE().i8SelStart(), 1);

  Press(Qt::Key_H, Qt::ControlModifier);
  ASSERT_TRUE(FR().RD()->isVisible());
  EXPECT_EQ(FR().RD()->saFindText(), "cat");  // the selection
  QTest::keyClicks(FR().RD()->edtReplace, QStringLiteral("owl"));
  FR().RD()->btnReplaceAll->click();
  EXPECT_EQ(SE().saText(), "owl dog owl bird owl");

  FocusEditor();
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(SE().saText(), saText);
}

TEST_F(KeyPreview, CtrlNStartsANewDocumentWithoutTypingALineBreak) {
  SetDocument("abc");
  Press(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(SE().saText(), "abc");
  EXPECT_FALSE(Host->bChanged);
}

TEST_F(KeyPreview, CtrlShiftRRecordsWithoutRedoing) {
  SetDocument("abc");
  SE().SetSelText("X");
  SE().Undo();
  Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(SE().saText(), "abc");
  EXPECT_EQ(SE().MacroRecorder()->State(), TMacroState::Recording);
}

TEST_F(KeyPreview, LabelsShowKeyShiftStateAndTypedCharacter) {
  SetDocument("");
  Press(Qt::Key_A);
  EXPECT_EQ(Host->saLabel("lblKeyValue"), "65");
  EXPECT_EQ(Host->saLabel("lblKeyPressValue"), "a");  // the editor's own key press comes last
  EXPECT_EQ(SE().saText(), "a");

  Tools->KeyPreview().FormKeyPress("a", 97);
  EXPECT_EQ(Host->saLabel("lblKeyPressValue"), "a(97)");

  // Labels as they stand while the key is down; its release shows again.
  QTest::keyPress(Host->windowHandle(), Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(Host->saLabel("lblKeyValue"), "36");
  EXPECT_EQ(Host->saLabel("lblShiftStateValue"), "SHIFT ");
  QTest::keyRelease(Host->windowHandle(), Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(Host->saLabel("lblKeyValue"), "16");
  EXPECT_EQ(Host->saLabel("lblShiftStateValue"), "");

  // A key spent on a command still shows in the labels.
  QTest::keyPress(Host->windowHandle(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Host->saLabel("lblKeyValue"), "83");
  EXPECT_EQ(Host->saLabel("lblShiftStateValue"), "CTRL ");
  QTest::keyRelease(Host->windowHandle(), Qt::Key_S, Qt::ControlModifier);
}

struct TShiftRow {
  const char *lpName;
  TShiftState Shift;
  const char *lpWant;
};

const TShiftRow kShiftRows[] = {
    {"None", 0, ""},
    {"ShiftLeft", ssShift | ssLeft, "SHIFT LEFT "},
    {"RightButtonAddsNothing", ssRight, ""},
    {"CtrlAltRight", ssCtrl | ssAlt | ssRight, "ALT CTRL "},
    {"All", ~TShiftState{0},
     "SHIFT ALT CTRL LEFT MIDDLE DOUBLE META SUPER HYPER ALTgr CAPS NUM SCROLL TRIPLE QUAD EXTRA1 EXTRA2 "},
    {"ClicksAndLocks", ssDouble | ssTriple | ssQuad | ssCaps | ssNum | ssScroll, "DOUBLE CAPS NUM SCROLL TRIPLE QUAD "},
};

class ShiftStateWords : public ::testing::TestWithParam<TShiftRow> {};

TEST_P(ShiftStateWords, ListTheFlagsInOrder) { EXPECT_EQ(saShiftState(GetParam().Shift), GetParam().lpWant); }

INSTANTIATE_TEST_SUITE_P(Rows, ShiftStateWords, ::testing::ValuesIn(kShiftRows),
                         [](const ::testing::TestParamInfo<TShiftRow> &p_Info) { return p_Info.param.lpName; });

TEST_F(KeyPreview, EditorEventsRefreshTheLabels) {
  SetDocument("hello world");
  Select(3, 6);
  TEditorEvents &Events = Tools->Events();
  Events.SEEnter(&SE());
  EXPECT_EQ(Host->saLabel("lblShiftStateValue"), "On Enter Event");
  EXPECT_EQ(Host->saLabel("lblSelStartValue"), "3");
  EXPECT_EQ(Host->saLabel("lblSelEndValue"), "6");
  Events.SEExit(&SE());
  EXPECT_EQ(Host->saLabel("lblShiftStateValue"), "On Exit Event");
  Events.SEGutterClick(&SE(), 4, 17, 0, -1);
  EXPECT_EQ(Host->saLabel("lblShiftStateValue"), "OnGutterClick Event");
  EXPECT_EQ(Host->saLabel("lblMouseValue"), "4,17");
  Events.SEMouseUp(&SE(), Qt::LeftButton, ssShift, 10, 20);
  EXPECT_EQ(Host->saLabel("lblShiftStateValue"), "SHIFT ");
  EXPECT_EQ(Host->saLabel("lblMouseValue"), "10,20");
  Tools->KeyPreview().FormMouseWheel(ssCtrl, 5, 6, -120);
  EXPECT_EQ(Host->saLabel("lblMouseValue"), "5,6 -120");
  // Any edit marks the document changed.
  Host->bChanged = false;
  SE().SetSelText("x");
  EXPECT_TRUE(Host->bChanged);
}

}  // namespace
