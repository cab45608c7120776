// Starting external programs without a shell: a command template is split
// into words the way a POSIX shell splits them, then "%1" is replaced inside
// each word, so a file name stays one argument whatever it contains.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Splits like a POSIX shell splits words: blanks, tabs and newlines separate
// words; single quotes keep everything literal; double quotes keep all but
// \" \\ \$ \` and backslash-newline; a backslash outside quotes takes the
// next character literally. Nothing is expanded. An unterminated quote sets
// *p_bOk to false (the words found so far are still returned).
std::vector<std::string> SplitCommandLine(const std::string& p_saCommand, bool* p_bOk = nullptr);

// Replaces each "%1" of each word by p_saValue, left to right; a "%1" that
// arrives with the value is not expanded again.
std::vector<std::string> ExpandPlaceholder(const std::vector<std::string>& p_asaWords,
                                           const std::string& p_saValue);

// A program word without a "/" is looked up along the absolute folders of
// PATH, never in the current folder; one with a "/" is taken relative to the
// working directory it will run in. Every started program reads an empty
// standard input.

// Where a program word leads by the rule above, relative to p_saWorkDir;
// false when it is no executable file there.
bool bFindProgram(const std::string& p_saProgram, const std::string& p_saWorkDir, std::string& p_saPath);

// Starts argv[0] with the other words as its arguments and does not wait; it
// is not our child, so it leaves no zombie behind. An empty p_saWorkDir keeps
// ours. False with a reason in p_saError when the program cannot be found or
// started (not found, not executable, no such working directory).
bool bStartDetached(const std::vector<std::string>& p_asaArgv, std::string& p_saError,
                    const std::string& p_saWorkDir = {});

// How a waited-for run went.
struct TWaitedRun {
  bool bStarted = false;         // false: saError says why nothing ran
  bool bStopped = false;         // ended on the caller's request
  std::int32_t i4ExitCode = -1;  // the exit status; 128 + the signal that ended it
  std::string saError;
};

// Receives output bytes as they arrive.
using TOutputSink = std::function<void(const char* p_lpData, std::size_t p_uSize)>;
// Called about every tick while the program runs; true stops it and
// everything it started.
using TWaitTick = std::function<bool()>;

// Runs argv[0] in its own process group and waits for it. With a sink, its
// standard output and standard error go through one pipe to the sink, so
// they arrive in the order the program wrote them and neither can fill up
// and block it; without one, both stay ours. The pipe is watched with poll();
// p_Tick runs at least every p_u4TickMs. After the program has ended, what it
// left in the pipe is read; children it left running are not waited for.
// A stop asks the whole group to end, then kills what is left of it half a
// second later, so one that ignores the request is ended all the same.
TWaitedRun RunAndWait(const std::vector<std::string>& p_asaArgv, const std::string& p_saWorkDir,
                      const TOutputSink& p_Output, const TWaitTick& p_Tick, std::uint32_t p_u4TickMs = 20);
