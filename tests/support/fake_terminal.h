// A stand-in for the desktop's terminal: a script under a terminal's name,
// put first on PATH, that writes the arguments it was started with into a
// file and then runs what follows its execute option, as a terminal runs
// it. A display is named meanwhile, so a terminal counts as at hand. With
// UseInputFifo the command reads its keys from a FIFO the test writes to.
//
//   TFakeTerminal Terminal("gnome-terminal");   // until destroyed
//   ... start something ...
//   EXPECT_EQ(Terminal.Arguments()->front(), "--");
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// Sets environment variables for a scope and puts the old values back.
class TScopedEnv {
public:
  TScopedEnv() = default;
  ~TScopedEnv() {
    for (auto It = pvt_aOld.rbegin(); It != pvt_aOld.rend(); ++It) {
      if (It->second) ::setenv(It->first.c_str(), It->second->c_str(), 1);
      else ::unsetenv(It->first.c_str());
    }
  }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

  // Null unsets it.
  void Set(const std::string& p_saName, const char* p_lpValue) {
    const char* lpOld = std::getenv(p_saName.c_str());
    pvt_aOld.emplace_back(p_saName, lpOld ? std::optional<std::string>(lpOld) : std::nullopt);
    if (p_lpValue) ::setenv(p_saName.c_str(), p_lpValue, 1);
    else ::unsetenv(p_saName.c_str());
  }

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> pvt_aOld;
};

class TFakeTerminal {
public:
  using TWords = std::vector<std::string>;

  explicit TFakeTerminal(const std::string& p_saName = "x-terminal-emulator") {
    pvt_saDir = pvt_Dir.path().toStdString();
    pvt_saProgram = pvt_saDir + "/" + p_saName;
    QFile Script(QString::fromStdString(pvt_saProgram));
    if (Script.open(QIODevice::WriteOnly)) {
      // The execute option is recorded with the rest and skipped; a file
      // written beside and moved is never seen half done.
      Script.write("#!/bin/sh\n"
                   "dir=$(dirname \"$0\")\n"
                   "printf '%s\\0' \"$@\" > \"$dir/arguments.part\" && mv \"$dir/arguments.part\" \"$dir/arguments\"\n"
                   "shift\n"
                   "if [ -p \"$dir/input\" ]; then \"$@\" < \"$dir/input\"; else \"$@\"; fi\n"
                   "echo \"$?\" > \"$dir/closed.part\" && mv \"$dir/closed.part\" \"$dir/closed\"\n");
      Script.close();
      Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const char* lpPath = std::getenv("PATH");
    Env.Set("PATH", (pvt_saDir + ":" + (lpPath ? lpPath : "/usr/bin:/bin")).c_str());
    Env.Set("DISPLAY", ":tavix-test");
    Env.Set("TERMINAL", nullptr);
  }
  ~TFakeTerminal() {
    if (pvt_i4Input >= 0) ::close(pvt_i4Input);
  }
  TFakeTerminal(const TFakeTerminal&) = delete;
  TFakeTerminal& operator=(const TFakeTerminal&) = delete;

  const std::string& saProgram() const { return pvt_saProgram; }
  const std::string& saFolder() const { return pvt_saDir; }

  // The command's standard input becomes a FIFO held open here, so it
  // waits for Enter until PressEnter.
  bool bUseInputFifo() {
    const std::string saFifo = pvt_saDir + "/input";
    if (::mkfifo(saFifo.c_str(), 0600) != 0) return false;
    // Read and write: opening does not wait for the reader.
    pvt_i4Input = ::open(saFifo.c_str(), O_RDWR | O_CLOEXEC);
    return pvt_i4Input >= 0;
  }
  bool bPressEnter() { return pvt_i4Input >= 0 && ::write(pvt_i4Input, "\n", 1) == 1; }

  // The arguments of the start, waiting up to 30 s; nothing when it did not run.
  std::optional<TWords> Arguments(int p_i4WaitMs = 30000) const {
    const std::optional<std::string> Bytes = pvt_Read("arguments", p_i4WaitMs);
    if (!Bytes) return std::nullopt;
    TWords asaWords;
    std::size_t uFrom = 0;
    while (uFrom < Bytes->size()) {
      const std::size_t uNul = Bytes->find('\0', uFrom);
      asaWords.push_back(Bytes->substr(uFrom, uNul - uFrom));
      uFrom = uNul == std::string::npos ? Bytes->size() : uNul + 1;
    }
    return asaWords;
  }
  // The exit status of what it ran, once it ended ("0\n"); nothing before.
  std::optional<std::string> Closed(int p_i4WaitMs) const { return pvt_Read("closed", p_i4WaitMs); }

  TScopedEnv Env;

private:
  std::optional<std::string> pvt_Read(const char* p_lpName, int p_i4WaitMs) const {
    QFile File(QDir(pvt_Dir.path()).filePath(QString::fromLatin1(p_lpName)));
    for (int i = 0; i < p_i4WaitMs / 10 && !File.exists(); ++i) QThread::msleep(10);
    if (!File.open(QIODevice::ReadOnly)) return std::nullopt;
    return File.readAll().toStdString();
  }

  QTemporaryDir pvt_Dir;
  std::string pvt_saDir;
  std::string pvt_saProgram;
  int pvt_i4Input = -1;
};
