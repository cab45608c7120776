// Gutter parts, change markers, and the output pane's configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <QApplication>
#include <QFontDatabase>
#include <QImage>

#include "platform/editor_colors.h"
#include "platform/editor_gutter.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"
#include "tests/platform/editor_test_support.h"

namespace {

using B = QsciScintillaBase;
using G = TSourceEditor;

// One row per editor kind: the expected total gutter width and the line-number part, while the
// marks (23), changes (4) and separator (2) parts are checked as fixed. In every row the total
// minus the numbers part is 40 (57 - 17 and 59 - 19), so the kinds differ only in the numbers
// part. The fold and offset parts together take 40 - 23 - 4 - 2 = 11.
struct TDesignCase {
  const char *lpName;
  TEditorKind Kind;
  int i4Total, i4Numbers;
};

class SourceEditorDesignGutter : public ::testing::TestWithParam<TDesignCase> {};

// Builds an editor of the row's kind with its default gutter and checks each part's width. It then
// checks that the numbers part is a Scintilla number margin and that the fold part shows the
// folder markers.
TEST_P(SourceEditorDesignGutter, PartsAddUpToTheDesignWidth) {
  TSourceEditor editor(GetParam().Kind);
  EXPECT_EQ(editor.i4GutterWidth(), GetParam().i4Total);
  EXPECT_EQ(editor.i4GutterPartWidth(G::gpMarks), 23);
  EXPECT_EQ(editor.i4GutterPartWidth(G::gpLineNumbers), GetParam().i4Numbers);
  EXPECT_EQ(editor.i4GutterPartWidth(G::gpChanges), 4);
  EXPECT_EQ(editor.i4GutterPartWidth(G::gpSeparator), 2);
  EXPECT_GT(editor.i4GutterPartWidth(G::gpFold), 0);
  // GutterMargin maps a gutter part to the Scintilla margin index that draws it, so margin type
  // and mask are read back through that index rather than from a fixed number.
  EXPECT_EQ(Sci(editor, B::SCI_GETMARGINTYPEN, editor.GutterMargin(G::gpLineNumbers)), B::SC_MARGIN_NUMBER);
  EXPECT_EQ(static_cast<unsigned>(Sci(editor, B::SCI_GETMARGINMASKN, editor.GutterMargin(G::gpFold))),
            static_cast<unsigned>(B::SC_MASK_FOLDERS));
}

// The lambda names each instance after lpName, so a failure reports Language, PlainText or
// OutputPane instead of an index.
INSTANTIATE_TEST_SUITE_P(Kinds, SourceEditorDesignGutter,
                         ::testing::Values(TDesignCase{"Language", TEditorKind::Language, 57, 17},
                                           TDesignCase{"PlainText", TEditorKind::PlainText, 59, 19},
                                           TDesignCase{"OutputPane", TEditorKind::OutputPane, 57, 17}),
                         [](const ::testing::TestParamInfo<TDesignCase> &p_Info) {
                           return std::string(p_Info.param.lpName);
                         });

// With AutoSize on, the numbers part follows the line count but never drops below two digits. One
// line and 51 lines give the same width, 12001 lines widen it, and clearing the text narrows it
// back.
TEST(SourceEditorGutter, AutoSizeFitsTheLineNumbersAndKeepsTwoDigits) {
  TSourceEditor editor(TEditorKind::Language);
  TWDGutter gutter;  // AutoSize on
  editor.SetGutter(gutter);
  editor.SetText("one line");
  const int i4TwoDigits = editor.i4GutterPartWidth(G::gpLineNumbers);
  // Fifty "x\n" make 51 lines, still a two-digit count, so the width must not move.
  editor.SetText(Repeat("x\n", 50));
  EXPECT_EQ(editor.i4GutterPartWidth(G::gpLineNumbers), i4TwoDigits);
  // 12000 newlines give 12001 lines, a five-digit number.
  editor.SetText(Repeat("x\n", 12000));
  const int i4FiveDigits = editor.i4GutterPartWidth(G::gpLineNumbers);
  EXPECT_GT(i4FiveDigits, i4TwoDigits);
  // SCI_TEXTWIDTH measures "9" in the line-number style; five such digits are the least room a
  // five-digit number needs.
  const int i4DigitWidth = static_cast<int>(editor.SendScintilla(B::SCI_TEXTWIDTH, static_cast<uintptr_t>(B::STYLE_LINENUMBER), "9"));
  EXPECT_GE(i4FiveDigits, 5 * i4DigitWidth);
  // ClearText leaves one line, so the part shrinks back to the two-digit minimum instead of
  // keeping the widest size seen.
  editor.ClearText();
  EXPECT_EQ(editor.i4GutterPartWidth(G::gpLineNumbers), i4TwoDigits);
}

// With AutoSize off, Width is the whole gutter, the offsets take their own parts and the numbers
// part absorbs what is left. Cursor reaches every margin, and Color becomes the line-number
// style's background. Hiding the gutter then makes its total width 0.
TEST(SourceEditorGutter, WidthOffsetsVisibilityCursorAndColour) {
  TSourceEditor editor(TEditorKind::Language);
  TWDGutter gutter;
  gutter.AutoSize = false;
  gutter.Width = 80;
  gutter.LeftOffset = 5;
  gutter.RightOffset = 3;
  gutter.Cursor = -21;         // hand
  gutter.Color = 0x563412;     // RGB 12 34 56
  editor.SetGutter(gutter);
  EXPECT_EQ(editor.i4GutterWidth(), 80);
  EXPECT_EQ(editor.i4GutterPartWidth(G::gpLeftOffset), 5);
  EXPECT_EQ(editor.i4GutterPartWidth(G::gpRightOffset), 3);
  // Worked: 80 - 5 - 23 - 4 - 2 - 3 = 43, so the numbers part is 43 minus the fold part's width.
  EXPECT_EQ(editor.i4GutterPartWidth(G::gpLineNumbers), 80 - 5 - 23 - 4 - 2 - editor.i4GutterPartWidth(G::gpFold) - 3);
  // gpCount is the number of parts; each part's margin must report the same cursor value, taken
  // from the one gutter setting.
  for (int i = 0; i < G::gpCount; ++i) EXPECT_EQ(Sci(editor, B::SCI_GETMARGINCURSORN, i), 8) << "part " << i;
  // The colour value is compared unchanged with Scintilla's back colour, so SetGutter passes it
  // through in the same byte order.
  EXPECT_EQ(Sci(editor, B::SCI_STYLEGETBACK, B::STYLE_LINENUMBER), 0x563412);

  gutter.Cursor = -4;  // IBeam
  // clBtnFace is a system colour; the check below expects it resolved through the editor palette's
  // Button role.
  gutter.Color = clBtnFace;
  gutter.Visible = false;
  editor.SetGutter(gutter);
  // Visible false makes the total width 0, while the new cursor setting still reaches margin 0.
  EXPECT_EQ(editor.i4GutterWidth(), 0);
  EXPECT_EQ(Sci(editor, B::SCI_GETMARGINCURSORN, 0), 1);
  EXPECT_EQ(Sci(editor, B::SCI_STYLEGETBACK, B::STYLE_LINENUMBER), i4ColorOf(editor.palette().color(QPalette::Button)));
}

// The marks part is LeftMargin + XOffset + 9, here 4 + 20 + 9 = 33. Hiding glyphs clears the marks
// margin mask to 0, so no marker draws there. Showing them restores u4BookmarkMask.
TEST(SourceEditorGutter, BookmarkOptionsHideGlyphsAndSizeTheMarksPart) {
  TSourceEditor editor(TEditorKind::Language);
  TWDBookmarkOptions options;
  options.LeftMargin = 4;
  options.XOffset = 20;
  options.GlyphsVisible = false;
  editor.SetBookmarkOptions(options);
  EXPECT_EQ(editor.i4GutterPartWidth(G::gpMarks), 4 + 20 + 9);
  EXPECT_EQ(Sci(editor, B::SCI_GETMARGINMASKN, editor.GutterMargin(G::gpMarks)), 0);
  options.GlyphsVisible = true;
  editor.SetBookmarkOptions(options);
  EXPECT_EQ(static_cast<unsigned>(Sci(editor, B::SCI_GETMARGINMASKN, editor.GutterMargin(G::gpMarks))),
            TEditorGutter::u4BookmarkMask);
}

// ------------------------------------------------------- change markers

class SourceEditorChangeMarkers : public ::testing::Test {
protected:
  // Each case starts from a shown editor holding four lines and a final newline. LineChange
  // therefore sees five lines, the last one empty, all unmarked.
  void SetUp() override {
    editor = MakeShownEditor();
    editor->SetText("zero\none\ntwo\nthree\n");
  }
  // Collects LineChange for every line, so a comparison also fails when the line count differs
  // from the expected one.
  std::vector<TLineChange> Changes() const {
    std::vector<TLineChange> v;
    for (int i = 0; i < editor->i4LineCount(); ++i) v.push_back(editor->LineChange(i));
    return v;
  }
  std::unique_ptr<TSourceEditor> editor;
  // Short names for the three states, used in the expected vectors.
  static constexpr TLineChange N = TLineChange::None, M = TLineChange::Modified, S = TLineChange::Saved;
};

// Typing marks the line it touches, and MarkSaved turns each modified line into saved. A later
// edit marks only the lines it touches as modified again.
TEST_F(SourceEditorChangeMarkers, EditsMarkLinesModifiedAndSavingTurnsThemSaved) {
  EXPECT_EQ(Changes(), (std::vector<TLineChange>{N, N, N, N, N}));
  editor->SetSelStart(8);  // end of "one"
  QTest::keyClick(editor.get(), 'X');
  EXPECT_EQ(Changes(), (std::vector<TLineChange>{N, M, N, N, N}));
  QTest::keyClick(editor.get(), Qt::Key_Return);
  EXPECT_EQ(Changes(), (std::vector<TLineChange>{N, M, M, N, N, N}));

  editor->MarkSaved();
  EXPECT_EQ(Changes(), (std::vector<TLineChange>{N, S, S, N, N, N}));

  // A saved line edited again is modified again; the others stay saved.
  editor->SetSelStart(1);
  QTest::keyClick(editor.get(), Qt::Key_Down);
  QTest::keyClick(editor.get(), Qt::Key_Delete);
  EXPECT_EQ(Changes(), (std::vector<TLineChange>{N, M, S, N, N, N}));
  // Deleting a whole line marks where it was.
  editor->SetSelStart(editor->SendScintilla(B::SCI_POSITIONFROMLINE, 4UL) + 1);
  QTest::keyClick(editor.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Changes(), (std::vector<TLineChange>{N, M, S, N, M}));
}

// The changes part's margin mask admits both markers, so either kind draws there. The modified
// marker is a full rectangle in the modified colour, and the saved colour is green.
TEST_F(SourceEditorChangeMarkers, DrawnInTheirOwnPartInTheirColours) {
  editor->SetSelStart(1);
  QTest::keyClick(editor.get(), 'X');
  const unsigned u4Mask = static_cast<unsigned>(Sci(*editor, B::SCI_GETMARGINMASKN, editor->GutterMargin(G::gpChanges)));
  EXPECT_TRUE(u4Mask & (1u << TEditorGutter::i4MarkModified));
  EXPECT_TRUE(u4Mask & (1u << TEditorGutter::i4MarkSaved));
  EXPECT_TRUE(Sci(*editor, B::SCI_MARKERGET, 0) & (1 << TEditorGutter::i4MarkModified));
  EXPECT_EQ(Sci(*editor, B::SCI_MARKERSYMBOLDEFINED, TEditorGutter::i4MarkModified), B::SC_MARK_FULLRECT);
  // 59900 is the modified colour, green the saved one.
  EXPECT_EQ(ColorOf(59900, editor->palette()), TEditorGutter::ModifiedColor());
  EXPECT_EQ(TEditorGutter::SavedColor(), QColor(0, 128, 0));
}

// SetText discards every change marker, saved or modified. The new text has two lines plus an
// empty last one, giving three unmarked lines.
TEST_F(SourceEditorChangeMarkers, LoadingClearsBothKinds) {
  editor->SetSelStart(1);
  QTest::keyClick(editor.get(), 'X');
  editor->MarkSaved();
  editor->SetSelStart(7);
  QTest::keyClick(editor.get(), 'Y');
  editor->SetText("fresh\ntext\n");
  EXPECT_EQ(Changes(), (std::vector<TLineChange>{N, N, N}));
}

TEST_F(SourceEditorChangeMarkers, UndoingAnEditLeavesTheLineMarked) {
  editor->SetSelStart(1);
  QTest::keyClick(editor.get(), 'X');
  editor->Undo();
  EXPECT_EQ(editor->saText(), "zero\none\ntwo\nthree\n");
  EXPECT_EQ(editor->LineChange(0), M);
}

TEST_F(SourceEditorChangeMarkers, EveryLineOfSeveralEditsIsMarkedInOrOutOfAnUndoBlock) {
  for (const bool bBlock : {false, true}) {
    editor->SetText("zero\none\ntwo\nthree\n");
    {
      // The optional lets one body run with or without the block: emplace opens it and leaving the
      // scope closes it.
      std::optional<TUndoBlock> block;
      if (bBlock) block.emplace(*editor);
      editor->SendScintilla(B::SCI_INSERTTEXT, 13UL, "X");    // start of "three"
      editor->SendScintilla(B::SCI_INSERTTEXT, 2UL, "a\nb");  // splits "zero"
    }
    EXPECT_EQ(editor->saText(), "zea\nbro\none\ntwo\nXthree\n") << bBlock;
    EXPECT_EQ(Changes(), (std::vector<TLineChange>{M, M, N, N, M, N})) << bBlock;
  }
}

// Deletes every copy of a marker on a line; returns how many there were.
int i4TakeCopies(TSourceEditor &p_Editor, int p_i4Line, int p_i4Marker) {
  // Each SCI_MARKERDELETE removes one copy of the marker from the line, so counting deletions
  // until the bit clears gives the number of copies. The cap of 100000 ends the loop if the bit
  // never clears. The copies are gone from the line afterwards.
  int i4 = 0;
  while (i4 < 100000 && (Sci(p_Editor, B::SCI_MARKERGET, p_i4Line) & (1L << p_i4Marker))) {
    p_Editor.SendScintilla(B::SCI_MARKERDELETE, static_cast<unsigned long>(p_i4Line), static_cast<long>(p_i4Marker));
    ++i4;
  }
  return i4;
}

// Removes [from, to), the block of marked lines after "head\n".
using TBlockEdit = void (*)(TSourceEditor &, long, long);

// One way of removing the inserted block. Edit receives the block's 0-based bounds, and lpName
// also names the instance.
struct TJoinCase {
  const char *lpName;
  TBlockEdit Edit;
  const char *lpText;  // the text afterwards
};

// gtest prints a parameter through PrintTo, so failures show the case's name instead of raw bytes.
void PrintTo(const TJoinCase &p_Case, std::ostream *p_Os) { *p_Os << p_Case.lpName; }

// SCI_DELETERANGE takes a start and a length, so the length is to - from.
void DeleteByMessage(TSourceEditor &p_Editor, long p_i8From, long p_i8To) {
  p_Editor.SendScintilla(B::SCI_DELETERANGE, static_cast<unsigned long>(p_i8From), p_i8To - p_i8From);
}

// The TUndoBlock lives until the function returns, so the deletion runs inside it.
void DeleteInUndoBlock(TSourceEditor &p_Editor, long p_i8From, long p_i8To) {
  TUndoBlock block(p_Editor);
  DeleteByMessage(p_Editor, p_i8From, p_i8To);
}

// Targets the range and replaces it with the single character "X" (length 1), so "X" lands right
// before "tail".
void ReplaceInUndoBlock(TSourceEditor &p_Editor, long p_i8From, long p_i8To) {
  TUndoBlock block(p_Editor);
  p_Editor.SendScintilla(B::SCI_SETTARGETRANGE, static_cast<unsigned long>(p_i8From), p_i8To);
  p_Editor.SendScintilla(B::SCI_REPLACETARGET, static_cast<uintptr_t>(1), "X");
}

// Selects the range and presses Delete, so the removal goes through key handling rather than a
// direct message.
void DeleteSelectionByKey(TSourceEditor &p_Editor, long p_i8From, long p_i8To) {
  p_Editor.SendScintilla(B::SCI_SETSEL, static_cast<unsigned long>(p_i8From), p_i8To);
  QTest::keyClick(&p_Editor, Qt::Key_Delete);
}

// Ignores the range: the block went in through one SCI_INSERTTEXT call, so one Undo takes it out
// again.
void UndoTheInsertion(TSourceEditor &p_Editor, long, long) { p_Editor.Undo(); }

class SourceEditorJoinedMarkers : public ::testing::TestWithParam<TJoinCase> {};

TEST_P(SourceEditorJoinedMarkers, TheLineLeftCarriesOneCopyOfEachMarker) {
  for (const bool bSavedFirst : {false, true}) {
    auto editor = MakeShownEditor();
    editor->SetText("head\ntail\n");
    const std::string saBlock = Repeat("line\n", 500);
    editor->SendScintilla(B::SCI_INSERTTEXT, 5UL, saBlock.c_str());
    ASSERT_EQ(editor->LineChange(250), TLineChange::Modified);
    if (bSavedFirst) editor->MarkSaved();
    editor->SetBookmark(3, 250, 2);

    // The block is 500 * 5 = 2500 bytes, so the edit gets [5, 2505), exactly the inserted text.
    GetParam().Edit(*editor, 5, 5 + static_cast<long>(saBlock.size()));
    ASSERT_EQ(editor->saText(), GetParam().lpText) << bSavedFirst;
    EXPECT_EQ(editor->LineChange(0), TLineChange::None) << bSavedFirst;
    EXPECT_EQ(editor->LineChange(1), TLineChange::Modified) << bSavedFirst;
    // The bookmark moved with its line's markers and is still found.
    std::int32_t i4Line = -1, i4Column = -1;
    EXPECT_TRUE(editor->bGetBookmark(3, i4Line, i4Column)) << bSavedFirst;
    EXPECT_EQ(i4Line, 1) << bSavedFirst;
    EXPECT_EQ(i4Column, 2) << bSavedFirst;
    EXPECT_EQ(editor->i4BookmarkAtLine(1), 3) << bSavedFirst;

    // One copy: saving leaves no modified copy behind.
    editor->MarkSaved();
    EXPECT_EQ(editor->LineChange(1), TLineChange::Saved) << bSavedFirst;
    EXPECT_EQ(i4TakeCopies(*editor, 1, TEditorGutter::i4MarkModified), 0) << bSavedFirst;
    EXPECT_EQ(i4TakeCopies(*editor, 1, TEditorGutter::i4MarkSaved), 1) << bSavedFirst;
    EXPECT_EQ(i4TakeCopies(*editor, 1, 3), 1) << bSavedFirst;
  }
}

// Five removals: two by message, one replacing the block, one by key and one by undo. Only the
// replacement leaves an extra "X".
INSTANTIATE_TEST_SUITE_P(
    Edits, SourceEditorJoinedMarkers,
    ::testing::Values(TJoinCase{"DeleteByMessage", DeleteByMessage, "head\ntail\n"},
                      TJoinCase{"DeleteInUndoBlock", DeleteInUndoBlock, "head\ntail\n"},
                      TJoinCase{"ReplaceInUndoBlock", ReplaceInUndoBlock, "head\nXtail\n"},
                      TJoinCase{"DeleteSelectionByKey", DeleteSelectionByKey, "head\ntail\n"},
                      TJoinCase{"UndoTheInsertion", UndoTheInsertion, "head\ntail\n"}),
    [](const ::testing::TestParamInfo<TJoinCase> &p_Info) { return std::string(p_Info.param.lpName); });

TEST_F(SourceEditorChangeMarkers, RepeatedBlockReplacementsKeepOneCopyPerLine) {
  const std::string saA = Repeat("a\n", 300), saB = Repeat("b\n", 300);
  editor->SetText("head\n" + saA + "tail\n");
  for (int i = 0; i < 4; ++i) {
    TUndoBlock block(*editor);
    const std::string &sa = (i % 2) ? saA : saB;
    editor->SendScintilla(B::SCI_SETTARGETRANGE, 5UL, 5L + static_cast<long>(sa.size()));
    editor->SendScintilla(B::SCI_REPLACETARGET, static_cast<uintptr_t>(sa.size()), sa.c_str());
  }
  editor->MarkSaved();
  for (int i4Line = 1; i4Line <= 301; ++i4Line) {
    ASSERT_EQ(editor->LineChange(i4Line), S) << i4Line;
    ASSERT_EQ(i4TakeCopies(*editor, i4Line, TEditorGutter::i4MarkSaved), 1) << i4Line;
  }
  EXPECT_EQ(editor->LineChange(0), N);
  EXPECT_EQ(editor->LineChange(302), N);
}

TEST_F(SourceEditorChangeMarkers, ALongInsertionMarksEachOfItsLinesOnce) {
  editor->SetSelStart(6);  // in "one"
  QTest::keyClick(editor.get(), 'X');
  editor->MarkSaved();
  // Splits the saved line: it and every new line become modified.
  editor->SendScintilla(B::SCI_INSERTTEXT, 7UL, Repeat("\nnew", 100).c_str());
  ASSERT_EQ(editor->i4LineCount(), 105);
  EXPECT_EQ(editor->LineChange(0), N);
  for (int i4Line = 1; i4Line <= 101; ++i4Line) ASSERT_EQ(editor->LineChange(i4Line), M) << i4Line;
  for (int i4Line = 102; i4Line < 105; ++i4Line) EXPECT_EQ(editor->LineChange(i4Line), N) << i4Line;
  // After saving, each of those 101 lines must hold exactly one saved copy and no modified copy.
  editor->MarkSaved();
  for (int i4Line = 1; i4Line <= 101; ++i4Line) {
    ASSERT_EQ(i4TakeCopies(*editor, i4Line, TEditorGutter::i4MarkSaved), 1) << i4Line;
    ASSERT_EQ(i4TakeCopies(*editor, i4Line, TEditorGutter::i4MarkModified), 0) << i4Line;
  }
}

// -------------------------------------------------------- output pane

// The family an editor shows for a requested one: the system's fixed-width
// font stands in for a family that is not installed.
std::string saShownFamily(const char *p_lpRequested) {
  // hasFamily decides between the requested name and the fixed-width system family; the result is
  // compared with what Scintilla reports for style 0.
  const QString sRequested = QString::fromLatin1(p_lpRequested);
  if (QFontDatabase::hasFamily(sRequested)) return p_lpRequested;
  return QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString();
}

// The output pane is read-only, has neither highlighter nor macro recorder, and keeps the 57-pixel
// design gutter.
TEST(SourceEditorOutputPane, ReadOnlyCourier12Gutter57AndTheShorterTable) {
  auto pane = MakeShownEditor(TEditorKind::OutputPane);
  EXPECT_TRUE(pane->isReadOnly());
  EXPECT_EQ(pane->Highlighter(), nullptr);
  EXPECT_EQ(pane->MacroRecorder(), nullptr);
  EXPECT_EQ(pane->i4GutterWidth(), 57);
  char name[128] = {};
  pane->SendScintilla(B::SCI_STYLEGETFONT, 0UL, static_cast<void *>(name));
  EXPECT_EQ(std::string(name), saShownFamily("courier"));
  // height 12: twelve pixels at the screen's resolution
  const double dPoints = Sci(*pane, B::SCI_STYLEGETSIZEFRACTIONAL, 0) / 100.0;
  EXPECT_NEAR(dPoints * pane->logicalDpiY() / 72.0, 12.0, 0.05);

  // Typed text, Return and Ctrl+Y are all refused by the read-only pane, so the text stays as set.
  pane->SetText("error: x\nwarning: y\n");
  QTest::keyClicks(pane.get(), "typed");
  QTest::keyClick(pane.get(), Qt::Key_Return);
  QTest::keyClick(pane.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(pane->saText(), "error: x\nwarning: y\n");
  // the 92 entries: movement and selection work, the column group does not
  QTest::keyClick(pane.get(), Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(pane->saSelText(), "error: x");
  // Shift+Alt+Down is a column-selection key that only language editors carry, so the pane makes
  // no rectangular selection.
  QTest::keyClick(pane.get(), Qt::Key_Down, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_FALSE(Sci(*pane, B::SCI_SELECTIONISRECTANGLE));
  // CommandForKey takes the packed shortcut value. Alt+M is language-only and unbound here, while
  // the marker key is shared by every kind.
  EXPECT_EQ(pane->CommandForKey(32845), ecNone);        // Alt+M
  EXPECT_EQ(pane->CommandForKey(24627), ecSetMarker3);  // Ctrl+Shift+3
}

// A fixed gutter too that its line numbers outgrow widens, and narrows again.
TEST(SourceEditorOutputPane, FixedGutterWidensForSixDigitLineNumbers) {
  // 300000 "x\n" give 300001 lines, a six-digit count. The numbers part must be at least as wide
  // as "300001" in the line-number style, and it must shrink back to the design width once the
  // text is short again.
  auto pane = MakeShownEditor(TEditorKind::OutputPane);
  const int i4Design = pane->i4GutterPartWidth(G::gpLineNumbers);
  std::string saLines;
  for (int i = 0; i < 300000; ++i) saLines += "x\n";
  pane->SetText(saLines);
  ASSERT_EQ(pane->i4LineCount(), 300001);
  const long i8SixDigits = pane->SendScintilla(B::SCI_TEXTWIDTH, static_cast<unsigned long>(B::STYLE_LINENUMBER),
                                               "300001");
  EXPECT_GE(pane->i4GutterPartWidth(G::gpLineNumbers), i8SixDigits);
  pane->SetText("x\n");
  EXPECT_EQ(pane->i4GutterPartWidth(G::gpLineNumbers), i4Design);
}

// Language editors use Courier New at 13 pixels without antialiasing; plain-text editors use
// Courier with antialiasing. Families are checked through saShownFamily, so a machine without the
// font still passes.
TEST(SourceEditorDesign, LanguageSlotsUseCourierNew13PixelsPlainTextCourier12) {
  TSourceEditor language(TEditorKind::Language);
  TSourceEditor plain(TEditorKind::PlainText);
  char name[128] = {};
  language.SendScintilla(B::SCI_STYLEGETFONT, 0UL, static_cast<void *>(name));
  EXPECT_EQ(std::string(name), saShownFamily("Courier New"));
  EXPECT_NEAR(Sci(language, B::SCI_STYLEGETSIZEFRACTIONAL, 0) / 100.0 * language.logicalDpiY() / 72.0, 13.0, 0.05);
  EXPECT_EQ(Sci(language, B::SCI_GETFONTQUALITY), B::SC_EFF_QUALITY_NON_ANTIALIASED);
  plain.SendScintilla(B::SCI_STYLEGETFONT, 0UL, static_cast<void *>(name));
  EXPECT_EQ(std::string(name), saShownFamily("Courier"));
  EXPECT_EQ(Sci(plain, B::SCI_GETFONTQUALITY), B::SC_EFF_QUALITY_ANTIALIASED);
}

}  // namespace

namespace {

// The marks part of the gutter beside one line, as drawn on screen.
QImage MarksOfLine(TSourceEditor &p_Editor, int p_i4Line) {
  using B = QsciScintillaBase;
  // Grabs the viewport and cuts out the marks part beside one line. The left edge is taken as the
  // width of the left-offset part, so the cut relies on that part starting at x 0. The top comes
  // from the line's first position and the height from the line's text height.
  const QImage shot = p_Editor.viewport()->grab().toImage();
  const int i4Left = static_cast<int>(Sci(p_Editor, B::SCI_GETMARGINWIDTHN, TEditorGutter::gpLeftOffset));
  const int i4Width = static_cast<int>(Sci(p_Editor, B::SCI_GETMARGINWIDTHN, TEditorGutter::gpMarks));
  const long i8Pos = Sci(p_Editor, B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(p_i4Line));
  const int i4Top = static_cast<int>(Sci(p_Editor, B::SCI_POINTYFROMPOSITION, 0, i8Pos));
  const int i4Height = static_cast<int>(Sci(p_Editor, B::SCI_TEXTHEIGHT, static_cast<unsigned long>(p_i4Line)));
  return shot.copy(i4Left, i4Top, i4Width, i4Height);
}

// Counts the pixels whose colour satisfies p_Test.
int CountPixels(const QImage &p_Image, const std::function<bool(QColor)> &p_Test) {
  int n = 0;
  for (int y = 0; y < p_Image.height(); ++y)
    for (int x = 0; x < p_Image.width(); ++x) n += p_Test(p_Image.pixelColor(x, y)) ? 1 : 0;
  return n;
}

}  // namespace

TEST(SourceEditorGutter, EachBookmarkShowsItsOwnDigitOnATile) {
  auto editor = MakeShownEditor();
  std::string saText;
  for (int i = 1; i <= 30; ++i) saText += "line " + std::to_string(i) + "\n";
  editor->SetText(saText);
  editor->SetBookmark(1, 9, 0);
  editor->SetBookmark(2, 13, 0);
  QApplication::processEvents();
  const QImage one = MarksOfLine(*editor, 9);
  const QImage two = MarksOfLine(*editor, 13);
  const QImage none = MarksOfLine(*editor, 11);
  const auto blue = [](QColor c) { return c.blue() > 100 && c.red() < 60 && c.green() < 60; };
  const auto white = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; };
  // A tile, not a sliver: at least a 7 x 7 area of blue.
  EXPECT_GE(CountPixels(one, blue), 49);
  EXPECT_GE(CountPixels(two, blue), 49);
  EXPECT_EQ(CountPixels(none, blue), 0);
  // A light digit inside the tile; and the two bookmarks do not look alike.
  const auto digitPixels = [&](const QImage &img) {
    // Finds the bounding box of the blue pixels and counts white pixels strictly inside it. With
    // no blue pixel the box stays inverted (x0 = width, x1 = -1), and the count is 0.
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (blue(img.pixelColor(x, y))) {
          x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y);
        }
    int n = 0;
    for (int y = y0 + 1; y < y1; ++y)
      for (int x = x0 + 1; x < x1; ++x) n += white(img.pixelColor(x, y)) ? 1 : 0;
    return n;
  };
  EXPECT_GE(digitPixels(one), 3);
  EXPECT_GE(digitPixels(two), 3);
  // Different images for the two lines show the two digits are drawn differently.
  EXPECT_NE(one, two);
}
