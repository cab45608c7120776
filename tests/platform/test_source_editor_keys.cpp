// The keystroke table pressed with Qt Test, group by group, and keys that
// QScintilla binds by default but the table does not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexercpp.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/macro_recorder.h"
#include "platform/source_editor.h"
#include "tests/platform/editor_test_support.h"

namespace {

using B = QsciScintillaBase;

// Modifier shorthands for the key tables below.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// When chText is set, Press sends the character form so the event carries text as a real keyboard
// would; otherwise only the key code is sent.
struct TKey {
  Qt::Key Key;
  Qt::KeyboardModifiers Mods = Qt::NoModifier;
  char chText = 0;  // typed text for a character key
};

// Clicks each key in order on the editor.
void Press(TSourceEditor &p_Editor, const std::vector<TKey> &p_Keys) {
  for (const TKey &k : p_Keys) {
    if (k.chText) QTest::keyClick(&p_Editor, k.chText, k.Mods);
    else QTest::keyClick(&p_Editor, k.Key, k.Mods);
  }
}

// Checks the keystroke table as data. No shortcut appears twice (the map's emplace fails on a
// repeat) and no entry is ecNone. Language editors get every command, while plain-text and output
// editors get ecNone for the language-only entries.
TEST(SourceEditorKeystrokes, EachKeyIsBoundOnceAndOnlyTheColumnKeysAreTheLanguageEditorsOwn) {
  std::map<std::uint16_t, const TKeystroke *> byKey;
  for (const TKeystroke &k : AllKeystrokes()) {
    EXPECT_TRUE(byKey.emplace(k.u2ShortCut, &k).second) << "bound twice: " << k.u2ShortCut;
    EXPECT_NE(k.Command, ecNone) << k.u2ShortCut;
    EXPECT_EQ(CommandForShortCut(k.u2ShortCut, TEditorKind::Language), k.Command);
    EXPECT_EQ(CommandForShortCut(k.u2ShortCut, TEditorKind::PlainText), k.bLanguageOnly ? ecNone : k.Command);
    EXPECT_EQ(CommandForShortCut(k.u2ShortCut, TEditorKind::OutputPane), k.bLanguageOnly ? ecNone : k.Command);
  }
  // The language editors' own keys all hold Alt; apart from the markup
  // toggle, each is a column selection whose key without Alt is the plain
  // selection every editor has.
  int i4LanguageOnly = 0;
  for (const TKeystroke &k : AllKeystrokes()) {
    if (!k.bLanguageOnly) continue;
    ++i4LanguageOnly;
    SCOPED_TRACE(k.u2ShortCut);
    EXPECT_TRUE(k.u2ShortCut & u2ScAlt);
    if (k.Command == EcToggleMarkupWord) continue;
    // Clearing u2ScAlt from the shortcut must give an entry that exists and is shared by every
    // kind.
    const auto it = byKey.find(static_cast<std::uint16_t>(k.u2ShortCut & ~u2ScAlt));
    ASSERT_NE(it, byKey.end());
    EXPECT_FALSE(it->second->bLanguageOnly);
  }
  // Keeps the loop from passing only because no entry was language-only.
  EXPECT_GT(i4LanguageOnly, 0);
}

// QScintilla's standard command set must hold no key or alternate key, so no default binding acts
// beside the editor's own table.
TEST(SourceEditorKeystrokes, QScintillaOwnKeyMapIsEmpty) {
  TSourceEditor editor(TEditorKind::Language);
  for (QsciCommand *cmd : editor.standardCommands()->commands()) {
    EXPECT_EQ(cmd->key(), 0) << cmd->description().toStdString();
    EXPECT_EQ(cmd->alternateKey(), 0) << cmd->description().toStdString();
  }
}

// ------------------------------------------------------------- movement

struct TMoveCase {
  const char *lpName;
  // The start and the expected selection bounds count from 1, as set through SetSelStart.
  std::int64_t i8Start;
  std::vector<TKey> Keys;
  std::int64_t i8SelStart, i8SelEnd;
};

class SourceEditorMoveKeys : public ::testing::TestWithParam<TMoveCase> {};

// "alpha beta" 1-10, LF 11, "gamma delta" 12-22, LF 23, "epsilon" 24-30, end 31.
TEST_P(SourceEditorMoveKeys, CaretAndSelectionLandWhereTheCommandSays) {
  auto editor = MakeShownEditor();
  editor->SetText("alpha beta\ngamma delta\nepsilon");
  const TMoveCase &c = GetParam();
  editor->SetSelStart(c.i8Start);
  Press(*editor, c.Keys);
  // i8SelStart is the lower bound and i8SelEnd the upper one, whichever way the selection grew.
  EXPECT_EQ(editor->i8SelStart(), c.i8SelStart);
  EXPECT_EQ(editor->i8SelEnd(), c.i8SelEnd);
  EXPECT_EQ(editor->saText(), "alpha beta\ngamma delta\nepsilon");
}

// Worked: CtrlRightWord from 1 lands on 7, the start of "beta". Down from 3 keeps column 2 and
// lands on 12 + 2 = 14. End from 3 stops at 11, before the LF. ShiftLeft from 3 gives 2 to 3.
// RightAfterSelection selects 1 to 3, and the plain Right leaves the caret at 4.
INSTANTIATE_TEST_SUITE_P(
    CaretMovementAndSelection, SourceEditorMoveKeys,
    ::testing::Values(
        TMoveCase{"Right", 1, {{Qt::Key_Right}}, 2, 2}, TMoveCase{"Left", 3, {{Qt::Key_Left}}, 2, 2},
        TMoveCase{"Down", 3, {{Qt::Key_Down}}, 14, 14}, TMoveCase{"Up", 14, {{Qt::Key_Up}}, 3, 3},
        TMoveCase{"CtrlRightWord", 1, {{Qt::Key_Right, kCtrl}}, 7, 7},
        TMoveCase{"CtrlLeftWord", 9, {{Qt::Key_Left, kCtrl}}, 7, 7},
        TMoveCase{"Home", 9, {{Qt::Key_Home}}, 1, 1}, TMoveCase{"End", 3, {{Qt::Key_End}}, 11, 11},
        TMoveCase{"CtrlHome", 20, {{Qt::Key_Home, kCtrl}}, 1, 1},
        TMoveCase{"CtrlEnd", 3, {{Qt::Key_End, kCtrl}}, 31, 31},
        TMoveCase{"ShiftRight", 1, {{Qt::Key_Right, kShift}}, 1, 2},
        TMoveCase{"ShiftLeft", 3, {{Qt::Key_Left, kShift}}, 2, 3},
        TMoveCase{"ShiftDown", 3, {{Qt::Key_Down, kShift}}, 3, 14},
        TMoveCase{"ShiftUp", 14, {{Qt::Key_Up, kShift}}, 3, 14},
        TMoveCase{"CtrlShiftRight", 1, {{Qt::Key_Right, kCtrl | kShift}}, 1, 7},
        TMoveCase{"CtrlShiftLeft", 9, {{Qt::Key_Left, kCtrl | kShift}}, 7, 9},
        TMoveCase{"ShiftHome", 9, {{Qt::Key_Home, kShift}}, 1, 9},
        TMoveCase{"ShiftEnd", 3, {{Qt::Key_End, kShift}}, 3, 11},
        TMoveCase{"CtrlShiftHome", 20, {{Qt::Key_Home, kCtrl | kShift}}, 1, 20},
        TMoveCase{"CtrlShiftEnd", 20, {{Qt::Key_End, kCtrl | kShift}}, 20, 31},
        // A plain move after a selection starts from the caret and drops it.
        TMoveCase{"RightAfterSelection", 1, {{Qt::Key_Right, kShift}, {Qt::Key_Right, kShift}, {Qt::Key_Right}}, 4, 4}),
    [](const ::testing::TestParamInfo<TMoveCase> &p_Info) { return std::string(p_Info.param.lpName); });

// Three hundred lines, far more than fit on screen. i4Page is the number of whole lines on screen
// and must exceed 5 so page moves differ from single-line ones.
class SourceEditorPageKeys : public ::testing::Test {
protected:
  void SetUp() override {
    editor = MakeShownEditor();
    std::string sa;
    for (int i = 1; i <= 300; ++i) sa += "line " + std::to_string(i) + "\n";
    editor->SetText(sa);
    i4Page = static_cast<int>(Sci(*editor, B::SCI_LINESONSCREEN));
    ASSERT_GT(i4Page, 5);
  }
  // CaretPos counts from 1 and SCI_LINEFROMPOSITION from 0, hence the - 1; the result is a 0-based
  // line.
  int CaretLine() const { return static_cast<int>(Sci(*editor, B::SCI_LINEFROMPOSITION, CaretPos(*editor) - 1)); }
  std::unique_ptr<TSourceEditor> editor;
  int i4Page = 0;
};

TEST_F(SourceEditorPageKeys, PageDownAndUpMoveAWholePage) {
  QTest::keyClick(editor.get(), Qt::Key_PageDown);
  EXPECT_EQ(CaretLine(), i4Page);
  EXPECT_EQ(Sci(*editor, B::SCI_GETFIRSTVISIBLELINE), i4Page);
  QTest::keyClick(editor.get(), Qt::Key_PageUp);
  EXPECT_EQ(CaretLine(), 0);
  QTest::keyClick(editor.get(), Qt::Key_PageDown, kShift);
  EXPECT_EQ(editor->i8SelStart(), 1);
  EXPECT_EQ(Sci(*editor, B::SCI_LINEFROMPOSITION, editor->i8SelEnd() - 1), i4Page);
  QTest::keyClick(editor.get(), Qt::Key_PageUp, kShift);
  EXPECT_FALSE(editor->bSelAvail());
}

TEST_F(SourceEditorPageKeys, CtrlPageKeysGoToTheTopAndBottomOfThePage) {
  editor->SetSelStart(Sci(*editor, B::SCI_POSITIONFROMLINE, 10) + 3);
  QTest::keyClick(editor.get(), Qt::Key_PageDown, kCtrl);
  EXPECT_EQ(CaretLine(), i4Page - 1);
  QTest::keyClick(editor.get(), Qt::Key_PageUp, kCtrl);
  EXPECT_EQ(CaretLine(), 0);
  editor->SetSelStart(1);
  QTest::keyClick(editor.get(), Qt::Key_PageDown, kCtrl | kShift);
  EXPECT_EQ(editor->i8SelStart(), 1);
  EXPECT_EQ(Sci(*editor, B::SCI_LINEFROMPOSITION, editor->i8SelEnd() - 1), i4Page - 1);
  QTest::keyClick(editor.get(), Qt::Key_PageUp, kCtrl | kShift);
  EXPECT_FALSE(editor->bSelAvail());
}

TEST_F(SourceEditorPageKeys, CtrlUpAndDownScrollWithoutEditing) {
  editor->SetSelStart(Sci(*editor, B::SCI_POSITIONFROMLINE, 3) + 1);
  QTest::keyClick(editor.get(), Qt::Key_Down, kCtrl);
  QTest::keyClick(editor.get(), Qt::Key_Down, kCtrl);
  EXPECT_EQ(Sci(*editor, B::SCI_GETFIRSTVISIBLELINE), 2);
  EXPECT_EQ(CaretLine(), 3);
  QTest::keyClick(editor.get(), Qt::Key_Up, kCtrl);
  EXPECT_EQ(Sci(*editor, B::SCI_GETFIRSTVISIBLELINE), 1);
}

// -------------------------------------------------------------- editing

struct TEditCase {
  // One editing case: text, a selection counting from 1, keys, the expected text and the expected
  // SelEnd, plus an optional Setup.
  const char *lpName;
  std::string saText;
  std::int64_t i8SelStart, i8SelEnd;
  std::vector<TKey> Keys;
  std::string saExpected;
  std::int64_t i8Caret;  // expected SelEnd afterwards
  std::function<void(TSourceEditor &)> Setup = {};
};

class SourceEditorEditKeys : public ::testing::TestWithParam<TEditCase> {};

TEST_P(SourceEditorEditKeys, TextAndCaretAfterTheKeys) {
  auto editor = MakeShownEditor();
  const TEditCase &c = GetParam();
  editor->SetText(c.saText);
  // SetWantTabs(true) makes Tab an editing key here; without it Tab moves focus, as the focus case
  // below shows.
  editor->SetWantTabs(true);
  // Setup runs first, so options such as TabIndent are in force when the keys arrive.
  if (c.Setup) c.Setup(*editor);
  editor->SetSelStart(c.i8SelStart);
  editor->SetSelEnd(c.i8SelEnd);
  Press(*editor, c.Keys);
  EXPECT_EQ(editor->saText(), c.saExpected);
  EXPECT_EQ(editor->i8SelEnd(), c.i8Caret);
}

// Eight spaces: what one Tab inserts before "ab" at the start of a line.
const std::string saEight(8, ' ');

// Worked: TabToTheNextTabStop puts 7 spaces after "a", so "b" sits at column 9.
// SmartTabToTheWordAbove pads "x" with 5 spaces to column 7, under "value", so SelEnd is 13 + 6 =
// 19. CtrlShiftIIndentsByBlockIndent adds 2 spaces to the two lines that 1 to 4 touches.
// CtrlShiftBMatchesTheBracket jumps from before "(" at 1 to after ")" at 8.
INSTANTIATE_TEST_SUITE_P(
    Editing, SourceEditorEditKeys,
    ::testing::Values(
        TEditCase{"InsertTogglesOverwrite", "abc", 1, 1, {{Qt::Key_Insert}, {Qt::Key_X, kNone, 'x'}}, "xbc", 2},
        TEditCase{"InsertTwiceInsertsAgain", "abc", 1, 1, {{Qt::Key_Insert}, {Qt::Key_Insert}, {Qt::Key_X, kNone, 'x'}}, "xabc", 2},
        TEditCase{"Delete", "abc", 1, 1, {{Qt::Key_Delete}}, "bc", 1},
        TEditCase{"Backspace", "abc", 2, 2, {{Qt::Key_Backspace}}, "bc", 1},
        TEditCase{"ShiftBackspace", "abc", 2, 2, {{Qt::Key_Backspace, kShift}}, "bc", 1},
        TEditCase{"CtrlBackspaceDeletesTheWordBefore", "foo bar", 8, 8, {{Qt::Key_Backspace, kCtrl}}, "foo ", 5},
        TEditCase{"CtrlTDeletesTheWord", "foo bar", 1, 1, {{Qt::Key_T, kCtrl}}, " bar", 1},
        TEditCase{"CtrlYDeletesTheLine", "a\nb\nc", 3, 3, {{Qt::Key_Y, kCtrl}}, "a\nc", 3},
        TEditCase{"CtrlShiftYDeletesToLineEnd", "abcdef\nx", 3, 3, {{Qt::Key_Y, kCtrl | kShift}}, "ab\nx", 3},
        TEditCase{"Enter", "ab", 2, 2, {{Qt::Key_Return}}, "a\nb", 3},
        TEditCase{"CtrlMIsEnter", "ab", 2, 2, {{Qt::Key_M, kCtrl}}, "a\nb", 3},
        TEditCase{"CtrlNBreaksWithoutMovingTheCaret", "ab", 2, 2, {{Qt::Key_N, kCtrl}}, "a\nb", 2},
        TEditCase{"CtrlASelectsAll", "ab\ncd", 2, 2, {{Qt::Key_A, kCtrl}}, "ab\ncd", 6},
        TEditCase{"CtrlShiftIIndentsByBlockIndent", "a\nb\nc", 1, 4, {{Qt::Key_I, kCtrl | kShift}}, "  a\n  b\nc", 8},
        TEditCase{"CtrlShiftUUnindents", "    a\n  b\nc", 1, 10, {{Qt::Key_U, kCtrl | kShift}}, "  a\nb\nc", 6},
        TEditCase{"CtrlZUndoes", "ab", 3, 3, {{Qt::Key_X, kNone, 'x'}, {Qt::Key_Z, kCtrl}}, "ab", 3},
        TEditCase{"AltBackspaceUndoes", "ab", 3, 3, {{Qt::Key_X, kNone, 'x'}, {Qt::Key_Backspace, kAlt}}, "ab", 3},
        TEditCase{"CtrlShiftZRedoes", "ab", 3, 3,
                  {{Qt::Key_X, kNone, 'x'}, {Qt::Key_Z, kCtrl}, {Qt::Key_Z, kCtrl | kShift}}, "abx", 4},
        TEditCase{"ShiftAltBackspaceRedoes", "ab", 3, 3,
                  {{Qt::Key_X, kNone, 'x'}, {Qt::Key_Z, kCtrl}, {Qt::Key_Backspace, kShift | kAlt}}, "abx", 4},
        TEditCase{"CtrlCThenCtrlV", "ab", 1, 2, {{Qt::Key_C, kCtrl}, {Qt::Key_End}, {Qt::Key_V, kCtrl}}, "aba", 4},
        TEditCase{"CtrlInsertThenShiftInsert", "ab", 2, 3,
                  {{Qt::Key_Insert, kCtrl}, {Qt::Key_Home}, {Qt::Key_Insert, kShift}}, "bab", 2},
        TEditCase{"CtrlXCuts", "abc", 2, 3, {{Qt::Key_X, kCtrl}, {Qt::Key_End}, {Qt::Key_V, kCtrl}}, "acb", 4},
        TEditCase{"ShiftDeleteCuts", "abc", 2, 3, {{Qt::Key_Delete, kShift}, {Qt::Key_Home}, {Qt::Key_V, kCtrl}}, "bac", 2},
        TEditCase{"TabToTheNextTabStop", "ab", 2, 2, {{Qt::Key_Tab}}, "a       b", 9},
        TEditCase{"SmartTabToTheWordAbove", "int   value\nx", 14, 14, {{Qt::Key_Tab}}, "int   value\nx     ", 19},
        TEditCase{"ShiftTabUnindentsSelectedLines", "    a\n    b", 1, 12, {{Qt::Key_Backtab, kShift}}, "  a\n  b", 8,
                  [](TSourceEditor &e) { e.SetOption(TEditorOption::TabIndent, true); }},
        TEditCase{"TabIndentsSelectedLines", "a\nb", 1, 4, {{Qt::Key_Tab}}, "  a\n  b", 8,
                  [](TSourceEditor &e) { e.SetOption(TEditorOption::TabIndent, true); }},
        TEditCase{"CtrlShiftBMatchesTheBracket", "(a[b]c)", 1, 1, {{Qt::Key_B, kCtrl | kShift}}, "(a[b]c)", 8},
        TEditCase{"CtrlShiftBBack", "(a[b]c)", 8, 8, {{Qt::Key_B, kCtrl | kShift}}, "(a[b]c)", 1}),
    [](const ::testing::TestParamInfo<TEditCase> &p_Info) { return std::string(p_Info.param.lpName); });

// Two editors sit in one shown, active window, so focus can really move. With WantTabs off, Tab
// leaves the text alone and focuses the other editor. With it on, Tab inserts eight spaces and
// focus stays put.
TEST(SourceEditorKeys, TabMovesTheFocusOnUnlessTheEditorWantsTabs) {
  QWidget window;
  auto *editor = new TSourceEditor(TEditorKind::Language, &window);
  auto *other = new TSourceEditor(TEditorKind::Language, &window);
  other->move(0, 200);
  window.resize(400, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  editor->SetText("ab");
  editor->setFocus();
  editor->SetWantTabs(false);
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(editor->saText(), "ab");
  EXPECT_TRUE(other->hasFocus());
  editor->setFocus();
  editor->SetWantTabs(true);
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(editor->saText(), saEight + "ab");
  EXPECT_TRUE(editor->hasFocus());
}

// ------------------------------------------------------- keys not bound

struct TUnboundCase {
  // A key that must do nothing, named after the QScintilla default it would otherwise trigger.
  const char *lpName;
  TKey Key;
};

class SourceEditorUnboundKeys : public ::testing::TestWithParam<TUnboundCase> {};

// For both editable kinds, the key press acts on 50 lines with 20 to 24 selected. It must leave
// text, selection, scroll, zoom, overwrite mode and undo history as they were. bCanUndo also shows
// that SetText left nothing to undo.
TEST_P(SourceEditorUnboundKeys, DoNothingInTheEditor) {
  for (TEditorKind kind : {TEditorKind::Language, TEditorKind::PlainText}) {
    auto editor = MakeShownEditor(kind);
    std::string sa;
    for (int i = 0; i < 50; ++i) sa += "word " + std::to_string(i) + "\n";
    editor->SetText(sa);
    editor->SetSelStart(20);
    editor->SetSelEnd(24);
    const long i8Zoom = Sci(*editor, B::SCI_GETZOOM);
    const bool bOverwrite = editor->overwriteMode();
    Press(*editor, {GetParam().Key});
    EXPECT_EQ(editor->saText(), sa);
    EXPECT_EQ(editor->i8SelStart(), 20);
    EXPECT_EQ(editor->i8SelEnd(), 24);
    EXPECT_EQ(Sci(*editor, B::SCI_GETFIRSTVISIBLELINE), 0);
    EXPECT_EQ(Sci(*editor, B::SCI_GETZOOM), i8Zoom);
    EXPECT_EQ(editor->overwriteMode(), bOverwrite);
    EXPECT_FALSE(editor->bCanUndo());
  }
}

// Letter keys carry chText so the event also holds text: for a Ctrl or Alt chord the editor must
// neither run a command nor type the letter.
INSTANTIATE_TEST_SUITE_P(
    QScintillaDefaults, SourceEditorUnboundKeys,
    ::testing::Values(TUnboundCase{"CtrlL_LineCut", {Qt::Key_L, kCtrl, 'l'}},
                      TUnboundCase{"CtrlU_LowerCase", {Qt::Key_U, kCtrl, 'u'}},
                      TUnboundCase{"CtrlD_Duplicate", {Qt::Key_D, kCtrl, 'd'}},
                      TUnboundCase{"CtrlShiftAltU", {Qt::Key_U, kCtrl | kShift | kAlt, 'u'}},
                      TUnboundCase{"CtrlShiftT_LineCopy", {Qt::Key_T, kCtrl | kShift, 't'}},
                      TUnboundCase{"CtrlShiftUp_MoveLines", {Qt::Key_Up, kCtrl | kShift}},
                      TUnboundCase{"CtrlShiftDown_MoveLines", {Qt::Key_Down, kCtrl | kShift}},
                      TUnboundCase{"CtrlBracket_Paragraph", {Qt::Key_BracketRight, kCtrl, ']'}},
                      TUnboundCase{"CtrlPlus_ZoomIn", {Qt::Key_Plus, kCtrl, '+'}},
                      TUnboundCase{"CtrlMinus_ZoomOut", {Qt::Key_Minus, kCtrl, '-'}},
                      TUnboundCase{"CtrlSlash_WordPart", {Qt::Key_Slash, kCtrl, '/'}},
                      TUnboundCase{"CtrlK", {Qt::Key_K, kCtrl, 'k'}},
                      TUnboundCase{"CtrlDelete_WordRight", {Qt::Key_Delete, kCtrl}},
                      TUnboundCase{"CtrlShiftBackspace_LineLeft", {Qt::Key_Backspace, kCtrl | kShift}},
                      TUnboundCase{"AltHome", {Qt::Key_Home, kAlt}},
                      TUnboundCase{"AltX", {Qt::Key_X, kAlt, 'x'}},
                      TUnboundCase{"Escape", {Qt::Key_Escape}},
                      TUnboundCase{"F2", {Qt::Key_F2}}),
    [](const ::testing::TestParamInfo<TUnboundCase> &p_Info) { return std::string(p_Info.param.lpName); });

// keyClicks types "a;B 9" as plain text; of the two chords below, only the one delivering "@" adds
// a character.
TEST(SourceEditorKeys, PrintableKeysTypeTheirCharacter) {
  auto editor = MakeShownEditor();
  editor->SetText("");
  QTest::keyClicks(editor.get(), "a;B 9");
  QTest::keyClick(editor.get(), '@', kCtrl | kAlt);  // AltGr+Q on a German keyboard under Windows
  QTest::keyClick(editor.get(), 'q', kCtrl | kAlt);  // Ctrl+Alt+Q itself types nothing
  EXPECT_EQ(editor->saText(), "a;B 9@");
}

// ------------------------------------------------------------ bookmarks

TEST(SourceEditorBookmarkKeys, EachOfTheTenIsSetShownAndJumpedTo) {
  // Ctrl+Shift+digit sets bookmark n at the caret. Each is checked as marker n on its line, inside
  // the marks margin's mask, and drawn as an RGBA image. Ctrl+digit then jumps back, in reverse
  // order and each time from position 1, to the exact spot.
  auto editor = MakeShownEditor();
  std::string sa;
  for (int i = 0; i < 12; ++i) sa += "line number " + std::to_string(i) + "\n";
  editor->SetText(sa);
  const Qt::Key digits[10] = {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4,
                              Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9};
  for (int n = 0; n < 10; ++n) {
    // bookmark n on line n + 1, three bytes in
    editor->SetSelStart(Sci(*editor, B::SCI_POSITIONFROMLINE, n + 1) + 4);
    QTest::keyClick(editor.get(), digits[n], kCtrl | kShift);
  }
  const unsigned u4MarksMask = static_cast<unsigned>(Sci(*editor, B::SCI_GETMARGINMASKN, editor->GutterMargin(TSourceEditor::gpMarks)));
  EXPECT_GT(editor->i4GutterPartWidth(TSourceEditor::gpMarks), 0);
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(editor->i4BookmarkAtLine(n + 1), n);
    const unsigned u4Marks = static_cast<unsigned>(Sci(*editor, B::SCI_MARKERGET, n + 1));
    EXPECT_TRUE(u4Marks & (1u << n)) << "bookmark " << n << " not drawn";
    EXPECT_TRUE(u4MarksMask & (1u << n)) << "bookmark " << n << " not in the marks part";
    // its glyph is a drawn tile (the gutter tests look at the digit on it)
    EXPECT_EQ(Sci(*editor, B::SCI_MARKERSYMBOLDEFINED, n), B::SC_MARK_RGBAIMAGE);
  }
  EXPECT_EQ(editor->i4BookmarkAtLine(0), -1);
  for (int n = 9; n >= 0; --n) {
    editor->SetSelStart(1);
    QTest::keyClick(editor.get(), digits[n], kCtrl);
    EXPECT_EQ(CaretPos(*editor), Sci(*editor, B::SCI_POSITIONFROMLINE, n + 1) + 4) << "bookmark " << n;
  }
}

TEST(SourceEditorBookmarkKeys, SettingAgainOnTheLineRemovesItElsewhereMovesIt) {
  auto editor = MakeShownEditor();
  editor->SetText("a\nb\nc\n");
  editor->SetSelStart(3);
  QTest::keyClick(editor.get(), Qt::Key_5, kCtrl | kShift);
  EXPECT_EQ(editor->i4BookmarkAtLine(1), 5);
  editor->SetSelStart(5);
  QTest::keyClick(editor.get(), Qt::Key_5, kCtrl | kShift);
  EXPECT_EQ(editor->i4BookmarkAtLine(1), -1);
  EXPECT_EQ(editor->i4BookmarkAtLine(2), 5);
  QTest::keyClick(editor.get(), Qt::Key_5, kCtrl | kShift);
  EXPECT_EQ(editor->i4BookmarkAtLine(2), -1);
  editor->SetSelStart(1);
  QTest::keyClick(editor.get(), Qt::Key_5, kCtrl);  // not set: nowhere to go
  EXPECT_EQ(CaretPos(*editor), 1);
}

TEST(SourceEditorBookmarkKeys, ABookmarkFollowsItsLineThroughEdits) {
  auto editor = MakeShownEditor();
  editor->SetText("a\nb\nc\n");
  editor->SetSelStart(5);
  QTest::keyClick(editor.get(), Qt::Key_2, kCtrl | kShift);
  editor->SetSelStart(1);
  QTest::keyClick(editor.get(), Qt::Key_Return);
  QTest::keyClick(editor.get(), Qt::Key_Return);
  EXPECT_EQ(editor->i4BookmarkAtLine(4), 2);
  editor->SetText("new\ntext\n");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(editor->i4BookmarkAtLine(i), -1);
}

// -------------------------------------------------------------- folding

class SourceEditorFoldKeys : public ::testing::Test {
protected:
  // The QsciLexerCPP member supplies the brace fold levels these cases rely on.
  void SetUp() override {
    editor = MakeShownEditor();
    editor->SetHighlighter(&lexer);
    // depth:   1      2        3          (body)    3    2   1
    editor->SetText("a {\n b {\n  c {\n   d;\n  }\n }\n}\ne;\n");
  }
  // Detaches the member lexer before the fixture is destroyed.
  void TearDown() override { editor->SetHighlighter(nullptr); }
  std::vector<bool> Shown() const {
    std::vector<bool> v;
    for (int i = 0; i < 8; ++i) v.push_back(editor->bLineShown(i));
    return v;
  }
  QsciLexerCPP lexer;
  std::unique_ptr<TSourceEditor> editor;
};

TEST_F(SourceEditorFoldKeys, ShiftAlt3FoldsToLevelThreeAndShiftAlt0UnfoldsAll) {
  QTest::keyClick(editor.get(), Qt::Key_3, kShift | kAlt);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false, true, true, true}));
  EXPECT_FALSE(Sci(*editor, B::SCI_GETFOLDEXPANDED, 2));
  EXPECT_TRUE(Sci(*editor, B::SCI_GETFOLDEXPANDED, 1));
  QTest::keyClick(editor.get(), Qt::Key_1, kShift | kAlt);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false, false, false, true}));
  QTest::keyClick(editor.get(), Qt::Key_0, kShift | kAlt);
  EXPECT_EQ(Shown(), std::vector<bool>(8, true));
  // Level 3 as typed on a US keyboard: Shift turns 3 into '#'.
  QTest::keyClick(editor.get(), Qt::Key_NumberSign, kShift | kAlt);
  EXPECT_FALSE(editor->bLineShown(3));
  EXPECT_TRUE(editor->bLineShown(2));
}

TEST_F(SourceEditorFoldKeys, FoldAndUnfoldTheBlockAtTheCaret) {
  editor->SetSelStart(Sci(*editor, B::SCI_POSITIONFROMLINE, 3) + 2);  // inside c { ... }
  QTest::keyClick(editor.get(), Qt::Key_Underscore, kShift | kAlt);   // Shift+Alt+'-'
  EXPECT_FALSE(editor->bLineShown(3));
  EXPECT_TRUE(editor->bLineShown(2));
  EXPECT_EQ(Sci(*editor, B::SCI_LINEFROMPOSITION, CaretPos(*editor) - 1), 2);  // caret on the folded line
  QTest::keyClick(editor.get(), Qt::Key_Plus, kShift | kAlt);  // Shift+Alt+'+'
  EXPECT_EQ(Shown(), std::vector<bool>(8, true));
}

// ----------------------------------------------------- selection modes

TEST(SourceEditorSelectionModeKeys, CtrlShiftCNAndLSwitchTheMode) {
  // Ctrl+Shift+C, L and N switch between column, line and normal modes. The same Shift+arrow keys
  // then grow the selection in whichever mode is set.
  auto editor = MakeShownEditor();
  editor->SetText("abcd\nefgh\nijkl\n");
  editor->SetSelStart(2);
  QTest::keyClick(editor.get(), Qt::Key_C, kCtrl | kShift);
  EXPECT_EQ(editor->SelectionMode(), TSelectionMode::Column);
  QTest::keyClick(editor.get(), Qt::Key_Down, kShift);
  QTest::keyClick(editor.get(), Qt::Key_Right, kShift);
  QTest::keyClick(editor.get(), Qt::Key_Right, kShift);
  EXPECT_TRUE(Sci(*editor, B::SCI_SELECTIONISRECTANGLE));
  EXPECT_EQ(editor->saSelText(), "bc\nfg\n");
  EXPECT_EQ(editor->BlockBegin(), (TTextPoint{2, 1}));
  EXPECT_EQ(editor->BlockEnd(), (TTextPoint{4, 2}));

  // Switching to line mode keeps the selected lines and widens them to whole lines.
  QTest::keyClick(editor.get(), Qt::Key_L, kCtrl | kShift);
  EXPECT_EQ(editor->SelectionMode(), TSelectionMode::Line);
  EXPECT_EQ(editor->saSelText(), "abcd\nefgh\n");
  QTest::keyClick(editor.get(), Qt::Key_Down, kShift);
  EXPECT_EQ(editor->saSelText(), "abcd\nefgh\nijkl\n");
  QTest::keyClick(editor.get(), Qt::Key_Up, kShift);
  QTest::keyClick(editor.get(), Qt::Key_Up, kShift);
  EXPECT_EQ(editor->saSelText(), "abcd\n");

  QTest::keyClick(editor.get(), Qt::Key_N, kCtrl | kShift);
  EXPECT_EQ(editor->SelectionMode(), TSelectionMode::Normal);
  editor->SetSelStart(2);
  QTest::keyClick(editor.get(), Qt::Key_Down, kShift);
  // In normal mode Shift+Down from before "b" runs to the same column on the next line, giving
  // "bcd\ne".
  EXPECT_EQ(editor->saSelText(), "bcd\ne");
}

// ---------------------------------------------------- column selection

struct TColumnCase {
  // Keys pressed from the fixed start, with the expected block corners as {column, line} counting
  // from 1.
  const char *lpName;
  std::vector<TKey> Keys;
  TTextPoint Begin, End;
};

class SourceEditorColumnKeys : public ::testing::TestWithParam<TColumnCase> {};

// 30 lines "row NN ----+"; the caret starts on line 3 before its sixth byte.
TEST_P(SourceEditorColumnKeys, ShiftAltKeysGrowAColumnBlockInLanguageEditors) {
  auto editor = MakeShownEditor(TEditorKind::Language);
  std::string sa;
  for (int i = 0; i < 30; ++i) sa += "row " + std::string(i < 10 ? "0" : "") + std::to_string(i) + " ----+\n";
  editor->SetText(sa);
  editor->SetSelStart(Sci(*editor, B::SCI_POSITIONFROMLINE, 2) + 6);
  Press(*editor, GetParam().Keys);
  EXPECT_TRUE(Sci(*editor, B::SCI_SELECTIONISRECTANGLE));
  EXPECT_EQ(editor->SelectionMode(), TSelectionMode::Column);
  EXPECT_EQ(editor->BlockBegin(), GetParam().Begin);
  EXPECT_EQ(editor->BlockEnd(), GetParam().End);
  EXPECT_EQ(editor->saText(), sa);

  // The plain-text editor does not carry these keys.
  auto plain = MakeShownEditor(TEditorKind::PlainText);
  plain->SetText(sa);
  plain->SetSelStart(Sci(*plain, B::SCI_POSITIONFROMLINE, 2) + 6);
  Press(*plain, GetParam().Keys);
  EXPECT_FALSE(plain->bSelAvail());
  // Without the column keys the caret stays exactly where it was put, {6, 3}, and no selection
  // forms.
  EXPECT_EQ(plain->CaretXY(), (TTextPoint{6, 3}));
  EXPECT_EQ(plain->saText(), sa);
}

// Shift+Alt and Ctrl+Shift+Alt, the modifiers of the column keys.
const Qt::KeyboardModifiers kSA = kShift | kAlt;
const Qt::KeyboardModifiers kCSA = kCtrl | kShift | kAlt;

INSTANTIATE_TEST_SUITE_P(
    ColumnSelection, SourceEditorColumnKeys,
    ::testing::Values(
        TColumnCase{"DownRight", {{Qt::Key_Down, kSA}, {Qt::Key_Down, kSA}, {Qt::Key_Right, kSA}}, {6, 3}, {7, 5}},
        TColumnCase{"UpLeft", {{Qt::Key_Up, kSA}, {Qt::Key_Left, kSA}, {Qt::Key_Left, kSA}}, {4, 2}, {6, 3}},
        TColumnCase{"DownThenLineEnd", {{Qt::Key_Down, kSA}, {Qt::Key_End, kSA}}, {6, 3}, {13, 4}},
        TColumnCase{"DownThenLineStart", {{Qt::Key_Down, kSA}, {Qt::Key_Home, kSA}}, {1, 3}, {6, 4}},
        TColumnCase{"EditorTop", {{Qt::Key_Home, kCSA}}, {1, 1}, {6, 3}},
        TColumnCase{"EditorBottom", {{Qt::Key_Right, kSA}, {Qt::Key_End, kCSA}}, {1, 3}, {6, 31}},
        TColumnCase{"PageTop", {{Qt::Key_Right, kSA}, {Qt::Key_PageUp, kCSA}}, {6, 1}, {7, 3}}),
    [](const ::testing::TestParamInfo<TColumnCase> &p_Info) { return std::string(p_Info.param.lpName); });

// Shift+Alt+PageDown grows the block by i4Page lines; Shift+Alt+PageUp shrinks it back to the
// starting line, keeping the one-column width.
TEST(SourceEditorColumnKeys, ShiftAltPageDownGrowsTheBlockByAPage) {
  auto editor = MakeShownEditor(TEditorKind::Language);
  editor->SetText(Repeat("row of text\n", 200));
  const int i4Page = static_cast<int>(Sci(*editor, B::SCI_LINESONSCREEN));
  editor->SetSelStart(Sci(*editor, B::SCI_POSITIONFROMLINE, 2) + 6);
  QTest::keyClick(editor.get(), Qt::Key_PageDown, kSA);
  QTest::keyClick(editor.get(), Qt::Key_Right, kSA);
  EXPECT_EQ(editor->BlockBegin(), (TTextPoint{6, 3}));
  EXPECT_EQ(editor->BlockEnd(), (TTextPoint{7, 3 + i4Page}));
  QTest::keyClick(editor.get(), Qt::Key_PageUp, kSA);
  EXPECT_EQ(editor->BlockBegin(), (TTextPoint{6, 3}));
  EXPECT_EQ(editor->BlockEnd(), (TTextPoint{7, 3}));
}

// ------------------------------------------------------- word markup

TEST(SourceEditorMarkupKey, AltMHighlightsEveryOccurrenceInLanguageEditorsOnly) {
  // Alt+M on the word at the caret marks each whole-word occurrence with indicator 8, in language
  // editors only, and a second Alt+M clears it. Offsets are 0-based: "foo" starts at 0, 8 and 17,
  // "bar" at 4 and "food" at 12.
  const std::string sa = "foo bar foo\nfood foo";
  for (TEditorKind kind : {TEditorKind::Language, TEditorKind::PlainText}) {
    auto editor = MakeShownEditor(kind);
    editor->SetText(sa);
    editor->SetSelStart(2);
    QTest::keyClick(editor.get(), Qt::Key_M, kAlt);
    const bool bLanguage = kind == TEditorKind::Language;
    EXPECT_EQ(editor->bMarkupActive(), bLanguage);
    const int i4Back = 8;  // the markup's background indicator
    for (long i8Pos : {0L, 8L, 17L})
      EXPECT_EQ(Sci(*editor, B::SCI_INDICATORVALUEAT, i4Back, i8Pos) != 0, bLanguage) << i8Pos;
    EXPECT_EQ(Sci(*editor, B::SCI_INDICATORVALUEAT, i4Back, 4), 0);   // bar
    EXPECT_EQ(Sci(*editor, B::SCI_INDICATORVALUEAT, i4Back, 12), 0);  // food is another word
    EXPECT_EQ(editor->saText(), sa);
    QTest::keyClick(editor.get(), Qt::Key_M, kAlt);
    EXPECT_FALSE(editor->bMarkupActive());
    EXPECT_EQ(Sci(*editor, B::SCI_INDICATORVALUEAT, i4Back, 0), 0);
  }
}

}  // namespace
