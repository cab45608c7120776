// Running a program in the desktop's terminal: which terminal is taken, and
// a program with an awkward name started through a stand-in terminal (a
// script that runs what it is given, as a terminal does) in its own folder,
// the window held until Enter.
#include "platform/terminal_launch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/process_launch.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/process_probe.h"

namespace {

void WriteScript(const std::string& p_saPath, const std::string& p_saBody) {
  QFile Script(QString::fromStdString(p_saPath));
  ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
  Script.write(("#!/bin/sh\n" + p_saBody).c_str());
  Script.close();
  Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

std::vector<std::string> SplitNul(const std::string& p_sa) {
  std::vector<std::string> asa;
  std::size_t uFrom = 0;
  while (uFrom < p_sa.size()) {
    const std::size_t uNul = p_sa.find('\0', uFrom);
    asa.push_back(p_sa.substr(uFrom, uNul - uFrom));
    uFrom = uNul == std::string::npos ? p_sa.size() : uNul + 1;
  }
  return asa;
}

struct TFindCase {
  const char* lpName;
  std::vector<std::string> asaOnPath;
  const char* lpTerminalVar;  // null: unset
  const char* lpDisplay;
  const char* lpWayland;
  std::string saExpected;  // the name found, "" for none
};

TEST(TerminalLaunch, TakesTheDesktopsTerminalThenTERMINALThenAKnownOne) {
  const std::vector<TFindCase> Cases = {
      {"DesktopsChoiceFirst", {"xterm", "my-term", "x-terminal-emulator"}, "my-term", ":0", nullptr,
       "x-terminal-emulator"},
      {"TerminalVariableNext", {"xterm", "my-term"}, "my-term", ":0", nullptr, "my-term"},
      {"TerminalVariableNotThere", {"konsole"}, "gone-term", ":0", nullptr, "konsole"},
      {"KnownOnesInOrder", {"xfce4-terminal", "konsole", "gnome-terminal"}, nullptr, ":0", nullptr,
       "gnome-terminal"},
      {"WaylandIsADisplay", {"xterm"}, nullptr, nullptr, "wayland-0", "xterm"},
      {"NoneAtHand", {}, nullptr, ":0", nullptr, ""},
      {"NoDisplayNoTerminal", {"x-terminal-emulator", "xterm"}, nullptr, nullptr, nullptr, ""},
      {"EmptyDisplayIsNone", {"xterm"}, nullptr, "", "", ""},
  };
  for (const TFindCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    QTemporaryDir Bin;
    ASSERT_TRUE(Bin.isValid());
    for (const std::string& saName : Case.asaOnPath) WriteScript(Bin.path().toStdString() + "/" + saName, "exit 0\n");
    TScopedEnv Env;
    // Only the folder made here: a terminal of the machine must not answer.
    Env.Set("PATH", Bin.path().toStdString().c_str());
    Env.Set("TERMINAL", Case.lpTerminalVar);
    Env.Set("DISPLAY", Case.lpDisplay);
    Env.Set("WAYLAND_DISPLAY", Case.lpWayland);
    const std::string saFound = saFindTerminal();
    EXPECT_EQ(saFound, Case.saExpected.empty() ? "" : Bin.path().toStdString() + "/" + Case.saExpected);
  }
}

struct TRunCase {
  const char* lpTerminal;
  const char* lpOption;  // what it takes the command after
};

// The program runs in its folder with its arguments intact whatever its
// name holds; the terminal window stays until Enter, then closes.
TEST(TerminalLaunch, AnOddlyNamedProgramRunsInItsFolderAndTheWindowWaitsForEnter) {
  const std::vector<TRunCase> Cases = {
      {"x-terminal-emulator", "-e"}, {"xterm", "-e"}, {"konsole", "-e"},
      {"gnome-terminal", "--"}, {"xfce4-terminal", "-x"},
  };
  for (const TRunCase& Case : Cases) {
    SCOPED_TRACE(Case.lpTerminal);
    TFakeTerminal Terminal(Case.lpTerminal);
    ASSERT_TRUE(Terminal.bUseInputFifo());
    QTemporaryDir Top;
    ASSERT_TRUE(Top.isValid());
    const std::string saFolder = Top.path().toStdString() + "/dir 'q\" $(touch pwned1) `touch pwned2`";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(saFolder)));
    const std::string saName = "-a b'c\"$(touch pwned3);x";
    // What the program was started as, and where: written into the folder it runs in.
    WriteScript(saFolder + "/" + saName, "printf '%s\\0' \"$(pwd -P)\" \"$0\" \"$@\" > ran.part && mv ran.part ran\n");
    const std::vector<std::string> asaArgv = {"./" + saName, "one arg", "$(touch pwned4)"};

    const std::vector<std::string> asaWords = TerminalCommand(Terminal.saProgram(), asaArgv, saFolder);
    ASSERT_GE(asaWords.size(), 2u);
    EXPECT_EQ(asaWords[0], Terminal.saProgram());
    std::string saError;
    ASSERT_TRUE(bStartDetached(asaWords, saError, saFolder)) << saError;

    const auto Arguments = Terminal.Arguments();
    ASSERT_TRUE(Arguments.has_value());
    ASSERT_GE(Arguments->size(), 4u);
    EXPECT_EQ(Arguments->front(), Case.lpOption);
    // The program and its arguments are words of their own after the script.
    const std::vector<std::string> asaTail(Arguments->end() - 3, Arguments->end());
    EXPECT_EQ(asaTail, asaArgv);

    const std::string saRan = saFolder + "/ran";
    ASSERT_TRUE(tavix_test::bWaitFor([&] { return std::filesystem::exists(saRan); }));
    const std::vector<std::string> asaRan = SplitNul(tavix_test::saReadFile(saRan));
    const std::vector<std::string> asaExpected = {QDir(QString::fromStdString(saFolder)).canonicalPath().toStdString(),
                                                  "./" + saName, "one arg", "$(touch pwned4)"};
    EXPECT_EQ(asaRan, asaExpected);

    // Held open after the program ended, until Enter.
    EXPECT_FALSE(Terminal.Closed(300).has_value());
    ASSERT_TRUE(Terminal.bPressEnter());
    EXPECT_EQ(Terminal.Closed(30000), std::optional<std::string>("0\n"));
    // Nothing in the names ran: none of their commands made its file anywhere it could.
    for (const std::string& saDir : {Top.path().toStdString(), saFolder, std::filesystem::current_path().string()})
      for (const char* lpMade : {"pwned1", "pwned2", "pwned3", "pwned4"})
        EXPECT_FALSE(std::filesystem::exists(saDir + "/" + lpMade)) << saDir << "/" << lpMade;
  }
}

// A program that cannot be found gives no terminal command: Run then
// reports it as it always did.
TEST(TerminalLaunch, AMissingProgramGivesNoCommand) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  EXPECT_TRUE(TerminalCommand("/usr/bin/xterm", {"./not-there"}, Dir.path().toStdString()).empty());
  EXPECT_TRUE(TerminalCommand("/usr/bin/xterm", {"no-such-program-tavix"}, {}).empty());
  EXPECT_TRUE(TerminalCommand("", {"sh"}, {}).empty());
}

}  // namespace
