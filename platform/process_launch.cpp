#include "platform/process_launch.h"

#ifdef _WIN32
#include <QProcess>
#include <QString>
#include <QStringList>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

std::vector<std::string> SplitCommandLine(const std::string& p_saCommand, bool* p_bOk) {
  std::vector<std::string> asaWords;
  std::string saWord;
  // An empty pair of quotes still makes a word, so "in a word" is tracked apart from its text.
  bool bInWord = false;
  bool bOk = true;
  const size_t uLen = p_saCommand.size();
  size_t i = 0;
  while (i < uLen) {
    const char ch = p_saCommand[i];
    if (ch == ' ' || ch == '\t' || ch == '\n') {
      if (bInWord) {
        asaWords.push_back(std::move(saWord));
        saWord.clear();
        bInWord = false;
      }
      ++i;
    } else if (ch == '\\') {
      if (i + 1 >= uLen) {
        // A lone backslash at the very end has nothing to escape: keep it.
        saWord += ch;
        bInWord = true;
        ++i;
      } else if (p_saCommand[i + 1] == '\n') {
        i += 2;  // line continuation
      } else {
        saWord += p_saCommand[i + 1];
        bInWord = true;
        i += 2;
      }
    } else if (ch == '\'') {
      bInWord = true;
      const size_t uEnd = p_saCommand.find('\'', i + 1);
      if (uEnd == std::string::npos) {
        saWord.append(p_saCommand, i + 1, std::string::npos);
        bOk = false;
        i = uLen;
      } else {
        saWord.append(p_saCommand, i + 1, uEnd - i - 1);
        i = uEnd + 1;
      }
    } else if (ch == '"') {
      bInWord = true;
      ++i;
      bool bClosed = false;
      while (i < uLen) {
        const char chIn = p_saCommand[i];
        if (chIn == '"') {
          bClosed = true;
          ++i;
          break;
        }
        if (chIn == '\\' && i + 1 < uLen) {
          const char chNext = p_saCommand[i + 1];
          if (chNext == '\n') {
            i += 2;
            continue;
          }
          if (chNext == '"' || chNext == '\\' || chNext == '$' || chNext == '`') {
            saWord += chNext;
            i += 2;
            continue;
          }
        }
        saWord += chIn;
        ++i;
      }
      if (!bClosed) bOk = false;
    } else {
      saWord += ch;
      bInWord = true;
      ++i;
    }
  }
  if (bInWord) asaWords.push_back(std::move(saWord));
  if (p_bOk) *p_bOk = bOk;
  return asaWords;
}

std::vector<std::string> ExpandPlaceholder(const std::vector<std::string>& p_asaWords,
                                           const std::string& p_saValue) {
  static const std::string saMark = "%1";
  std::vector<std::string> asaResult;
  asaResult.reserve(p_asaWords.size());
  for (const std::string& saWord : p_asaWords) {
    std::string saOut;
    size_t uFrom = 0;
    // Scanning the template only, never the inserted text, keeps a "%1" in the value as it is.
    for (size_t uAt = saWord.find(saMark); uAt != std::string::npos; uAt = saWord.find(saMark, uFrom)) {
      saOut.append(saWord, uFrom, uAt - uFrom);
      saOut += p_saValue;
      uFrom = uAt + saMark.size();
    }
    saOut.append(saWord, uFrom, std::string::npos);
    asaResult.push_back(std::move(saOut));
  }
  return asaResult;
}

namespace {

#ifndef _WIN32
// An existing regular file we may execute; errno-style reason otherwise.
bool pvt_bIsExecutableFile(const std::string& p_saPath, int& p_iErrno) {
  struct stat Info {};
  if (stat(p_saPath.c_str(), &Info) != 0) {
    p_iErrno = errno;
    return false;
  }
  if (!S_ISREG(Info.st_mode)) {
    p_iErrno = S_ISDIR(Info.st_mode) ? EISDIR : EACCES;
    return false;
  }
  if (access(p_saPath.c_str(), X_OK) != 0) {
    p_iErrno = errno;
    return false;
  }
  return true;
}

// Resolves a program the way execvp would: a name with a slash is used as
// it stands, anything else is looked up along PATH (an empty entry is the
// current folder). Resolving here lets a missing program fail at once
// instead of only in the already detached child.
bool pvt_bResolveProgram(const std::string& p_saProgram, std::string& p_saPath, std::string& p_saError) {
  int iErrno = ENOENT;
  if (p_saProgram.find('/') != std::string::npos) {
    if (pvt_bIsExecutableFile(p_saProgram, iErrno)) {
      p_saPath = p_saProgram;
      return true;
    }
    p_saError = "\"" + p_saProgram + "\": " + std::strerror(iErrno);
    return false;
  }
  const char* lpPath = std::getenv("PATH");
  const std::string saSearch = lpPath ? lpPath : "/usr/local/bin:/usr/bin:/bin";
  bool bDenied = false;
  size_t uFrom = 0;
  while (true) {
    const size_t uColon = saSearch.find(':', uFrom);
    std::string saDir = saSearch.substr(uFrom, uColon == std::string::npos ? std::string::npos : uColon - uFrom);
    if (saDir.empty()) saDir = ".";
    const std::string saCandidate = saDir + "/" + p_saProgram;
    int iCandidateErrno = 0;
    if (pvt_bIsExecutableFile(saCandidate, iCandidateErrno)) {
      p_saPath = saCandidate;
      return true;
    }
    if (iCandidateErrno == EACCES) bDenied = true;
    if (uColon == std::string::npos) break;
    uFrom = uColon + 1;
  }
  p_saError = "\"" + p_saProgram + "\": " +
              (bDenied ? std::string(std::strerror(EACCES)) : std::string("program not found on PATH"));
  return false;
}
#endif

}  // namespace

bool bStartDetached(const std::vector<std::string>& p_asaArgv, std::string& p_saError) {
  p_saError.clear();
  if (p_asaArgv.empty() || p_asaArgv.front().empty()) {
    p_saError = "No program to start.";
    return false;
  }
#ifdef _WIN32
  QStringList asArgs;
  for (size_t i = 1; i < p_asaArgv.size(); ++i) asArgs << QString::fromStdString(p_asaArgv[i]);
  QProcess Process;
  Process.setProgram(QString::fromStdString(p_asaArgv.front()));
  Process.setArguments(asArgs);
  if (!Process.startDetached()) {
    p_saError = "\"" + p_asaArgv.front() + "\": could not be started (" + Process.errorString().toStdString() + ")";
    return false;
  }
  return true;
#else
  std::string saProgram;
  if (!pvt_bResolveProgram(p_asaArgv.front(), saProgram, p_saError)) return false;

  // Everything the children need is prepared here: after fork only
  // async-signal-safe calls are allowed. Arguments go over as bytes, so a
  // file name that is not valid UTF-8 arrives unchanged.
  std::vector<char*> alpArgv;
  alpArgv.reserve(p_asaArgv.size() + 1);
  for (const std::string& saArg : p_asaArgv) alpArgv.push_back(const_cast<char*>(saArg.c_str()));
  alpArgv.push_back(nullptr);
  const char* lpProgram = saProgram.c_str();

  // The grandchild writes its errno here when exec fails; a successful exec closes it empty.
  int aiPipe[2];
  if (pipe2(aiPipe, O_CLOEXEC) != 0) {
    p_saError = "\"" + p_asaArgv.front() + "\": " + std::strerror(errno);
    return false;
  }
  sigset_t AllSignals;
  sigfillset(&AllSignals);
  sigset_t OldMask;
  pthread_sigmask(SIG_SETMASK, &AllSignals, &OldMask);

  // Double fork: the middle child ends at once and is reaped here, the
  // program is adopted by init, so it is never waited for and leaves no zombie.
  const pid_t iMiddle = fork();
  if (iMiddle == 0) {
    const pid_t iGrandChild = fork();
    if (iGrandChild == 0) {
      setsid();
      struct sigaction Default {};
      Default.sa_handler = SIG_DFL;
      for (int iSig = 1; iSig < NSIG; ++iSig) sigaction(iSig, &Default, nullptr);
      sigset_t NoSignals;
      sigemptyset(&NoSignals);
      sigprocmask(SIG_SETMASK, &NoSignals, nullptr);
      execv(lpProgram, alpArgv.data());
      const int iErr = errno;
      (void)!write(aiPipe[1], &iErr, sizeof iErr);
      _exit(127);
    }
    if (iGrandChild < 0) {
      const int iErr = errno;
      (void)!write(aiPipe[1], &iErr, sizeof iErr);
    }
    _exit(0);
  }
  const int iForkErrno = errno;
  pthread_sigmask(SIG_SETMASK, &OldMask, nullptr);
  close(aiPipe[1]);
  if (iMiddle < 0) {
    close(aiPipe[0]);
    p_saError = "\"" + p_asaArgv.front() + "\": " + std::strerror(iForkErrno);
    return false;
  }
  int iStatus = 0;
  while (waitpid(iMiddle, &iStatus, 0) < 0 && errno == EINTR) {
  }
  int iChildErrno = 0;
  ssize_t iRead;
  do {
    iRead = read(aiPipe[0], &iChildErrno, sizeof iChildErrno);
  } while (iRead < 0 && errno == EINTR);
  close(aiPipe[0]);
  if (iRead == static_cast<ssize_t>(sizeof iChildErrno)) {
    p_saError = "\"" + p_asaArgv.front() + "\": " + std::strerror(iChildErrno);
    return false;
  }
  return true;
#endif
}
