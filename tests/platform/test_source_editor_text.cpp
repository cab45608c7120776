// Text in and out as bytes, positions over CR LF text, lines, undo history.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "platform/source_editor.h"
#include "tests/platform/editor_test_support.h"

namespace {

using B = QsciScintillaBase;

// Every byte of a literal, NULs included, without its terminator.
template <std::size_t N>
std::string Bytes(const char (&p_ach)[N]) {
  // N includes the literal's terminating NUL, so N - 1 bytes are kept. Building a std::string from
  // a plain char pointer would stop at the first embedded NUL. For example, Bytes("a\0b") has N =
  // 4 and yields the three bytes a, NUL, b.
  return std::string(p_ach, N - 1);
}

// One row of the round-trip table. lpName becomes the test name suffix through the lambda in the
// instantiation, and saBytes is the exact file content, which may include NULs and invalid UTF-8.
struct TBytesCase {
  const char *lpName;
  std::string saBytes;
};

class SourceEditorBytes : public ::testing::TestWithParam<TBytesCase> {};

TEST_P(SourceEditorBytes, UneditedTextComesBackByteIdentical) {
  TSourceEditor editor(TEditorKind::Language);
  const std::string &sa = GetParam().saBytes;
  editor.SetText(sa);
  // i8TextLength counts bytes, not characters. The ValidUtf8 row is 16 bytes long but shows only 9
  // characters (g r ü ß space € space 😀 LF).
  EXPECT_EQ(editor.i8TextLength(), static_cast<std::int64_t>(sa.size()));
  EXPECT_EQ(editor.saText(), sa);
  // Moving the text on to another slot keeps it too.
  TSourceEditor other(TEditorKind::PlainText);
  other.SetText(editor.saText());
  EXPECT_EQ(other.saText(), sa);
  // Setting the text is not recorded as an edit, so nothing can be undone straight after SetText.
  EXPECT_FALSE(editor.bCanUndo());
}

// The same bytes read from a file straight into the editor.
TEST_P(SourceEditorBytes, LoadedFileComesBackByteIdentical) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string saPath = Dir.filePath(QStringLiteral("doc.txt")).toStdString();
  const std::string &sa = GetParam().saBytes;
  // Binary mode keeps the stream from translating line breaks, so the CR and LF bytes on disk are
  // exactly those of the row.
  std::ofstream(saPath, std::ios::binary).write(sa.data(), static_cast<std::streamsize>(sa.size()));
  TSourceEditor editor(TEditorKind::Language);
  // Loading over existing text shows that bLoadFile replaces the content instead of adding to it.
  // The check at the end shows the load leaves no undo step back to this text.
  editor.SetText("what was there before\r\n");
  // Starting at 99 rather than 0 proves that bLoadFile really writes 0 into the result.
  std::uint16_t u2IOResult = 99;
  ASSERT_TRUE(editor.bLoadFile(saPath, u2IOResult));
  EXPECT_EQ(u2IOResult, 0);
  EXPECT_EQ(editor.saText(), sa);
  EXPECT_FALSE(editor.bCanUndo());
}

// Each row's lpName is the parameter name, giving tests such as
// TrickyFiles/SourceEditorBytes.LoadedFileComesBackByteIdentical/CrLf. For that reason the names
// hold only letters.
INSTANTIATE_TEST_SUITE_P(
    TrickyFiles, SourceEditorBytes,
    ::testing::Values(
        TBytesCase{"Empty", ""},
        TBytesCase{"LfOnly", "one\ntwo\nthree\n"},
        TBytesCase{"CrLf", "one\r\ntwo\r\nthree\r\n"},
        TBytesCase{"CrOnly", "one\rtwo\rthree"},
        TBytesCase{"MixedBreaks", "a\r\nb\nc\rd\n\r\ne"},
        TBytesCase{"NulBytes", Bytes("a\0b\0\0c\r\n\0")},
        TBytesCase{"InvalidUtf8", Bytes("\xff\xfe x \xc3\x28 \xe2\x82 \xf0\x28\x8c\xbc \x80\n")},
        TBytesCase{"TruncatedSequenceAtEnd", Bytes("abc\xe2\x82")},
        TBytesCase{"ValidUtf8", "gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80\n"},
        TBytesCase{"TrailingBlanksAndTabs", "keep   \n\t\t\n  x  \r\n"},
        TBytesCase{"LongLine", std::string(100000, 'x') + "\n"},
        TBytesCase{"Latin1Bytes", Bytes("caf\xe9 na\xefve\r\n")}),
    [](const ::testing::TestParamInfo<TBytesCase> &p_Info) { return std::string(p_Info.param.lpName); });

// Byte positions are 1-based and the end is exclusive. TTextPoint reads as {column, line}, both
// 1-based. For example, position 5 sits before 'c' and gives {1, 2}.
struct TSelectionCase {
  const char *lpName;
  std::int64_t i8Start, i8End;
  std::string saSelected;
  TTextPoint Begin, End;
};

class SourceEditorCrLfPositions : public ::testing::TestWithParam<TSelectionCase> {};

// "ab\r\ncd\r\nef": a=1 b=2 CR=3 LF=4 c=5 d=6 CR=7 LF=8 e=9 f=10.
TEST_P(SourceEditorCrLfPositions, SelStartAndSelEndCountEveryByte) {
  TSourceEditor editor(TEditorKind::Language);
  editor.SetText("ab\r\ncd\r\nef");
  const TSelectionCase &c = GetParam();
  editor.SetSelStart(c.i8Start);
  editor.SetSelEnd(c.i8End);
  EXPECT_EQ(editor.i8SelStart(), c.i8Start);
  EXPECT_EQ(editor.i8SelEnd(), c.i8End);
  // Trace of AcrossTwoBreaks: positions 2 to 10 take the bytes at 2 through 9, which are b CR LF c
  // d CR LF e. Both CR LF pairs count as two positions each.
  EXPECT_EQ(editor.saSelText(), c.saSelected);
  // A selection is reported as available exactly when the expected text is non-empty. So the
  // caret-only row (5, 5) must report none.
  EXPECT_EQ(editor.bSelAvail(), !c.saSelected.empty());
  EXPECT_EQ(editor.BlockBegin(), c.Begin);
  EXPECT_EQ(editor.BlockEnd(), c.End);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SourceEditorCrLfPositions,
    ::testing::Values(TSelectionCase{"CaretOnSecondLine", 5, 5, "", {1, 2}, {1, 2}},
                      TSelectionCase{"WordOnSecondLine", 5, 7, "cd", {1, 2}, {3, 2}},
                      TSelectionCase{"AcrossTwoBreaks", 2, 10, "b\r\ncd\r\ne", {2, 1}, {2, 3}},
                      TSelectionCase{"WholeText", 1, 11, "ab\r\ncd\r\nef", {1, 1}, {3, 3}},
                      TSelectionCase{"LineBreakItself", 3, 5, "\r\n", {3, 1}, {1, 2}}),
    [](const ::testing::TestParamInfo<TSelectionCase> &p_Info) { return std::string(p_Info.param.lpName); });

// SetSelStart moves the caret there and collapses the selection. Out-of-range values are clamped
// to the nearest valid position.
TEST(SourceEditorPositions, SettingSelStartMovesTheCaretAndIsClamped) {
  TSourceEditor editor(TEditorKind::Language);
  editor.SetText("ab\r\ncd");
  editor.SetSelStart(5);
  EXPECT_EQ(CaretPos(editor), 5);
  EXPECT_EQ(editor.CaretXY(), (TTextPoint{1, 2}));
  editor.SetSelStart(0);
  EXPECT_EQ(editor.i8SelStart(), 1);
  // "ab\r\ncd" has 6 bytes, so 7 (one past the end) is the highest position. Both ends land there.
  editor.SetSelStart(1000);
  EXPECT_EQ(editor.i8SelStart(), 7);
  EXPECT_EQ(editor.i8SelEnd(), 7);
}

TEST(SourceEditorPositions, SelectionBackwardsStillReportsStartBeforeEnd) {
  TSourceEditor editor(TEditorKind::Language);
  editor.SetText("abcdef");
  editor.SetSelStart(5);
  // Scintilla offsets are 0-based, so the 1-based reading is start 2 and end 5. The smaller value
  // comes first even though the caret sits before the anchor.
  Sci(editor, B::SCI_SETSEL, 4, 1);  // anchor after 'd', caret after 'a'
  EXPECT_EQ(editor.i8SelStart(), 2);
  EXPECT_EQ(editor.i8SelEnd(), 5);
  EXPECT_EQ(editor.saSelText(), "bcd");
}

// Points count visual columns: a tab reaches the next tab stop, a character
// of two or three bytes is one column, virtual space counts on.
TEST(SourceEditorPositions, PointsCountVisualColumns) {
  TSourceEditor editor(TEditorKind::Language);
  // Line 1: a=0 tab=1 é=2,3 中=4..6 b=7 LF=8; line 2 "xééyz" from 9 to 16.
  editor.SetText("a\t\xC3\xA9\xE4\xB8\xAD" "b\nx\xC3\xA9\xC3\xA9yz");
  const struct {
    std::int64_t i8Pos;
    TTextPoint Want;
  } aRows[] = {{1, {1, 1}}, {2, {2, 1}}, {3, {9, 1}}, {5, {10, 1}}, {8, {11, 1}}, {9, {12, 1}}, {15, {4, 2}}};
  for (const auto &Row : aRows) {
    editor.SetSelStart(Row.i8Pos);
    EXPECT_EQ(editor.CaretXY(), Row.Want) << Row.i8Pos;
  }
  // A block from after the é of line 1 to the end of line 2 (column 6).
  Sci(editor, B::SCI_SETRECTANGULARSELECTIONANCHOR, 4);
  Sci(editor, B::SCI_SETRECTANGULARSELECTIONCARET, 16);
  // For a block, begin and end take the left and right columns of the rectangle, not the anchor
  // and the caret. The anchor after é is column 10, and the caret at the end of "xééyz" is column
  // 6. So begin is {6, 1} and end is {10, 2}.
  EXPECT_EQ(editor.BlockBegin(), (TTextPoint{6, 1}));
  EXPECT_EQ(editor.BlockEnd(), (TTextPoint{10, 2}));
  // With tab width 4 the tab reaches column 5 and é ends at column 6. Both edges are now column 6,
  // so the points follow the current tab width.
  Sci(editor, B::SCI_SETTABWIDTH, 4);
  EXPECT_EQ(editor.BlockBegin(), (TTextPoint{6, 1}));
  EXPECT_EQ(editor.BlockEnd(), (TTextPoint{6, 2}));
  // Beyond the line end.
  Sci(editor, B::SCI_SETVIRTUALSPACEOPTIONS, B::SCVS_RECTANGULARSELECTION);
  // Three columns of virtual space past the line end at column 6 put the right edge at 9.
  Sci(editor, B::SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, 3);
  EXPECT_EQ(editor.BlockEnd(), (TTextPoint{9, 2}));
}

// saLine takes a 0-based index and drops the line's CR LF or LF. The count is 3 because "three"
// needs no trailing break to be a line. Indices 3 and -1 give an empty string instead of failing.
TEST(SourceEditorLines, LinesByIndexWithoutTheirBreaks) {
  TSourceEditor editor(TEditorKind::Language);
  editor.SetText(Bytes("one\r\ntw\0o\nthree"));
  ASSERT_EQ(editor.i4LineCount(), 3);
  EXPECT_EQ(editor.saLine(0), "one");
  // The explicit length of 4 keeps the embedded NUL, which the editor must return inside the line.
  EXPECT_EQ(editor.saLine(1), std::string("tw\0o", 4));
  EXPECT_EQ(editor.saLine(2), "three");
  EXPECT_EQ(editor.saLine(3), "");
  EXPECT_EQ(editor.saLine(-1), "");
}

TEST(SourceEditorLines, SetLineKeepsTheBreakAndIsOneUndoStep) {
  TSourceEditor editor(TEditorKind::Language);
  editor.SetText("one\r\ntwo\r\n");
  editor.SetLine(1, "2  x");
  EXPECT_EQ(editor.saText(), "one\r\n2  x\r\n");
  editor.Undo();
  EXPECT_EQ(editor.saText(), "one\r\ntwo\r\n");
  EXPECT_FALSE(editor.bCanUndo());
}

TEST(SourceEditorUndo, SettingTheTextStartsAFreshHistory) {
  TSourceEditor editor(TEditorKind::Language);
  editor.SetText("first");
  // "first" has 5 bytes, so 6 is the end. SetSelText inserts there, making an undoable edit.
  editor.SetSelStart(6);
  editor.SetSelText(" more");
  ASSERT_TRUE(editor.bCanUndo());
  editor.SetText("second");
  EXPECT_FALSE(editor.bCanUndo());
  EXPECT_FALSE(editor.bCanRedo());
  editor.Undo();
  EXPECT_EQ(editor.saText(), "second");
  // The undo in the fresh history changes nothing, and the caret is expected at position 1, the
  // start of the new text.
  EXPECT_EQ(CaretPos(editor), 1);
}

TEST(SourceEditorUndo, EmptyingTheEditorIsOneUndoableEdit) {
  TSourceEditor editor(TEditorKind::Language);
  editor.SetText("a\r\nb\nc");
  // Unlike SetText, emptying the editor is recorded. The old text, mixed breaks included, comes
  // back with one Undo.
  editor.ClearText();
  EXPECT_EQ(editor.saText(), "");
  ASSERT_TRUE(editor.bCanUndo());
  editor.Undo();
  EXPECT_EQ(editor.saText(), "a\r\nb\nc");
  EXPECT_FALSE(editor.bCanUndo());
}

TEST(SourceEditorUndo, AnUndoBlockUndoesAsOneStep) {
  TSourceEditor editor(TEditorKind::Language);
  editor.SetText("abc");
  {
    // Edits made while the block object lives are grouped; it ends at the closing brace. Trace:
    // "abc" becomes "x" by SetLine, then "yz" is inserted at position 2, after x.
    TUndoBlock block(editor);
    editor.SetLine(0, "x");
    editor.SetSelStart(2);
    editor.SetSelText("yz");
  }
  EXPECT_EQ(editor.saText(), "xyz");
  editor.Undo();
  EXPECT_EQ(editor.saText(), "abc");
}

TEST(SourceEditorClipboard, CutAndPasteMoveBytesExactly) {
  TSourceEditor editor(TEditorKind::Language);
  editor.SetText("ab\r\ncd");
  editor.SetSelStart(2);
  editor.SetSelEnd(6);
  // Positions 2 to 6 of "ab\r\ncd" cover b CR LF c, leaving "ad". Position 3 is then the end of
  // "ad", so the paste appends the four bytes unchanged.
  editor.CutToClipboard();
  EXPECT_EQ(editor.saText(), "ad");
  editor.SetSelStart(3);
  editor.PasteFromClipboard();
  EXPECT_EQ(editor.saText(), "adb\r\nc");
  editor.SelectAll();
  EXPECT_EQ(editor.saSelText(), "adb\r\nc");
}

// saText is set, Enter is pressed at position 2 (between the first two characters), and saExpected
// is the result.
struct TBreakCase {
  const char *lpName;
  std::string saText, saExpected;
};

class SourceEditorLineBreaks : public ::testing::TestWithParam<TBreakCase> {};

// Enter inserts the break the document already uses.
TEST_P(SourceEditorLineBreaks, EnterInsertsTheDocumentsOwnBreak) {
  TSourceEditor editor(TEditorKind::Language);
  editor.SetText(GetParam().saText);
  editor.SetSelStart(2);
  editor.ExecuteCommand(ecLineBreak);
  // The Lf row mixes an LF and a CR LF break and expects an LF.
  EXPECT_EQ(editor.saText(), GetParam().saExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, SourceEditorLineBreaks,
    ::testing::Values(TBreakCase{"CrLf", "ab\r\nc", "a\r\nb\r\nc"}, TBreakCase{"Lf", "ab\nc\r\n", "a\nb\nc\r\n"},
                      TBreakCase{"Cr", "ab\rc", "a\rb\rc"}),
    [](const ::testing::TestParamInfo<TBreakCase> &p_Info) { return std::string(p_Info.param.lpName); });

// The OutputPane kind starts read-only. SetText still replaces its content and leaves read-only
// on, while a typed character through ecChar is refused.
TEST(SourceEditorText, OutputPaneTakesTextThoughReadOnly) {
  TSourceEditor pane(TEditorKind::OutputPane);
  ASSERT_TRUE(pane.isReadOnly());
  pane.SetText("compiler says\r\n");
  EXPECT_EQ(pane.saText(), "compiler says\r\n");
  EXPECT_TRUE(pane.isReadOnly());
  pane.ExecuteCommand(ecChar, "x");
  EXPECT_EQ(pane.saText(), "compiler says\r\n");
}

}  // namespace
