// Find, Find Next/Previous and Replace on the visible editor through FD and RD.
#include <QPushButton>

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#include "tests/tools/tools_test_host.h"
#include "tools/find_replace.h"
#include "tools/frm_find.h"
#include "tools/frm_replace.h"

namespace {

// A row's name as a test name: letters and digits kept, the rest '_'.
template <class TRow>
std::string saRowName(const ::testing::TestParamInfo<TRow> &p_Info) {
  std::string sa;
  for (const char *lp = p_Info.param.lpName; *lp; ++lp) sa += std::isalnum(static_cast<unsigned char>(*lp)) ? *lp : '_';
  return sa;
}


// Positions are 1-based, and the end is one past the last byte. For example, the second "one" in
// "one two one" is Sel(9, 12).
std::pair<std::int64_t, std::int64_t> Sel(std::int64_t p_i8Start, std::int64_t p_i8End) { return {p_i8Start, p_i8End}; }

// FR() reaches the find and replace controller. Dialogs() yields FD and RD, so option tests run
// once per dialog.
class FindReplace : public ToolsFixture {
protected:
  TFindReplace &FR() { return Tools->FindReplace(); }
  std::pair<std::int64_t, std::int64_t> Selection() { return {SE().i8SelStart(), SE().i8SelEnd()}; }
  std::vector<TfrmSearchDialog *> Dialogs() { return {FR().FD(), FR().RD()}; }
  // The texts of the two selection labels in the host. Tests compare them with the selection to
  // see whether a search refreshed them.
  std::pair<std::string, std::string> SelLabels() {
    return {Host->saLabel("lblSelStartValue"), Host->saLabel("lblSelEndValue")};
  }
};

// One search from a given selection, and what it selects.
struct TFindRow {
  const char *lpName;
  std::string saText;
  std::int64_t i8SelStart, i8SelEnd;
  std::string saFind;
  bool bDown, bMatchCase;
  std::int64_t i8WantStart, i8WantEnd;  // the selection afterwards
  bool bLabels;                         // the SelStart/SelEnd labels were refreshed
};

// "line break counts two": c is at zero-based byte 4, so 5..6. "down skips only one byte": from
// 1..3 the search starts at 2 and finds the overlapping aa at 2..4. "up takes the match ending
// last": both 1..3 and 2..4 end by 4, and 2..4 wins. "non-ASCII letters keep their case": É at
// 1..3 is not folded to é, so é at 4..6 is found.
const TFindRow kFindRows[] = {
    {"match at the caret is skipped", "one two one", 1, 1, "one", true, false, 9, 12, true},
    {"no further match leaves the selection", "one two one", 9, 12, "one", true, false, 9, 12, true},
    {"case ignored", "one two one", 1, 1, "ONE", true, false, 9, 12, true},
    {"case matched finds nothing", "one two one", 1, 1, "ONE", true, true, 1, 1, true},
    {"blank find text does nothing", "one two one", 1, 1, "   ", true, false, 1, 1, false},
    {"empty document does nothing", "", 1, 1, "one", true, false, 1, 1, false},
    {"previous from the last", "a a a", 5, 6, "a", false, false, 3, 4, true},
    {"previous from the middle", "a a a", 3, 4, "a", false, false, 1, 2, true},
    {"previous from the first stays", "a a a", 1, 2, "a", false, false, 1, 2, true},
    {"line break counts two", "ab\r\ncd", 1, 1, "c", true, false, 5, 6, true},
    {"blanks of the find text count", "xa bya b", 1, 1, "a ", true, true, 2, 4, true},
    {"down skips only one byte after SelStart", "aaaa", 1, 3, "aa", true, true, 2, 4, true},
    {"up sees only text before SelStart", "ab ab ab", 4, 6, "ab", false, true, 1, 3, true},
    {"up takes the match ending last", "aaab", 4, 4, "aa", false, true, 2, 4, true},
    {"non-ASCII letters keep their case", "\xC3\x89t\xC3\xA9", 1, 1, "\xC3\xA9", true, false, 4, 6, true},
};

class FindRows : public FindReplace, public ::testing::WithParamInterface<TFindRow> {};

TEST_P(FindRows, FDSearchSelectsTheMatch) {
  const TFindRow &Row = GetParam();
  SetDocument(Row.saText);
  Select(Row.i8SelStart, Row.i8SelEnd);
  // Preset so that a row that searches nothing still shows "before" afterwards.
  Host->Label("lblSelStartValue")->setText("before");
  Host->Label("lblSelEndValue")->setText("before");
  FR().FD()->SetFindText(Row.saFind);
  FR().FD()->SetDown(Row.bDown);
  FR().FD()->SetMatchCase(Row.bMatchCase);

  FR().FDFind_OnFind();

  EXPECT_EQ(Selection(), std::make_pair(Row.i8WantStart, Row.i8WantEnd));
  EXPECT_EQ(SE().saText(), Row.saText);
  if (Row.bLabels)
    EXPECT_EQ(SelLabels(), std::make_pair(std::to_string(Row.i8WantStart), std::to_string(Row.i8WantEnd)));
  else
    EXPECT_EQ(SelLabels(), std::make_pair(std::string("before"), std::string("before")));
}

TEST_P(FindRows, RDSearchAgreesAndReportsTheHit) {
  const TFindRow &Row = GetParam();
  SetDocument(Row.saText);
  Select(Row.i8SelStart, Row.i8SelEnd);
  FR().RD()->SetFindText(Row.saFind);
  FR().RD()->SetDown(Row.bDown);
  FR().RD()->SetMatchCase(Row.bMatchCase);

  const bool bMoved = Row.i8WantStart != Row.i8SelStart || Row.i8WantEnd != Row.i8SelEnd;
  // A positive result means a hit, which the row confirms through whether the selection moved.
  const std::int32_t i4Found = FR().iFind();

  EXPECT_EQ(Selection(), std::make_pair(Row.i8WantStart, Row.i8WantEnd));
  // No row finds the range it starts from, so a hit always moves the selection.
  EXPECT_EQ(i4Found > 0, bMoved);
}

INSTANTIATE_TEST_SUITE_P(Rows, FindRows, ::testing::ValuesIn(kFindRows),
                         saRowName<TFindRow>);

TEST_F(FindReplace, FindNextAndPreviousWalkTheMatchesAndKeepTheDirection) {
  // The x's start at 1, 4 and 7. Find Previous from 4..5 goes back to 1..2.
  SetDocument("x1 x2 x3");
  FR().FD()->SetFindText("x");
  FR().mnuEdit_FindNextClick();  // the x at the caret is skipped
  EXPECT_EQ(Selection(), Sel(4, 5));
  FR().mnuEdit_FindNextClick();
  EXPECT_EQ(Selection(), Sel(7, 8));
  FR().mnuEdit_FindPreviousClick();
  EXPECT_EQ(Selection(), Sel(4, 5));
  FR().mnuEdit_FindPreviousClick();
  EXPECT_EQ(Selection(), Sel(1, 2));
  // The dialog opens with the direction the last Find Previous left.
  FR().Editor_Find();
  EXPECT_TRUE(FR().FD()->isVisible());
  EXPECT_FALSE(FR().FD()->bDown());
  EXPECT_EQ(FR().FD()->windowTitle().toStdString(), "Find...");
}

TEST_F(FindReplace, AFoundMatchStaysSelectedOnceTheEventLoopHasRun) {
  // A 5000-byte first line plus 400 short lines puts the needle well below the first screen, so
  // showing it needs scrolling.
  std::string saText(5000, 'x');
  for (int i = 0; i < 400; ++i) saText += "line " + std::to_string(i) + "\n";
  saText += "needle\n";
  SetDocument(saText);
  FR().FD()->SetFindText("needle");
  FR().FDFind_OnFind();
  // Running the event loop lets any queued work finish before the checks.
  QCoreApplication::processEvents();
  // "needle" is followed by "\n", so it starts 7 bytes before the end: zero-based size - 7, which
  // is 1-based size - 6.
  const auto i8Start = static_cast<std::int64_t>(saText.size()) - 6;
  EXPECT_EQ(Selection(), Sel(i8Start, i8Start + 6));
  // The match was brought into view.
  const std::int32_t i4Line = i4EditorLineOf(SE(), i8Start - 1);
  const std::int32_t i4Top = i4EditorFirstVisibleLine(SE());
  EXPECT_GE(i4Line, i4Top);
  EXPECT_LT(i4Line, i4Top + i4EditorLinesOnScreen(SE()));

  // A selection the user makes before the event loop runs is left alone.
  FR().mnuEdit_FindPreviousClick();
  Select(3, 3);
  QCoreApplication::processEvents();
  EXPECT_EQ(Selection(), Sel(3, 3));
}

TEST_F(FindReplace, OpeningTakesTheSelectionOnlyWhenThereIsNoFindTextYet) {
  SetDocument("alpha beta");
  // 7..11 is "beta" in "alpha beta".
  Select(7, 11);
  FR().Editor_Find();
  EXPECT_EQ(FR().FD()->saFindText(), "beta");
  Select(1, 6);
  FR().Editor_Find();
  EXPECT_EQ(FR().FD()->saFindText(), "beta");  // kept from before

  // RD has no find text yet, so it takes the current selection 1..6, "alpha".
  FR().Editor_Replace();
  EXPECT_TRUE(FR().RD()->isVisible());
  EXPECT_EQ(FR().RD()->saFindText(), "alpha");
}

TEST_F(FindReplace, TheFindButtonSearchesAndFocusesTheEditor) {
  SetDocument("ab ab");
  FR().Editor_Find();
  FR().FD()->SetFindText("ab");
  // The click searches down from the caret at 1, skips the "ab" there, selects 4..6, and gives
  // focus back to the editor.
  FR().FD()->btnFind->click();
  EXPECT_EQ(Selection(), Sel(4, 6));
  EXPECT_EQ(QApplication::focusWidget(), &SE());
}

TEST_F(FindReplace, ASelectedTextWithInvalidUtf8IsFoundByItsBytes) {
  // The selection 1..4 covers "a" and two bytes that are not valid UTF-8. The find text must keep
  // those bytes so the second copy at 7..10 is found.
  const std::string saText = "a\xFF\xFE z a\xFF\xFE";
  SetDocument(saText);
  Select(1, 4);
  FR().Editor_Find();
  FR().FDFind_OnFind();
  EXPECT_EQ(Selection(), Sel(7, 10));
}

// ---------------------------------------------------------------- replace

struct TReplaceRow {
  const char *lpName;
  std::string saText;
  std::int64_t i8SelStart, i8SelEnd;
  std::string saFind, saReplace;
  bool bDown, bMatchCase, bAll;
  std::string saWant;
  std::int64_t i8WantCaret;  // SelStart afterwards; nothing is selected
};

// "replace takes the selection as it is": "zzz" does not match "abc", yet a single Replace still
// replaces the selection. "ends when the replacement holds the find text": the search goes on
// after each inserted "aa", so it stops at three, and the caret is at 7. "by nothing": only "a"
// remains, and the caret is 2, where the last removal was. "across line breaks": each CR LF counts
// two, so the last "kk" starts at 9.
const TReplaceRow kReplaceRows[] = {
    {"replace takes the selection as it is", "xx abc yy", 4, 7, "zzz", "Q", true, true, false, "xx Q yy", 4},
    {"replace all down", "x x x", 1, 2, "x", "y", true, true, true, "y y y", 5},
    {"replace all up", "x x x", 5, 6, "x", "y", false, true, true, "y y y", 1},
    {"replace all ends when the replacement holds the find text", "a a a", 1, 2, "a", "aa", true, true, true,
     "aa aa aa", 7},
    {"replace all up with the find text inside", "a a a", 5, 6, "a", "aa", false, true, true, "aa aa aa", 1},
    {"replace all ignoring case", "X x X", 1, 2, "x", "yy", true, false, true, "yy yy yy", 7},
    {"replace all leaves what is before the selection", "x a x x", 5, 6, "x", "-", true, true, true, "x a - -", 7},
    {"replace all after a selection that does not match", "abc x x", 1, 4, "x", "y", true, true, true, "y y y", 5},
    {"replace all by nothing removes every match", "xxaxx", 1, 2, "x", "", true, true, true, "a", 2},
    {"replace all with a blank find text replaces the selection only", "x x", 1, 2, " ", "y", true, true, true,
     "y x", 1},
    {"replace all across line breaks", "k\r\nk\r\nk", 1, 2, "k", "kk", true, true, true, "kk\r\nkk\r\nkk", 9},
};

class ReplaceRows : public FindReplace, public ::testing::WithParamInterface<TReplaceRow> {};

TEST_P(ReplaceRows, ReplaceGivesTheTextAndCaret) {
  const TReplaceRow &Row = GetParam();
  SetDocument(Row.saText);
  Select(Row.i8SelStart, Row.i8SelEnd);
  TfrmReplace &RD = *FR().RD();
  RD.SetFindText(Row.saFind);
  RD.SetReplaceText(Row.saReplace);
  RD.SetDown(Row.bDown);
  RD.SetMatchCase(Row.bMatchCase);

  (Row.bAll ? RD.btnReplaceAll : RD.btnReplace)->click();

  EXPECT_EQ(SE().saText(), Row.saWant);
  EXPECT_EQ(Selection(), std::make_pair(Row.i8WantCaret, Row.i8WantCaret));
  // Host->bChanged: the command marks the document as changed.
  EXPECT_TRUE(Host->bChanged);
  // bReplaceAll reports which of the two buttons ran last.
  EXPECT_EQ(RD.bReplaceAll(), Row.bAll);
  // The whole command is one undoable edit.
  SE().Undo();
  EXPECT_EQ(SE().saText(), Row.saText);
}

// Same naming rule as saRowName: every byte that is not a letter or digit becomes '_'.
INSTANTIATE_TEST_SUITE_P(Rows, ReplaceRows, ::testing::ValuesIn(kReplaceRows),
                         [](const ::testing::TestParamInfo<TReplaceRow> &p_Info) {
                           std::string sa;
                           for (const char *lp = p_Info.param.lpName; *lp; ++lp)
                             sa += std::isalnum(static_cast<unsigned char>(*lp)) ? *lp : '_';
                           return sa;
                         });

TEST_F(FindReplace, WithoutASelectionReplaceDoesNothingAtAll) {
  for (const bool bAll : {false, true}) {
    SetDocument("x x x");
    // Only a caret, no selected text.
    Select(3, 3);
    FR().RD()->SetFindText("x");
    FR().RD()->SetReplaceText("y");
    (bAll ? FR().RD()->btnReplaceAll : FR().RD()->btnReplace)->click();
    EXPECT_EQ(SE().saText(), "x x x") << bAll;
    // Neither button writes to the changed state, and neither leaves an undo step.
    EXPECT_EQ(Host->i4ChangedWrites, 0) << bAll;
    EXPECT_FALSE(SE().bCanUndo()) << bAll;
  }
}

TEST_F(FindReplace, ReplaceAllIsOneEditAndLabelsShowTheCaret) {
  std::string saText;
  for (int i = 0; i < 500; ++i) saText += "word key\r\n";
  SetDocument(saText);
  Select(6, 9);  // the first "key"
  FR().RD()->SetFindText("key");
  FR().RD()->SetReplaceText("lock");
  int i4Changes = 0;
  // Counts the editor's Change signals during the command.
  QObject::connect(&SE(), &TSourceEditor::Change, &SE(), [&] { ++i4Changes; });

  FR().RD()->btnReplaceAll->click();

  std::string saWant;
  for (int i = 0; i < 500; ++i) saWant += "word lock\r\n";
  EXPECT_EQ(SE().saText(), saWant);
  // One replacement of the changed stretch, not one edit per match.
  EXPECT_LE(i4Changes, 2);
  // "lock\r\n" is the last 6 bytes, so its 1-based start is size - 6 + 1.
  const std::int64_t i8LastLock = static_cast<std::int64_t>(saWant.size()) - 6 + 1;
  EXPECT_EQ(SE().i8SelStart(), i8LastLock);
  EXPECT_EQ(Host->saLabel("lblSelStartValue"), std::to_string(i8LastLock));
  SE().Undo();
  EXPECT_EQ(SE().saText(), saText);
  // One undo step restores everything, and none is left after it.
  EXPECT_FALSE(SE().bCanUndo());
}

TEST_F(FindReplace, FindButtonOfRDOnlySearches) {
  SetDocument("ab ab");
  FR().RD()->SetFindText("ab");
  FR().RD()->SetReplaceText("zz");
  FR().RD()->btnFind->click();
  // RD's Find only moves the selection and leaves the replace text unused.
  EXPECT_EQ(Selection(), Sel(4, 6));
  EXPECT_EQ(SE().saText(), "ab ab");
  EXPECT_EQ(Host->i4ChangedWrites, 0);
}


// ---------------------------------------------------------------- search options

// Which boxes are on besides the direction.
enum TBoxes : unsigned { kCase = 1, kRegex = 2, kWord = 4, kWrap = 8 };

// Each bit sets one box. The search direction is set separately.
void SetBoxes(TfrmSearchDialog &p_Dialog, unsigned p_uBoxes) {
  p_Dialog.SetMatchCase(p_uBoxes & kCase);
  p_Dialog.SetRegex(p_uBoxes & kRegex);
  p_Dialog.SetWholeWord(p_uBoxes & kWord);
  p_Dialog.SetWrap(p_uBoxes & kWrap);
}

struct TOptionRow {
  const char *lpName;
  std::string saText;
  std::int64_t i8SelStart, i8SelEnd;
  std::string saFind;
  unsigned uBoxes;
  bool bDown;
  std::int64_t i8WantStart, i8WantEnd;
};

const std::string kUmlaut = "ab \xC3\x84" "BC";  // "ÄBC" at 4..7
// Lower-case form of the three letters of kUmlaut that follow "ab ".
const std::string kLowerUmlaut = "\xC3\xA4" "bc";

// Literal search leaves 1,1, while regex and whole word fold Ä to ä and select 4..8. "whole word
// next to underscore": underscore counts as a word character, so only the third key, 11..14,
// matches. "at a line end": "akey" is not a whole word, so key after CR LF is at 7..10. "caret per
// line": after the LF at 3, "^ab$" holds at 4..6. "dollar per line up": b at 6..7 sits before the
// CR at 7.
const TOptionRow kOptionRows[] = {
    {"literal folds ASCII case only", kUmlaut, 1, 1, kLowerUmlaut, 0, true, 1, 1},
    {"regex folds Unicode case", kUmlaut, 1, 1, kLowerUmlaut, kRegex, true, 4, 8},
    {"whole word folds Unicode case", kUmlaut, 1, 1, kLowerUmlaut, kWord, true, 4, 8},
    {"match case keeps Unicode case", kUmlaut, 1, 1, kLowerUmlaut, kRegex | kCase, true, 1, 1},
    {"whole word next to underscore", "key_ _key key", 1, 1, "key", kWord, true, 11, 14},
    {"whole word at a line end", "akey\r\nkey\r\n", 1, 1, "KEY", kWord, true, 7, 10},
    {"whole word up", "key keys", 9, 9, "key", kWord, false, 1, 4},
    {"regex groups", "id x=12 y=3", 1, 1, "(\\w)=(\\d+)", kRegex, true, 4, 8},
    {"caret per line", "ab\nab\r\nab", 1, 3, "^ab$", kRegex, true, 4, 6},
    {"dollar per line up", "ab\r\nab\r\nx", 8, 8, "b$", kRegex, false, 6, 7},
    {"wrap down starts again at the top", "ab x ab", 6, 8, "ab", kWrap, true, 1, 3},
    {"no wrap down stays", "ab x ab", 6, 8, "ab", 0, true, 6, 8},
    {"wrap up starts again at the end", "ab x ab", 1, 3, "ab", kWrap, false, 6, 8},
    {"regex wrap down", "a1 b a2", 6, 8, "a\\d", kRegex | kWrap, true, 1, 3},
    {"regex wrap up", "a1 b a2", 1, 3, "a\\d", kRegex | kWrap, false, 6, 8},
    {"whole word wrap finds the only match again", "x key y", 3, 6, "key", kWord | kWrap, true, 3, 6},
};

class OptionRows : public FindReplace, public ::testing::WithParamInterface<TOptionRow> {};

TEST_P(OptionRows, FDAndRDSelectTheMatch) {
  const TOptionRow &Row = GetParam();
  // Each dialog is checked in turn on a fresh document with the same boxes set.
  for (TfrmSearchDialog *lpDialog : Dialogs()) {
    SCOPED_TRACE(lpDialog->objectName().toStdString());
    SetDocument(Row.saText);
    Select(Row.i8SelStart, Row.i8SelEnd);
    lpDialog->SetFindText(Row.saFind);
    lpDialog->SetDown(Row.bDown);
    SetBoxes(*lpDialog, Row.uBoxes);
    lpDialog->btnFind->click();
    EXPECT_EQ(Selection(), std::make_pair(Row.i8WantStart, Row.i8WantEnd));
    // A valid pattern leaves no message in the dialog.
    EXPECT_EQ(lpDialog->saMessage(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, OptionRows, ::testing::ValuesIn(kOptionRows),
                         saRowName<TOptionRow>);

TEST_F(FindReplace, FindNextMovesPastEmptyMatchesAndWrapsOnce) {
  // Line starts are at 1, 3 and 6: LF at 2, CR LF at 4 and 5.
  SetDocument("a\nb\r\nc");
  FR().FD()->SetFindText("^");
  SetBoxes(*FR().FD(), kRegex);
  std::vector<std::pair<std::int64_t, std::int64_t>> aSeen;
  for (int i = 0; i < 4; ++i) {
    FR().mnuEdit_FindNextClick();
    aSeen.push_back(Selection());
  }
  // The empty match at the caret is skipped; at the end the selection stays.
  EXPECT_EQ(aSeen, (std::vector{Sel(3, 3), Sel(6, 6), Sel(6, 6), Sel(6, 6)}));
  // With wrap on, the next search from 6 returns to 1. Find Previous from 1 then wraps to 6, then
  // moves to 3.
  FR().FD()->SetWrap(true);
  FR().mnuEdit_FindNextClick();
  EXPECT_EQ(Selection(), Sel(1, 1));
  FR().mnuEdit_FindPreviousClick();
  EXPECT_EQ(Selection(), Sel(6, 6));
  FR().mnuEdit_FindPreviousClick();
  EXPECT_EQ(Selection(), Sel(3, 3));
}

TEST_F(FindReplace, AnInvalidPatternIsReportedInTheDialogAndSelectsNothing) {
  for (TfrmSearchDialog *lpDialog : Dialogs()) {
    SCOPED_TRACE(lpDialog->objectName().toStdString());
    SetDocument("a(b a(b");
    Select(1, 1);
    lpDialog->show();
    // As a regular expression, the parenthesis here is unbalanced.
    lpDialog->SetFindText("a(b");
    SetBoxes(*lpDialog, kRegex | kWrap);
    lpDialog->btnFind->click();
    EXPECT_EQ(Selection(), Sel(1, 1));
    EXPECT_NE(lpDialog->saMessage(), "");
    EXPECT_TRUE(lpDialog->lblMessage->isVisible());
    // The same text searched literally is found, and the message goes.
    lpDialog->SetRegex(false);
    lpDialog->btnFind->click();
    // The literal search skips the copy at the caret and finds the second one at 5..8.
    EXPECT_EQ(Selection(), Sel(5, 8));
    EXPECT_EQ(lpDialog->saMessage(), "");
    EXPECT_FALSE(lpDialog->lblMessage->isVisible());
  }
  // Replace and Replace All with it change nothing.
  TfrmReplace &RD = *FR().RD();
  RD.SetRegex(true);
  RD.SetReplaceText("x");
  for (QPushButton *lpButton : {RD.btnReplace, RD.btnReplaceAll}) {
    // "a(b" is selected, so a single Replace would have text to replace; still nothing may change.
    Select(1, 4);
    lpButton->click();
    EXPECT_EQ(SE().saText(), "a(b a(b");
    EXPECT_NE(RD.saMessage(), "");
    EXPECT_FALSE(SE().bCanUndo());
  }
}

TEST_F(FindReplace, TheOptionsStartOffAndAreKeptForTheRun) {
  for (TfrmSearchDialog *lpDialog : Dialogs()) {
    const TSearchOptions Start = lpDialog->Options();
    EXPECT_FALSE(Start.bMatchCase || Start.bRegex || Start.bWholeWord || Start.bWrap);
    SetBoxes(*lpDialog, kRegex | kWord | kWrap);
    // Cancel closes the dialog, but the boxes stay set for the next opening.
    lpDialog->btnCancel->click();
  }
  FR().Editor_Find();
  FR().Editor_Replace();
  for (TfrmSearchDialog *lpDialog : Dialogs()) {
    const TSearchOptions Now = lpDialog->Options();
    EXPECT_TRUE(Now.bRegex && Now.bWholeWord && Now.bWrap && !Now.bMatchCase);
  }
}

// "$2:$1$0": $0 is the whole match, so "a=1" becomes "1:aa=1", and the third piece starts at 15.
// In the empty-match row, "a" is replaced first, then the empty match before b and each line end,
// giving "||b|\ncd|" with the caret on the last bar at 8. Under whole word, "$1" stays literal,
// and keys and key_ are untouched.
const TReplaceRow kOptionReplaceRows[] = {
    {"regex replace all with backslash groups", "a=1 b=2 c=3", 1, 4, "(\\w)=(\\d)", "\\2=\\1", true, true, true,
     "1=a 2=b 3=c", 9},
    {"regex replace all with dollar groups", "a=1 b=2 c=3", 1, 4, "(\\w)=(\\d)", "$2:$1$0", true, true, true,
     "1:aa=1 2:bb=2 3:cc=3", 15},
    {"regex replace all up", "a=1 b=2 c=3", 9, 12, "(\\w)=(\\d)", "\\2\\1", false, true, true, "1a 2b 3c", 1},
    {"regex replace one expands the selection's groups", "a=1 b=2", 5, 8, "(\\w)=(\\d)", "\\2\\1", true, true,
     false, "a=1 2b", 5},
    {"regex replace all per line", "x1\r\nx2\r\nyx3", 1, 3, "^x(\\d)$", "<\\1>", true, true, true,
     "<1>\r\n<2>\r\nyx3", 6},
    // The selection counts as the first match, as with a literal text.
    {"regex replace all with empty matches ends", "ab\ncd", 1, 2, "(?=b)|$", "|", true, true, true, "||b|\ncd|", 8},
    {"whole word replace all keeps the text literal", "key keys key_ key", 1, 4, "KEY", "$1", true, false, true,
     "$1 keys key_ $1", 14},
};

class OptionReplaceRows : public FindReplace, public ::testing::WithParamInterface<TReplaceRow> {};

TEST_P(OptionReplaceRows, ReplaceGivesTheTextInOneUndoStep) {
  const TReplaceRow &Row = GetParam();
  SetDocument(Row.saText);
  Select(Row.i8SelStart, Row.i8SelEnd);
  TfrmReplace &RD = *FR().RD();
  RD.SetFindText(Row.saFind);
  RD.SetReplaceText(Row.saReplace);
  RD.SetDown(Row.bDown);
  // The rows with a group in the find text are regular expressions, the others whole words.
  const bool bRegex = Row.saFind.find('(') != std::string::npos;
  SetBoxes(RD, (Row.bMatchCase ? kCase : 0u) | (bRegex ? kRegex : kWord));

  (Row.bAll ? RD.btnReplaceAll : RD.btnReplace)->click();

  EXPECT_EQ(SE().saText(), Row.saWant);
  EXPECT_EQ(Selection(), std::make_pair(Row.i8WantCaret, Row.i8WantCaret));
  // An empty message means the pattern was accepted.
  EXPECT_EQ(RD.saMessage(), "");
  SE().Undo();
  EXPECT_EQ(SE().saText(), Row.saText);
  EXPECT_FALSE(SE().bCanUndo());
}

INSTANTIATE_TEST_SUITE_P(Rows, OptionReplaceRows, ::testing::ValuesIn(kOptionReplaceRows),
                         [](const ::testing::TestParamInfo<TReplaceRow> &p_Info) {
                           std::string sa;
                           for (const char *lp = p_Info.param.lpName; *lp; ++lp)
                             sa += std::isalnum(static_cast<unsigned char>(*lp)) ? *lp : '_';
                           return sa;
                         });

TEST_F(FindReplace, RegexReplaceAllIsOneEditOverManyMatches) {
  std::string saText, saWant;
  // Each "kN=v;" line is rewritten as "v:N;". The replacement mixes the $2 and \1 group forms.
  for (int i = 0; i < 3000; ++i) {
    saText += "k" + std::to_string(i) + "=v;\n";
    saWant += "v:" + std::to_string(i) + ";\n";
  }
  SetDocument(saText);
  Select(1, 5);  // "k0=v"
  FR().RD()->SetFindText("k(\\d+)=(v)");
  FR().RD()->SetReplaceText("$2:\\1");
  SetBoxes(*FR().RD(), kRegex | kCase);
  int i4Changes = 0;
  QObject::connect(&SE(), &TSourceEditor::Change, &SE(), [&] { ++i4Changes; });
  FR().RD()->btnReplaceAll->click();
  EXPECT_EQ(SE().saText(), saWant);
  // At most two Change signals for 3000 matches shows the whole command was applied as one edit.
  EXPECT_LE(i4Changes, 2);
  SE().Undo();
  EXPECT_EQ(SE().saText(), saText);
}

}  // namespace
