#include "platform/process_launch.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

using TWords = std::vector<std::string>;

struct TSplitCase {
  const char* lpName;
  std::string saCommand;
  TWords asaExpected;
  bool bExpectedOk;
};

TEST(SplitCommandLine, SplitsWordsAsAPosixShellDoes) {
  const std::vector<TSplitCase> Cases = {
      {"Empty", "", {}, true},
      {"OnlyBlanks", " \t\n ", {}, true},
      {"BlanksTabsNewlines", "  a\tb \n c  ", {"a", "b", "c"}, true},
      {"SingleQuotesKeepEverything", R"('a "b" \n $x')", {R"(a "b" \n $x)"}, true},
      {"DoubleQuotesKeepBlanks", R"("C:\Program Files\Web\web.exe" -url "%1")",
       {R"(C:\Program Files\Web\web.exe)", "-url", "%1"}, true},
      {"DoubleQuoteEscapes", R"("q\" b\\ d\$ t\` x\y")", {R"(q" b\ d$ t` x\y)"}, true},
      {"BackslashNewlineInDoubleQuotes", "\"a\\\nb\"", {"ab"}, true},
      {"BackslashOutsideQuotes", R"(a\ b \"c \'d \\e)", {"a b", "\"c", "'d", "\\e"}, true},
      {"BackslashNewlineJoins", "a\\\nb c", {"ab", "c"}, true},
      {"TrailingBackslashKept", "a b\\", {"a", "b\\"}, true},
      {"EmptyQuotesMakeAWord", R"(a "" '' b)", {"a", "", "", "b"}, true},
      {"QuotedPiecesJoin", R"(pre"mid dle"'po st'end)", {"premid dlepo stend"}, true},
      {"NothingExpanded", "$HOME ~ *.c `id` a;b a|b <in >out #x", {"$HOME", "~", "*.c", "`id`", "a;b", "a|b", "<in", ">out", "#x"}, true},
      {"UnterminatedSingle", "a 'b c", {"a", "b c"}, false},
      {"UnterminatedDouble", "a \"b c", {"a", "b c"}, false},
      {"EscapedClosingQuoteLeavesItOpen", R"(a "b\")", {"a", "b\""}, false},
  };
  for (const TSplitCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    bool bOk = !Case.bExpectedOk;
    EXPECT_EQ(SplitCommandLine(Case.saCommand, &bOk), Case.asaExpected);
    EXPECT_EQ(bOk, Case.bExpectedOk);
  }
}

TEST(ExpandPlaceholder, ReplacesEachMarkInsideItsWordOnce) {
  struct TCase {
    const char* lpName;
    TWords asaWords;
    std::string saValue;
    TWords asaExpected;
  };
  const std::vector<TCase> Cases = {
      {"WholeWord", {"xdg-open", "%1"}, "/tmp/a b.html", {"xdg-open", "/tmp/a b.html"}},
      {"InsideAWord", {"web", "--url=%1&x"}, "p q", {"web", "--url=p q&x"}},
      {"TwiceInOneWord", {"%1%1"}, "ab", {"abab"}},
      {"InTwoWords", {"%1", "-o", "%1.out"}, "f", {"f", "-o", "f.out"}},
      {"ValueHoldingTheMarkIsNotExpandedAgain", {"%1"}, "/x/100%1/y", {"/x/100%1/y"}},
      {"MarkSplitAcrossValueAndWord", {"%1 1"}, "%", {"% 1"}},
      {"LeftToRight", {"%%11"}, "v", {"%v1"}},
      {"EmptyValue", {"a%1b"}, "", {"ab"}},
      {"NoMark", {"web", "-new"}, "page", {"web", "-new"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    EXPECT_EQ(ExpandPlaceholder(Case.asaWords, Case.saValue), Case.asaExpected);
  }
}

// Sets PATH for one test and puts it back.
class StartDetached : public ::testing::Test {
protected:
  void SetUp() override {
    const char* lpPath = std::getenv("PATH");
    if (lpPath) pvt_saOldPath = lpPath;
  }
  void TearDown() override { RestorePath(); }
  void RestorePath() {
    if (pvt_saOldPath) setenv("PATH", pvt_saOldPath->c_str(), 1);
    else unsetenv("PATH");
  }
  std::optional<std::string> pvt_saOldPath;
};

TEST_F(StartDetached, MissingOrUnusableProgramIsReportedAsFailure) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string saDir = Dir.path().toStdString();
  const std::string saPlainFile = saDir + "/not-executable";
  {
    QFile File(QString::fromStdString(saPlainFile));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("#!/bin/sh\nexit 0\n");
  }
  QFile::setPermissions(QString::fromStdString(saPlainFile), QFile::ReadOwner | QFile::WriteOwner);

  struct TCase {
    const char* lpName;
    TWords asaArgv;
    const char* lpPath;  // PATH for the case, nullptr keeps it
    std::string saInError;
  };
  const std::vector<TCase> Cases = {
      {"NoWords", {}, nullptr, ""},
      {"EmptyProgram", {"", "x"}, nullptr, ""},
      {"MissingPath", {saDir + "/no-such-browser", "page"}, nullptr, "no-such-browser"},
      {"MissingOnPath", {"tavix-no-such-program", "page"}, nullptr, "tavix-no-such-program"},
      {"PresentButNotOnPath", {"sh", "-c", "exit 0"}, "/nonexistent-folder", "sh"},
      {"Folder", {saDir}, nullptr, saDir},
      {"NotExecutable", {saPlainFile}, nullptr, "not-executable"},
      {"NotExecutableOnPath", {"not-executable"}, saDir.c_str(), "not-executable"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    if (Case.lpPath) setenv("PATH", Case.lpPath, 1);
    std::string saError;
    EXPECT_FALSE(bStartDetached(Case.asaArgv, saError));
    EXPECT_FALSE(saError.empty());
    EXPECT_NE(saError.find(Case.saInError), std::string::npos) << saError;
    RestorePath();
  }
}

TEST_F(StartDetached, StartsFromPathWithoutWaitingAndLeavesNoChildBehind) {
  struct TCase {
    const char* lpName;
    TWords asaArgv;
  };
  const std::vector<TCase> Cases = {
      {"ByName", {"sh", "-c", "exit 3"}},
      {"ByPath", {"/bin/sh", "-c", "exit 0"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    std::string saError = "stale";
    EXPECT_TRUE(bStartDetached(Case.asaArgv, saError)) << saError;
    EXPECT_TRUE(saError.empty());
    // The program is not our child, so nothing is left to reap or to turn into a zombie.
    int iStatus = 0;
    errno = 0;
    EXPECT_EQ(waitpid(-1, &iStatus, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }
}

}  // namespace
