// Large-file mode: a file above the editor's threshold comes without a style
// buffer, highlighter or folds and is edited like any other text; the next
// text decides afresh. A file the engine could not hold whole is refused
// before it is read. The threshold is lowered so a few kilobytes count.
#include <gtest/gtest.h>

#include <QApplication>
#include <Qsci/qscilexer.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/editor_buffer.h"
#include "platform/highlighter.h"
#include "platform/highlighter_factory.h"
#include "platform/source_editor.h"
#include "tests/platform/editor_test_support.h"

namespace {

using B = QsciScintillaBase;

constexpr std::uint64_t kThreshold = 4096;

// Code most highlighters colour and fold: comments, strings, numbers,
// blocks, tags.
const std::string kChunk =
    "/* block comment */\n"
    "int main(void) {\n"
    "  // line comment\n"
    "  if (x == 42) { puts(\"text\"); }\n"
    "}\n"
    "<tag attr=\"v\">body</tag>\n"
    "# hash comment 'quoted' begin end\n"
    "\\section{tex} $var = 'single';\n";

std::string saSource(std::size_t p_uBytes) {
  std::string sa;
  while (sa.size() < p_uBytes) sa += kChunk;
  return sa;
}

std::string saWordChars(const TSourceEditor &p_Editor) {
  std::string sa(512, '\0');
  sa.resize(static_cast<std::size_t>(p_Editor.SendScintilla(B::SCI_GETWORDCHARS, 0UL, sa.data())));
  return sa;
}

class SourceEditorLarge : public EditorFileTest {};

class SourceEditorLargeSlots : public SourceEditorLarge, public ::testing::WithParamInterface<const char *> {};

// Every slot's highlighter, the engine's lexers and the program's own: while
// the large file is in, nothing is styled, folded or kept per line; the small
// file after it is styled and folded as if typed into a fresh editor.
TEST_P(SourceEditorLargeSlots, LargeFileGoesPlainAndTheNextSmallOneIsHighlightedAgain) {
  const std::string saLarge = saSource(5 * kThreshold);
  const std::string saSmall = saSource(kThreshold / 2);
  const std::string saLargePath = WriteFile("large", saLarge);
  const std::string saSmallPath = WriteFile("small", saSmall);

  std::unique_ptr<THighlighter> Hl = NewHighlighter(GetParam());
  auto Ed = MakeShownEditor();
  Ed->SetHighlighter(Hl->lpLexer());
  Ed->SetLargeFileBytes(kThreshold);
  const long i8FoldWidth = Sci(*Ed, B::SCI_GETMARGINWIDTHN, TSourceEditor::gpFold);
  ASSERT_GT(i8FoldWidth, 0);
  const std::string saWords = saWordChars(*Ed);

  std::uint16_t u2IOResult = 0;
  ASSERT_TRUE(Ed->bLoadFile(saLargePath, u2IOResult));
  ASSERT_TRUE(Ed->saText() == saLarge);
  EXPECT_TRUE(Ed->bLargeFile());
  EXPECT_NE(Sci(*Ed, B::SCI_GETDOCUMENTOPTIONS) & B::SC_DOCUMENTOPTION_STYLES_NONE, 0);
  EXPECT_EQ(Ed->lexer(), nullptr);
  EXPECT_EQ(Ed->Highlighter(), Hl->lpLexer()) << "the slot keeps its highlighter for the next document";
  EXPECT_EQ(Sci(*Ed, B::SCI_GETMARGINWIDTHN, TSourceEditor::gpFold), 0);
  EXPECT_EQ(saWordChars(*Ed), saWords);
  // Painted, scrolled to the end and styled on request: still nothing.
  Ed->repaint();
  Sci(*Ed, B::SCI_DOCUMENTEND);
  QApplication::processEvents();
  Sci(*Ed, B::SCI_COLOURISE, 0, -1);
  Ed->FoldToLevel(1);
  int i4Styled = 0;
  for (long i8 = 0; i8 < static_cast<long>(saLarge.size()); ++i8)
    if (Sci(*Ed, B::SCI_GETSTYLEAT, static_cast<unsigned long>(i8)) != 0) ++i4Styled;
  EXPECT_EQ(i4Styled, 0);
  int i4Headers = 0;
  for (int i = 0; i < Ed->i4LineCount(); ++i)
    if (Sci(*Ed, B::SCI_GETFOLDLEVEL, static_cast<unsigned long>(i)) & B::SC_FOLDLEVELHEADERFLAG) ++i4Headers;
  EXPECT_EQ(i4Headers, 0);
  EXPECT_EQ(Sci(*Ed, B::SCI_GETMAXLINESTATE), 0) << "no per-line lexer state in a large file";
  EXPECT_EQ(Sci(*Ed, B::SCI_GETLINEVISIBLE, 2), 1);

  ASSERT_TRUE(Ed->bLoadFile(saSmallPath, u2IOResult));
  EXPECT_FALSE(Ed->bLargeFile());
  EXPECT_EQ(Sci(*Ed, B::SCI_GETDOCUMENTOPTIONS) & B::SC_DOCUMENTOPTION_STYLES_NONE, 0);
  EXPECT_EQ(Ed->lexer(), Hl->lpLexer());
  EXPECT_EQ(Sci(*Ed, B::SCI_GETMARGINWIDTHN, TSourceEditor::gpFold), i8FoldWidth);
  EXPECT_EQ(saWordChars(*Ed), saWords);

  std::unique_ptr<THighlighter> TypedHl = NewHighlighter(GetParam());
  TSourceEditor Typed(TEditorKind::Language);
  Typed.SetHighlighter(TypedHl->lpLexer());
  Typed.SetSelText(saSmall);
  for (TSourceEditor *lpEd : {Ed.get(), &Typed}) Sci(*lpEd, B::SCI_COLOURISE, 0, -1);
  EXPECT_EQ(Sci(*Ed, B::SCI_GETLEXER), Sci(Typed, B::SCI_GETLEXER));
  int i4Differences = 0;
  for (long i8 = 0; i8 < static_cast<long>(saSmall.size()) && i4Differences < 5; ++i8) {
    const long i8Want = Sci(Typed, B::SCI_GETSTYLEAT, static_cast<unsigned long>(i8)) & 0xff;
    const long i8Got = Sci(*Ed, B::SCI_GETSTYLEAT, static_cast<unsigned long>(i8)) & 0xff;
    if (i8Want != i8Got) {
      ++i4Differences;
      ADD_FAILURE() << "style at " << i8 << ": " << i8Got << " instead of " << i8Want;
    }
  }
  for (int i = 0; i < Typed.i4LineCount(); ++i)
    EXPECT_EQ(Sci(*Ed, B::SCI_GETFOLDLEVEL, static_cast<unsigned long>(i)),
              Sci(Typed, B::SCI_GETFOLDLEVEL, static_cast<unsigned long>(i)))
        << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Slots, SourceEditorLargeSlots,
                         ::testing::Values("TEXT", "PAS", "CPP", "PERL", "HTML", "XML", "LFM", "SH", "CSS", "PHP",
                                           "TEX", "SQL", "PYTHON", "BASIC"),
                         [](const ::testing::TestParamInfo<const char *> &p_Info) {
                           return std::string(p_Info.param);
                         });

TEST_F(SourceEditorLarge, TheFileSizeAgainstTheThresholdDecides) {
  struct TCase {
    const char *lpName;
    std::uint64_t u8Threshold;
    std::size_t uBytes;
    bool bLarge;
  };
  const TCase kCases[] = {
      {"at the threshold", kThreshold, kThreshold, false},
      {"one byte above", kThreshold, kThreshold + 1, true},
      {"threshold 0: never", 0, 8 * kThreshold, false},
      {"empty file, threshold 1", 1, 0, false},
  };
  for (const TCase &Case : kCases) {
    SCOPED_TRACE(Case.lpName);
    TSourceEditor Ed(TEditorKind::Language);
    Ed.SetLargeFileBytes(Case.u8Threshold);
    std::string sa = saSource(Case.uBytes);
    sa.resize(Case.uBytes);
    std::uint16_t u2IOResult = 0;
    ASSERT_TRUE(Ed.bLoadFile(WriteFile("sized", sa), u2IOResult));
    EXPECT_EQ(Ed.bLargeFile(), Case.bLarge);
    EXPECT_EQ((Sci(Ed, B::SCI_GETDOCUMENTOPTIONS) & B::SC_DOCUMENTOPTION_STYLES_NONE) != 0, Case.bLarge);
  }
}

// Typing at the end and in the middle, deleting nearly all of it and undoing it all: the
// text is right at every step, a document that shrank stays in the mode,
// and the editor's buffer (what a save writes) is the text byte for byte.
TEST_F(SourceEditorLarge, EditsAndUndoAsAnyTextAndShrinkingKeepsTheMode) {
  const std::string saLarge = saSource(3 * kThreshold);
  auto Ed = MakeShownEditor();
  std::unique_ptr<THighlighter> Hl = NewHighlighter("CPP");
  Ed->SetHighlighter(Hl->lpLexer());
  Ed->SetLargeFileBytes(kThreshold);
  std::uint16_t u2IOResult = 0;
  ASSERT_TRUE(Ed->bLoadFile(WriteFile("large.c", saLarge), u2IOResult));
  ASSERT_TRUE(Ed->bLargeFile());

  Sci(*Ed, B::SCI_DOCUMENTEND);
  for (const char *lpCh : {"e", "n", "d"}) Ed->ExecuteCommand(ecChar, lpCh);
  std::string saWant = saLarge + "end";
  EXPECT_TRUE(svEditorText(*Ed) == saWant);

  // Enter keeps the document's line break; a word typed in the middle.
  Ed->SetSelStart(i8EditorColumnOffset(*Ed, 1, 4) + 1);
  for (Qt::Key Key : {Qt::Key_M, Qt::Key_Y, Qt::Key_Return}) QTest::keyClick(Ed.get(), Key);
  EXPECT_EQ(Ed->saLine(1), "int my");
  EXPECT_EQ(Ed->saLine(2), "main(void) {");
  saWant = Ed->saText();

  Ed->SetSelStart(1);
  Ed->SetSelEnd(Ed->i8TextLength() + 1);
  Ed->ExecuteCommand(ecChar, "x");
  EXPECT_EQ(Ed->saText(), "x");
  EXPECT_TRUE(Ed->bLargeFile()) << "switched back only when a text is loaded again";
  EXPECT_NE(Sci(*Ed, B::SCI_GETDOCUMENTOPTIONS) & B::SC_DOCUMENTOPTION_STYLES_NONE, 0);
  EXPECT_EQ(Ed->lexer(), nullptr);

  Ed->Undo();
  EXPECT_TRUE(svEditorText(*Ed) == saWant);
  while (Ed->bCanUndo()) Ed->Undo();
  EXPECT_TRUE(svEditorText(*Ed) == saLarge);
}

// A new text the program sets (File New, a tool's output) is never large.
TEST_F(SourceEditorLarge, SetTextAfterALargeFileBringsTheHighlighterBack) {
  auto Ed = MakeShownEditor();
  std::unique_ptr<THighlighter> Hl = NewHighlighter("CPP");
  Ed->SetHighlighter(Hl->lpLexer());
  Ed->SetLargeFileBytes(kThreshold);
  std::uint16_t u2IOResult = 0;
  ASSERT_TRUE(Ed->bLoadFile(WriteFile("large.c", saSource(2 * kThreshold)), u2IOResult));
  ASSERT_TRUE(Ed->bLargeFile());
  Ed->SetText("/* c */ int x;\n");
  EXPECT_FALSE(Ed->bLargeFile());
  EXPECT_EQ(Ed->lexer(), Hl->lpLexer());
  Sci(*Ed, B::SCI_COLOURISE, 0, -1);
  EXPECT_NE(Sci(*Ed, B::SCI_GETSTYLEAT, 1), Sci(*Ed, B::SCI_GETSTYLEAT, 9)) << "comment and keyword differ";
}

// A sparse file just over the limit: refused from its size alone, the
// editor's text, history and mode as they were.
TEST_F(SourceEditorLarge, AFileBeyondTheEngineLimitIsRefusedBeforeReading) {
  const std::string saPath = WriteFile("huge.log", "");
  std::filesystem::resize_file(saPath, TSourceEditor::kMaxFileBytes + 1);
  ASSERT_EQ(std::filesystem::file_size(saPath), TSourceEditor::kMaxFileBytes + 1);
  // The engine counts positions in 32 bits; the limit leaves room to edit.
  static_assert(TSourceEditor::kMaxFileBytes < 0x7fffffffull);
  static_assert(TSourceEditor::kMaxFileBytes >= 0x60000000ull);

  auto Ed = MakeShownEditor();
  Ed->SetText("keep me\n");
  Ed->SetSelStart(5);
  Ed->ExecuteCommand(ecChar, "!");
  std::uint16_t u2IOResult = 0;
  EXPECT_FALSE(Ed->bLoadFile(saPath, u2IOResult));
  EXPECT_EQ(u2IOResult, TSourceEditor::kIOResultTooLarge);
  EXPECT_EQ(Ed->saText(), "keep! me\n");
  EXPECT_TRUE(Ed->bCanUndo());
  EXPECT_FALSE(Ed->bLargeFile());
}

}  // namespace
