#include "platform/process_launch.h"

#ifdef _WIN32
#include <QProcess>
#include <QString>
#include <QStringList>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/close_range.h>
#endif
#endif

#ifndef _WIN32
extern char** environ;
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

// Resolves a program before anything is started, so a missing one fails at
// once with a reason. A name with a slash is taken as it stands, relative to
// the working directory the program will run in; anything else is looked up
// along the absolute folders of PATH. Empty and relative PATH entries would
// mean the current folder, which is never searched: a file lying in the
// document's folder must not run in place of a program of that name.
bool pvt_bResolveProgram(const std::string& p_saProgram, const std::string& p_saWorkDir, std::string& p_saPath,
                         std::string& p_saError) {
  int iErrno = ENOENT;
  if (p_saProgram.find('/') != std::string::npos) {
    std::string saCandidate = p_saProgram;
    if (saCandidate.front() != '/' && !p_saWorkDir.empty()) saCandidate = p_saWorkDir + "/" + saCandidate;
    if (pvt_bIsExecutableFile(saCandidate, iErrno)) {
      p_saPath = saCandidate;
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
    const std::string saDir =
        saSearch.substr(uFrom, uColon == std::string::npos ? std::string::npos : uColon - uFrom);
    if (!saDir.empty() && saDir.front() == '/') {
      const std::string saCandidate = saDir + "/" + p_saProgram;
      int iCandidateErrno = 0;
      if (pvt_bIsExecutableFile(saCandidate, iCandidateErrno)) {
        p_saPath = saCandidate;
        return true;
      }
      if (iCandidateErrno == EACCES) bDenied = true;
    }
    if (uColon == std::string::npos) break;
    uFrom = uColon + 1;
  }
  p_saError = "\"" + p_saProgram + "\": " +
              (bDenied ? std::string(std::strerror(EACCES)) : std::string("program not found on PATH"));
  return false;
}

// Everything a child needs before it execs, prepared in the parent: after a
// fork only async-signal-safe calls are allowed. Arguments go over as bytes,
// so a file name that is not valid UTF-8 arrives unchanged.
struct TExecPlan {
  std::string saProgram;
  std::vector<char*> alpArgv;
  const char* lpWorkDir = nullptr;  // null: stay where we are
  int iStdIn = -1;                  // /dev/null
  int iErrorPipe = -1;              // gets errno when the start fails
};

bool pvt_bPrepare(const std::vector<std::string>& p_asaArgv, const std::string& p_saWorkDir, TExecPlan& p_Plan,
                  std::string& p_saError) {
  if (p_asaArgv.empty() || p_asaArgv.front().empty()) {
    p_saError = "No program to start.";
    return false;
  }
  if (!p_saWorkDir.empty()) {
    struct stat Info {};
    const int iErrno = stat(p_saWorkDir.c_str(), &Info) != 0 ? errno : (S_ISDIR(Info.st_mode) ? 0 : ENOTDIR);
    if (iErrno) {
      p_saError = "\"" + p_saWorkDir + "\": " + std::strerror(iErrno);
      return false;
    }
  }
  if (!pvt_bResolveProgram(p_asaArgv.front(), p_saWorkDir, p_Plan.saProgram, p_saError)) return false;
  p_Plan.alpArgv.reserve(p_asaArgv.size() + 1);
  for (const std::string& saArg : p_asaArgv) p_Plan.alpArgv.push_back(const_cast<char*>(saArg.c_str()));
  p_Plan.alpArgv.push_back(nullptr);
  p_Plan.lpWorkDir = p_saWorkDir.empty() ? nullptr : p_saWorkDir.c_str();
  return true;
}

// Moves a descriptor above the standard three, so dup2 onto 0, 1 and 2 in
// the child can never overwrite it (a process started with closed standard
// streams hands out 0, 1 and 2 to new files).
int pvt_iAboveStd(int p_iFd) {
  if (p_iFd < 0 || p_iFd > 2) return p_iFd;
  const int iMoved = fcntl(p_iFd, F_DUPFD_CLOEXEC, 3);
  close(p_iFd);
  return iMoved;
}

// In the detached child after fork: a session of its own, then exec; never
// returns. Reports errno through the error pipe.
[[noreturn]] void pvt_ExecChild(const TExecPlan& p_Plan) {
  setsid();
  struct sigaction Default {};
  Default.sa_handler = SIG_DFL;
  for (int iSig = 1; iSig < NSIG; ++iSig) sigaction(iSig, &Default, nullptr);
  sigset_t NoSignals;
  sigemptyset(&NoSignals);
  sigprocmask(SIG_SETMASK, &NoSignals, nullptr);
  int iErr = 0;
  if (dup2(p_Plan.iStdIn, 0) < 0) iErr = errno;
  if (!iErr && p_Plan.lpWorkDir && chdir(p_Plan.lpWorkDir) != 0) iErr = errno;
  if (!iErr) {
#if defined(__linux__) && defined(CLOSE_RANGE_CLOEXEC)
    // Our other descriptors (display connection, documents) are not the tool's.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
    execv(p_Plan.saProgram.c_str(), p_Plan.alpArgv.data());
    iErr = errno;
  }
  (void)!write(p_Plan.iErrorPipe, &iErr, sizeof iErr);
  _exit(127);
}

// Blocks until the child has exec'd (the pipe closes empty) or reported why not.
int pvt_iReadChildErrno(int p_iFd) {
  int iChildErrno = 0;
  ssize_t iRead;
  do {
    iRead = read(p_iFd, &iChildErrno, sizeof iChildErrno);
  } while (iRead < 0 && errno == EINTR);
  return iRead == static_cast<ssize_t>(sizeof iChildErrno) ? iChildErrno : 0;
}

class TSignalsBlocked {
public:
  TSignalsBlocked() {
    sigset_t AllSignals;
    sigfillset(&AllSignals);
    pthread_sigmask(SIG_SETMASK, &AllSignals, &pvt_Old);
  }
  ~TSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &pvt_Old, nullptr); }
  TSignalsBlocked(const TSignalsBlocked&) = delete;
  TSignalsBlocked& operator=(const TSignalsBlocked&) = delete;

private:
  sigset_t pvt_Old;
};

class TFd {
public:
  TFd() = default;
  explicit TFd(int p_iFd) : pvt_iFd(p_iFd) {}
  ~TFd() { Reset(); }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return pvt_iFd; }
  void Reset(int p_iFd = -1) {
    if (pvt_iFd >= 0) close(pvt_iFd);
    pvt_iFd = p_iFd;
  }

private:
  int pvt_iFd = -1;
};

bool pvt_bPipe(TFd& p_Read, TFd& p_Write, std::string& p_saError) {
  int aiPipe[2];
  if (pipe2(aiPipe, O_CLOEXEC) != 0) {
    p_saError = std::strerror(errno);
    return false;
  }
  p_Read.Reset(pvt_iAboveStd(aiPipe[0]));
  p_Write.Reset(pvt_iAboveStd(aiPipe[1]));
  if (p_Read.Get() < 0 || p_Write.Get() < 0) {
    p_saError = std::strerror(errno);
    return false;
  }
  return true;
}

bool pvt_bOpenDevNull(TFd& p_Fd, std::string& p_saError) {
  p_Fd.Reset(pvt_iAboveStd(open("/dev/null", O_RDONLY | O_CLOEXEC)));
  if (p_Fd.Get() < 0) {
    p_saError = std::string("/dev/null: ") + std::strerror(errno);
    return false;
  }
  return true;
}

using TClock = std::chrono::steady_clock;

int pvt_iMsUntil(TClock::time_point p_When) {
  const auto Ms = std::chrono::duration_cast<std::chrono::milliseconds>(p_When - TClock::now()).count();
  return static_cast<int>(std::clamp<long long>(Ms, 0, 1000));
}

// The child has ended (it stays unreaped, so its group id cannot be reused).
bool pvt_bEnded(pid_t p_iPid) {
  siginfo_t Info{};
  while (waitid(P_PID, static_cast<id_t>(p_iPid), &Info, WEXITED | WNOHANG | WNOWAIT) < 0) {
    if (errno != EINTR) return true;  // nothing left to wait for
  }
  return Info.si_pid == p_iPid;
}

std::int32_t pvt_i4Reap(pid_t p_iPid) {
  int iStatus = 0;
  while (waitpid(p_iPid, &iStatus, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(iStatus)) return WEXITSTATUS(iStatus);
  if (WIFSIGNALED(iStatus)) return 128 + WTERMSIG(iStatus);
  return -1;
}

// Reads what the pipe holds now, up to the deadline. False once it is at
// end of file (every writer has closed it).
bool pvt_bDrain(int p_iFd, const TOutputSink& p_Output, std::vector<char>& p_Buffer,
                TClock::time_point p_Deadline) {
  while (true) {
    const ssize_t iRead = read(p_iFd, p_Buffer.data(), p_Buffer.size());
    if (iRead > 0) {
      p_Output(p_Buffer.data(), static_cast<std::size_t>(iRead));
      if (TClock::now() >= p_Deadline) return true;
      continue;
    }
    if (iRead == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

int pvt_iPidFd(pid_t p_iPid) {
#if defined(__linux__) && defined(SYS_pidfd_open)
  const long iFd = syscall(SYS_pidfd_open, p_iPid, 0);
  if (iFd >= 0) {
    fcntl(static_cast<int>(iFd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(iFd);
  }
#else
  (void)p_iPid;
#endif
  return -1;
}

// How long a stopped group may take to end on its own before it is killed:
// short, because the user is waiting on the Cancel.
constexpr std::chrono::milliseconds kStopGrace{500};

// Asks the group to end, gives it a moment, then kills what is left of it.
// The leader is still unreaped here, so the group id is still ours.
void pvt_StopGroup(pid_t p_iPid, int p_iPidFd, int p_iPipe, const TOutputSink& p_Output,
                   std::vector<char>& p_Buffer) {
  kill(-p_iPid, SIGTERM);
  const TClock::time_point Grace = TClock::now() + kStopGrace;
  bool bPipeOpen = p_iPipe >= 0;
  while (!pvt_bEnded(p_iPid) && TClock::now() < Grace) {
    pollfd aFds[2];
    nfds_t uCount = 0;
    if (p_iPidFd >= 0) aFds[uCount++] = {p_iPidFd, POLLIN, 0};
    if (bPipeOpen) aFds[uCount++] = {p_iPipe, POLLIN, 0};
    // Without a pidfd the wait for the end is a short poll timeout.
    poll(aFds, uCount, p_iPidFd >= 0 ? pvt_iMsUntil(Grace) : std::min(10, pvt_iMsUntil(Grace)));
    if (bPipeOpen) bPipeOpen = pvt_bDrain(p_iPipe, p_Output, p_Buffer, Grace);
  }
  kill(-p_iPid, SIGKILL);
  if (bPipeOpen) pvt_bDrain(p_iPipe, p_Output, p_Buffer, TClock::now() + std::chrono::milliseconds(100));
}
#endif

}  // namespace

bool bFindProgram(const std::string& p_saProgram, const std::string& p_saWorkDir, std::string& p_saPath) {
  if (p_saProgram.empty()) return false;
#ifdef _WIN32
  (void)p_saWorkDir;
  (void)p_saPath;
  return false;  // the terminals looked for are those of X11 and Wayland desktops
#else
  std::string saError;
  return pvt_bResolveProgram(p_saProgram, p_saWorkDir, p_saPath, saError);
#endif
}

bool bStartDetached(const std::vector<std::string>& p_asaArgv, std::string& p_saError,
                    const std::string& p_saWorkDir) {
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
  if (!p_saWorkDir.empty()) Process.setWorkingDirectory(QString::fromStdString(p_saWorkDir));
  Process.setStandardInputFile(QProcess::nullDevice());
  if (!Process.startDetached()) {
    p_saError = "\"" + p_asaArgv.front() + "\": could not be started (" + Process.errorString().toStdString() + ")";
    return false;
  }
  return true;
#else
  TExecPlan Plan;
  if (!pvt_bPrepare(p_asaArgv, p_saWorkDir, Plan, p_saError)) return false;
  TFd DevNull, ErrorRead, ErrorWrite;
  std::string saReason;
  if (!pvt_bOpenDevNull(DevNull, saReason) || !pvt_bPipe(ErrorRead, ErrorWrite, saReason)) {
    p_saError = "\"" + p_asaArgv.front() + "\": " + saReason;
    return false;
  }
  Plan.iStdIn = DevNull.Get();
  Plan.iErrorPipe = ErrorWrite.Get();

  pid_t iMiddle;
  int iForkErrno;
  {
    TSignalsBlocked Blocked;
    // Double fork: the middle child ends at once and is reaped here, the
    // program is adopted by init, so it is never waited for and leaves no zombie.
    iMiddle = fork();
    if (iMiddle == 0) {
      const pid_t iGrandChild = fork();
      if (iGrandChild == 0) pvt_ExecChild(Plan);
      if (iGrandChild < 0) {
        const int iErr = errno;
        (void)!write(Plan.iErrorPipe, &iErr, sizeof iErr);
      }
      _exit(0);
    }
    iForkErrno = errno;
  }
  ErrorWrite.Reset();
  if (iMiddle < 0) {
    p_saError = "\"" + p_asaArgv.front() + "\": " + std::strerror(iForkErrno);
    return false;
  }
  pvt_i4Reap(iMiddle);
  if (const int iChildErrno = pvt_iReadChildErrno(ErrorRead.Get())) {
    p_saError = "\"" + p_asaArgv.front() + "\": " + std::strerror(iChildErrno);
    return false;
  }
  return true;
#endif
}

TWaitedRun RunAndWait(const std::vector<std::string>& p_asaArgv, const std::string& p_saWorkDir,
                      const TOutputSink& p_Output, const TWaitTick& p_Tick, std::uint32_t p_u4TickMs) {
  TWaitedRun Run;
#ifdef _WIN32
  (void)p_asaArgv;
  (void)p_saWorkDir;
  (void)p_Output;
  (void)p_Tick;
  (void)p_u4TickMs;
  Run.saError = "Waiting for a program is not built for this system.";
  return Run;
#else
  TExecPlan Plan;
  if (!pvt_bPrepare(p_asaArgv, p_saWorkDir, Plan, Run.saError)) return Run;
  TFd DevNull, OutRead, OutWrite;
  std::string saReason;
  if (!pvt_bOpenDevNull(DevNull, saReason) || (p_Output && !pvt_bPipe(OutRead, OutWrite, saReason))) {
    Run.saError = "\"" + p_asaArgv.front() + "\": " + saReason;
    return Run;
  }
#ifdef F_SETPIPE_SZ
  // A bigger pipe means fewer wake-ups for a chatty tool; the default is fine too.
  if (p_Output) fcntl(OutRead.Get(), F_SETPIPE_SZ, 1 << 20);
#endif

  // posix_spawn starts the child without copying our address space (a large
  // document makes fork slow) and reports a failed exec as its result.
  posix_spawnattr_t Attr;
  posix_spawn_file_actions_t Actions;
  posix_spawnattr_init(&Attr);
  posix_spawn_file_actions_init(&Actions);
  sigset_t AllSignals, NoSignals;
  sigfillset(&AllSignals);
  sigemptyset(&NoSignals);
  posix_spawnattr_setflags(&Attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&Attr, 0);
  posix_spawnattr_setsigdefault(&Attr, &AllSignals);
  posix_spawnattr_setsigmask(&Attr, &NoSignals);
  int iErr = posix_spawn_file_actions_adddup2(&Actions, DevNull.Get(), 0);
  if (!iErr && p_Output) iErr = posix_spawn_file_actions_adddup2(&Actions, OutWrite.Get(), 1);
  if (!iErr && p_Output) iErr = posix_spawn_file_actions_adddup2(&Actions, OutWrite.Get(), 2);
  if (!iErr && Plan.lpWorkDir) iErr = posix_spawn_file_actions_addchdir_np(&Actions, Plan.lpWorkDir);
  // Our other descriptors (display connection, documents) are not the tool's.
  if (!iErr) iErr = posix_spawn_file_actions_addclosefrom_np(&Actions, 3);
  pid_t iPid = -1;
  if (!iErr) iErr = posix_spawn(&iPid, Plan.saProgram.c_str(), &Actions, &Attr, Plan.alpArgv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  posix_spawnattr_destroy(&Attr);
  OutWrite.Reset();
  if (iErr) {
    Run.saError = "\"" + p_asaArgv.front() + "\": " + std::strerror(iErr);
    return Run;
  }
  Run.bStarted = true;

  const TOutputSink Discard = [](const char*, std::size_t) {};
  const TOutputSink& Output = p_Output ? p_Output : Discard;
  std::vector<char> Buffer(p_Output ? (1u << 18) : 0u);
  if (p_Output) fcntl(OutRead.Get(), F_SETFL, fcntl(OutRead.Get(), F_GETFL) | O_NONBLOCK);
  TFd PidFd(pvt_iPidFd(iPid));
  bool bPipeOpen = p_Output != nullptr;
  const auto Tick = std::chrono::milliseconds(std::max<std::uint32_t>(p_u4TickMs, 1));
  TClock::time_point NextTick = TClock::now() + Tick;

  while (true) {
    pollfd aFds[2];
    nfds_t uCount = 0;
    int iPipeIndex = -1;
    int iPidIndex = -1;
    if (bPipeOpen) {
      iPipeIndex = static_cast<int>(uCount);
      aFds[uCount++] = {OutRead.Get(), POLLIN, 0};
    }
    if (PidFd.Get() >= 0) {
      iPidIndex = static_cast<int>(uCount);
      aFds[uCount++] = {PidFd.Get(), POLLIN, 0};
    }
    int iTimeout = pvt_iMsUntil(NextTick);
    // Without a pidfd the end of a program that closed its output is
    // noticed on a short timeout instead.
    if (PidFd.Get() < 0 && !bPipeOpen) iTimeout = std::min(iTimeout, 5);
    const int iReady = poll(aFds, uCount, iTimeout);
    if (iReady < 0 && errno != EINTR) {
      // Cannot watch the pipe any more: fall back to timed checks.
      if (bPipeOpen) bPipeOpen = pvt_bDrain(OutRead.Get(), Output, Buffer, NextTick);
      PidFd.Reset();
    }
    if (iReady > 0 && iPipeIndex >= 0 && aFds[iPipeIndex].revents)
      bPipeOpen = pvt_bDrain(OutRead.Get(), Output, Buffer, NextTick);
    const bool bPidReady = iReady > 0 && iPidIndex >= 0 && aFds[iPidIndex].revents;
    if ((PidFd.Get() < 0 || bPidReady) && pvt_bEnded(iPid)) {
      // What the program wrote before it ended is all in the pipe now; a
      // child it left behind may go on writing, so the reading is bounded.
      if (bPipeOpen) pvt_bDrain(OutRead.Get(), Output, Buffer, TClock::now() + std::chrono::milliseconds(250));
      break;
    }
    if (TClock::now() >= NextTick) {
      if (p_Tick && p_Tick()) {
        pvt_StopGroup(iPid, PidFd.Get(), bPipeOpen ? OutRead.Get() : -1, Output, Buffer);
        Run.bStopped = true;
        break;
      }
      NextTick = TClock::now() + Tick;
    }
  }
  Run.i4ExitCode = pvt_i4Reap(iPid);
  return Run;
#endif
}
