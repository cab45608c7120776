// Looking at processes and files from a test: which processes of a group are
// still alive, and waiting (bounded) for a file a started program writes.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <dirent.h>
#include <sys/types.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tavix_test {

// Processes of group p_iGroup that are alive (zombies waiting for init do not count).
inline std::vector<pid_t> LiveProcessesInGroup(pid_t p_iGroup) {
  std::vector<pid_t> aiFound;
  DIR* lpProc = opendir("/proc");
  if (!lpProc) return aiFound;
  while (dirent* lpEntry = readdir(lpProc)) {
    const std::string saName = lpEntry->d_name;
    if (saName.empty() || saName.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream Stat("/proc/" + saName + "/stat");
    std::string saStat((std::istreambuf_iterator<char>(Stat)), std::istreambuf_iterator<char>());
    // "pid (comm) state ppid pgrp ...": the command may hold blanks and parentheses.
    const size_t uClose = saStat.rfind(')');
    if (uClose == std::string::npos) continue;
    std::istringstream Rest(saStat.substr(uClose + 1));
    char chState = 0;
    long i8Parent = 0, i8Group = 0;
    if (!(Rest >> chState >> i8Parent >> i8Group)) continue;
    if (i8Group == p_iGroup && chState != 'Z' && chState != 'X') aiFound.push_back(std::stoi(saName));
  }
  closedir(lpProc);
  return aiFound;
}

// Waits up to p_i4Ms for a predicate, letting the event loop run.
template <class F>
bool bWaitFor(F&& p_Done, int p_i4Ms = 30000) {
  QElapsedTimer Clock;
  Clock.start();
  while (!p_Done()) {
    if (Clock.elapsed() > p_i4Ms) return false;
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  return true;
}

inline std::string saReadFile(const std::string& p_saPath) {
  std::ifstream File(p_saPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
}

// The file exists and its content ends with a line break (the writer is done).
inline bool bFileComplete(const std::string& p_saPath) {
  const std::string saText = saReadFile(p_saPath);
  return !saText.empty() && saText.back() == '\n';
}

}  // namespace tavix_test
