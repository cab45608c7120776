// The key preview's labels: key, shift state and typed character, and the
// labels the editor events refresh. The shortcut table is the main window's
// and is tested on the real window (tests/app/test_app_keys.cpp).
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

  // A key with Ctrl shows in the labels as well.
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
