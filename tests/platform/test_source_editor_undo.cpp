// What one Ctrl+Z takes back: the undo steps that typing, line breaks, caret
// moves and saving make, with and without grouped undo.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/editor_test_support.h"

namespace {

// bGroupUndo sets the GroupUndo option before Act runs. Steps lists the whole text after each Undo
// in turn.
struct TUndoCase {
  const char *saName;
  bool bGroupUndo;
  std::function<void(TSourceEditor &)> Act;
  // The text after each further undo, first to last.
  std::vector<std::string> Steps;
};

// QTest::keyClicks sends a key press and release for each character to the widget. The typing
// therefore goes through the editor's own key handling, as a user's would.
void Type(TSourceEditor &p_Editor, const char *p_sa) { QTest::keyClicks(&p_Editor, p_sa); }
void Press(TSourceEditor &p_Editor, Qt::Key p_Key) { QTest::keyClick(&p_Editor, p_Key); }

class SourceEditorUndoSteps : public ::testing::TestWithParam<TUndoCase> {};

TEST_P(SourceEditorUndoSteps, EachUndoTakesBackOneStep) {
  const TUndoCase &c = GetParam();
  auto editor = MakeShownEditor();
  editor->SetOption(TEditorOption::GroupUndo, c.bGroupUndo);
  // Focus is set before Act, so the simulated keys reach this editor.
  editor->setFocus();
  c.Act(*editor);
  for (std::size_t i = 0; i < c.Steps.size(); ++i) {
    editor->Undo();
    // Only as many undos run as Steps holds. The count in the message names the undo that failed.
    EXPECT_EQ(editor->saText(), c.Steps[i]) << "after undo " << i + 1;
  }
}

// In the Backspace row the deletion is its own step between two typing runs. Undoing "d" gives
// "ab", and undoing the backspace gives "abc".
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceEditorUndoSteps,
    ::testing::Values(
        TUndoCase{"LineBreaksSplitTyping", true,
                  [](TSourceEditor &e) {
                    // With grouping on, each run of typing and each line break is a separate step.
                    // So five undos remove "ccc", LF, "bbb", LF and "aaa" in that order.
                    Type(e, "aaa"); Press(e, Qt::Key_Return); Type(e, "bbb"); Press(e, Qt::Key_Return); Type(e, "ccc");
                  },
                  {"aaa\nbbb\n", "aaa\nbbb", "aaa\n", "aaa", ""}},
        TUndoCase{"CaretMoveStartsAStep", true,
                  [](TSourceEditor &e) { Type(e, "abc"); Press(e, Qt::Key_Left); Type(e, "XY"); },
                  {"abc", ""}},
        TUndoCase{"CaretMovedAwayAndBackStillStartsAStep", true,
                  [](TSourceEditor &e) {
                    // Left followed by Right puts the caret back where the typing stopped. "d"
                    // still begins a new step, so the first undo leaves "abc".
                    Type(e, "abc"); Press(e, Qt::Key_Left); Press(e, Qt::Key_Right); Type(e, "d");
                  },
                  {"abc", ""}},
        TUndoCase{"CaretPlacedByTheProgramStartsAStep", true,
                  [](TSourceEditor &e) { Type(e, "abc"); e.SetSelStart(1); Type(e, "X"); },
                  {"abc", ""}},
        TUndoCase{"BackspaceIsAnotherKindOfEdit", true,
                  [](TSourceEditor &e) { Type(e, "abc"); Press(e, Qt::Key_Backspace); Type(e, "d"); },
                  {"ab", "abc", ""}},
        TUndoCase{"SavingStartsAStep", true,
                  [](TSourceEditor &e) { Type(e, "saved"); e.MarkSaved(); Type(e, " more"); },
                  {"saved", ""}},
        TUndoCase{"WithoutGroupUndoEveryKeyIsAStep", false,
                  [](TSourceEditor &e) { Type(e, "ab"); Press(e, Qt::Key_Return); Type(e, "c"); },
                  {"ab\n", "ab", "a", ""}}),
    [](const ::testing::TestParamInfo<TUndoCase> &p_Info) { return std::string(p_Info.param.saName); });

// Only the latest MarkSaved counts as unmodified. Undoing to "abx", the text at that save, reads
// unmodified. Undoing on to "x" reads modified, though "x" was marked saved earlier.
TEST(SourceEditorUndo, UndoBackToTheSavedTextReadsAsUnmodified) {
  auto editor = MakeShownEditor();
  editor->SetText("x");
  // Set text is not known to be saved until it is marked so.
  EXPECT_TRUE(editor->bModified());
  editor->MarkSaved();
  EXPECT_FALSE(editor->bModified());
  editor->setFocus();
  Type(*editor, "ab");
  editor->MarkSaved();
  EXPECT_FALSE(editor->bModified());
  Type(*editor, "cd");
  EXPECT_TRUE(editor->bModified());
  editor->Undo();
  // "ab" was typed before "x" because the caret was at the start of the set text.
  EXPECT_EQ(editor->saText(), "abx");
  EXPECT_FALSE(editor->bModified());
  editor->Undo();
  EXPECT_EQ(editor->saText(), "x");
  EXPECT_TRUE(editor->bModified());
}

}  // namespace
