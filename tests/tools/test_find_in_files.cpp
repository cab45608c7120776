// Find in Files without a window: a small tree in a temporary folder, searched
// with the find dialog's options and a file-name filter; the lines written,
// the files skipped, a refused pattern, a cancel and the output bound.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/find_in_files.h"

namespace fs = std::filesystem;

namespace {

// Parent folders are created first so a nested name such as "sub/deep/c.c" can be written in one
// call. Binary mode keeps CR bytes exactly as given. The write uses the string's size, so an
// embedded NUL is written instead of ending the data there.
void WriteBytes(const fs::path &p_Path, const std::string &p_saBytes) {
  fs::create_directories(p_Path.parent_path());
  std::ofstream Out(p_Path, std::ios::binary | std::ios::trunc);
  Out.write(p_saBytes.data(), static_cast<std::streamsize>(p_saBytes.size()));
}

// mkdtemp replaces the trailing XXXXXX in the buffer in place and creates the folder. On failure
// it returns null, and the root becomes an empty string.
std::string saMakeTempDir() {
  std::string saTemplate = (fs::temp_directory_path() / "tavix_fif_XXXXXX").string();
  const char *lpDir = ::mkdtemp(saTemplate.data());
  return lpDir ? std::string(lpDir) : std::string();
}

// Test names may hold only letters, digits and underscores, so every other byte becomes '_'. For
// example, "match case" gives "match_case".
template <class TRow>
std::string saRowName(const ::testing::TestParamInfo<TRow> &p_Info) {
  std::string sa;
  for (const char *lp = p_Info.param.lpName; *lp; ++lp) sa += std::isalnum(static_cast<unsigned char>(*lp)) ? *lp : '_';
  return sa;
}

// A folder deleted with the test.
class TTempTree {
public:
  TTempTree() : saRoot(saMakeTempDir()) {}
  // The error_code overload keeps a failed removal from throwing out of the destructor. remove_all
  // deletes a symbolic link itself rather than what it points to, so the link from sub/up back to
  // the root removes only the link.
  ~TTempTree() {
    std::error_code Ec;
    fs::remove_all(saRoot, Ec);
  }
  void Add(const std::string &p_saRelative, const std::string &p_saBytes) const {
    WriteBytes(fs::path(saRoot) / p_saRelative, p_saBytes);
  }
  // The absolute folder, used as the prefix of every expected output line. It is const, so it
  // stays the path the destructor removes.
  const std::string saRoot;
};

// What a search wrote, the heading aside: the match lines then the summary.
struct TRun {
  TFindInFilesResult Result;
  std::string saText;
};

// Runs one search into a TBoundedLines with its default bound and returns both the counts and the
// written text. The filter defaults to empty, and the table rows show that an empty filter lets
// every file through.
TRun Search(const std::string &p_saFolder, const std::string &p_saFind, const TSearchOptions &p_Options,
            const std::string &p_saFilter = {}) {
  TFindInFilesRequest Request;
  Request.saFolder = p_saFolder;
  Request.saFind = p_saFind;
  Request.Options = p_Options;
  Request.saFilter = p_saFilter;
  TBoundedLines Out;
  TRun Run;
  Run.Result = TFindInFiles::Run(Request, Out);
  Run.saText = Out.saText();
  return Run;
}

// bWrap keeps its default value; only these three options are set.
TSearchOptions Opts(bool p_bMatchCase, bool p_bRegex, bool p_bWholeWord) {
  TSearchOptions Options;
  Options.bMatchCase = p_bMatchCase;
  Options.bRegex = p_bRegex;
  Options.bWholeWord = p_bWholeWord;
  return Options;
}

// ------------------------------------------------------ the tree, searched

class FindInFilesTree : public ::testing::Test {
protected:
  // The tree is built once for the whole suite, so every test and table row reads the same files
  // and none may change them. Each file probes one rule: columns counted in characters, LF, CR LF
  // and lone CR line ends, binary detection, links, and version-control folders.
  static void SetUpTestSuite() {
    Tree = new TTempTree;
    Tree->Add("a.c", "int alpha = 1;\nint beta = alpha + Alpha;\n");
    Tree->Add("b.h", "#define ALPHA 2\n");
    Tree->Add("notes.txt", "alphabet soup\nthe alpha_beta case\n");
    Tree->Add("sub/deep/c.c", "// nothing\n\n  alpha();\n");
    // Two-byte characters before the match: the column counts characters.
    Tree->Add("utf8.txt", "\xC3\xA4\xC3\xB6\xC3\xBC alpha \xC3\x84\xC3\x96\xC3\x9C\n");
    // CR LF, then a lone CR, which ends a line as in the editor.
    Tree->Add("crlf.txt", "one\r\ntwo alpha\r\nthree\ralpha\r\n");
    // The explicit length of 12 keeps the NUL and the text after it. Built from the literal alone,
    // the string would stop after the first "alpha".
    Tree->Add("bin.dat", std::string("alpha\0alpha\n", 12));
    // Links are not followed: one to a folder above, one to a file.
    fs::create_directory_symlink(Tree->saRoot, fs::path(Tree->saRoot) / "sub" / "up");
    // Following this link would repeat a.c's matches under link.c; no expected row lists link.c.
    fs::create_symlink(fs::path(Tree->saRoot) / "a.c", fs::path(Tree->saRoot) / "link.c");
    // Each of these files holds a match, yet no row expects one from them. The walk must therefore
    // skip these folder names at any depth, as sub/.git shows.
    for (const char *lpVcs : {".git/config", ".svn/entries", ".hg/store", ".bzr/branch", "CVS/Root", "sub/.git/HEAD"})
      Tree->Add(lpVcs, "alpha\n");
  }
  static void TearDownTestSuite() {
    delete Tree;
    Tree = nullptr;
  }
  // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
  static TTempTree *Tree;
};

TTempTree *FindInFilesTree::Tree = nullptr;

// One search over the shared tree and its expected output. The rows list files in byte order of
// their relative paths: a.c, b.h, crlf.txt, notes.txt, sub/deep/c.c, utf8.txt.
struct TTreeRow {
  const char *lpName;
  std::string saFind;
  TSearchOptions Options;
  std::string saFilter;
  // Paths relative to the searched folder; the lines carry it in front.
  std::vector<std::string> asaLines;
  // Binary files expected to be skipped: 1 when bin.dat passes the filter, 0 when the filter
  // already leaves it out.
  std::uint64_t u8Binary;
};

// The single line of utf8.txt without its newline; rows append it to their path, line and column
// prefix.
const char kAE[] = "\xC3\xA4\xC3\xB6\xC3\xBC alpha \xC3\x84\xC3\x96\xC3\x9C";

const TTreeRow kTreeRows[] = {
    {"literal folds ASCII case only",
     "alpha",
     Opts(false, false, false),
     "",
     {"a.c:1:5: int alpha = 1;", "a.c:2:12: int beta = alpha + Alpha;", "a.c:2:20: int beta = alpha + Alpha;",
      "b.h:1:9: #define ALPHA 2", "crlf.txt:2:5: two alpha", "crlf.txt:4:1: alpha", "notes.txt:1:1: alphabet soup",
      "notes.txt:2:5: the alpha_beta case", "sub/deep/c.c:3:3:   alpha();", std::string("utf8.txt:1:5: ") + kAE},
     1},
    {"match case",
     "alpha",
     Opts(true, false, false),
     "",
     {"a.c:1:5: int alpha = 1;", "a.c:2:12: int beta = alpha + Alpha;", "crlf.txt:2:5: two alpha",
      "crlf.txt:4:1: alpha", "notes.txt:1:1: alphabet soup", "notes.txt:2:5: the alpha_beta case",
      "sub/deep/c.c:3:3:   alpha();", std::string("utf8.txt:1:5: ") + kAE},
     1},
    {"whole word leaves out alphabet and alpha_beta",
     "alpha",
     Opts(false, false, true),
     "",
     {"a.c:1:5: int alpha = 1;", "a.c:2:12: int beta = alpha + Alpha;", "a.c:2:20: int beta = alpha + Alpha;",
      "b.h:1:9: #define ALPHA 2", "crlf.txt:2:5: two alpha", "crlf.txt:4:1: alpha",
      "sub/deep/c.c:3:3:   alpha();", std::string("utf8.txt:1:5: ") + kAE},
     1},
    {"literal does not fold letters beyond ASCII",
     "\xC3\xA4\xC3\xB6\xC3\xBC",
     Opts(false, false, false),
     "",
     {std::string("utf8.txt:1:1: ") + kAE},
     1},
    {"whole word folds letters beyond ASCII",
     "\xC3\xA4\xC3\xB6\xC3\xBC",
     Opts(false, false, true),
     "",
     {std::string("utf8.txt:1:1: ") + kAE, std::string("utf8.txt:1:11: ") + kAE},
     1},
    {"regular expression",
     "al+pha\\(",
     Opts(false, true, false),
     "",
     {"sub/deep/c.c:3:3:   alpha();"},
     1},
    {"regular expression anchors at every line start",
     "^alpha",
     Opts(true, true, false),
     "",
     {"crlf.txt:4:1: alpha", "notes.txt:1:1: alphabet soup"},
     1},
    {"filter of two patterns",
     "alpha",
     Opts(false, false, false),
     "*.c; *.h",
     {"a.c:1:5: int alpha = 1;", "a.c:2:12: int beta = alpha + Alpha;", "a.c:2:20: int beta = alpha + Alpha;",
      "b.h:1:9: #define ALPHA 2", "sub/deep/c.c:3:3:   alpha();"},
     0},
    {"filter with a question mark reaches nested folders",
     "alpha",
     Opts(true, false, false),
     "?.c",
     {"a.c:1:5: int alpha = 1;", "a.c:2:12: int beta = alpha + Alpha;", "sub/deep/c.c:3:3:   alpha();"},
     0},
    {"star filter takes every file",
     "ALPHA",
     Opts(true, false, false),
     "*",
     {"b.h:1:9: #define ALPHA 2"},
     1},
};

// Parameterized form that still reads the suite tree built by FindInFilesTree.
class FindInFilesRows : public FindInFilesTree, public ::testing::WithParamInterface<TTreeRow> {};

TEST_P(FindInFilesRows, WritesOneLinePerMatch) {
  const TTreeRow &Row = GetParam();
  const TRun Run = Search(Tree->saRoot, Row.saFind, Row.Options, Row.saFilter);
  ASSERT_TRUE(Run.Result.bValid) << Run.Result.saError;
  std::string saExpected;
  // Each expected line is the root, a slash and the row's relative line. Nothing else is written
  // into the output.
  for (const std::string &saLine : Row.asaLines) saExpected += Tree->saRoot + "/" + saLine + "\n";
  EXPECT_EQ(Run.saText, saExpected);
  EXPECT_EQ(Run.Result.u8Matches, Row.asaLines.size());
  EXPECT_EQ(Run.Result.u8Binary, Row.u8Binary);
  EXPECT_FALSE(Run.Result.bCancelled);
  EXPECT_EQ(Run.Result.saFolder, Tree->saRoot);
}

INSTANTIATE_TEST_SUITE_P(Rows, FindInFilesRows, ::testing::ValuesIn(kTreeRows), saRowName<TTreeRow>);

TEST_F(FindInFilesTree, CountsFilesAndNamesTheFolderWhateverItWasCalled) {
  // A relative folder with a trailing separator and a dot step in it.
  const fs::path Old = fs::current_path();
  // The working folder is changed only around the search and restored before any check, so later
  // tests see the same current path.
  fs::current_path(fs::path(Tree->saRoot).parent_path());
  // For a root whose last folder is N, this is "N/./sub/". The result must come back as the
  // absolute root plus "/sub", with no dot step and no trailing slash.
  const std::string saRelative = fs::path(Tree->saRoot).filename().string() + "/./sub/";
  const TRun Run = Search(saRelative, "alpha", Opts(false, false, false));
  fs::current_path(Old);
  EXPECT_EQ(Run.Result.saFolder, Tree->saRoot + "/sub");
  EXPECT_EQ(Run.saText, Tree->saRoot + "/sub/deep/c.c:3:3:   alpha();\n");
  EXPECT_EQ(Run.Result.u8Files, 1u);  // .git below sub is not entered

  const TRun All = Search(Tree->saRoot, "alpha", Opts(false, false, false));
  // Six text files are searched: a.c, b.h, notes.txt, crlf.txt, utf8.txt and sub/deep/c.c. bin.dat
  // is counted as binary instead, and link.c and the version-control files are not counted at all.
  EXPECT_EQ(All.Result.u8Files, 6u);
  EXPECT_EQ(All.Result.u8FilesMatched, 6u);
  EXPECT_EQ(TFindInFiles::saSummaryLine(All.Result), "10 matches in 6 files (6 files searched, 1 binary file skipped).");
}

TEST_F(FindInFilesTree, RefusesWhatCannotBeSearched) {
  // Each row must fail before any file is read: no text is written and no file is counted. In the
  // whole-word row, the closing parenthesis comes before the opening one, so the text must be
  // refused even with whole word on.
  struct {
    const char *lpName;
    std::string saFolder, saFind;
    TSearchOptions Options;
    std::string saError;  // empty: any message
  } const aRows[] = {
      {"unbalanced group", Tree->saRoot, "(alpha", Opts(false, true, false), ""},
      {"valid only when wrapped for whole word", Tree->saRoot, "a)(b", Opts(false, true, true), ""},
      {"blank find text", Tree->saRoot, "  \t", Opts(false, false, false), "Enter the text to find."},
      {"missing folder", Tree->saRoot + "/none", "alpha", Opts(false, false, false),
       "The folder \"" + Tree->saRoot + "/none\" does not exist."},
  };
  for (const auto &Row : aRows) {
    SCOPED_TRACE(Row.lpName);
    const TRun Run = Search(Row.saFolder, Row.saFind, Row.Options);
    EXPECT_FALSE(Run.Result.bValid);
    if (Row.saError.empty()) EXPECT_FALSE(Run.Result.saError.empty());
    else EXPECT_EQ(Run.Result.saError, Row.saError);
    EXPECT_EQ(Run.saText, "");
    EXPECT_EQ(Run.Result.u8Files, 0u);
  }
}

// The progress callback sets the same flag whose address is passed to Run. The cancel therefore
// comes from inside the walk, after the first file, a.c, which is first in path order.
TEST_F(FindInFilesTree, CancelFromTheProgressStopsTheWalk) {
  TFindInFilesRequest Request;
  Request.saFolder = Tree->saRoot;
  Request.saFind = "alpha";
  std::atomic<bool> bCancel{false};
  std::vector<std::uint64_t> au8Seen;
  TBoundedLines Out;
  const TFindInFilesResult Result = TFindInFiles::Run(
      Request, Out,
      [&](const TFindInFilesProgress &p_Progress) {
        au8Seen.push_back(p_Progress.u8Files);
        bCancel = true;
      },
      &bCancel);
  EXPECT_TRUE(Result.bCancelled);
  // Exactly one progress report, showing one file, means the walk stopped before a second file;
  // a.c's three matches remain in the output.
  EXPECT_EQ(au8Seen, std::vector<std::uint64_t>{1});
  EXPECT_EQ(Result.u8Files, 1u);
  EXPECT_EQ(Out.saText(), Tree->saRoot + "/a.c:1:5: int alpha = 1;\n" + Tree->saRoot +
                              "/a.c:2:12: int beta = alpha + Alpha;\n" + Tree->saRoot +
                              "/a.c:2:20: int beta = alpha + Alpha;\n");
  EXPECT_NE(TFindInFiles::saSummaryLine(Result).find("*** Search cancelled."), std::string::npos);
}

// --------------------------------------------------------- single files

TEST(FindInFilesFiles, BinaryMeansANulByteInTheFirstBlock) {
  TTempTree Tree;
  // The NUL sits at offset 6, inside the first probe block, so early.txt is skipped as binary.
  Tree.Add("early.txt", std::string("alpha\n\0", 7));
  Tree.Add("late.txt", "alpha\n" + std::string(TFindInFiles::kBinaryProbeBytes, 'x') + std::string(1, '\0'));
  const TRun Run = Search(Tree.saRoot, "alpha", Opts(true, false, false));
  EXPECT_EQ(Run.saText, Tree.saRoot + "/late.txt:1:1: alpha\n");
  EXPECT_EQ(Run.Result.u8Binary, 1u);
}

TEST(FindInFilesFiles, LinesAndColumnsAgreeWithAPlainCount) {
  // Many matches over LF, CR LF and lone CR lines, two- and three-byte
  // characters and several matches on one line: each line and column is
  // counted on from the match before, and must equal counting from the start.
  TTempTree Tree;
  const char *const aPieces[] = {"x", "ab", "\xC3\xA9", "\xE2\x82\xAC", "\n", "\r\n", "\r", " ", "xx"};
  std::string saText;
  // A fixed seed for this linear congruential step produces the same text on every run, so a
  // failure can be reproduced. Bits 16 and up pick the next piece.
  std::uint32_t u4Seed = 12345;
  for (int i = 0; i < 4000; ++i) {
    u4Seed = u4Seed * 1103515245u + 12345u;
    saText += aPieces[(u4Seed >> 16) % std::size(aPieces)];
  }
  Tree.Add("mixed.txt", saText);
  std::string saExpected;
  std::int64_t i8Line = 1, i8Column = 1;
  std::size_t uLineStart = 0;
  // A line's shown text runs from its start up to the next CR or LF, without the break itself.
  auto LineText = [&](std::size_t p_uStart) {
    std::size_t uEnd = p_uStart;
    while (uEnd < saText.size() && saText[uEnd] != '\n' && saText[uEnd] != '\r') ++uEnd;
    return saText.substr(p_uStart, uEnd - p_uStart);
  };
  // The reference count walks the text byte by byte. Each 'x' is a match, including both of the
  // "xx" piece.
  for (std::size_t i = 0; i < saText.size(); ++i) {
    const char ch = saText[i];
    if (ch == 'x') {
      saExpected += Tree.saRoot + "/mixed.txt:" + std::to_string(i8Line) + ":" + std::to_string(i8Column) + ": " +
                    LineText(uLineStart) + "\n";
    }
    // LF ends a line, and CR ends one only when no LF follows. So CR LF is a single break: its CR
    // just adds a column until the LF resets the count.
    if (ch == '\n' || (ch == '\r' && !(i + 1 < saText.size() && saText[i + 1] == '\n'))) {
      ++i8Line;
      i8Column = 1;
      uLineStart = i + 1;
    } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
      ++i8Column;
    }
  }
  const TRun Run = Search(Tree.saRoot, "x", Opts(true, false, false));
  EXPECT_EQ(Run.saText, saExpected);
  // The same matches through the pattern engine.
  const TRun Regex = Search(Tree.saRoot, "x", Opts(true, true, false));
  EXPECT_EQ(Regex.saText, saExpected);
}

TEST(FindInFilesFiles, PatternsSeeEveryLineOfALargeFile) {
  // Over 3 MB: patterns go through it in pieces of whole lines, which must
  // neither lose nor repeat a match at a piece's edge, nor shift its line.
  TTempTree Tree;
  std::string saText, saExpected;
  for (int i = 1; i <= 32000; ++i) {
    std::string saLine = std::to_string(i) + std::string(100, '.');
    if (i % 97 == 0 || i == 32000) saLine = "hit " + saLine;
    saText += saLine + (i % 2 ? "\n" : "\r\n");
    if (saLine.compare(0, 4, "hit ") == 0)
      saExpected += Tree.saRoot + "/big.txt:" + std::to_string(i) + ":1: " + saLine + "\n";
  }
  Tree.Add("big.txt", saText);
  ASSERT_GT(saText.size(), std::size_t{3} << 20);
  EXPECT_EQ(Search(Tree.saRoot, "hit", Opts(true, false, false)).saText, saExpected);
  // "^hit\\b" must anchor at each line start, including the first line of a piece. "HIT" with
  // whole word on must fold case.
  EXPECT_EQ(Search(Tree.saRoot, "^hit\\b", Opts(true, true, false)).saText, saExpected);
  EXPECT_EQ(Search(Tree.saRoot, "HIT", Opts(false, false, true)).saText, saExpected);
  // An empty match on every line: one line each, none after the last break.
  const TRun Empty = Search(Tree.saRoot, "^", Opts(false, true, false));
  // 32000 lines end in a break, and no extra empty match is counted after the final CR LF.
  EXPECT_EQ(Empty.Result.u8Matches, 32000u);
}

TEST(FindInFilesFiles, ALongLineIsShownCut) {
  TTempTree Tree;
  // kShownLineBytes - 1 letters come first, so the two-byte é begins one byte before the cut and
  // ends past it. Alpha comes after those letters plus é as one character, which puts it at column
  // kShownLineBytes + 1.
  const std::string saLong = std::string(TFindInFiles::kShownLineBytes - 1, 'a') + "\xC3\xA9" + "alpha";
  Tree.Add("long.txt", saLong + "\n");
  const TRun Run = Search(Tree.saRoot, "alpha", Opts(true, false, false));
  // The two-byte character standing across the cut is left out whole.
  EXPECT_EQ(Run.saText, Tree.saRoot + "/long.txt:1:" + std::to_string(TFindInFiles::kShownLineBytes + 1) + ": " +
                            std::string(TFindInFiles::kShownLineBytes - 1, 'a') + " ...\n");
}

// ----------------------------------------------------------- the bound

TEST(FindInFilesBound, KeepsTheFirstAndLatestWholeLines) {
  TTempTree Tree;
  std::string saText;
  for (int i = 0; i < 500; ++i) saText += "alpha\n";
  Tree.Add("many.txt", saText);
  TFindInFilesRequest Request;
  Request.saFolder = Tree.saRoot;
  Request.saFind = "alpha";
  const std::string saPrefix = Tree.saRoot + "/many.txt:";
  const std::size_t uLine = (saPrefix + "100:1: alpha\n").size();
  // Ten such line lengths for the head and ten for the tail.
  TBoundedLines Out(10 * uLine, 10 * uLine);
  const TFindInFilesResult Result = TFindInFiles::Run(Request, Out);
  EXPECT_EQ(Result.u8Matches, 500u);
  std::string saLeftOut;
  std::uint64_t u8LeftOut = 0;
  std::string saHead, saTail;
  for (int i = 1; i <= 500; ++i) {
    const std::string sa = saPrefix + std::to_string(i) + ":1: alpha\n";
    if (saHead.size() + sa.size() <= 10 * uLine) saHead += sa;
    else u8LeftOut += sa.size();
  }
  for (int i = 500; i >= 1; --i) {
    const std::string sa = saPrefix + std::to_string(i) + ":1: alpha\n";
    if (saTail.size() + sa.size() > 10 * uLine) break;
    saTail.insert(0, sa);
    u8LeftOut -= sa.size();
  }
  // The expected output is the head, one line naming the left-out byte count, and then the tail.
  EXPECT_EQ(Out.saText(), saHead + TCompileRun::saLeftOutLine(u8LeftOut) + "\n" + saTail);
}

TEST(FindInFilesBound, UsesTheCompileOutputBoundByDefault) {
  // Lines beyond the head go to the tail; the tail drops whole lines.
  TBoundedLines Out;
  // Lines of 1 MiB mean only a few lines fill each bound. The integer division counts whole lines
  // only.
  const std::string saLine(1 << 20, 'y');
  const std::string saFull = saLine + "\n";
  const std::size_t uHeadLines = TCompileRun::kOutputHeadBytes / saFull.size();
  const std::size_t uTailLines = TCompileRun::kOutputTailBytes / saFull.size();
  // Thirty lines more than head and tail can hold, all of them dropped.
  const std::size_t uTotal = uHeadLines + uTailLines + 30;
  for (std::size_t i = 0; i < uTotal; ++i) Out.Add(saFull);
  const std::uint64_t u8LeftOut = (uTotal - uHeadLines - uTailLines) * saFull.size();
  const std::string saText = Out.saText();
  // The + 1 is the newline after the left-out line.
  EXPECT_EQ(saText.size(), (uHeadLines + uTailLines) * saFull.size() + TCompileRun::saLeftOutLine(u8LeftOut).size() + 1);
  EXPECT_NE(saText.find(TCompileRun::saLeftOutLine(u8LeftOut)), std::string::npos);
}

// -------------------------------------------------------------- names

TEST(FindInFilesNames, GlobAndFilter) {
  struct {
    const char *lpPattern, *lpName;
    bool bMatches;
  } const aRows[] = {
      {"*.c", "a.c", true},        {"*.c", "a.cc", false},     {"*.c", "c", false},
      {"a?c", "abc", true},        {"a?c", "a\xC3\xA4" "c", true}, {"a?c", "ac", false},
      {"*", "", true},             {"*a*b", "xxaxxab", true},  {"*a*b", "xxaxxa", false},
      {"Makefile", "Makefile", true}, {"*.C", "a.c", false},  {"**.h", "x.h", true},
  };
  // Matching is case-sensitive ("*.C" fails on "a.c"). "?" takes one whole UTF-8 character, such
  // as the two-byte ä. "*" matches an empty name, and "**" acts as a single star.
  for (const auto &Row : aRows)
    EXPECT_EQ(TFindInFiles::bGlobMatches(Row.lpPattern, Row.lpName), Row.bMatches)
        << Row.lpPattern << " against " << Row.lpName;
  // Blanks around each piece are trimmed and empty pieces between semicolons are dropped. A lone
  // "*" empties the whole list, as the star-filter row shows, and that search takes every file.
  EXPECT_EQ(TFindInFiles::asaFilterPatterns(" *.c ;;*.h; "), (std::vector<std::string>{"*.c", "*.h"}));
  EXPECT_TRUE(TFindInFiles::asaFilterPatterns("*.c; * ").empty());
  EXPECT_TRUE(TFindInFiles::asaFilterPatterns("").empty());
}

}  // namespace
