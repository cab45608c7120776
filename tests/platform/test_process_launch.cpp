/*
 * Tests the command-line helpers. SplitCommandLine splits text into words much as a POSIX shell
 * does and sets a flag when a quote is left open. ExpandPlaceholder substitutes "%1" inside words.
 * bStartDetached launches a program without leaving a child behind and reports failures in
 * saError. RunAndWait runs a tool in its own process group, passes both output streams to one
 * sink, and calls a tick callback that can stop the tool. The StartDetached fixture and
 * TEnvGuardPath restore PATH after the cases that change it. The checks that no child is left rely
 * on waitpid(-1, WNOHANG) failing with ECHILD.
 */
#include "platform/process_launch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/process_probe.h"

namespace {

using TWords = std::vector<std::string>;

// Words are expected even when bExpectedOk is false: the unterminated cases still return what was
// read up to the end.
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
    // bOk starts as the opposite of the expected result, so the test only passes if
    // SplitCommandLine writes the flag itself.
    bool bOk = !Case.bExpectedOk;
    EXPECT_EQ(SplitCommandLine(Case.saCommand, &bOk), Case.asaExpected);
    EXPECT_EQ(bOk, Case.bExpectedOk);
  }
}

// Each "%1" is replaced once, scanning from left to right, and the inserted value is never scanned
// again. Example: "%%11" with "v" finds "%1" at index 1, keeps the leading "%" and the trailing
// "1", and gives "%v1".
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

// Keeps PATH and puts it back.
struct TEnvGuardPath {
  // Falls back to "/usr/bin:/bin" when PATH is unset, so the destructor always sets some PATH.
  TEnvGuardPath() {
    const char* lpPath = std::getenv("PATH");
    saOld = lpPath ? lpPath : "/usr/bin:/bin";
  }
  ~TEnvGuardPath() { setenv("PATH", saOld.c_str(), 1); }
  std::string saOld;
};

// Sets PATH for one test and puts it back.
class StartDetached : public ::testing::Test {
protected:
  // Records PATH only if it exists; an empty optional means it was unset.
  void SetUp() override {
    const char* lpPath = std::getenv("PATH");
    if (lpPath) pvt_saOldPath = lpPath;
  }
  void TearDown() override { RestorePath(); }
  // Also called between cases, so each case starts from the original PATH; when there was none,
  // PATH is unset again.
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
  // Removing every execute bit leaves a file that exists but cannot be run.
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
    // Only some cases change PATH; RestorePath below undoes it before the next case.
    if (Case.lpPath) setenv("PATH", Case.lpPath, 1);
    std::string saError;
    EXPECT_FALSE(bStartDetached(Case.asaArgv, saError));
    EXPECT_FALSE(saError.empty());
    // The first two cases expect an empty fragment, which any message contains, so for them only a
    // non-empty error is required.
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
    // Starts non-empty, to show that a successful start clears saError.
    std::string saError = "stale";
    // The "ByName" tool exits with 3; success here means only that it started.
    EXPECT_TRUE(bStartDetached(Case.asaArgv, saError)) << saError;
    EXPECT_TRUE(saError.empty());
    // The program is not our child, so nothing is left to reap or to turn into a zombie.
    int iStatus = 0;
    errno = 0;
    EXPECT_EQ(waitpid(-1, &iStatus, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }
}

TEST_F(StartDetached, RunsInTheWorkingDirectoryWithEmptyInput) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string saDir = Dir.path().toStdString();
  std::string saError;
  // "read" ends at once on an empty input and leaves the variable empty.
  ASSERT_TRUE(bStartDetached({"sh", "-c", "read x; echo \"[$x] $(pwd)\" > marker"}, saError, saDir)) << saError;
  // The detached program runs on its own, so the test polls until the marker file is complete.
  ASSERT_TRUE(tavix_test::bWaitFor([&] { return tavix_test::bFileComplete(saDir + "/marker"); }));
  // "[]" shows the input was empty; the path that follows shows the working directory was used.
  EXPECT_EQ(tavix_test::saReadFile(saDir + "/marker"), "[] " + saDir + "\n");

  // A missing working directory fails the start, and the error names the folder.
  EXPECT_FALSE(bStartDetached({"sh", "-c", "exit 0"}, saError, saDir + "/no-such-folder"));
  EXPECT_NE(saError.find("no-such-folder"), std::string::npos) << saError;
}

// A waited-for run that collects its output.
struct TCaptured {
  TWaitedRun Run;
  std::string saOutput;
  int i4Ticks = 0;
  std::int64_t i8StopMs = -1;  // from the stop request to the return
};

// The sink appends each chunk of output. The tick callback counts ticks and asks p_bStop about the
// output so far; the first true starts StopClock, so i8StopMs measures the time from the first
// stop request to the return.
TCaptured Capture(const TWords& p_asaArgv, const std::string& p_saWorkDir = {},
                  const std::function<bool(const std::string&)>& p_bStop = {}) {
  TCaptured Result;
  QElapsedTimer StopClock;
  Result.Run = RunAndWait(
      p_asaArgv, p_saWorkDir,
      [&](const char* p_lpData, std::size_t p_uSize) { Result.saOutput.append(p_lpData, p_uSize); },
      [&] {
        ++Result.i4Ticks;
        // An empty p_bStop means the tick never asks for a stop.
        const bool bStop = p_bStop && p_bStop(Result.saOutput);
        if (bStop && !StopClock.isValid()) StopClock.start();
        return bStop;
      });
  if (StopClock.isValid()) Result.i8StopMs = StopClock.elapsed();
  return Result;
}

TEST(RunAndWait, CapturesBothStreamsInTheOrderWrittenWithExitStatus) {
  struct TCase {
    const char* lpName;
    TWords asaArgv;
    std::string saOutput;
    std::int32_t i4Exit;
  };
  // The signal case expects 128 + 9 = 137 for a tool killed by signal 9. The AnyBytes output is
  // compared with an explicit length of 6 because it holds a NUL.
  const std::vector<TCase> Cases = {
      {"Interleaved", {"sh", "-c", "echo out1; echo err1 >&2; echo out2; echo err2 >&2"},
       "out1\nerr1\nout2\nerr2\n", 0},
      {"ExitStatus", {"sh", "-c", "echo failing >&2; exit 3"}, "failing\n", 3},
      {"AnyBytes", {"printf", "a\\000b\\377\\r\\n"}, std::string("a\0b\377\r\n", 6), 0},
      {"InputIsEmpty", {"sh", "-c", "cat; read x; echo \"[$x]\""}, "[]\n", 0},
      {"NoOutput", {"true"}, "", 0},
      {"EndedBySignal", {"sh", "-c", "kill -9 $$"}, "", 128 + 9},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const TCaptured Got = Capture(Case.asaArgv);
    EXPECT_TRUE(Got.Run.bStarted) << Got.Run.saError;
    EXPECT_FALSE(Got.Run.bStopped);
    EXPECT_EQ(Got.saOutput, Case.saOutput);
    EXPECT_EQ(Got.Run.i4ExitCode, Case.i4Exit);
  }
}

TEST(RunAndWait, ChattyToolOnBothStreamsNeverBlocks) {
  // 1 MB on each stream is far more than a pipe holds.
  const TCaptured Got =
      Capture({"sh", "-c", "head -c 1048576 /dev/zero | tr '\\0' e >&2; head -c 1048576 /dev/zero | tr '\\0' o"});
  ASSERT_TRUE(Got.Run.bStarted) << Got.Run.saError;
  EXPECT_EQ(Got.Run.i4ExitCode, 0);
  ASSERT_EQ(Got.saOutput.size(), 2u * 1048576u);
  // Both streams go to the one sink in the order written: the first 1048576 bytes are all 'e' from
  // stderr, and the rest are all 'o' from stdout.
  EXPECT_EQ(Got.saOutput.find_first_not_of('e'), 1048576u);
  EXPECT_EQ(Got.saOutput.find_first_not_of('o', 1048576u), std::string::npos);
}

TEST(RunAndWait, RunsInItsOwnGroupInTheWorkingDirectory) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string saDir = Dir.path().toStdString();
  // Field 5 of /proc/PID/stat is the process group.
  const TCaptured Got = Capture({"sh", "-c", "echo $$; cut -d' ' -f5 /proc/$$/stat; pwd"}, saDir);
  ASSERT_TRUE(Got.Run.bStarted) << Got.Run.saError;
  std::istringstream Lines(Got.saOutput);
  std::string saPid, saGroup, saWhere;
  std::getline(Lines, saPid);
  std::getline(Lines, saGroup);
  std::getline(Lines, saWhere);
  // The tool's pid equals its process group, so it leads a group of its own that differs from the
  // test's group.
  EXPECT_EQ(saGroup, saPid);
  EXPECT_NE(saGroup, std::to_string(getpgrp()));
  EXPECT_EQ(saWhere, saDir);
}

TEST(RunAndWait, TicksWhileAQuietToolRuns) {
  const TCaptured Got = Capture({"sleep", "0.3"});
  EXPECT_TRUE(Got.Run.bStarted) << Got.Run.saError;
  EXPECT_EQ(Got.Run.i4ExitCode, 0);
  EXPECT_GE(Got.i4Ticks, 2);
  // Without a sink the output stays ours; the wait is the same.
  int i4Ticks = 0;
  // An empty sink is allowed; the run still ticks and returns the exit code 4.
  const TWaitedRun Run = RunAndWait({"sh", "-c", "sleep 0.2; exit 4"}, {}, {}, [&] {
    ++i4Ticks;
    return false;
  });
  EXPECT_TRUE(Run.bStarted);
  EXPECT_EQ(Run.i4ExitCode, 4);
  EXPECT_GE(i4Ticks, 2);
}

TEST(RunAndWait, StopEndsTheToolAndEverythingItStarted) {
  // Each tool says who it is on its first line, then never ends by itself.
  auto FirstLine = [](const std::string& p_saOutput) { return p_saOutput.find('\n') != std::string::npos; };
  struct TCase {
    const char* lpName;
    TWords asaArgv;
    std::function<bool(const std::string&)> bStop;
  };
  const std::vector<TCase> Cases = {
      // A background child ignores the polite request to end.
      {"ChildIgnoresTerm", {"sh", "-c", "sh -c 'trap \"\" TERM; sleep 300' & echo $$; sleep 300"}, FirstLine},
      // So do the tool and everything it starts.
      {"ToolIgnoresTerm", {"sh", "-c", "trap '' TERM; sleep 300 & echo $$; sleep 300"}, FirstLine},
      // Stopped while the pipe is full and more keeps coming.
      {"PrintsWithoutEnd", {"sh", "-c", "echo $$; exec yes"},
       [](const std::string& p_saOutput) { return p_saOutput.size() > (std::size_t{4} << 20); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const TCaptured Got = Capture(Case.asaArgv, {}, Case.bStop);
    ASSERT_TRUE(Got.Run.bStarted) << Got.Run.saError;
    EXPECT_TRUE(Got.Run.bStopped);
    EXPECT_NE(Got.Run.i4ExitCode, 0);
    // A short grace, then the kill: never a wait on the tool's good will.
    EXPECT_GE(Got.i8StopMs, 0);
    EXPECT_LT(Got.i8StopMs, 3000);
    // The first line is the tool's pid, which is also its group id because the tool leads its own
    // group.
    const pid_t iGroup = std::stoi(Got.saOutput);
    // Killed children may take a moment to be reaped by whoever adopted them.
    EXPECT_TRUE(tavix_test::bWaitFor([&] { return tavix_test::LiveProcessesInGroup(iGroup).empty(); }));
  }
}

TEST(RunAndWait, ProgramThatCannotStartIsReportedAtOnce) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string saDir = Dir.path().toStdString();
  // Writes a file into the temporary folder and then sets its mode, so a test can create both
  // runnable and broken programs.
  auto WriteFile = [&](const std::string& p_saName, const std::string& p_saText, mode_t p_Mode) {
    const std::string saPath = saDir + "/" + p_saName;
    QFile File(QString::fromStdString(saPath));
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(p_saText.data(), static_cast<qint64>(p_saText.size()));
    File.close();
    chmod(saPath.c_str(), p_Mode);
  };
  WriteFile("local-tool", "#!/bin/sh\necho local\n", 0755);
  // Executable but no program: only exec itself can tell, through the error pipe.
  WriteFile("garbage", "\x01\x02\x03\x04 not a program", 0755);

  TEnvGuardPath Path;
  // An empty or relative PATH entry would be the current folder.
  setenv("PATH", ("::.:" + std::string(Path.saOld)).c_str(), 1);
  struct TCase {
    const char* lpName;
    TWords asaArgv;
    std::string saWorkDir;
    std::string saInError;
  };
  const std::vector<TCase> Cases = {
      {"MissingProgram", {"tavix-no-such-program", "x"}, "", "tavix-no-such-program"},
      {"NotOnPathButInTheWorkingDirectory", {"local-tool"}, saDir, "local-tool"},
      {"ExecRefusesIt", {saDir + "/garbage"}, "", "Exec format error"},
      {"MissingWorkingDirectory", {"true"}, saDir + "/gone", "gone"},
      {"NoWords", {}, "", "No program"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const TCaptured Got = Capture(Case.asaArgv, Case.saWorkDir);
    EXPECT_FALSE(Got.Run.bStarted);
    // A run that never started reports -1 as its exit code.
    EXPECT_EQ(Got.Run.i4ExitCode, -1);
    EXPECT_NE(Got.Run.saError.find(Case.saInError), std::string::npos) << Got.Run.saError;
  }
  // Named with a folder part it runs, relative to the working directory.
  const TCaptured Local = Capture({"./local-tool"}, saDir);
  EXPECT_TRUE(Local.Run.bStarted) << Local.Run.saError;
  EXPECT_EQ(Local.saOutput, "local\n");
  // No zombie of a failed start is left.
  int iStatus = 0;
  errno = 0;
  EXPECT_EQ(waitpid(-1, &iStatus, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
