// Macro recording per editor and the stop button that follows it.
#include <gtest/gtest.h>

#include "tests/tools/tools_test_host.h"
#include "tools/macros.h"

namespace {

// Each test starts from the fixture's host and editor; MT() reaches the macro tools that own the
// stop-record action and the record and replay commands.
class Macros : public ToolsFixture {
public:
  TMacroTools &MT() { return Tools->Macros(); }
};

TEST_F(Macros, RecordStopAndReplay) {
  SetDocument("");
  // The stop action starts disabled, so the enabled check after Ctrl+Shift+R shows that starting a
  // recording is what turned it on.
  ASSERT_FALSE(Host->StopRecord()->isEnabled());

  Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Host->StopRecord()->isEnabled());
  Press(Qt::Key_A);
  Press(Qt::Key_B);
  Press(Qt::Key_Return);

  MT().tbStopRecordClick();
  EXPECT_FALSE(Host->StopRecord()->isEnabled());
  EXPECT_EQ(SE().MacroRecorder()->State(), TMacroState::Stopped);
  const std::string saRecorded = SE().saText();
  // Only the first two bytes are compared, so the test does not depend on what Return inserts.
  ASSERT_EQ(saRecorded.substr(0, 2), "ab");

  Press(Qt::Key_F5, Qt::ShiftModifier);
  // Shift+F5 replays the recording once at the caret, so the text becomes the recorded text twice.
  EXPECT_EQ(SE().saText(), saRecorded + saRecorded);
  // A replay changes the state twice and leaves the button as it was.
  EXPECT_FALSE(Host->StopRecord()->isEnabled());
}

TEST_F(Macros, TheRecordKeyAgainStopsRecording) {
  SetDocument("");
  Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  Press(Qt::Key_Z);
  // A second Ctrl+Shift+R ends the recording as the stop button would, and disables the button;
  // the recorded "z" replayed after the typed "z" gives "zz".
  Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(Host->StopRecord()->isEnabled());
  Press(Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(SE().saText(), "zz");
}

TEST_F(Macros, AMacroDoesNotReplayAfterTheDocumentMovesToAnotherSlot) {
  // The recording is made in slot 4's editor and the replay is tried in slot 0's editor. The text
  // staying "text" shows that the macro does not carry over to the other editor.
  Host->ShowSlot(4);  // the Java editor
  FocusEditor();
  SetDocument("");
  Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  Press(Qt::Key_Q);
  MT().tbStopRecordClick();

  Host->ShowSlot(0);
  FocusEditor();
  SetDocument("text");
  Press(Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(SE().saText(), "text");
  EXPECT_FALSE(Host->StopRecord()->isEnabled());
}

TEST_F(Macros, StopStopsEveryRecorderInSlotOrder) {
  std::vector<TMacroRecorder *> aStopped;
  std::vector<TMacroRecorder *> aSlots;
  for (TSourceEditor *lpEditor : Host->Slots()) {
    TMacroRecorder *lpRecorder = lpEditor->MacroRecorder();
    aSlots.push_back(lpRecorder);
    lpRecorder->RecordMacro();
    // The handler collects only the recorders that report Stopped, in the order they report.
    QObject::connect(lpRecorder, &TMacroRecorder::StateChange, lpRecorder, [&aStopped](TMacroRecorder *p_Sender) {
      if (p_Sender->State() == TMacroState::Stopped) aStopped.push_back(p_Sender);
    });
  }
  MT().tbStopRecordClick();
  // Comparing vectors checks both that every slot's recorder stopped and that they stopped in the
  // order of Host->Slots().
  EXPECT_EQ(aStopped, aSlots);
  // Stopped recorders report nothing the second time.
  MT().tbStopRecordClick();
  EXPECT_EQ(aStopped.size(), aSlots.size());
}

TEST_F(Macros, EveryStateChangeInvertsTheStopButton) {
  QAction &Stop = *Host->StopRecord();
  // Called without any recorder having changed state, the handler enables the button; the
  // state-change handler then disables it again.
  MT().Editor_MacroState();
  EXPECT_TRUE(Stop.isEnabled());
  MT().sranyStateChange(SE().MacroRecorder());
  EXPECT_FALSE(Stop.isEnabled());
}

}  // namespace
