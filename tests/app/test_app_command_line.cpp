// The command line as the window takes it: which document opens, where its
// caret stands, and what is told. tests/app/check_command_line.sh runs the
// built program for what happens before any window (--help, --version).
#include <QDir>

#include "app/command_line.h"
#include "app/doc_names.h"
#include "platform/editor_buffer.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

// One row per command line; "@" is replaced by the test folder before the words are passed on.
struct TArgsCase {
  const char* lpName;
  std::vector<std::string> asaArgs;  // "@" stands for the test's folder
  std::string saDocument;            // expected file name, "@" for the folder; empty: untitled
  std::string saText;                // the document's text
  std::int32_t i4Line;               // 1-based caret line
  std::int32_t i4Column;             // 1-based caret column (bytes + 1 here)
  bool bBox = false;                 // something was told
  const char* lpSlot = nullptr;      // the language slot, when it matters
};

// Only the first "@" is replaced, which is all that any row uses.
std::string saReplaceAt(const std::string& p_sa, const std::string& p_saDir) {
  std::string sa = p_sa;
  if (const std::size_t u = sa.find('@'); u != std::string::npos) sa.replace(u, 1, p_saDir);
  return sa;
}

}  // namespace

TEST_F(AppWindowTest, CommandLineOpensTheFileWithTheCaretOnItsLine) {
  std::string saLines;
  for (int i = 1; i <= 20; ++i) saLines += "line " + std::to_string(i) + " text\n";
  const std::vector<TArgsCase> Cases = {
      {"file alone", {"@/main.c"}, "@/main.c", saLines, 1, 1, false, "SECPP"},
      {"+LINE FILE", {"+10", "@/main.c"}, "@/main.c", saLines, 10, 1},
      {"FILE:LINE", {"@/main.c:12"}, "@/main.c", saLines, 12, 1},
      {"FILE:LINE:COLUMN", {"@/main.c:7:4"}, "@/main.c", saLines, 7, 4},
      {"a line past the end means the last one", {"@/main.c:999"}, "@/main.c", saLines, 21, 1},
      {"a name that really ends in :LINE wins", {"@/odd.c:3"}, "@/odd.c:3", "odd\n", 1, 1},
      {"+LINE wins over :LINE", {"+2", "@/main.c:5:3"}, "@/main.c", saLines, 2, 3},
      {"a name not there is a new document", {"@/new.py"}, "@/new.py", "", 1, 1, false, "SEPY"},
      {"a new document with a line", {"@/fresh.c:4"}, "@/fresh.c", "", 1, 1, false, "SECPP"},
      {"its folder not there is told", {"@/no_such_folder/new.c"}, "", "", 1, 1, true, "SEANY"},
      {"a folder is told as before", {"@/sub"}, "", "", 1, 1, true, "SEANY"},
  };
  for (const TArgsCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // Rewritten on each pass so that every case finds the same files and folder.
    MakeFile("main.c", saLines);
    MakeFile("odd.c:3", "odd\n");
    std::filesystem::create_directories(Path("sub"));
    QStringList asArgs;
    for (const std::string& saArg : Case.asaArgs) asArgs << QString::fromStdString(saReplaceAt(saArg, saDir));
    TfrmEditor& W = NewWindow();
    // Queued before opening so that any box the command line raises is closed and recorded; rows
    // with bBox false expect none.
    auto Seen = CatchUnexpectedBox();
    W.OpenCommandLineDocument(asArgs);
    // The unused answer is dropped so that it cannot catch a box in the next case.
    DropPendingAnswers();
    EXPECT_EQ(Seen->bShown, Case.bBox) << Seen->sText.toStdString();
    EXPECT_EQ(W.ARXEDIT->saFileName, Case.saDocument.empty() ? "" : saReplaceAt(Case.saDocument, saDir));
    EXPECT_EQ(W.SE->saText(), Case.saText);
    if (Case.lpSlot) {
      EXPECT_EQ(W.SE->objectName().toStdString(), Case.lpSlot);
    }
    // i8SelStart counts from 1, so subtracting 1 gives the caret's 0-based offset.
    const std::int64_t i8Caret = W.SE->i8SelStart() - 1;
    const std::int32_t i4Line = i4EditorLineOf(*W.SE, i8Caret);
    EXPECT_EQ(i4Line + 1, Case.i4Line);
    EXPECT_EQ(i8Caret - i8EditorLineStart(*W.SE, i4Line) + 1, Case.i4Column);
    // Opening a file, placing the caret or starting a new document never marks the document
    // changed.
    EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
    if (!Case.saDocument.empty()) {
      // The title carries only the file name, not its folder.
      EXPECT_EQ(W.windowTitle().toStdString(), saExtractFileName(saReplaceAt(Case.saDocument, saDir)));
    }
  }
}

TEST_F(AppWindowTest, ANewDocumentNamedOnTheCommandLineIsWrittenThereByTheFirstSave) {
  const std::string saNew = Path("later.c");
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(saNew)});
  // A name that does not exist yet opens as an empty document, and nothing is written until a
  // save.
  EXPECT_FALSE(std::filesystem::exists(saNew)) << "nothing is written before a Save";
  QTest::keyClicks(W.SE, QStringLiteral("int x;"));
  // No Save As dialog and no box: the name is known.
  auto Seen = CatchUnexpectedBox();
  // Save uses the name from the command line directly.
  W.Action("mnuFile_Save")->trigger();
  DropPendingAnswers();
  EXPECT_FALSE(Seen->bShown) << Seen->sClass.toStdString() << ": " << Seen->sText.toStdString();
  // The file holds exactly the typed bytes, with no line feed added.
  EXPECT_EQ(saReadBytes(saNew), "int x;");
  EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
}

TEST_F(AppWindowTest, FurtherFilesWithoutAProgramToStartAreToldNotDropped) {
  TfrmEditor& W = NewWindow();
  // With saProgramPath empty, the second file is neither opened nor silently dropped: a box must
  // name its path.
  ASSERT_TRUE(W.saProgramPath.empty());
  auto Seen = CatchUnexpectedBox();
  W.OpenCommandLineDocument({QString::fromStdString(MakeFile("one.c", "1\n")),
                             QString::fromStdString(MakeFile("two.c", "2\n"))});
  DropPendingAnswers();
  EXPECT_EQ(W.ARXEDIT->saFileName, Path("one.c"));
  ASSERT_TRUE(Seen->bShown);
  EXPECT_NE(Seen->sText.toStdString().find(Path("two.c")), std::string::npos) << Seen->sText.toStdString();
}

// What each word becomes, checked against the file system as the program sees it.
TEST_F(AppWindowTest, CommandLineWordsAndTheirReadings) {
  MakeFile("x.c", "x\n");
  // A real file named +3 makes that word a name, while "+7" with no file after it is also taken as
  // a name, as its row shows.
  MakeFile("+3", "plus\n");
  struct TWordsCase {
    const char* lpName;
    QStringList asArgs;
    bool bExit;
    int i4Exit;
    std::vector<std::tuple<std::string, int, int>> Files;
  };
  const QString sX = QString::fromStdString(Path("x.c"));
  const QString sPlus = QString::fromStdString(Path("+3"));
  const std::vector<TWordsCase> Cases = {
      {"help", {"--help"}, true, 0, {}},
      {"short help", {"-h"}, true, 0, {}},
      {"version", {"--version"}, true, 0, {}},
      {"unknown option", {"--frobnicate"}, true, 2, {}},
      {"toolkit option passes", {"-style", "fusion", sX}, false, 0, {{Path("x.c"), 0, 0}}},
      {"two files", {sX + ":2", "+4", sX}, false, 0, {{Path("x.c"), 2, 0}, {Path("x.c"), 4, 0}}},
      {"line zero is no line", {sX + ":0"}, false, 0, {{Path("x.c") + ":0", 0, 0}}},
      {"a file named +3 is a name", {sPlus, sX}, false, 0, {{Path("+3"), 0, 0}, {Path("x.c"), 0, 0}}},
      {"+LINE alone is a name", {"+7"}, false, 0, {{"+7", 0, 0}}},
      {"after -- a dash is a name", {"--", "-n.c"}, false, 0, {{"-n.c", 0, 0}}},
  };
  for (const TWordsCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // The parser gets the full argument list, with the program name first.
    const TCommandLine Line = ParseCommandLine(QStringList{QStringLiteral("tavixedit")} + Case.asArgs);
    // Help and version exit with 0 and an unknown option exits with 2; toolkit options such as
    // -style fusion pass through.
    EXPECT_EQ(Line.bExit, Case.bExit);
    EXPECT_EQ(Line.i4ExitCode, Case.i4Exit);
    std::vector<std::tuple<std::string, int, int>> Got;
    // The rows use 0 for a line or column that was not given; ":0" is not read as a line and stays
    // part of the name.
    for (const TCommandLineFile& File : Line.Files) Got.emplace_back(File.saPath, File.i4Line, File.i4Column);
    EXPECT_EQ(Got, Case.Files);
  }
}
