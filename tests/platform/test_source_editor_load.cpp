// Loading a file into the editor: the bytes, line breaks split between
// reads, a fresh unchanged history, the settings and highlighting the
// editor had, and nothing changed when the read fails; a text written in
// pieces as a tool's output arrives.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <Qsci/qscilexer.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/highlighter.h"
#include "platform/highlighter_factory.h"
#include "platform/source_editor.h"
#include "tests/platform/editor_test_support.h"

namespace {

using B = QsciScintillaBase;

class SourceEditorLoad : public EditorFileTest {};

// Lines as Scintilla counts them: CR LF is one break, CR and LF alone one each.
int i4CountLines(const std::string &p_sa) {
  int i4Lines = 1;
  for (std::size_t u = 0; u < p_sa.size(); ++u) {
    if (p_sa[u] == '\n' || (p_sa[u] == '\r' && (u + 1 == p_sa.size() || p_sa[u + 1] != '\n'))) ++i4Lines;
  }
  return i4Lines;
}

TEST_F(SourceEditorLoad, LineBreaksSplitBetweenReadsCountOnce) {
  // A CR LF across every power-of-two offset from 4 KB to 4 MB, and a lone
  // CR just before each: whatever the size of a read, some pair is split.
  std::string sa;
  for (std::size_t uEdge = 4096; uEdge <= (std::size_t{4} << 20); uEdge *= 2) {
    sa.append(uEdge - 3 - sa.size(), 'x');
    sa += "\rx\r\n";
  }
  sa += "last";
  TSourceEditor editor(TEditorKind::Language);
  std::uint16_t u2IOResult = 0;
  ASSERT_TRUE(editor.bLoadFile(WriteFile("split.txt", sa), u2IOResult));
  ASSERT_TRUE(editor.saText() == sa);  // megabytes: no printout of both
  EXPECT_EQ(editor.i4LineCount(), i4CountLines(sa));
  EXPECT_EQ(editor.saLine(editor.i4LineCount() - 1), "last");
  EXPECT_EQ(editor.saLine(1), "x");
  EXPECT_EQ(editor.saLine(3), "x");
  EXPECT_EQ(editor.saLineBreak(), "\r");
}

TEST_F(SourceEditorLoad, StartsAnUnchangedHistoryWithoutMarks) {
  const std::string saFile = "alpha\r\nbeta\r\ngamma\r\ndelta\r\n";
  const std::string saPath = WriteFile("doc.c", saFile);
  auto editor = MakeShownEditor();
  editor->SetText("old one\nold two\nold three\n");
  editor->SetSelStart(9);
  editor->ExecuteCommand(ecChar, "q");
  editor->SetBookmark(2, 1, 0);
  ASSERT_EQ(editor->LineChange(1), TLineChange::Modified);

  QSignalSpy Changes(editor.get(), &TSourceEditor::Change);
  std::uint16_t u2IOResult = 0;
  ASSERT_TRUE(editor->bLoadFile(saPath, u2IOResult));
  EXPECT_EQ(Changes.count(), 1);
  EXPECT_EQ(editor->saText(), saFile);
  EXPECT_FALSE(editor->bCanUndo());
  EXPECT_FALSE(editor->bCanRedo());
  EXPECT_EQ(Sci(*editor, B::SCI_GETMODIFY), 0);
  // What the file holds is the saved text.
  EXPECT_FALSE(editor->bModified());
  EXPECT_EQ(CaretPos(*editor), 1);
  std::int32_t i4Line = -1, i4Column = -1;
  EXPECT_FALSE(editor->bGetBookmark(2, i4Line, i4Column));
  for (int i = 0; i < editor->i4LineCount(); ++i) EXPECT_EQ(editor->LineChange(i), TLineChange::None) << i;

  // One edit later only its line is marked, and undoing it gives the file back.
  editor->SetSelStart(9);
  editor->ExecuteCommand(ecChar, "x");
  EXPECT_EQ(editor->saText(), "alpha\r\nbxeta\r\ngamma\r\ndelta\r\n");
  for (int i = 0; i < editor->i4LineCount(); ++i)
    EXPECT_EQ(editor->LineChange(i), i == 1 ? TLineChange::Modified : TLineChange::None) << i;
  ASSERT_TRUE(editor->bCanUndo());
  EXPECT_TRUE(editor->bModified());
  editor->Undo();
  EXPECT_EQ(editor->saText(), saFile);
  EXPECT_FALSE(editor->bCanUndo());
  EXPECT_FALSE(editor->bModified());
  // Enter follows the file's own breaks.
  editor->SetSelStart(3);
  editor->ExecuteCommand(ecLineBreak);
  EXPECT_EQ(editor->saLine(0), "al");
  EXPECT_EQ(editor->saText().substr(0, 4), "al\r\n");
}

struct TFailCase {
  const char *lpName;
  std::string saPath;  // empty: a folder of the test's own
  std::uint16_t u2Code;  // 0: any code but 0
};

class SourceEditorLoadFailure : public SourceEditorLoad, public ::testing::WithParamInterface<TFailCase> {};

TEST_P(SourceEditorLoadFailure, LeavesTextHistoryMarksAndCaret) {
  auto editor = MakeShownEditor();
  editor->SetText("one\ntwo\nthree\n");
  editor->SetSelStart(6);
  editor->ExecuteCommand(ecChar, "w");
  editor->SetBookmark(3, 2, 1);
  editor->SetSelStart(3);
  const std::string saBefore = editor->saText();

  QSignalSpy Changes(editor.get(), &TSourceEditor::Change);
  const std::string saPath = GetParam().saPath.empty() ? Dir.path().toStdString() : GetParam().saPath;
  std::uint16_t u2IOResult = 0;
  EXPECT_FALSE(editor->bLoadFile(saPath, u2IOResult));
  if (GetParam().u2Code != 0) EXPECT_EQ(u2IOResult, GetParam().u2Code);
  else EXPECT_NE(u2IOResult, 0);

  EXPECT_EQ(Changes.count(), 0);
  EXPECT_EQ(editor->saText(), saBefore);
  EXPECT_TRUE(editor->bModified());
  EXPECT_EQ(CaretPos(*editor), 3);
  EXPECT_EQ(editor->LineChange(1), TLineChange::Modified);
  std::int32_t i4Line = -1, i4Column = -1;
  ASSERT_TRUE(editor->bGetBookmark(3, i4Line, i4Column));
  EXPECT_EQ(i4Line, 2);
  ASSERT_TRUE(editor->bCanUndo());
  editor->Undo();
  EXPECT_EQ(editor->saText(), "one\ntwo\nthree\n");
  // Still an editor that works: typing goes in and is marked.
  editor->SetSelStart(1);
  editor->ExecuteCommand(ecChar, "z");
  EXPECT_EQ(editor->saText(), "zone\ntwo\nthree\n");
  EXPECT_EQ(editor->LineChange(0), TLineChange::Modified);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SourceEditorLoadFailure,
    ::testing::Values(TFailCase{"Missing", "/nonexistent-tavix-folder/none.txt", 3},
                      TFailCase{"Folder", "", 0},
                      // Opens and reports its size, then fails on the first read.
                      TFailCase{"ReadFailsAfterOpening", "/proc/self/mem", 0}),
    [](const ::testing::TestParamInfo<TFailCase> &p_Info) { return std::string(p_Info.param.lpName); });

TEST_F(SourceEditorLoad, KeepsTheEditorsTabsIndentAndCodePage) {
  TSourceEditor editor(TEditorKind::Language);
  editor.SetTabWidthColumns(3);
  editor.SetBlockIndent(5);
  editor.SetOption(TEditorOption::TabsToSpaces, true);
  editor.SetOption(TEditorOption::TabIndent, true);
  editor.SetOption(TEditorOption::SmartTabDelete, true);
  const unsigned au4Queries[] = {B::SCI_GETTABWIDTH, B::SCI_GETINDENT, B::SCI_GETUSETABS, B::SCI_GETTABINDENTS,
                                 B::SCI_GETBACKSPACEUNINDENTS, B::SCI_GETCODEPAGE, B::SCI_GETLINEENDTYPESALLOWED};
  std::vector<long> Before;
  for (unsigned u4 : au4Queries) Before.push_back(Sci(editor, u4));
  std::uint16_t u2IOResult = 0;
  ASSERT_TRUE(editor.bLoadFile(WriteFile("t.c", "\tx\n"), u2IOResult));
  editor.SetText("again\n");
  for (std::size_t u = 0; u < std::size(au4Queries); ++u) EXPECT_EQ(Sci(editor, au4Queries[u]), Before[u]) << u;
  EXPECT_EQ(Sci(editor, B::SCI_GETCODEPAGE), B::SC_CP_UTF8);
}

TEST_F(SourceEditorLoad, OutputPaneStaysReadOnly) {
  TSourceEditor pane(TEditorKind::OutputPane);
  std::uint16_t u2IOResult = 0;
  ASSERT_TRUE(pane.bLoadFile(WriteFile("out.txt", "compiled\r\n"), u2IOResult));
  EXPECT_EQ(pane.saText(), "compiled\r\n");
  EXPECT_TRUE(pane.isReadOnly());
  pane.ExecuteCommand(ecChar, "x");
  EXPECT_EQ(pane.saText(), "compiled\r\n");
}

// ------------------------------------------------------- text in pieces

TEST(SourceEditorTextWriter, PiecesCommittedReadAsOneSetText) {
  // Pieces of every size around the buffer's growth steps, a CR LF split
  // between two of them, several megabytes in all.
  std::vector<std::string> asaPieces;
  std::string saWhole = "gcc -c \"a b.c\"\r\n";
  asaPieces.push_back(saWhole);
  for (std::size_t u = 1; saWhole.size() < (std::size_t{3} << 20); u = u * 3 + 7) {
    std::string sa(u % 300000, 'w');
    sa += "line\r";
    asaPieces.push_back(sa);
    asaPieces.push_back("\nnext");
    saWhole += sa + "\nnext";
  }
  for (TEditorKind Kind : {TEditorKind::OutputPane, TEditorKind::Language}) {
    SCOPED_TRACE(static_cast<int>(Kind));
    auto editor = MakeShownEditor(Kind);
    editor->SetText("old text\n");
    editor->MarkSaved();
    QSignalSpy Changes(editor.get(), &TSourceEditor::Change);
    {
      TSourceEditor::TTextWriter Writer(*editor);
      EXPECT_EQ(Writer.chLast(), '\0');
      for (const std::string &sa : asaPieces) ASSERT_TRUE(Writer.bAppend(sa));
      EXPECT_EQ(Writer.uLength(), saWhole.size());
      EXPECT_EQ(Writer.chLast(), 't');
      // What has arrived is on show before the end.
      EXPECT_EQ(editor->i8TextLength(), static_cast<std::int64_t>(saWhole.size()));
      EXPECT_EQ(Changes.count(), 0);
      Writer.Commit();
    }
    ASSERT_TRUE(editor->saText() == saWhole);  // megabytes: no printout of both
    EXPECT_EQ(editor->i4LineCount(), i4CountLines(saWhole));
    EXPECT_EQ(Changes.count(), 1);
    EXPECT_TRUE(editor->bModified());
    EXPECT_EQ(Sci(*editor, B::SCI_CANUNDO), 0);
    EXPECT_EQ(Sci(*editor, B::SCI_GETCURRENTPOS), 0);
    EXPECT_EQ(editor->isReadOnly(), Kind == TEditorKind::OutputPane);
  }
}

TEST(SourceEditorTextWriter, WithoutCommitTheOldTextComesBack) {
  auto editor = MakeShownEditor(TEditorKind::OutputPane);
  editor->SetText("first\nsecond\n");
  editor->MarkSaved();
  Sci(*editor, B::SCI_GOTOPOS, 8);
  QSignalSpy Changes(editor.get(), &TSourceEditor::Change);
  {
    TSourceEditor::TTextWriter Writer(*editor);
    ASSERT_TRUE(Writer.bAppend("partial output"));
    EXPECT_EQ(editor->saText(), "partial output");
  }
  EXPECT_EQ(editor->saText(), "first\nsecond\n");
  EXPECT_EQ(Sci(*editor, B::SCI_GETCURRENTPOS), 8);
  EXPECT_FALSE(editor->bModified());
  EXPECT_TRUE(editor->isReadOnly());
  EXPECT_EQ(Changes.count(), 0);
}

// ------------------------------------------------------------ highlighting

// A bit of every slot's language, so each highlighter meets its own words.
const char kSample[] =
    "/* C */ #include <stdio.h>\nint main(void) { return 0; } // done\n"
    "public class A { static final String s = \"x\"; }\n"
    "program P; begin writeln('hi'); end. { pas } (* pas *)\n"
    "my $x = 1; print \"$x\\n\"; # perl\n"
    "<html><body class=\"a\">&amp; text <!-- c --></body></html>\n"
    "<?xml version=\"1.0\"?><root a='1'><![CDATA[x]]></root>\n"
    "object Form1: TForm1\n  Left = 10\n  Caption = 'Form'\nend\n"
    "if [ -f \"$HOME/x\" ]; then echo $PATH; fi\n"
    "body { color: red; margin: 0 auto; } @media print { p { x: 1 } }\n"
    "<?php echo $y; function f() { return 1; } ?>\n"
    "\\section{Title} % tex comment $x^2$\n"
    "select a, b from orders where id = 1; -- sql\n"
    "def f(self, x):\n    return None  # py\nclass K: pass\n"
    "Dim x As Integer ' vb\nIf x = 1 Then x = 2 End If\n";

class SourceEditorLoadHighlighting : public ::testing::TestWithParam<const char *> {};

// The highlighter's part kept with Scintilla's document comes along to the
// loaded text: styles, fold levels and the look of every style are those of
// an editor that got the same text by an ordinary edit.
TEST_P(SourceEditorLoadHighlighting, MatchesAnEditorThatTypedTheText) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string saPath = Dir.filePath(QStringLiteral("sample")).toStdString();
  const std::string saSample(kSample);
  std::ofstream(saPath, std::ios::binary).write(saSample.data(), static_cast<std::streamsize>(saSample.size()));

  struct TSide {
    std::unique_ptr<THighlighter> Hl;
    TSourceEditor Ed{TEditorKind::Language};
    explicit TSide(const char *p_lpCode) : Hl(NewHighlighter(p_lpCode)) { Ed.SetHighlighter(Hl->lpLexer()); }
  };
  TSide Typed(GetParam()), Loaded(GetParam());
  Typed.Ed.SetSelText(saSample);
  std::uint16_t u2IOResult = 0;
  // Twice: the second load replaces a document that came from a load.
  ASSERT_TRUE(Loaded.Ed.bLoadFile(saPath, u2IOResult));
  ASSERT_TRUE(Loaded.Ed.bLoadFile(saPath, u2IOResult));
  ASSERT_EQ(Loaded.Ed.saText(), Typed.Ed.saText());

  for (TSide *lpSide : {&Typed, &Loaded}) Sci(lpSide->Ed, B::SCI_COLOURISE, 0, -1);
  EXPECT_EQ(Sci(Loaded.Ed, B::SCI_GETLEXER), Sci(Typed.Ed, B::SCI_GETLEXER));
  int i4Differences = 0;
  for (long i8 = 0; i8 < static_cast<long>(saSample.size()) && i4Differences < 5; ++i8) {
    const long i8Typed = Sci(Typed.Ed, B::SCI_GETSTYLEAT, i8) & 0xff;
    const long i8Loaded = Sci(Loaded.Ed, B::SCI_GETSTYLEAT, i8) & 0xff;
    if (i8Typed != i8Loaded) {
      ++i4Differences;
      ADD_FAILURE() << "style at " << i8 << " ('" << saSample[i8] << "'): " << i8Loaded << " instead of " << i8Typed;
    }
  }
  for (int i = 0; i < Typed.Ed.i4LineCount(); ++i)
    EXPECT_EQ(Sci(Loaded.Ed, B::SCI_GETFOLDLEVEL, i), Sci(Typed.Ed, B::SCI_GETFOLDLEVEL, i)) << "line " << i;
  for (int s = 0; s <= B::STYLE_MAX; ++s) {
    for (unsigned u4 : {B::SCI_STYLEGETFORE, B::SCI_STYLEGETBACK, B::SCI_STYLEGETWEIGHT, B::SCI_STYLEGETITALIC,
                        B::SCI_STYLEGETSIZE, B::SCI_STYLEGETUNDERLINE, B::SCI_STYLEGETEOLFILLED})
      EXPECT_EQ(Sci(Loaded.Ed, u4, s), Sci(Typed.Ed, u4, s)) << "style " << s << " message " << u4;
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, SourceEditorLoadHighlighting,
                         ::testing::Values("TEXT", "PAS", "FPC", "CPP", "JAVA", "PERL", "HTML", "XML", "LFM", "SH",
                                           "CSS", "PHP", "TEX", "SQL", "PYTHON", "BASIC"),
                         [](const ::testing::TestParamInfo<const char *> &p_Info) {
                           return std::string(p_Info.param);
                         });

}  // namespace
