// Settings applied onto an editor and read back from the widget, the option
// flags' behaviour, and trimming trailing blanks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <Qsci/qscilexercpp.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <variant>

#include "platform/editor_colors.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"
#include "tests/platform/editor_test_support.h"

namespace {

using B = QsciScintillaBase;
using O = TEditorOption;

// Scintilla copies the style's face name into the zeroed buffer, and the std::string is built up
// to the first NUL.
std::string StyleFont(const TSourceEditor &p_Editor, int p_i4Style) {
  char name[256] = {};
  p_Editor.SendScintilla(B::SCI_STYLEGETFONT, static_cast<unsigned long>(p_i4Style), static_cast<void *>(name));
  return name;
}

// ------------------------------------------------ every flag reaches its option

struct TFlagCase {
  const char *lpName;
  // The flags sit in two structs, reached through the Options and Options2 members of
  // TWDEditorOptions, so a member pointer of either type is kept here and std::visit picks the
  // struct.
  std::variant<bool TWDOptions::*, bool TWDOptions2::*> Field;
  // The editor option this flag is expected to switch.
  O Option;
};

class SourceEditorFlags : public ::testing::TestWithParam<TFlagCase> {};

// Starts from default settings, flips one flag and applies again; the option paired with that flag
// must have flipped and every other option must read as before, so a flag wired to the wrong
// option, or to two, fails.
TEST_P(SourceEditorFlags, EachSettingsFlagSwitchesItsOwnOptionOnly) {
  TSourceEditor editor(TEditorKind::Language);
  TWDEditorOptions defaults;
  editor.ApplyEditorOptions(defaults);
  // One bit per option, read after the defaults are applied, so the expectation below is relative
  // to what the defaults give, whatever they are.
  std::bitset<static_cast<size_t>(O::Count)> before;
  for (int i = 0; i < i4EditorOptionCount; ++i) before[i] = editor.bOption(static_cast<O>(i));

  TWDEditorOptions changed;
  // The lambda is instantiated for each alternative; if constexpr picks Options or Options2 to
  // match the pointer's class, and the flag is negated from its value in a fresh TWDEditorOptions.
  std::visit(
      [&](auto p_Field) {
        if constexpr (std::is_same_v<decltype(p_Field), bool TWDOptions::*>)
          changed.Options.*p_Field = !(changed.Options.*p_Field);
        else
          changed.Options2.*p_Field = !(changed.Options2.*p_Field);
      },
      GetParam().Field);
  editor.ApplyEditorOptions(changed);
  for (int i = 0; i < i4EditorOptionCount; ++i) {
    // Only the option paired with the flipped flag may change.
    const bool bExpected = static_cast<O>(i) == GetParam().Option ? !before[i] : before[i];
    EXPECT_EQ(editor.bOption(static_cast<O>(i)), bExpected) << "option " << i;
  }
}

// Builds a case whose test name, settings member and option share one spelling;
// AlwaysHideVisibleCaret is written out below because its option is AlwaysVisibleCaret.
#define TAVIX_FLAG(set, name) TFlagCase{#name, &set::name, O::name}

// Each case is named after lpName, so a failure names the flag.
INSTANTIATE_TEST_SUITE_P(
    AllThirtyNine, SourceEditorFlags,
    ::testing::Values(
        TAVIX_FLAG(TWDOptions, AltSetsColumnMode), TAVIX_FLAG(TWDOptions, AutoIndent),
        TAVIX_FLAG(TWDOptions, AutoIndentOnPaste), TAVIX_FLAG(TWDOptions, AutoSizeMaxScrollWidth),
        TAVIX_FLAG(TWDOptions, BracketHighlight), TAVIX_FLAG(TWDOptions, DisableScrollArrows),
        TAVIX_FLAG(TWDOptions, DoubleClickSelectsLine), TAVIX_FLAG(TWDOptions, DragDropEditing),
        TAVIX_FLAG(TWDOptions, DropFiles), TAVIX_FLAG(TWDOptions, EnhanceHomeKey), TAVIX_FLAG(TWDOptions, GroupUndo),
        TAVIX_FLAG(TWDOptions, HalfPageScroll), TAVIX_FLAG(TWDOptions, HideRightMargin),
        TAVIX_FLAG(TWDOptions, HideShowScrollBars), TAVIX_FLAG(TWDOptions, KeepCaretX),
        TAVIX_FLAG(TWDOptions, NoCaret), TAVIX_FLAG(TWDOptions, NoSelection), TAVIX_FLAG(TWDOptions, PersistentCaret),
        TAVIX_FLAG(TWDOptions, RightMouseMovesCursor), TAVIX_FLAG(TWDOptions, ScrollByOneLess),
        TAVIX_FLAG(TWDOptions, ScrollHintFollows), TAVIX_FLAG(TWDOptions, ScrollPastEof),
        TAVIX_FLAG(TWDOptions, ScrollPastEol), TAVIX_FLAG(TWDOptions, ShowCtrlMouseLinks),
        TAVIX_FLAG(TWDOptions, ShowScrollHint), TAVIX_FLAG(TWDOptions, ShowSpecialChars),
        TAVIX_FLAG(TWDOptions, SmartTabDelete), TAVIX_FLAG(TWDOptions, SmartTabs),
        TAVIX_FLAG(TWDOptions, SpacesToTabs), TAVIX_FLAG(TWDOptions, TabIndent),
        TAVIX_FLAG(TWDOptions, TabsToSpaces), TAVIX_FLAG(TWDOptions, TrimTrailingSpaces),
        TAVIX_FLAG(TWDOptions2, CaretSkipsSelection),
        TFlagCase{"AlwaysHideVisibleCaret", &TWDOptions2::AlwaysHideVisibleCaret, O::AlwaysVisibleCaret},
        TAVIX_FLAG(TWDOptions2, EnhanceEndKey), TAVIX_FLAG(TWDOptions2, FoldedCopyPaste),
        TAVIX_FLAG(TWDOptions2, PersistentBlock), TAVIX_FLAG(TWDOptions2, OverwriteBlock),
        TAVIX_FLAG(TWDOptions2, AutoHideCursor)),
    [](const ::testing::TestParamInfo<TFlagCase> &p_Info) { return std::string(p_Info.param.lpName); });

#undef TAVIX_FLAG

// ------------------------------------------------- read back from the widget

TEST(SourceEditorSettings, AppliedValuesAreWhatTheWidgetShows) {
  // Each value is read back from Scintilla or from Qt, not from the editor's own copy of the
  // settings.
  auto editor = MakeShownEditor();
  TWDEditorOptions o;
  o.TabWidth = 4;
  o.BlockIndent = 3;
  o.RightEdge = 100;
  o.RightEdgeColor = 0x0000FF;  // red
  o.Color = 0xEEFFC0;
  o.Font.Name = "DejaVu Sans Mono";
  o.Font.Size = 14;
  o.Font.Style.Bold = true;
  o.Font.Color = 0x800000;  // navy
  // The first TWDAttri argument is the background and the second the foreground, as the checks
  // below show: red-low 0x00FF00 gives QColor(0, 255, 0) and 0xFF0000 gives QColor(0, 0, 255).
  o.SelectedColor = TWDAttri(0x00FF00, 0xFF0000, clNone);
  o.LineHighlightColor = TWDAttri(0xDDDDDD, clNone, clNone);
  o.BracketMatchColor = TWDAttri(clNone, 0x0080FF, clNone);
  o.BracketMatchColor.Style.Bold = false;
  o.BracketMatchColor.Style.Italic = true;
  // Red-low 0x00FFFF has red and green at 255 and blue at 0, which is QColor(255, 255, 0) below.
  o.HighlightAllColor = TWDAttri(0x00FFFF, clNone, clNone);
  o.MouseLinkColor = TWDAttri(clNone, 0x008000, clNone);
  o.ExtraLineSpacing = 4;
  // ScrollBars 0 is expected to switch both bars off; other values are tried at the end.
  o.ScrollBars = 0;
  // BorderStyle 0 is expected to leave the widget without a frame.
  o.BorderStyle = 0;
  o.WantTabs = true;
  // Each flag below has a Scintilla counterpart checked at the end: ScrollPastEof on clears
  // end-at-last-line, ScrollPastEol off leaves virtual space only to rectangular selections,
  // ShowSpecialChars shows blanks and line ends, TabsToSpaces off means real tabs, NoCaret hides
  // the caret and PersistentCaret keeps the caret line shown without focus.
  o.Options.ScrollPastEof = true;
  o.Options.ScrollPastEol = false;
  o.Options.ShowSpecialChars = true;
  o.Options.TabsToSpaces = false;
  o.Options.SpacesToTabs = true;
  o.Options.SmartTabDelete = true;
  o.Options.NoCaret = true;
  o.Options.PersistentCaret = true;
  editor->ApplyEditorOptions(o);

  EXPECT_EQ(Sci(*editor, B::SCI_GETTABWIDTH), 4);
  EXPECT_EQ(Sci(*editor, B::SCI_GETINDENT), 3);
  EXPECT_EQ(editor->i4BlockIndent(), 3);
  // A right edge at column 100 with HideRightMargin off is drawn as a line.
  EXPECT_EQ(Sci(*editor, B::SCI_GETEDGEMODE), B::EDGE_LINE);
  EXPECT_EQ(Sci(*editor, B::SCI_GETEDGECOLUMN), 100);
  EXPECT_EQ(Sci(*editor, B::SCI_GETEDGECOLOUR), 0x0000FF);
  // Scintilla keeps colours red-low like the settings
  EXPECT_EQ(Sci(*editor, B::SCI_STYLEGETBACK, B::STYLE_DEFAULT), 0xEEFFC0);
  // Style 0 takes the same background as STYLE_DEFAULT, so the colour reaches plain text with no
  // highlighter set.
  EXPECT_EQ(Sci(*editor, B::SCI_STYLEGETBACK, 0), 0xEEFFC0);
  EXPECT_EQ(Sci(*editor, B::SCI_STYLEGETFORE, 0), 0x800000);
  EXPECT_EQ(StyleFont(*editor, 0), "DejaVu Sans Mono");
  EXPECT_EQ(Sci(*editor, B::SCI_STYLEGETSIZE, 0), 14);
  // Bold in the settings font turns up as Scintilla's bold flag on style 0.
  EXPECT_TRUE(Sci(*editor, B::SCI_STYLEGETBOLD, 0));
  EXPECT_EQ(editor->SelectionBackground(), QColor(0, 255, 0));
  EXPECT_EQ(editor->SelectionForeground(), QColor(0, 0, 255));
  EXPECT_TRUE(Sci(*editor, B::SCI_GETCARETLINEVISIBLE));
  EXPECT_EQ(Sci(*editor, B::SCI_GETCARETLINEBACK), 0xDDDDDD);
  // BracketMatchColor reaches STYLE_BRACELIGHT: its foreground, and italic on with bold off.
  EXPECT_EQ(Sci(*editor, B::SCI_STYLEGETFORE, B::STYLE_BRACELIGHT), 0x0080FF);
  EXPECT_TRUE(Sci(*editor, B::SCI_STYLEGETITALIC, B::STYLE_BRACELIGHT));
  EXPECT_FALSE(Sci(*editor, B::SCI_STYLEGETBOLD, B::STYLE_BRACELIGHT));
  EXPECT_EQ(editor->HighlightAllBackground(), QColor(255, 255, 0));
  EXPECT_EQ(editor->MouseLinkForeground(), QColor(0, 128, 0));
  // Only the sum is checked, so the 4 extra pixels may be split between ascent and descent either
  // way.
  EXPECT_EQ(Sci(*editor, B::SCI_GETEXTRAASCENT) + Sci(*editor, B::SCI_GETEXTRADESCENT), 4);
  EXPECT_EQ(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(editor->frameShape(), QFrame::NoFrame);
  EXPECT_TRUE(editor->bWantTabs());
  // With ScrollPastEof on, the view may scroll beyond the last line, so end-at-last-line must be
  // off.
  EXPECT_FALSE(Sci(*editor, B::SCI_GETENDATLASTLINE));
  EXPECT_EQ(Sci(*editor, B::SCI_GETVIRTUALSPACEOPTIONS), B::SCVS_RECTANGULARSELECTION);
  EXPECT_EQ(Sci(*editor, B::SCI_GETVIEWWS), B::SCWS_VISIBLEALWAYS);
  EXPECT_TRUE(Sci(*editor, B::SCI_GETVIEWEOL));
  EXPECT_TRUE(Sci(*editor, B::SCI_GETUSETABS));
  EXPECT_TRUE(Sci(*editor, B::SCI_GETBACKSPACEUNINDENTS));
  EXPECT_EQ(Sci(*editor, B::SCI_GETCARETSTYLE), B::CARETSTYLE_INVISIBLE);
  EXPECT_TRUE(Sci(*editor, B::SCI_GETCARETLINEVISIBLEALWAYS));

  // HideRightMargin now removes the edge line, and ScrollBars 6 is expected to show the vertical
  // bar only when needed.
  o.Options.HideRightMargin = true;
  o.ScrollBars = 6;
  editor->ApplyEditorOptions(o);
  EXPECT_EQ(Sci(*editor, B::SCI_GETEDGEMODE), B::EDGE_NONE);
  EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  // ScrollBars 2 is expected to keep the vertical bar always on while the horizontal one stays
  // off.
  o.ScrollBars = 2;
  editor->ApplyEditorOptions(o);
  EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// First applies real colours, then clNone for them: each clNone must leave the colour already in
// the editor, while clHighlightText is expected to take the palette's highlighted-text colour.
TEST(SourceEditorSettings, NoColourKeepsTheEditorsOwnAndSystemColoursFollowThePalette) {
  TSourceEditor editor(TEditorKind::Language);
  TWDEditorOptions o;
  o.Color = 0x123456;
  o.RightEdgeColor = 0x00FF00;
  o.SelectedColor = TWDAttri(0x0000FF, 0xFFFFFF, clNone);
  o.LineHighlightColor = TWDAttri(0x111111, clNone, clNone);
  editor.ApplyEditorOptions(o);

  o.Color = clNone;
  o.RightEdgeColor = clNone;
  o.SelectedColor = TWDAttri(clNone, clHighlightText, clNone);
  o.LineHighlightColor = TWDAttri(clNone, clNone, clNone);
  o.Font.Color = clDefault;
  editor.ApplyEditorOptions(o);
  EXPECT_EQ(Sci(editor, B::SCI_STYLEGETBACK, B::STYLE_DEFAULT), 0x123456);
  EXPECT_EQ(Sci(editor, B::SCI_GETEDGECOLOUR), 0x00FF00);
  // Red-low 0x0000FF, kept from the first apply, is QColor(255, 0, 0).
  EXPECT_EQ(editor.SelectionBackground(), QColor(255, 0, 0));
  EXPECT_EQ(editor.SelectionForeground(), editor.palette().color(QPalette::Active, QPalette::HighlightedText));
  // An all-clNone line highlight keeps the earlier 0x111111 and leaves the caret line shown
  // instead of switching it off.
  EXPECT_EQ(Sci(editor, B::SCI_GETCARETLINEBACK), 0x111111);
  EXPECT_TRUE(Sci(editor, B::SCI_GETCARETLINEVISIBLE));
}

// Size, in points, wins over Height whenever it is not 0; with Size 0, a Height of -20 is expected
// to give a font 20 pixels high.
TEST(SourceEditorSettings, SizeDecidesOverHeightAndHeightAloneIsPixels) {
  TSourceEditor editor(TEditorKind::Language);
  TWDFont font;
  font.Name = "Monospace";
  font.Height = -20;
  font.Size = 11;
  editor.SetEditorFont(font);
  EXPECT_EQ(Sci(editor, B::SCI_STYLEGETSIZE, 0), 11);
  font.Size = 0;
  editor.SetEditorFont(font);
  // Scintilla reports the fractional size in hundredths of a point, and times dpi / 72 gives
  // pixels: at 96 dpi, 20 pixels is 15 points, stored as 1500, and 1500 / 100 * 96 / 72 is 20.
  EXPECT_NEAR(Sci(editor, B::SCI_STYLEGETSIZEFRACTIONAL, 0) / 100.0 * editor.logicalDpiY() / 72.0, 20.0, 0.05);
}

// The editor's face, size and background go onto the styles of a highlighter set before the
// options are applied and of one set after them, while weights stay the highlighter's own.
TEST(SourceEditorSettings, AHighlighterTakesTheEditorsFaceSizeAndBackground) {
  auto editor = MakeShownEditor();
  QsciLexerCPP lexer;
  // Read from the lexer before it is attached, so the weight check below compares with the
  // highlighter's own choice.
  const bool bKeywordBold = lexer.font(QsciLexerCPP::Keyword).bold();
  editor->SetHighlighter(&lexer);
  TWDEditorOptions o;
  o.Font.Name = "DejaVu Sans Mono";
  o.Font.Size = 15;
  o.Color = 0x102030;
  // Applied after SetHighlighter, so the options must reach styles the highlighter has already set
  // up.
  editor->ApplyEditorOptions(o);
  for (int s : {static_cast<int>(QsciLexerCPP::Default), static_cast<int>(QsciLexerCPP::Keyword),
                static_cast<int>(QsciLexerCPP::Comment), static_cast<int>(QsciLexerCPP::Identifier)}) {
    EXPECT_EQ(StyleFont(*editor, s), "DejaVu Sans Mono") << "style " << s;
    EXPECT_EQ(Sci(*editor, B::SCI_STYLEGETSIZE, s), 15) << "style " << s;
    EXPECT_EQ(Sci(*editor, B::SCI_STYLEGETBACK, s), 0x102030) << "style " << s;
  }
  // QScintilla hands the highlighter's weights to Scintilla as negative numbers
  EXPECT_EQ(std::abs(Sci(*editor, B::SCI_STYLEGETWEIGHT, QsciLexerCPP::Keyword)) >= 600, bKeywordBold);
  // A highlighter set later gets them too; dropping it goes back to plain styles.
  QsciLexerCPP second;
  editor->SetHighlighter(&second);
  EXPECT_EQ(StyleFont(*editor, QsciLexerCPP::Comment), "DejaVu Sans Mono");
  EXPECT_EQ(Sci(*editor, B::SCI_STYLEGETBACK, QsciLexerCPP::Comment), 0x102030);
  // nullptr drops the highlighter; the plain styles, line numbers included, still carry the
  // editor's face, size and background.
  editor->SetHighlighter(nullptr);
  EXPECT_EQ(StyleFont(*editor, 0), "DejaVu Sans Mono");
  EXPECT_EQ(Sci(*editor, B::SCI_STYLEGETBACK, 0), 0x102030);
  EXPECT_EQ(Sci(*editor, B::SCI_STYLEGETSIZE, B::STYLE_LINENUMBER), 15);
}

// ------------------------------------------------------ options at work

struct TBehaviourCase {
  // lpName names the test; Option is set on for the first run and off for the second, with the
  // same text, selection and keys.
  const char *lpName;
  O Option;
  std::string saText;
  // The selection before Act, as 1-based positions like every position in these cases; equal ends
  // mean a bare caret.
  std::int64_t i8SelStart, i8SelEnd;
  // Presses keys or calls the editor; runs once per run.
  std::function<void(TSourceEditor &)> Act;
  std::string saOn, saOff;           // text afterwards
  // Expected i8SelEnd after Act in the on and the off run, which is the caret when nothing is left
  // selected.
  std::int64_t i8CaretOn, i8CaretOff;  // SelEnd afterwards
};

class SourceEditorOptionBehaviour : public ::testing::TestWithParam<TBehaviourCase> {};

// A case passes only if each run gives its own text and caret, so an option that does nothing
// fails on whichever run expected the difference.
TEST_P(SourceEditorOptionBehaviour, OnAndOffDiffer) {
  const TBehaviourCase &c = GetParam();
  for (bool bOn : {true, false}) {
    auto editor = MakeShownEditor();
    // ScrollPastEol and TrimTrailingSpaces are switched off first so they cannot move the caret
    // past a line end or strip typed blanks; the ScrollPastEol case switches it back on through
    // c.Option in its on run.
    editor->SetOption(O::ScrollPastEol, false);
    editor->SetOption(O::TrimTrailingSpaces, false);
    // The option is set before the text and the selection, so it is in force for every key Act
    // sends.
    editor->SetOption(c.Option, bOn);
    editor->SetText(c.saText);
    editor->SetSelStart(c.i8SelStart);
    editor->SetSelEnd(c.i8SelEnd);
    // Example, OverwriteBlock on "abcd" with 2 to 4 selected ("bc"): typing x replaces the block,
    // giving "axd" with the caret at 3; off, the block is dropped and x goes in at 4, giving
    // "abcxd" with the caret at 5.
    c.Act(*editor);
    EXPECT_EQ(editor->saText(), bOn ? c.saOn : c.saOff) << (bOn ? "on" : "off");
    EXPECT_EQ(editor->i8SelEnd(), bOn ? c.i8CaretOn : c.i8CaretOff) << (bOn ? "on" : "off");
  }
}

// Sends each key with its modifiers, in order, as one click.
void Keys(TSourceEditor &p_Editor, std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> p_Keys) {
  for (const auto &[key, mods] : p_Keys) QTest::keyClick(&p_Editor, key, mods);
}

// For keys pressed without modifiers in the cases below.
const Qt::KeyboardModifiers kNone = Qt::NoModifier;

// Example, KeepCaretX on "abcdef\nab\nabcdef" from 6 (column 6): two Downs pass the short "ab"
// line and land at column 6 of the third line, position 16; off, the column drops to 3 on "ab" and
// stays, position 13. SmartTabs on lines x's tab up with "cd" above, 5 blanks to 16; off it
// reaches the next tab stop at 18.
INSTANTIATE_TEST_SUITE_P(
    Options, SourceEditorOptionBehaviour,
    ::testing::Values(
        TBehaviourCase{"GroupUndo", O::GroupUndo, "", 1, 1,
                       [](TSourceEditor &e) { QTest::keyClicks(&e, "abc"); e.Undo(); }, "", "ab", 1, 3},
        TBehaviourCase{"OverwriteBlock", O::OverwriteBlock, "abcd", 2, 4,
                       [](TSourceEditor &e) { QTest::keyClick(&e, 'x'); }, "axd", "abcxd", 3, 5},
        TBehaviourCase{"EnhanceHomeKey", O::EnhanceHomeKey, "   abc", 7, 7,
                       [](TSourceEditor &e) { Keys(e, {{Qt::Key_Home, kNone}}); }, "   abc", "   abc", 4, 1},
        TBehaviourCase{"EnhanceEndKey", O::EnhanceEndKey, "abc   \nx", 1, 1,
                       [](TSourceEditor &e) { Keys(e, {{Qt::Key_End, kNone}}); }, "abc   \nx", "abc   \nx", 4, 7},
        TBehaviourCase{"EnhanceEndKeySecondPress", O::EnhanceEndKey, "abc   \nx", 1, 1,
                       [](TSourceEditor &e) { Keys(e, {{Qt::Key_End, kNone}, {Qt::Key_End, kNone}}); },
                       "abc   \nx", "abc   \nx", 7, 7},
        TBehaviourCase{"NoSelection", O::NoSelection, "abcd", 1, 1,
                       [](TSourceEditor &e) { Keys(e, {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}}); QTest::keyClick(&e, 'x'); },
                       "abxcd", "xcd", 4, 2},
        TBehaviourCase{"CaretSkipsSelection", O::CaretSkipsSelection, "abcdef", 2, 5,
                       [](TSourceEditor &e) { Keys(e, {{Qt::Key_Left, kNone}}); }, "abcdef", "abcdef", 2, 4},
        TBehaviourCase{"KeepCaretX", O::KeepCaretX, "abcdef\nab\nabcdef", 6, 6,
                       [](TSourceEditor &e) { Keys(e, {{Qt::Key_Down, kNone}, {Qt::Key_Down, kNone}}); },
                       "abcdef\nab\nabcdef", "abcdef\nab\nabcdef", 16, 13},
        TBehaviourCase{"AutoIndent", O::AutoIndent, "  ab", 5, 5,
                       [](TSourceEditor &e) { Keys(e, {{Qt::Key_Return, kNone}}); }, "  ab\n  ", "  ab\n", 8, 6},
        TBehaviourCase{"AutoIndentOnPaste", O::AutoIndentOnPaste, "    a", 6, 6,
                       [](TSourceEditor &e) { QApplication::clipboard()->setText("x\ny"); e.PasteFromClipboard(); },
                       "    ax\n    y", "    ax\ny", 13, 9},
        TBehaviourCase{"SmartTabs", O::SmartTabs, "ab    cd\nx", 11, 11,
                       [](TSourceEditor &e) { e.SetWantTabs(true); Keys(e, {{Qt::Key_Tab, kNone}}); },
                       "ab    cd\nx     ", "ab    cd\nx       ", 16, 18},
        TBehaviourCase{"TabsToSpaces", O::TabsToSpaces, "x", 2, 2,
                       [](TSourceEditor &e) { e.SetOption(O::SmartTabs, false); e.SetWantTabs(true); Keys(e, {{Qt::Key_Tab, kNone}}); },
                       "x       ", "x\t", 9, 3},
        TBehaviourCase{"ScrollPastEol", O::ScrollPastEol, "ab\ncd", 3, 3,
                       [](TSourceEditor &e) { Keys(e, {{Qt::Key_Right, kNone}}); QTest::keyClick(&e, 'x'); },
                       "ab x\ncd", "ab\nxcd", 5, 5}),
    [](const ::testing::TestParamInfo<TBehaviourCase> &p_Info) { return std::string(p_Info.param.lpName); });

// Half page and one less are each tried alone against the plain page, from the top of 300 short
// lines, so one PageDown shows how far a page goes.
TEST(SourceEditorOptions, HalfPageAndOneLessShortenThePage) {
  struct TRow {
    bool bHalf, bOneLess;
  };
  for (const TRow row : {TRow{false, false}, TRow{true, false}, TRow{false, true}}) {
    auto editor = MakeShownEditor();
    editor->SetText(Repeat("l\n", 300));
    const long i8Page = Sci(*editor, B::SCI_LINESONSCREEN);
    editor->SetOption(O::HalfPageScroll, row.bHalf);
    editor->SetOption(O::ScrollByOneLess, row.bOneLess);
    QTest::keyClick(editor.get(), Qt::Key_PageDown);
    const long i8Expected = row.bHalf ? i8Page / 2 : row.bOneLess ? i8Page - 1 : i8Page;
    // CaretPos counts from 1 and Scintilla from 0, so 1 is taken off before asking for the 0-based
    // line.
    EXPECT_EQ(Sci(*editor, B::SCI_LINEFROMPOSITION, CaretPos(*editor) - 1), i8Expected) << row.bHalf << row.bOneLess;
  }
}

// Nothing switches ScrollPastEol on here, so the test relies on a new editor starting with it; two
// Rights from the end of "ab" go into virtual space.
TEST(SourceEditorOptions, ScrollPastEolLetsTheCaretRestBeyondTheLineEnd) {
  auto editor = MakeShownEditor();
  editor->SetText("ab\ncd");
  editor->SetSelStart(3);
  QTest::keyClick(editor.get(), Qt::Key_Right);
  QTest::keyClick(editor.get(), Qt::Key_Right);
  EXPECT_EQ(editor->CaretXY(), (TTextPoint{5, 1}));
  EXPECT_EQ(CaretPos(*editor), 3);
}

// With the option on, the whole line without its break is selected; off, only the word under the
// pointer.
TEST(SourceEditorOptions, DoubleClickSelectsTheLineOrTheWord) {
  for (bool bOn : {true, false}) {
    auto editor = MakeShownEditor();
    editor->SetText("alpha beta gamma\nnext\n");
    editor->SetOption(O::DoubleClickSelectsLine, bOn);
    // Scintilla position 7 is the "e" of "beta"; 3 pixels below the top of the line keeps the
    // click inside it.
    const int x = static_cast<int>(Sci(*editor, B::SCI_POINTXFROMPOSITION, 0, 7));
    const int y = static_cast<int>(Sci(*editor, B::SCI_POINTYFROMPOSITION, 0, 7)) + 3;
    // a real double click: a click, then the double-click event
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    EXPECT_EQ(editor->saSelText(), bOn ? "alpha beta gamma" : "beta") << bOn;
  }
}

TEST(SourceEditorOptions, AltWithTheMouseSelectsAColumnOnlyWhenAllowed) {
  for (bool bOn : {true, false}) {
    auto editor = MakeShownEditor();
    editor->SetText("abcdef\nghijkl\nmnopqr\n");
    editor->SetOption(O::AltSetsColumnMode, bOn);
    auto at = [&](long p_i8Pos) {
      return QPoint(static_cast<int>(Sci(*editor, B::SCI_POINTXFROMPOSITION, 0, p_i8Pos)),
                    static_cast<int>(Sci(*editor, B::SCI_POINTYFROMPOSITION, 0, p_i8Pos)) + 3);
    };
    QTest::mousePress(editor->viewport(), Qt::LeftButton, Qt::AltModifier, at(1));
    QTest::mouseMove(editor->viewport(), at(17));
    QTest::mouseRelease(editor->viewport(), Qt::LeftButton, Qt::AltModifier, at(17));
    EXPECT_EQ(Sci(*editor, B::SCI_SELECTIONISRECTANGLE) != 0, bOn);
    EXPECT_EQ(editor->SelectionMode(), bOn ? TSelectionMode::Column : TSelectionMode::Normal);
    EXPECT_EQ(editor->saSelText(), bOn ? "bc\nhi\nno\n" : "bcdef\nghijkl\nmno");
  }
}

// The click lands inside the selected "beta" (1-based 7 to 10), and without drag-and-drop editing
// it only places the caret and drops the selection.
TEST(SourceEditorOptions, WithoutDragDropEditingAClickInTheSelectionPlacesTheCaret) {
  auto editor = MakeShownEditor();
  editor->SetText("alpha beta gamma");
  editor->SetOption(O::DragDropEditing, false);
  editor->SetSelStart(7);
  editor->SetSelEnd(11);
  const QPoint p(static_cast<int>(Sci(*editor, B::SCI_POINTXFROMPOSITION, 0, 8)),
                 static_cast<int>(Sci(*editor, B::SCI_POINTYFROMPOSITION, 0, 8)) + 3);
  QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  EXPECT_FALSE(editor->bSelAvail());
  // Scintilla position 8 is the "t" of "beta"; the editor counts from 1, so the caret reads 9.
  EXPECT_EQ(CaretPos(*editor), 9);
}

// ------------------------------------------------- trailing blanks

TEST(SourceEditorTrimTrailingSpaces, OnlyTheEditedLineLosesItsBlanksWhenTheCaretLeaves) {
  auto editor = MakeShownEditor();
  editor->SetOption(O::TrimTrailingSpaces, true);
  editor->SetText("keep  \nedit\nalso  \t\n");
  editor->SetSelStart(12);  // end of "edit"
  QTest::keyClicks(editor.get(), "ed  ");
  EXPECT_EQ(editor->saText(), "keep  \nedited  \nalso  \t\n");  // still on the line
  QTest::keyClick(editor.get(), Qt::Key_Down);
  EXPECT_EQ(editor->saText(), "keep  \nedited\nalso  \t\n");
  // Moving through the lines again without typing trims nothing more.
  QTest::keyClick(editor.get(), Qt::Key_Up);
  QTest::keyClick(editor.get(), Qt::Key_Up);
  EXPECT_EQ(editor->saText(), "keep  \nedited\nalso  \t\n");
}

// The caret visits every line, Ctrl+End and Ctrl+Home included, but without typing nothing is
// trimmed and the text stays byte for byte, CR LF breaks and the tab-only line included.
TEST(SourceEditorTrimTrailingSpaces, EnterLeavesTheLineAndAnUneditedDocumentStaysByteIdentical) {
  auto editor = MakeShownEditor();
  editor->SetOption(O::TrimTrailingSpaces, true);
  const std::string sa = "a  \r\n  b \r\n\t\r\n";
  editor->SetText(sa);
  for (int i = 0; i < 4; ++i) QTest::keyClick(editor.get(), Qt::Key_Down);
  for (int i = 0; i < 4; ++i) QTest::keyClick(editor.get(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(editor.get(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(editor->saText(), sa);
  editor->SetSelStart(4);  // after "a  "
  // "x" then " " makes the line "a  x "; Return leaves it, so only the blank after x goes while
  // the two before it stay, and the new break is CR LF like the rest of the text.
  QTest::keyClick(editor.get(), 'x');
  QTest::keyClick(editor.get(), ' ');
  QTest::keyClick(editor.get(), Qt::Key_Return);
  EXPECT_EQ(editor->saText(), "a  x\r\n\r\n  b \r\n\t\r\n");
}

TEST(SourceEditorTrimTrailingSpaces, TheEditedLineIsFollowedWhenLinesAboveItComeAndGo) {
  auto editor = MakeShownEditor();
  editor->SetOption(O::TrimTrailingSpaces, true);
  editor->SetText("a\nb  \nc\n");
  editor->SetSelStart(6);  // after "b  "
  // After "x " the edited line is "b  x " at index 1; twenty lines inserted above through
  // Scintilla directly move it to index 21, and Up leaves it, so that line alone loses its blank
  // and becomes "b  x".
  QTest::keyClicks(editor.get(), "x ");
  const std::string saAbove = Repeat("above\n", 20);
  editor->SendScintilla(B::SCI_INSERTTEXT, 0UL, saAbove.c_str());
  QTest::keyClick(editor.get(), Qt::Key_Up);
  EXPECT_EQ(editor->saText(), saAbove + "a\nb  x\nc\n");
}

// Off, blanks typed onto a line stay when the caret moves away; on, TrimEditedLine trims the
// edited line at once, without the caret leaving.
TEST(SourceEditorTrimTrailingSpaces, OffKeepsBlanksAndTrimEditedLineTrimsOnRequest) {
  auto editor = MakeShownEditor();
  editor->SetOption(O::TrimTrailingSpaces, false);
  editor->SetText("x\ny\n");
  // Position 2 is just after "x".
  editor->SetSelStart(2);
  QTest::keyClicks(editor.get(), "  ");
  QTest::keyClick(editor.get(), Qt::Key_Down);
  EXPECT_EQ(editor->saText(), "x  \ny\n");

  editor->SetOption(O::TrimTrailingSpaces, true);
  editor->SetText("x\ny\n");
  editor->SetSelStart(4);  // after "y"
  QTest::keyClicks(editor.get(), " ");
  EXPECT_EQ(editor->saText(), "x\ny \n");
  editor->TrimEditedLine();  // before saving, with the caret still there
  EXPECT_EQ(editor->saText(), "x\ny\n");
}

}  // namespace

// A configuration file may hold any number. Far outside what a screen can
// show, the editor takes the nearest usable value instead of overflowing or
// becoming unusable; both ends of the integer range are tried.
TEST(SourceEditorSettings, ValuesFarOutOfRangeAreClampedWhenApplied) {
  // Each extreme goes into every size, offset and spacing in one apply, in a fresh editor for
  // each.
  for (const std::int32_t i4Extreme : {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(i4Extreme);
    auto editor = MakeShownEditor();
    TWDEditorOptions o;
    o.BorderSpacing.Left = o.BorderSpacing.Top = o.BorderSpacing.Right = o.BorderSpacing.Bottom = i4Extreme;
    o.BorderSpacing.Around = i4Extreme;
    o.BookmarkOptions.LeftMargin = o.BookmarkOptions.XOffset = i4Extreme;
    o.Gutter.AutoSize = false;
    o.Gutter.Width = o.Gutter.LeftOffset = o.Gutter.RightOffset = i4Extreme;
    o.ExtraCharSpacing = o.ExtraLineSpacing = i4Extreme;
    o.MaxLeftChar = o.RightEdge = o.TabWidth = o.BlockIndent = i4Extreme;
    o.Font.Height = o.Font.Size = i4Extreme;
    editor->ApplyEditorOptions(o);

    // The checks accept a range instead of one value, so any clamp that lands in a usable range
    // passes.
    const QMargins Margins = editor->contentsMargins();
    for (const int i4Side : {Margins.left(), Margins.top(), Margins.right(), Margins.bottom()}) {
      EXPECT_GE(i4Side, 0);
      EXPECT_LE(i4Side, 400);
    }
    EXPECT_GE(editor->i4GutterWidth(), 0);
    EXPECT_LE(editor->i4GutterWidth(), 5000);
    // Extra character spacing may end up clamped to either sign, so only its size is checked.
    EXPECT_LE(std::abs(editor->i4ExtraCharSpacing()), 200);
    EXPECT_LE(Sci(*editor, B::SCI_GETTABWIDTH), 256);
    // Hundredths of a point; the font must land between 4 and 100 points whichever way Size and
    // Height overflowed.
    const double dPoints = Sci(*editor, B::SCI_STYLEGETSIZEFRACTIONAL, 0) / 100.0;
    EXPECT_GE(dPoints, 4.0);
    EXPECT_LE(dPoints, 100.0);
    // Still an editor: typing works and shows.
    editor->SetText("abc");
    EXPECT_EQ(editor->saText(), "abc");
  }
}
