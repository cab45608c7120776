// Case conversions of the selection and going to a line.
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/modal_answer.h"
#include "tests/tools/tools_test_host.h"
#include "tools/frm_goto_line.h"
#include "tools/text_commands.h"

namespace {

class TextCommands : public ToolsFixture {
public:
  // TC() reaches the text commands under test.
  TTextCommands &TC() { return Tools->TextCommands(); }
};

enum class TConvert { Upper, Lower, Proper };

struct TCaseRow {
  const char *lpName;
  std::string saText;
  std::int64_t i8SelStart, i8SelEnd;
  TConvert Convert;
  std::string saWant;
  std::int64_t i8WantStart, i8WantEnd;
  bool bChanged;
};

// Selection positions count from 1, with the end excluded. Start 5 and end 8 cover "two", which
// sits at bytes 4 to 6 of "one two three". Proper case trims the blanks and line breaks at the
// selection's ends. "  hELLO wORLD " becomes "Hello world", so the selection shrinks from 2..16 to
// 2..13. Upper and lower case change ASCII letters only, and an empty selection leaves text and
// undo untouched.
const TCaseRow kCaseRows[] = {
    {"UpperSelection", "one two three", 5, 8, TConvert::Upper, "one TWO three", 5, 8, true},
    {"UpperWithoutSelection", "one two", 3, 3, TConvert::Upper, "one two", 3, 3, false},
    {"LowerKeepsAccentedCapitals", "\xC3\x80" "BC x", 1, 6, TConvert::Lower, "\xC3\x80" "bc x", 1, 6, true},
    {"LowerWithoutSelection", "ABC", 2, 2, TConvert::Lower, "ABC", 2, 2, false},
    {"UpperOnlyAsciiLetters", "a\xC3\xA9z[1]", 1, 8, TConvert::Upper, "A\xC3\xA9Z[1]", 1, 8, true},
    {"ProperShrinksTheSelection", "x  hELLO wORLD y", 2, 16, TConvert::Proper, "xHello worldy", 2, 13, true},
    {"ProperDropsLineBreaksAtTheEnds", "a\r\nBIG dog\r\nz", 2, 13, TConvert::Proper, "aBig dogz", 2, 9, true},
    {"ProperWithoutSelection", "abc", 1, 1, TConvert::Proper, "abc", 1, 1, false},
};

class CaseRows : public TextCommands, public ::testing::WithParamInterface<TCaseRow> {};

TEST_P(CaseRows, ConvertTheSelectionAsOneEdit) {
  const TCaseRow &Row = GetParam();
  SetDocument(Row.saText);
  Select(Row.i8SelStart, Row.i8SelEnd);
  // Reset after the setup, so the count holds only the writes made by the conversion itself.
  Host->i4ChangedWrites = 0;

  switch (Row.Convert) {
    case TConvert::Upper: TC().mnuEdit_UpCaseClick(); break;
    case TConvert::Lower: TC().mnuEdit_LoCaseClick(); break;
    case TConvert::Proper: TC().mnuEdit_ProperCaseClick(); break;
  }

  EXPECT_EQ(SE().saText(), Row.saWant);
  EXPECT_EQ(SE().i8SelStart(), Row.i8WantStart);
  EXPECT_EQ(SE().i8SelEnd(), Row.i8WantEnd);
  EXPECT_EQ(Host->bChanged, Row.bChanged);
  if (!Row.bChanged) {
    EXPECT_EQ(Host->i4ChangedWrites, 0);
    EXPECT_FALSE(SE().bCanUndo());
  } else {
    // A single Undo bringing back the whole original text shows the conversion was recorded as one
    // edit.
    SE().Undo();
    EXPECT_EQ(SE().saText(), Row.saText);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, CaseRows, ::testing::ValuesIn(kCaseRows),
                         [](const ::testing::TestParamInfo<TCaseRow> &p_Info) { return p_Info.param.lpName; });

TEST_F(TextCommands, ACaseChangeOfABlockStaysInsideTheBlock) {
  SetDocument("abcdef\r\nghijkl\r\nmnopqr");
  // Per the expected text, the block covers the second and third characters of each of the three
  // lines. Bytes outside it, including the CR LF pairs, stay as they were.
  SelectBlock(2, 1, 4, 3);
  TC().mnuEdit_UpCaseClick();
  EXPECT_EQ(SE().saText(), "aBCdef\r\ngHIjkl\r\nmNOpqr");
  SE().Undo();
  EXPECT_EQ(SE().saText(), "abcdef\r\nghijkl\r\nmnopqr");
}

TEST(ProperCaseRows, ActAsOneTextJoinedByLineBreaks) {
  using V = std::vector<std::string>;
  // The rows act as one text. Only its first letter is capitalised and every other letter lowered,
  // so "WORLD" becomes "world". Blanks before the first letter and after the last are dropped
  // across rows, while blanks between words stay, such as the one ending "WORLD ". Rows made only
  // of blanks become empty.
  EXPECT_EQ(TTextCommands::ProperCaseRows(V{" hELLO", "WORLD ", " x "}), (V{"Hello", "world ", " x"}));
  EXPECT_EQ(TTextCommands::ProperCaseRows(V{"  ", " \t", " aB", "  "}), (V{"", "", "Ab", ""}));
  EXPECT_EQ(TTextCommands::ProperCaseRows(V{"  ", "  "}), (V{"", ""}));
}

struct TGotoRow {
  const char *lpName;
  std::string saText;
  std::int32_t i4Line;
  std::int64_t i8WantCaret;  // 0: the caret stays where it was
};

const TGotoRow kGotoRows[] = {
    {"LineOne", "first\nsecond", 1, 1},
    {"LineTwoOfTwo", "first\nsecond", 2, 7},
    {"CrLfCountsTwo", "ab\r\ncd\r\nef", 3, 9},
    {"BeyondTheLastLine", "first\nsecond", 3, 0},
    {"LineZero", "first\nsecond", 0, 0},
    {"NegativeLine", "first\nsecond", -4, 0},
    {"EmptyDocument", "", 1, 0},
    {"FinalLineFeedIsNotExamined", "a\nb\n", 3, 0},
    {"LastLineAfterAFinalLineFeedOfALongerText", "a\nb\n\n", 3, 5},
};

class GotoRows : public TextCommands, public ::testing::WithParamInterface<TGotoRow> {};

TEST_P(GotoRows, MoveTheCaretToTheLineStart) {
  const TGotoRow &Row = GetParam();
  SetDocument(Row.saText);
  // A caret at 2 is one that no accepted row moves to, so a row where the caret stays can be told
  // apart from one where it moved.
  Select(2, 2);
  const std::int64_t i8Before = SE().i8SelStart();
  TC().GotoLine(Row.i4Line, 0);
  EXPECT_EQ(SE().i8SelStart(), Row.i8WantCaret ? Row.i8WantCaret : i8Before);
  EXPECT_EQ(SE().saText(), Row.saText);
}

INSTANTIATE_TEST_SUITE_P(Rows, GotoRows, ::testing::ValuesIn(kGotoRows),
                         [](const ::testing::TestParamInfo<TGotoRow> &p_Info) { return p_Info.param.lpName; });

struct TGotoDialogRow {
  const char *lpName;
  const char *lpTyped;
  Qt::Key Key;
  std::int64_t i8WantCaret;  // 0: the caret stays
};

const TGotoDialogRow kGotoDialogRows[] = {
    {"EnterTakesTheNumber", "3", Qt::Key_Return, 9},
    {"KeypadEnterToo", "2", Qt::Key_Enter, 5},
    {"Letters", "abc", Qt::Key_Return, 0},
    {"TrailingBlank", "12 ", Qt::Key_Return, 0},
    {"Zero", "0", Qt::Key_Return, 0},
    {"EscapeCancels", "3", Qt::Key_Escape, 0},
};

class GotoDialogRows : public TextCommands, public ::testing::WithParamInterface<TGotoDialogRow> {};

TEST_P(GotoDialogRows, AskAndMove) {
  const TGotoDialogRow &Row = GetParam();
  SetDocument("one\ntwo\nthree\nfour");
  Select(3, 3);
  // The callback answers the modal box by typing into its Edit1 field and pressing the row's key.
  // If that field is missing, the box is closed so that the modal call still returns.
  auto Seen = AnswerNextModal([&Row](QWidget *p_lpBox) {
    auto *lpEdit = p_lpBox->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    if (!lpEdit) {
      ADD_FAILURE() << "no Edit1";
      p_lpBox->close();
      return;
    }
    QTest::keyClicks(lpEdit, QString::fromLatin1(Row.lpTyped));
    QTest::keyClick(lpEdit, Row.Key);
  });
  TC().mnuEdit_GotoLineClick();
  EXPECT_TRUE(Seen->bShown);
  EXPECT_EQ(Seen->sTitle.toStdString(), "Goto Line...");
  EXPECT_TRUE(Seen->asButtons.isEmpty());
  EXPECT_TRUE(Seen->sText.contains(QStringLiteral("Enter line number and press enter.")));
  EXPECT_TRUE(Seen->sText.contains(QStringLiteral("ESC key cancels.")));
  // Seen holds what the box showed, and asButtons being empty means it offered no buttons.
  EXPECT_EQ(SE().i8SelStart(), Row.i8WantCaret ? Row.i8WantCaret : 3);
}

INSTANTIATE_TEST_SUITE_P(Rows, GotoDialogRows, ::testing::ValuesIn(kGotoDialogRows),
                         [](const ::testing::TestParamInfo<TGotoDialogRow> &p_Info) { return p_Info.param.lpName; });

}  // namespace

// A fixed dialog's title bar offers the close box only: a window manager
// shows every button for a window that names none.
TEST(GotoLineDialog, TitleBarHasTheCloseBoxOnly) {
  // The dialog is created with no parent, so only its own flags and title are tested.
  TfrmGotoLine Dialog(nullptr);
  const Qt::WindowFlags Flags = Dialog.windowFlags();
  EXPECT_TRUE(Flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(Flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(Flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(Flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Goto Line..."));
}
