// What assistive technology reads and does through the editor's accessible
// interface: UTF-16 offsets over UTF-8 bytes, pieces of text around an
// offset, the selection, the style at an offset, edits.
#include <gtest/gtest.h>

#include <QAccessible>

#include <string>

#include "platform/editor_accessibility.h"
#include "platform/source_editor.h"
#include "tests/platform/editor_test_support.h"

namespace {

using B = QsciScintillaBase;

// a é € (three bytes) U+1F600 (four bytes, two UTF-16 units) b CR LF x, an
// invalid byte, z.
const std::string saMixed = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80" "b\r\nx\xffz";

// Returns the text interface of the editor's accessible object, or null when no accessible
// interface is found; every caller asserts it is non-null before use.
QAccessibleTextInterface *TextOf(TSourceEditor &p_Editor) {
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&p_Editor);
  return iface ? iface->textInterface() : nullptr;
}

// A language editor must report editable multi-line text and offer both the text and the
// editable-text interfaces. An output pane must report read-only and not editable.
TEST(SourceEditorAccess, TheEditorIsAnEditableMultiLineText) {
  auto editor = MakeShownEditor();
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(editor.get());
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::EditableText);
  EXPECT_NE(iface->textInterface(), nullptr);
  EXPECT_NE(iface->editableTextInterface(), nullptr);
  EXPECT_TRUE(iface->state().editable);
  EXPECT_TRUE(iface->state().multiLine);
  auto pane = MakeShownEditor(TEditorKind::OutputPane);
  QAccessibleInterface *paneIface = QAccessible::queryAccessibleInterface(pane.get());
  ASSERT_NE(paneIface, nullptr);
  EXPECT_TRUE(paneIface->state().readOnly);
  EXPECT_FALSE(paneIface->state().editable);
}

// One row maps a UTF-16 offset in saMixed to the 0-based byte it should land on. The rows are used
// in both directions, offset to byte and byte back to offset.
struct TOffsetCase {
  int i4Offset;
  std::int64_t i8Byte;  // 0-based
};

// Offset 4 lies inside the surrogate pair and 7 between CR and LF: both
// land after the character.
const TOffsetCase kOffsets[] = {{0, 0}, {1, 1},  {2, 3},  {3, 6},  {4, 10}, {5, 10},
                                {6, 11}, {7, 13}, {8, 13}, {9, 14}, {10, 15}, {11, 16}};

// saMixed is 16 bytes but 11 units: a, é, € and b count one each, the four-byte character counts
// two, then CR, LF, x, the stray byte and z count one each. Offset 3 is byte 6, which is 1 + 2 + 3
// bytes of a, é and €. The test reads CaretPos and SetSelStart as one more than the 0-based byte.
TEST(SourceEditorAccess, OffsetsCountUtf16UnitsOverTheBytes) {
  auto editor = MakeShownEditor();
  editor->SetText(saMixed);
  QAccessibleTextInterface *text = TextOf(*editor);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 11);
  for (const TOffsetCase &c : kOffsets) {
    EXPECT_EQ(i8AccessPosition(*editor, c.i4Offset), c.i8Byte) << c.i4Offset;
    text->setCursorPosition(c.i4Offset);
    EXPECT_EQ(CaretPos(*editor) - 1, c.i8Byte) << c.i4Offset;
  }
  // Offsets 4 and 7 share bytes 10 and 13 with offsets 5 and 8. Mapping those bytes back can give
  // only one offset, so the rows for 4 and 7 are skipped.
  for (const TOffsetCase &c : kOffsets) {
    if (c.i4Offset == 4 || c.i4Offset == 7) continue;
    editor->SetSelStart(c.i8Byte + 1);
    EXPECT_EQ(text->cursorPosition(), c.i4Offset) << c.i8Byte;
  }
  // Units 3 to 5 are both halves of the surrogate pair, returned as the one character.
  EXPECT_EQ(text->text(3, 5), QString::fromUtf8("\xf0\x9f\x98\x80"));
  EXPECT_EQ(text->text(8, 11), QString::fromUtf8("x\xef\xbf\xbdz"));  // the stray byte as U+FFFD
  // An end of -1 asks for everything from the start offset to the end of the text.
  EXPECT_EQ(text->text(0, -1), QString::fromUtf8(saMixed.data(), static_cast<qsizetype>(saMixed.size())));
}

// Each line is 6 bytes and 4 units, so line n starts at byte 6n and offset 4n.
TEST(SourceEditorAccess, OffsetsOnALaterLineOfALongDocument) {
  auto editor = MakeShownEditor();
  const std::string saLine = "\xc3\xa9t\xc3\xa9\n";  // "été" and LF: six bytes, four units
  editor->SetText(Repeat(saLine, 1000) + "end");
  QAccessibleTextInterface *text = TextOf(*editor);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 4 * 1000 + 3);
  EXPECT_EQ(i8AccessPosition(*editor, 4 * 999 + 2), 6 * 999 + 3);
  // Byte 6001 is one past the "e" of "end", which starts at byte 6000. That maps to offset 4001.
  EXPECT_EQ(i4AccessOffset(*editor, 6 * 1000 + 1), 4 * 1000 + 1);
  int i4Start = -1, i4End = -1;
  EXPECT_EQ(text->textAtOffset(4 * 500 + 1, QAccessible::LineBoundary, &i4Start, &i4End),
            QString::fromUtf8(saLine.data()));
  EXPECT_EQ(i4Start, 4 * 500);
  EXPECT_EQ(i4End, 4 * 501);
}

// One row names the call (at, before or after), the boundary and the offset. It gives the expected
// piece in UTF-8 and its unit range, with -1, -1 meaning there is no piece.
struct TPieceCase {
  const char *lpName;
  std::string saText;
  enum { At, Before, After } Where;
  QAccessible::TextBoundaryType Boundary;
  int i4Offset;
  const char *lpWant;  // UTF-8
  int i4WantStart, i4WantEnd;
};

// For the first line of saMixed, "LineWithItsBreak" gives units 0 to 8: a, é, € (3), the pair (2),
// b, CR, LF. "NoCharacterAtTheEnd" asks at offset 11, which equals characterCount.
const TPieceCase kPieces[] = {
    {"CharacterIsTheWholePair", saMixed, TPieceCase::At, QAccessible::CharBoundary, 3, "\xf0\x9f\x98\x80", 3, 5},
    {"CharacterBeforeTheEnd", saMixed, TPieceCase::Before, QAccessible::CharBoundary, 11, "z", 10, 11},
    {"NoCharacterAtTheEnd", saMixed, TPieceCase::At, QAccessible::CharBoundary, 11, "", -1, -1},
    {"LineWithItsBreak", saMixed, TPieceCase::At, QAccessible::LineBoundary, 1,
     "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80" "b\r\n", 0, 8},
    {"LineAfter", saMixed, TPieceCase::After, QAccessible::LineBoundary, 1, "x\xef\xbf\xbdz", 8, 11},
    {"LineBefore", saMixed, TPieceCase::Before, QAccessible::LineBoundary, 9,
     "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80" "b\r\n", 0, 8},
    {"NoLineBeforeTheFirst", saMixed, TPieceCase::Before, QAccessible::LineBoundary, 2, "", -1, -1},
    {"ParagraphIsALine", "one\ntwo\n", TPieceCase::At, QAccessible::ParagraphBoundary, 5, "two\n", 4, 8},
    {"WordAround", "int foo = bar;", TPieceCase::At, QAccessible::WordBoundary, 5, "foo", 4, 7},
    {"BlanksAreAPiece", "int foo  = bar;", TPieceCase::At, QAccessible::WordBoundary, 8, "  ", 7, 9},
    {"WordAfter", "int foo = bar;", TPieceCase::After, QAccessible::WordBoundary, 4, " ", 7, 8},
    {"WordBefore", "int foo = bar;", TPieceCase::Before, QAccessible::WordBoundary, 5, " ", 3, 4},
    {"WholeText", "ab\ncd", TPieceCase::At, QAccessible::NoBoundary, 2, "ab\ncd", 0, 5},
};

class SourceEditorAccessPieces : public ::testing::TestWithParam<TPieceCase> {};

// Start and end begin at -2, so an expected -1 shows the call wrote them.
TEST_P(SourceEditorAccessPieces, TextAroundAnOffset) {
  const TPieceCase &c = GetParam();
  auto editor = MakeShownEditor();
  editor->SetText(c.saText);
  QAccessibleTextInterface *text = TextOf(*editor);
  ASSERT_NE(text, nullptr);
  int i4Start = -2, i4End = -2;
  QString got;
  switch (c.Where) {
    case TPieceCase::At: got = text->textAtOffset(c.i4Offset, c.Boundary, &i4Start, &i4End); break;
    case TPieceCase::Before: got = text->textBeforeOffset(c.i4Offset, c.Boundary, &i4Start, &i4End); break;
    case TPieceCase::After: got = text->textAfterOffset(c.i4Offset, c.Boundary, &i4Start, &i4End); break;
  }
  EXPECT_EQ(got, QString::fromUtf8(c.lpWant));
  EXPECT_EQ(i4Start, c.i4WantStart);
  EXPECT_EQ(i4End, c.i4WantEnd);
}

// Each case takes its lpName as its test name, so the names must stay unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pieces, SourceEditorAccessPieces, ::testing::ValuesIn(kPieces),
                         [](const ::testing::TestParamInfo<TPieceCase> &p_Info) {
                           return std::string(p_Info.param.lpName);
                         });

// Selection bytes are 1-based here. SetSelStart(2) and SetSelEnd(11) are 0-based bytes 1 and 10,
// which are units 1 to 5.
TEST(SourceEditorAccess, SelectionInOffsets) {
  auto editor = MakeShownEditor();
  editor->SetText(saMixed);
  QAccessibleTextInterface *text = TextOf(*editor);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->selectionCount(), 0);
  editor->SetSelStart(2);   // before é
  editor->SetSelEnd(11);    // after the pair
  int i4Start = -1, i4End = -1;
  EXPECT_EQ(text->selectionCount(), 1);
  text->selection(0, &i4Start, &i4End);
  EXPECT_EQ(i4Start, 1);
  EXPECT_EQ(i4End, 5);
  // Units 2 to 8 are €, the pair, b, CR and LF.
  text->setSelection(0, 2, 8);
  EXPECT_EQ(editor->saSelText(), "\xe2\x82\xac\xf0\x9f\x98\x80" "b\r\n");
  text->removeSelection(0);
  EXPECT_EQ(text->selectionCount(), 0);
  text->addSelection(8, 9);
  EXPECT_EQ(editor->saSelText(), "x");
}

// Each accessible edit is checked as its own undo step: three Undo calls bring back saMixed
// exactly.
TEST(SourceEditorAccess, EditsAreUndoableAndMarkTheirLines) {
  auto editor = MakeShownEditor();
  editor->SetText(saMixed);
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(editor.get());
  ASSERT_NE(iface, nullptr);
  QAccessibleEditableTextInterface *edit = iface->editableTextInterface();
  ASSERT_NE(edit, nullptr);
  edit->insertText(10, QString::fromUtf8("\xce\xa9"));  // an omega after the stray byte
  EXPECT_EQ(editor->saText(), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80" "b\r\nx\xff\xce\xa9z");
  EXPECT_EQ(editor->LineChange(0), TLineChange::None);
  EXPECT_EQ(editor->LineChange(1), TLineChange::Modified);
  // Units 1 to 5 are é, € and the pair, replaced by one hyphen.
  edit->replaceText(1, 5, QStringLiteral("-"));
  EXPECT_EQ(editor->saText(), "a-b\r\nx\xff\xce\xa9z");
  edit->deleteText(0, 2);
  EXPECT_EQ(editor->saText(), "b\r\nx\xff\xce\xa9z");
  editor->Undo();
  editor->Undo();
  editor->Undo();
  EXPECT_EQ(editor->saText(), saMixed);
}

// The styling runs cover bytes 0 to 2 with style 0, bytes 2 to 5 ("cde") with STYLE_LINENUMBER,
// and bytes 5 to 10 with style 0. Offset 3 falls in "cde", so the run reported is 2 to 5.
TEST(SourceEditorAccess, AttributesCoverTheRunOfOneStyle) {
  auto editor = MakeShownEditor();
  editor->SetText("abcdef\nxyz");
  Sci(*editor, B::SCI_STARTSTYLING, 0);
  Sci(*editor, B::SCI_SETSTYLING, 2, 0);
  Sci(*editor, B::SCI_SETSTYLING, 3, B::STYLE_LINENUMBER);
  Sci(*editor, B::SCI_SETSTYLING, 5, 0);
  QAccessibleTextInterface *text = TextOf(*editor);
  ASSERT_NE(text, nullptr);
  int i4Start = -1, i4End = -1;
  const QString attrs = text->attributes(3, &i4Start, &i4End);
  EXPECT_EQ(i4Start, 2);
  EXPECT_EQ(i4End, 5);
  EXPECT_TRUE(attrs.contains(QStringLiteral("font-family:"))) << attrs.toStdString();
  EXPECT_TRUE(attrs.contains(QStringLiteral("background-color:rgb("))) << attrs.toStdString();
  // A run stops at the line's end even where the next line starts alike.
  text->attributes(8, &i4Start, &i4End);
  // Byte 8 is "y". Its style-0 run began at byte 5 but is cut at byte 7, where the second line
  // starts.
  EXPECT_EQ(i4Start, 7);
  EXPECT_EQ(i4End, 10);
}

}  // namespace
