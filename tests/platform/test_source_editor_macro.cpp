// Keystroke macros: record, stop, replay, and replay only where recorded.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/macro_recorder.h"
#include "platform/source_editor.h"
#include "tests/platform/editor_test_support.h"

namespace {

// The same chord starts a recording and stops it, so RecordSample and the tests below press it in
// pairs.
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Each test gets its own shown editor and that editor's recorder; states keeps every state the
// recorder reports, in order, so a test can check the whole sequence of reports and not only the
// last one.
class SourceEditorMacro : public ::testing::Test {
protected:
  void SetUp() override {
    editor = MakeShownEditor();
    recorder = editor->MacroRecorder();
    ASSERT_NE(recorder, nullptr);
    connect();
  }
  // The handler reads State() from the sender when the signal fires and uses the recorder as its
  // context object, so the connection ends with the recorder; it must be made before the first key
  // press or the Recording report is missed.
  void connect() {
    QObject::connect(recorder, &TMacroRecorder::StateChange, recorder,
                     [this](TMacroRecorder *p_Sender) { states.push_back(p_Sender->State()); });
  }
  // Records: type "ab", Home, Down (one command of each kind).
  void RecordSample() {
    // From a caret at a line's start this types "ab" there, goes back to that start and steps down
    // one line, so each replay prefixes the next line: "1\n2\n" becomes "ab1\n2\n", then
    // "ab1\nab2\n".
    QTest::keyClick(editor.get(), Qt::Key_R, kCtrlShift);
    QTest::keyClicks(editor.get(), "ab");
    QTest::keyClick(editor.get(), Qt::Key_Home);
    QTest::keyClick(editor.get(), Qt::Key_Down);
    QTest::keyClick(editor.get(), Qt::Key_R, kCtrlShift);
  }
  std::unique_ptr<TSourceEditor> editor;
  TMacroRecorder *recorder = nullptr;
  std::vector<TMacroState> states;
};

TEST_F(SourceEditorMacro, CtrlShiftRRecordsAndStopsShiftF5PlaysBack) {
  editor->SetText("1\n2\n3\n4\n");
  RecordSample();
  EXPECT_EQ(editor->saText(), "ab1\n2\n3\n4\n");
  EXPECT_EQ(states, (std::vector<TMacroState>{TMacroState::Recording, TMacroState::Stopped}));
  EXPECT_EQ(recorder->uEventCount(), 4u);  // 'a', 'b', Home, Down: the record keys are not in it

  // Each Shift+F5 runs the whole recording once from where the caret is, the start of the next
  // line, and is reported as Playing followed by Stopped.
  QTest::keyClick(editor.get(), Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(editor->saText(), "ab1\nab2\n3\n4\n");
  QTest::keyClick(editor.get(), Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(editor->saText(), "ab1\nab2\nab3\n4\n");
  EXPECT_EQ(states, (std::vector<TMacroState>{TMacroState::Recording, TMacroState::Stopped, TMacroState::Playing,
                                              TMacroState::Stopped, TMacroState::Playing, TMacroState::Stopped}));
  // One undo takes back one whole replay.
  editor->Undo();
  EXPECT_EQ(editor->saText(), "ab1\nab2\n3\n4\n");
}

// Stop() from code ends a recording as the chord does; the End pressed before it is the one event
// kept.
TEST_F(SourceEditorMacro, TheStopOperationEndsRecordingAndReportsOnlyAChange) {
  editor->SetText("x\n");
  QTest::keyClick(editor.get(), Qt::Key_R, kCtrlShift);
  QTest::keyClick(editor.get(), Qt::Key_End);
  recorder->Stop();
  recorder->Stop();  // already stopped: nothing happens, nothing is reported
  EXPECT_EQ(states, (std::vector<TMacroState>{TMacroState::Recording, TMacroState::Stopped}));
  QTest::keyClick(editor.get(), Qt::Key_End);  // after the stop: not recorded
  EXPECT_EQ(recorder->uEventCount(), 1u);
}

TEST_F(SourceEditorMacro, AMacroIsReplayedOnlyInTheEditorItWasRecordedIn) {
  editor->SetText("1\n2\n");
  RecordSample();
  auto other = MakeShownEditor(TEditorKind::Language);
  other->SetText("1\n2\n");
  // Shift+F5 here reaches the other editor's own recorder, which holds nothing, so "1\n2\n" stays
  // as it was.
  QTest::keyClick(other.get(), Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(other->saText(), "1\n2\n");
  EXPECT_TRUE(other->MacroRecorder()->bIsEmpty());
  // A new recording starts from nothing.
  QTest::keyClick(editor.get(), Qt::Key_R, kCtrlShift);
  // Two presses with no keys between them: restarting the recording drops the four events it held.
  QTest::keyClick(editor.get(), Qt::Key_R, kCtrlShift);
  EXPECT_TRUE(recorder->bIsEmpty());
}

TEST_F(SourceEditorMacro, KeysTakenBeforeTheEditorAreNotRecorded) {
  editor->SetText("");
  // The handler gets the key code by reference; setting it to 0 for 'Q', the key of a typed "q",
  // consumes the key, so it reaches neither the text nor the recording: "aqb" types "ab" and
  // records two events.
  QObject::connect(editor.get(), &TSourceEditor::KeyDown, editor.get(),
                   [](TSourceEditor *, std::uint16_t &p_u2Key, TShiftState) {
                     if (p_u2Key == 'Q') p_u2Key = 0;  // as column mode takes its keys
                   });
  QTest::keyClick(editor.get(), Qt::Key_R, kCtrlShift);
  QTest::keyClicks(editor.get(), "aqb");
  QTest::keyClick(editor.get(), Qt::Key_R, kCtrlShift);
  EXPECT_EQ(editor->saText(), "ab");
  EXPECT_EQ(recorder->uEventCount(), 2u);
  // The replay starts at the caret left after "ab", so the text becomes "abab".
  QTest::keyClick(editor.get(), Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(editor->saText(), "abab");
}

TEST_F(SourceEditorMacro, EditorCommandsOfEveryKindReplay) {
  editor->SetText("alpha beta\ngamma delta\n\n");
  QTest::keyClick(editor.get(), Qt::Key_R, kCtrlShift);
  QTest::keyClick(editor.get(), Qt::Key_Right, Qt::ControlModifier);       // word right
  QTest::keyClick(editor.get(), Qt::Key_End, Qt::ShiftModifier);           // select "beta"
  QTest::keyClick(editor.get(), Qt::Key_C, Qt::ControlModifier);           // copy
  QTest::keyClick(editor.get(), Qt::Key_Down);                             // next line
  QTest::keyClick(editor.get(), Qt::Key_End);
  QTest::keyClick(editor.get(), Qt::Key_V, Qt::ControlModifier);           // paste
  QTest::keyClick(editor.get(), Qt::Key_R, kCtrlShift);
  EXPECT_EQ(editor->saText(), "alpha beta\ngamma deltabeta\n\n");
  editor->SetSelStart(1);
  QTest::keyClick(editor.get(), Qt::Key_Down);
  QTest::keyClick(editor.get(), Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(editor->saText(), "alpha beta\ngamma deltabeta\ndeltabeta\n");
}

}  // namespace
