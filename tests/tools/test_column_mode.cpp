// Column mode: typing and Backspace on every line of a block, the keys that
// end it, and the labels it keeps.
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/tools/tools_test_host.h"
#include "tools/column_mode.h"

namespace {

// Helpers that drive column mode through the host's key presses and through mouse events sent
// straight to the editor's viewport.
class ColumnMode : public ToolsFixture {
public:
  TColumnMode &CM() { return Tools->ColumnMode(); }

  // Five lines; a block over lines 3 to 5 from column 4, switched on by a
  // first key (Shift alone) whose end of processing records the end point.
  void StartBlockOnLines3To5() {
    SetDocument("line one\r\nline two\r\nabcdefgh\r\nab\r\nABCDEFGH\r\nlast");
    SelectBlock(4, 3, 6, 5);
    Press(Qt::Key_Shift);
    ASSERT_TRUE(CM().bColumnMode);
    ASSERT_EQ(CM().iColStartX, 4);
    ASSERT_EQ(CM().iColStartY, 3);
    ASSERT_EQ(CM().iColEndY, 5);
  }

  // Takes a 1-based line number, like the column-mode fields, and converts it to the 0-based index
  // of saLine.
  std::string Line(int p_i4Line) { return SE().saLine(p_i4Line - 1); }

  void MouseOnEditor(QEvent::Type p_Type, QPoint p_At, Qt::MouseButton p_Button, Qt::MouseButtons p_Buttons,
                     Qt::KeyboardModifiers p_Modifiers) {
    // The event is delivered synchronously to the viewport, so its effects are visible as soon as
    // this returns.
    QMouseEvent Event(p_Type, p_At, SE().viewport()->mapToGlobal(p_At), p_Button, p_Buttons, p_Modifiers);
    QApplication::sendEvent(SE().viewport(), &Event);
  }

  // Converts a 1-based column and line to 0-based ones, then moves one pixel right and two down
  // from the character's point.
  QPoint PointOf(int p_i4X, int p_i4Y) {
    const TViewPoint At = EditorPointOf(SE(), i8EditorColumnOffset(SE(), p_i4Y - 1, p_i4X - 1));
    return QPoint(At.i4X + 1, At.i4Y + 2);
  }
};

// The third x is split into press and release so the key label can be read while the key is still
// down.
TEST_F(ColumnMode, TypingGoesIntoEveryLineOfTheBlock) {
  StartBlockOnLines3To5();
  const std::int64_t i8Caret = SE().i8SelStart();
  Press(Qt::Key_X);
  Press(Qt::Key_X);
  QTest::keyPress(Host->windowHandle(), Qt::Key_X);
  // The key was taken: "Key:" shows 0 until the key is let go.
  EXPECT_EQ(Host->saLabel("lblKeyValue"), "0");
  QTest::keyRelease(Host->windowHandle(), Qt::Key_X);
  EXPECT_EQ(Line(3), "abcxxxdefgh");
  EXPECT_EQ(Line(4), "ab xxx");  // padded up to the block's column
  EXPECT_EQ(Line(5), "ABCxxxDEFGH");
  EXPECT_EQ(Line(2), "line two");
  EXPECT_EQ(Line(6), "last");
  // Three characters went into the top line before the caret, so the caret moves three bytes.
  EXPECT_EQ(SE().i8SelStart(), i8Caret + 3);
  // The start column moves from 4 to 7, one step per typed x.
  EXPECT_EQ(Host->saLabel("lblcolmodestartxyvalue"), "7,3");
  EXPECT_EQ(Host->saLabel("lblcolumnmodevalue"), "true");
  EXPECT_TRUE(CM().bColLocked);
}

TEST_F(ColumnMode, EachTypedCharacterIsOneUndoStep) {
  StartBlockOnLines3To5();
  Press(Qt::Key_A);
  Press(Qt::Key_B);
  SE().Undo();
  EXPECT_EQ(Line(3), "abcadefgh");
  EXPECT_EQ(Line(4), "ab a");
  EXPECT_EQ(Line(5), "ABCaDEFGH");
  SE().Undo();
  EXPECT_EQ(SE().saText(), "line one\r\nline two\r\nabcdefgh\r\nab\r\nABCDEFGH\r\nlast");
}

TEST_F(ColumnMode, OnlyExistingLinesOfTheBlockChange) {
  SetDocument("aaa\nbbb\nccc");
  CM().bColumnMode = true;
  CM().iColStartX = 2;
  CM().iColStartY = 2;
  CM().iColEndX = 2;
  CM().iColEndY = 9;
  CM().bColLocked = true;
  std::uint16_t u2Key = 'Q';
  // The key is passed by reference and set to 0 when column mode consumes it.
  CM().ColumnModeKeyDown(u2Key, ssShift);
  EXPECT_EQ(u2Key, 0);
  EXPECT_EQ(SE().saText(), "aaa\nbQbb\ncQcc");
}

// With the edge at column 4, Backspace deletes column 3 on every line and moves the start column
// back to 3.
TEST_F(ColumnMode, BackspaceDeletesBeforeTheEdgeAndEndsBelowColumnOne) {
  StartBlockOnLines3To5();
  Press(Qt::Key_Backspace);
  EXPECT_EQ(Line(3), "abdefgh");
  EXPECT_EQ(Line(4), "ab");  // nothing at column 3 of 'ab'
  EXPECT_EQ(Line(5), "ABDEFGH");
  EXPECT_EQ(CM().iColStartX, 3);
  // A single Undo restores the deletion on every line of the block.
  SE().Undo();
  EXPECT_EQ(Line(3), "abcdefgh");
  EXPECT_EQ(Line(5), "ABCDEFGH");
}

// At column 1 there is nothing before the edge, so the text stays the same while the start column
// drops to 0; only the next Backspace turns the mode off.
TEST_F(ColumnMode, BackspaceAtColumnOneChangesNothingThenSwitchesOff) {
  SetDocument("abc\r\ndef\r\nghi");
  SelectBlock(1, 1, 2, 3);
  Press(Qt::Key_Shift);
  ASSERT_TRUE(CM().bColumnMode);
  Press(Qt::Key_Backspace);
  EXPECT_EQ(SE().saText(), "abc\r\ndef\r\nghi");
  EXPECT_EQ(CM().iColStartX, 0);
  EXPECT_TRUE(CM().bColumnMode);
  // 8 is the Backspace key code, passed straight to ColumnModeKeyDown with no modifiers.
  std::uint16_t u2Key = 8;
  CM().ColumnModeKeyDown(u2Key, 0);
  EXPECT_FALSE(CM().bColumnMode);
  EXPECT_EQ(u2Key, 8);  // left to the editor
}

// The block's edge is a visual column: a tab reaches the next tab stop and a
// character of two to four bytes is one column. A block over every line of
// the text at column i4X, one key; the caret ends on the top line.
struct TEdgeRow {
  const char *lpName;
  int i4TabWidth;
  std::string saText;
  // The edge as a 1-based visual column; for TypePadsAShortLineEndingInATab, "a" then a tab of
  // width 8 ends at column 8, so reaching column 11 needs two pad spaces before q.
  int i4X;
  Qt::Key Key;
  std::string saWant;
  std::int64_t i8WantCaret;  // 0-based byte offset
};

// "\xC3\xA9" is é, "\xE2\x82\xAC" €, "\xE4\xB8\xAD" 中.
const TEdgeRow kEdgeRows[] = {
    {"TypeAfterTwoByteCharacter", 8, "a\xC3\xA9" "b\nxxxx", 3, Qt::Key_Q, "a\xC3\xA9q" "b\nxxqxx", 4},
    {"TypeAfterThreeByteCharacters", 8, "\xE2\x82\xAC\xE2\x82\xAC" "b\n\xE4\xB8\xADx\xE4\xB8\xADy\nxxxx", 3,
     Qt::Key_Q, "\xE2\x82\xAC\xE2\x82\xACq" "b\n\xE4\xB8\xADxq\xE4\xB8\xADy\nxxqxx", 7},
    {"TypeAfterTab", 8, "\tab\nxxxxxxxxxxxx", 10, Qt::Key_Q, "\taqb\nxxxxxxxxxqxxx", 3},
    {"TypeAfterTabsOfTheEditorsWidth", 4, "\t\xC3\xA9\t\xE4\xB8\xADz\nxxxxxxxxxxxx", 10, Qt::Key_Q,
     "\t\xC3\xA9\t\xE4\xB8\xADqz\nxxxxxxxxxqxxx", 8},
    {"TypeAtTheEndOfALineEndingAtTheEdge", 8, "a\xC3\xA9" "b\n\xE4\xB8\xAD\xC3\xA9\nxxxx", 3, Qt::Key_Q,
     "a\xC3\xA9q" "b\n\xE4\xB8\xAD\xC3\xA9q\nxxqxx", 4},
    {"TypePadsAShortLineToTheVisualColumn", 8, "a\xC3\xA9" "bcd\n\xE4\xB8\xAD\nxxxxx", 4, Qt::Key_Q,
     "a\xC3\xA9" "bqcd\n\xE4\xB8\xAD  q\nxxxqxx", 5},
    {"TypePadsAShortLineEndingInATab", 8, "xxxxxxxxxxxx\na\t\nxxxxxxxxxxxx", 11, Qt::Key_Q,
     "xxxxxxxxxxqxx\na\t  q\nxxxxxxxxxxqxx", 11},
    {"TypeIntoAsciiLines", 8, "abcdefgh\nab\nABCDEFGH", 4, Qt::Key_Q, "abcqdefgh\nab q\nABCqDEFGH", 4},
    {"BackspaceTwoByteCharacter", 8, "a\xC3\xA9" "bc\nxxxx", 3, Qt::Key_Backspace, "abc\nxxx", 1},
    {"BackspaceThreeByteCharacters", 8, "\xE2\x82\xAC\xE2\x82\xAC" "b\n\xE4\xB8\xADx\xE4\xB8\xADy\nxxxx", 3,
     Qt::Key_Backspace, "\xE2\x82\xAC" "b\n\xE4\xB8\xAD\xE4\xB8\xADy\nxxx", 3},
    {"BackspaceAtTheEndOfALineEndingAtTheEdge", 8, "a\xC3\xA9" "b\n\xE4\xB8\xAD\xC3\xA9\nxxxx", 3,
     Qt::Key_Backspace, "ab\n\xE4\xB8\xAD\nxxx", 1},
    {"BackspaceTab", 8, "ab\tc\nxxxxxxxxxx", 9, Qt::Key_Backspace, "abc\nxxxxxxxxx", 2},
    {"BackspaceLeavesAShortLine", 8, "a\xC3\xA9" "bcd\n\xE4\xB8\xAD\nxxxxx", 4, Qt::Key_Backspace,
     "a\xC3\xA9" "cd\n\xE4\xB8\xAD\nxxxx", 3},
    {"BackspaceInAsciiLines", 8, "abcdefgh\nab\nABCDEFGH", 4, Qt::Key_Backspace, "abdefgh\nab\nABDEFGH", 2},
};

// Lets gtest print a row by its name instead of dumping its bytes.
void PrintTo(const TEdgeRow &p_Row, std::ostream *p_lpOut) { *p_lpOut << p_Row.lpName; }

// Writes each byte as two hex digits separated by spaces, for example "a\n" becomes "61 0A", so a
// mismatch in multibyte text shows every byte.
std::string Hex(const std::string &p_sa) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string saHex;
  for (const unsigned char u1 : p_sa) {
    if (!saHex.empty()) saHex += ' ';
    saHex += kDigits[u1 >> 4];
    saHex += kDigits[u1 & 15];
  }
  return saHex;
}

class ColumnBlockEdge : public ColumnMode, public ::testing::WithParamInterface<TEdgeRow> {};

TEST_P(ColumnBlockEdge, KeyActsAtTheVisualColumnOnWholeCharacters) {
  const TEdgeRow &Row = GetParam();
  SetDocument(Row.saText);
  // The tab width is set before selecting, so the block's columns are measured with it.
  SE().SetTabWidthColumns(Row.i4TabWidth);
  const int i4Lines = SE().i4LineCount();
  // The start and end columns are the same, so the block is a zero-width edge running down every
  // line.
  SelectBlock(Row.i4X, 1, Row.i4X, i4Lines);
  Press(Qt::Key_Shift);
  ASSERT_TRUE(CM().bColumnMode);
  EXPECT_EQ(Host->saLabel("lblcolmodestartxyvalue"), std::to_string(Row.i4X) + ",1");
  EXPECT_EQ(Host->saLabel("lblcolmodeendxyvalue"), std::to_string(Row.i4X) + "," + std::to_string(i4Lines));
  Press(Row.Key);
  EXPECT_EQ(Hex(SE().saText()), Hex(Row.saWant));
  // Subtracting one turns i8SelStart into the 0-based offset of the row; in TypeIntoAsciiLines, q
  // is at byte 3, so the caret after it is at 4.
  EXPECT_EQ(SE().i8SelStart() - 1, Row.i8WantCaret);
  // Typing moves the start column one to the right, and Backspace moves it one to the left.
  const int i4Step = Row.Key == Qt::Key_Backspace ? -1 : 1;
  EXPECT_EQ(Host->saLabel("lblcolmodestartxyvalue"), std::to_string(Row.i4X + i4Step) + ",1");
  // One Undo restores the original text, so the key's edits on all lines form a single undo step.
  SE().Undo();
  EXPECT_EQ(Hex(SE().saText()), Hex(Row.saText));
}

INSTANTIATE_TEST_SUITE_P(Rows, ColumnBlockEdge, ::testing::ValuesIn(kEdgeRows),
                         [](const ::testing::TestParamInfo<TEdgeRow> &p_Info) { return p_Info.param.lpName; });

struct TLeaveRow {
  const char *lpName;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
};

const TLeaveRow kLeaveRows[] = {
    {"Left", Qt::Key_Left, Qt::NoModifier},     {"Right", Qt::Key_Right, Qt::NoModifier},
    {"Up", Qt::Key_Up, Qt::NoModifier},         {"Down", Qt::Key_Down, Qt::NoModifier},
    {"Escape", Qt::Key_Escape, Qt::NoModifier}, {"Home", Qt::Key_Home, Qt::NoModifier},
    {"Delete", Qt::Key_Delete, Qt::NoModifier}, {"CtrlX", Qt::Key_X, Qt::ControlModifier},
};

class LeavingKeys : public ColumnMode, public ::testing::WithParamInterface<TLeaveRow> {};

// A first X is typed so the block is already in use when the leaving key arrives; the start label
// then drops back to "0,0".
TEST_P(LeavingKeys, SwitchColumnModeOff) {
  StartBlockOnLines3To5();
  Press(Qt::Key_X);
  ASSERT_TRUE(CM().bColumnMode);
  Press(GetParam().Key, GetParam().Modifiers);
  EXPECT_FALSE(CM().bColumnMode);
  EXPECT_EQ(Host->saLabel("lblcolumnmodevalue"), "false");
  EXPECT_EQ(Host->saLabel("lblcolmodestartxyvalue"), "0,0");
}

INSTANTIATE_TEST_SUITE_P(Rows, LeavingKeys, ::testing::ValuesIn(kLeaveRows),
                         [](const ::testing::TestParamInfo<TLeaveRow> &p_Info) { return p_Info.param.lpName; });

// F5 behaves like a typed lowercase t on each line of the block.
TEST_F(ColumnMode, F5TypesT) {
  StartBlockOnLines3To5();
  Press(Qt::Key_F5);
  EXPECT_EQ(Line(3), "abctdefgh");
  EXPECT_EQ(Line(5), "ABCtDEFGH");
}

// Each key inserts at the next column, so the three characters land side by side on both outer
// lines.
TEST_F(ColumnMode, ShiftedKeysTypeTheirUsLayoutCharacters) {
  StartBlockOnLines3To5();
  Press(Qt::Key_A, Qt::ShiftModifier);
  Press(Qt::Key_Exclam, Qt::ShiftModifier);
  Press(Qt::Key_BracketLeft);
  EXPECT_EQ(Line(3), "abcA![defgh");
  EXPECT_EQ(Line(5), "ABCA![DEFGH");
}

// A block on a single line does not take the key: the q reaches the editor, and the key label
// shows 81, the code of Q.
TEST_F(ColumnMode, ABlockOnOneLineLeavesTypingToTheEditor) {
  SetDocument("abcdef\r\nxyz");
  SelectBlock(2, 1, 4, 1);
  Press(Qt::Key_Shift);
  ASSERT_TRUE(CM().bColumnMode);
  Press(Qt::Key_Q);
  EXPECT_EQ(SE().saLine(1), "xyz");
  EXPECT_NE(SE().saLine(0).find('q'), std::string::npos);
  EXPECT_EQ(Host->saLabel("lblKeyValue"), "81");
}

TEST_F(ColumnMode, AMouseButtonInTheEditorSwitchesItOff) {
  StartBlockOnLines3To5();
  MouseOnEditor(QEvent::MouseButtonPress, QPoint(60, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  MouseOnEditor(QEvent::MouseButtonRelease, QPoint(60, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  EXPECT_FALSE(CM().bColumnMode);
  EXPECT_EQ(Host->saLabel("lblcolumnmodevalue"), "false");
}

// The block is made only by an Alt-drag, with AltSetsColumnMode on, instead of by SelectBlock.
TEST_F(ColumnMode, AnAltDragBlockTakesTypedTextOnAllItsLines) {
  SetDocument("0123456789\n0123456789\n0123456789\n0123456789\n0123456789\n0123456789");
  SE().SetOption(TEditorOption::AltSetsColumnMode, true);
  const QPoint From = PointOf(3, 1), To = PointOf(3, 5);
  MouseOnEditor(QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
  // Scintilla follows only some of a quick series of moves; a hand's drag
  // sends many.
  for (int i = 1; i <= 40; ++i)
    MouseOnEditor(QEvent::MouseMove, From + (To - From) * std::min(i, 32) / 32, Qt::NoButton, Qt::LeftButton,
                  Qt::AltModifier);
  MouseOnEditor(QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
  ASSERT_TRUE(CM().bColumnMode);
  ASSERT_EQ(Host->saLabel("lblcolmodestartxyvalue"), "3,1");
  ASSERT_EQ(Host->saLabel("lblcolmodeendxyvalue"), "3,5");
  Press(Qt::Key_O);
  Press(Qt::Key_K);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(Line(i), "01ok23456789") << i;
  EXPECT_EQ(Line(6), "0123456789");
}

// A key handled in column mode leaves the recorder empty.
TEST_F(ColumnMode, ColumnModeKeysAreNotRecordedInAMacro) {
  StartBlockOnLines3To5();
  TMacroRecorder &Recorder = *SE().MacroRecorder();
  Recorder.RecordMacro();
  Press(Qt::Key_X);
  Recorder.Stop();
  EXPECT_TRUE(Recorder.bIsEmpty());
}

// A key code, whether Shift is held, and the character chTyped should return for them.
struct TTypedRow {
  std::uint8_t u1Key;
  bool bShift;
  char chWant;
};

const TTypedRow kTypedRows[] = {
    {'a', false, 'a'}, {'A', true, 'A'},    {'1', false, '1'},  {'1', true, '!'},   {'0', true, ')'},
    {'9', true, '('},  {32, false, ' '},    {191, false, '/'},  {191, true, '?'},   {189, true, '_'},
    {187, true, '+'},  {220, false, '\\'},  {220, true, '|'},   {219, true, '{'},   {221, true, '}'},
    {186, true, ':'},  {222, false, '\''},  {222, true, '"'},   {188, true, '<'},   {190, true, '>'},
    {192, false, '`'}, {192, true, '~'},    {96, false, '`'},   {97, false, 'a'},   {111, false, 'o'},
    {112, false, 'p'}, {116, false, 't'},   {122, false, 'z'},  {116, true, 'T'},
};

// Each mismatch reports the key code and the Shift state.
TEST(ColumnModeKeys, TranslateForAUsLayout) {
  for (const TTypedRow &Row : kTypedRows)
    EXPECT_EQ(TColumnMode::chTyped(Row.u1Key, Row.bShift), Row.chWant)
        << "key " << int(Row.u1Key) << (Row.bShift ? " with Shift" : "");
}

// Lists every code from 0 to 255 that each predicate accepts, each followed by a space, and
// compares the list with the expected one, so extra and missing codes both show up.
TEST(ColumnModeKeys, AcceptedAndLeavingSets) {
  std::string saAccepted;
  for (int i = 0; i < 256; ++i)
    if (TColumnMode::bTypedKey(static_cast<std::uint8_t>(i))) saAccepted += std::to_string(i) + " ";
  std::string saWant = "32 39 44 45 46 ";
  for (int i = 48; i <= 57; ++i) saWant += std::to_string(i) + " ";
  saWant += "59 61 ";
  for (int i = 65; i <= 91; ++i) saWant += std::to_string(i) + " ";
  saWant += "93 ";
  for (int i = 96; i <= 122; ++i) saWant += std::to_string(i) + " ";
  for (int i = 186; i <= 192; ++i) saWant += std::to_string(i) + " ";
  for (int i = 219; i <= 222; ++i) saWant += std::to_string(i) + " ";
  EXPECT_EQ(saAccepted, saWant);

  std::string saLeaving;
  // bLeavingKey takes a 16-bit code, but only codes 0 to 255 are checked.
  for (int i = 0; i < 256; ++i)
    if (TColumnMode::bLeavingKey(static_cast<std::uint16_t>(i))) saLeaving += std::to_string(i) + " ";
  EXPECT_EQ(saLeaving, "13 19 27 33 34 35 36 37 38 39 40 44 45 46 145 ");
}

}  // namespace
