/*
 * Keeps crash-recovery records of documents as files under a per-user state folder, and runs the
 * thread that writes them. Each record name starts with a prefix derived from the document path
 * ("new-" when untitled), so FindRecoveryRecords can filter by name before it reads any header. A
 * record is skipped while another process holds its exclusive flock, or while this process lists
 * it in a shared set of its own records. TRecoveryWriter queues Create, Append, Adopt and Remove
 * jobs under one mutex and runs them in order on a thread that the first job starts. The held
 * descriptor and path are touched on that thread only, and the first failure waits in
 * pvt_saFailure until bTakeFailure collects it.
 */
#include "platform/recovery_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/u01g_fileio.h"

namespace {

// sizeof counts the terminating NUL, so "sizeof kSuffix - 1" below is the suffix length, 4.
constexpr char kSuffix[] = ".tvj";
// A header holds a path and a few numbers: this much of a record is plenty.
constexpr std::size_t kHeaderReach = 64 * 1024;

// With HOME=/home/u and no usable XDG_STATE_HOME, this gives /home/u/.local/state. An empty or
// unset HOME falls back to the password database. If that also fails, saHome stays empty and the
// result is "/.local/state".
std::string saStateBase() {
  // Relative paths in the variable do not count.
  const char* lpState = std::getenv("XDG_STATE_HOME");
  if (lpState != nullptr && lpState[0] == '/') return lpState;
  const char* lpHome = std::getenv("HOME");
  std::string saHome = lpHome != nullptr ? lpHome : "";
  if (saHome.empty())
    if (const passwd* lpUser = ::getpwuid(::getuid())) saHome = lpUser->pw_dir;
  return saHome + "/.local/state";
}

std::string saErrno(int p_i4Errno) { return std::strerror(p_i4Errno); }

// Records this process wrote: offered only once it has ended, even when the
// window that wrote one is gone and its lock with it.
std::mutex g_OwnMutex;
// Keyed by the full record path as pvt_Do builds it. Writer threads insert and erase entries, and
// FindRecoveryRecords reads them, so every access takes g_OwnMutex.
std::set<std::string> g_OwnRecords;

void NoteOwnRecord(const std::string& p_saFile) {
  std::lock_guard<std::mutex> Lock(g_OwnMutex);
  g_OwnRecords.insert(p_saFile);
}

void ForgetOwnRecord(const std::string& p_saFile) {
  std::lock_guard<std::mutex> Lock(g_OwnMutex);
  g_OwnRecords.erase(p_saFile);
}

bool bOwnRecord(const std::string& p_saFile) {
  std::lock_guard<std::mutex> Lock(g_OwnMutex);
  return g_OwnRecords.count(p_saFile) != 0;
}

// Every missing folder of the path, the new ones for the user only.
bool bMakeFolders(const std::string& p_saFolder, int& p_i4Errno) {
  // Calls mkdir on each prefix that ends just before a '/', then on the whole path. Starting at 1
  // skips a leading root slash. For "/a/b", it tries "/a" at u=2 and "/a/b" at u=4. EEXIST is
  // accepted, so folders that already exist are no error. Mode 0700 applies only to folders made
  // here.
  for (std::size_t u = 1; u <= p_saFolder.size(); ++u) {
    if (u < p_saFolder.size() && p_saFolder[u] != '/') continue;
    const std::string saPart = p_saFolder.substr(0, u);
    if (::mkdir(saPart.c_str(), 0700) != 0 && errno != EEXIST) {
      p_i4Errno = errno;
      return false;
    }
  }
  // EEXIST also comes back when a non-folder stands at the path, so this stat checks that a folder
  // really is there and reports ENOTDIR otherwise.
  struct stat St {};
  if (::stat(p_saFolder.c_str(), &St) != 0 || !S_ISDIR(St.st_mode)) {
    p_i4Errno = ENOTDIR;
    return false;
  }
  return true;
}

std::string saHex(std::uint64_t p_u8) {
  char ac[17];
  // Zero-padded to 16 hex digits, so every digest gives a name part of the same width.
  std::snprintf(ac, sizeof ac, "%016llx", static_cast<unsigned long long>(p_u8));
  return ac;
}

// Records of a document share a prefix: its path's digest, or "new".
std::string saPrefixFor(const std::string& p_saDocument) {
  // A full name continues after this prefix with the seconds, the process id, a count and ".tvj",
  // for example "doc-<16 hex>-<secs>-<pid>-3.tvj".
  return p_saDocument.empty() ? "new-" : "doc-" + saHex(u8Digest64(p_saDocument)) + "-";
}

bool bWriteAll(int p_i4Fd, const std::string& p_saBytes) {
  std::size_t uDone = 0;
  while (uDone < p_saBytes.size()) {
    // Partial writes continue from uDone, and EINTR retries. A zero return sets errno to EIO, so
    // callers can always report errno after false.
    const ssize_t iGot = ::write(p_i4Fd, p_saBytes.data() + uDone, p_saBytes.size() - uDone);
    if (iGot < 0 && errno == EINTR) continue;
    if (iGot <= 0) {
      if (iGot == 0) errno = EIO;
      return false;
    }
    uDone += static_cast<std::size_t>(iGot);
  }
  return true;
}

void SyncFolderOf(const std::string& p_saFile) {
  // For "/x" the folder part is empty and "/" is opened. The fsync makes a rename in that folder
  // durable. Every failure here is ignored.
  const std::string saFolder = p_saFile.substr(0, p_saFile.rfind('/'));
  const int i4Fd = ::open(saFolder.empty() ? "/" : saFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (i4Fd < 0) return;
  ::fsync(i4Fd);
  ::close(i4Fd);
}

std::string saStamp(std::int64_t p_i8Time) {
  const std::time_t Time = static_cast<std::time_t>(p_i8Time);
  std::tm Tm{};
  ::localtime_r(&Time, &Tm);
  char ac[32];
  // The format yields 15 characters (8 digits, a dash, 6 digits), which fits well within 32 bytes.
  std::strftime(ac, sizeof ac, "%Y%m%d-%H%M%S", &Tm);
  return ac;
}

}  // namespace

std::string saStateFolder() { return saStateBase() + "/tavixedit"; }

bool bMakeStateFolders(const std::string& p_saFolder, int& p_i4Errno) { return bMakeFolders(p_saFolder, p_i4Errno); }

std::string saRecoveryFolder() { return saStateFolder() + "/recovery"; }

std::string saKeptFolder() { return saStateFolder() + "/kept"; }

std::string saNewRecoveryRecordPath(const std::string& p_saDocument) {
  // The process and a count make it unique among running programs; a name
  // an earlier run left (the same process number again) is passed over.
  static unsigned s_u4Count = 0;
  // The static count is shared by every document in the process, so two records made in the same
  // second still get different names.
  const std::string saStart = saRecoveryFolder() + "/" + saPrefixFor(p_saDocument) +
                              std::to_string(static_cast<long long>(std::time(nullptr))) + "-" +
                              std::to_string(static_cast<long>(::getpid())) + "-";
  for (;;) {
    std::string saPath = saStart + std::to_string(++s_u4Count) + kSuffix;
    struct stat St {};
    // Taken only when something is there; any other failure is the writer's to tell.
    if (::lstat(saPath.c_str(), &St) != 0) return saPath;
  }
}

std::vector<TRecoveryRecord> FindRecoveryRecords(const std::string& p_saDocument) {
  std::vector<TRecoveryRecord> Records;
  const std::string saFolder = saRecoveryFolder();
  DIR* lpDir = ::opendir(saFolder.c_str());
  if (lpDir == nullptr) return Records;
  const std::string saPrefix = saPrefixFor(p_saDocument);
  while (const dirent* lpEntry = ::readdir(lpDir)) {
    const std::string saName = lpEntry->d_name;
    // Keeps only names with this document's prefix that end in ".tvj". The size check keeps the
    // compare offset from underflowing on names shorter than the suffix.
    if (saName.rfind(saPrefix, 0) != 0 || saName.size() < sizeof kSuffix ||
        saName.compare(saName.size() - (sizeof kSuffix - 1), std::string::npos, kSuffix) != 0)
      continue;
    const std::string saFile = saFolder + "/" + saName;
    if (bOwnRecord(saFile)) continue;
    // O_NOFOLLOW makes symlinked entries fail to open, so they are skipped.
    const int i4Fd = ::open(saFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (i4Fd < 0) continue;
    struct stat St {};
    // Held by a running program: its document is still open there.
    const bool bFree = ::flock(i4Fd, LOCK_EX | LOCK_NB) == 0;
    std::string saHead;
    if (bFree && ::fstat(i4Fd, &St) == 0 && S_ISREG(St.st_mode)) {
      // Reads at most kHeaderReach bytes. A failed or short pread leaves an empty or shorter
      // header, and the header read decides whether that is enough.
      saHead.resize(static_cast<std::size_t>(std::min<off_t>(St.st_size, static_cast<off_t>(kHeaderReach))));
      const ssize_t iGot = ::pread(i4Fd, saHead.data(), saHead.size(), 0);
      saHead.resize(iGot > 0 ? static_cast<std::size_t>(iGot) : 0);
    }
    ::close(i4Fd);
    TRecoveryRecord Record;
    // The header path must equal the document exactly, so "" matches only untitled records.
    if (!bReadJournalHeader(saHead, Record.Header) || Record.Header.saPath != p_saDocument) continue;
    Record.saFile = saFile;
    Record.i8Written = static_cast<std::int64_t>(St.st_mtim.tv_sec);
    Records.push_back(std::move(Record));
  }
  ::closedir(lpDir);
  // Sorted newest mtime first. Ties fall back to descending file name, so the order is the same on
  // every call.
  std::sort(Records.begin(), Records.end(), [](const TRecoveryRecord& a, const TRecoveryRecord& b) {
    return a.i8Written != b.i8Written ? a.i8Written > b.i8Written : a.saFile > b.saFile;
  });
  return Records;
}

bool bRemoveRecoveryRecord(const std::string& p_saFile, std::string& p_saError) {
  // ENOENT counts as success, so a record already gone is not an error.
  if (::unlink(p_saFile.c_str()) == 0 || errno == ENOENT) return true;
  p_saError = p_saFile + ": " + saErrno(errno);
  return false;
}

bool bKeepRecoveryRecordAside(const TRecoveryRecord& p_Record, const std::string* p_lpText,
                              std::string& p_saWhere, std::string& p_saError) {
  const std::string saFolder = saKeptFolder();
  int i4Errno = 0;
  if (!bMakeFolders(saFolder, i4Errno)) {
    p_saError = saFolder + ": " + saErrno(i4Errno);
    return false;
  }
  const std::string& saDocument = p_Record.Header.saPath;
  // Uses the last path component. An untitled record becomes "untitled". An empty component, or
  // one starting with a dot, gets "document" in front, so ".bashrc" becomes "document.bashrc" and
  // no kept file is hidden.
  std::string saName = saDocument.empty() ? "untitled" : saDocument.substr(saDocument.rfind('/') + 1);
  if (saName.empty() || saName[0] == '.') saName = "document" + saName;
  const std::string saStart = saFolder + "/" + saName + "." + saStamp(p_Record.i8Written);
  // ".tvj" is added only when the raw record itself is moved.
  const std::string saEnd = p_lpText != nullptr ? "" : kSuffix;
  std::string saTarget = saStart + saEnd;
  // When "name.<stamp>" is taken, "-2", "-3" and so on are tried until no file exists.
  for (int i = 2; ::access(saTarget.c_str(), F_OK) == 0; ++i) saTarget = saStart + "-" + std::to_string(i) + saEnd;
  if (p_lpText != nullptr) {
    std::uint16_t u2IOResult = 0;
    // The recovered text is written first, then restricted to the user. The record is removed
    // after that, so a failing removal returns false even though the text is already kept.
    if (!bSaveFile(saTarget, *p_lpText, 0, 0, u2IOResult, false)) {
      p_saError = saTarget + ": I/O error " + std::to_string(u2IOResult);
      return false;
    }
    ::chmod(saTarget.c_str(), 0600);
    if (!bRemoveRecoveryRecord(p_Record.saFile, p_saError)) return false;
  } else if (::rename(p_Record.saFile.c_str(), saTarget.c_str()) != 0) {
    p_saError = saTarget + ": " + saErrno(errno);
    return false;
  }
  p_saWhere = saTarget;
  return true;
}

TFileIdentity FileIdentityOf(const std::string& p_saPath) {
  TFileIdentity Id;
  struct stat St {};
  // A missing or empty path leaves bThere false and every field zero, so two missing files compare
  // equal.
  if (p_saPath.empty() || ::stat(p_saPath.c_str(), &St) != 0) return Id;
  Id.bThere = true;
  Id.u8Size = static_cast<std::uint64_t>(St.st_size);
  Id.i8MTimeSec = St.st_mtim.tv_sec;
  Id.i8MTimeNSec = St.st_mtim.tv_nsec;
  Id.u8Device = St.st_dev;
  Id.u8Inode = St.st_ino;
  return Id;
}

// ------------------------------------------------------------------ writer

TRecoveryWriter::TRecoveryWriter() = default;

// The flag is set under the mutex so pvt_Run cannot miss the wake. pvt_Run returns only once the
// queue is empty, so queued jobs still run. pvt_Drop(false) then closes the descriptor, which
// releases the lock but leaves the record on disk.
TRecoveryWriter::~TRecoveryWriter() {
  {
    std::lock_guard<std::mutex> Lock(pvt_Mutex);
    pvt_bStop = true;
  }
  pvt_Wake.notify_all();
  if (pvt_Thread.joinable()) pvt_Thread.join();
  pvt_Drop(false);
}

void TRecoveryWriter::Create(std::string p_saFile, std::string p_saBytes) {
  pvt_Post({TJob::Create, std::move(p_saFile), std::move(p_saBytes), 0});
}

void TRecoveryWriter::Append(std::string p_saBytes) { pvt_Post({TJob::Append, {}, std::move(p_saBytes), 0}); }

void TRecoveryWriter::Adopt(std::string p_saFile, std::uint64_t p_u8Length) {
  pvt_Post({TJob::Adopt, std::move(p_saFile), {}, p_u8Length});
}

void TRecoveryWriter::Remove() { pvt_Post({TJob::Remove, {}, {}, 0}); }

void TRecoveryWriter::WaitIdle() {
  std::unique_lock<std::mutex> Lock(pvt_Mutex);
  // The job pvt_Run has popped is no longer in the queue, so pvt_bBusy covers it until it
  // finishes.
  pvt_Idle.wait(Lock, [this] { return pvt_Jobs.empty() && !pvt_bBusy; });
}

bool TRecoveryWriter::bTakeFailure(std::string& p_saMessage) {
  std::lock_guard<std::mutex> Lock(pvt_Mutex);
  if (pvt_saFailure.empty()) return false;
  // The exchange leaves pvt_saFailure empty, so the next failure can be stored.
  p_saMessage = std::exchange(pvt_saFailure, std::string());
  return true;
}

void TRecoveryWriter::pvt_Post(TJob p_Job) {
  {
    std::lock_guard<std::mutex> Lock(pvt_Mutex);
    pvt_Jobs.push_back(std::move(p_Job));
    // Started on the first job: a window that is never edited has no thread.
    if (!pvt_Thread.joinable()) pvt_Thread = std::thread([this] { pvt_Run(); });
  }
  pvt_Wake.notify_one();
}

void TRecoveryWriter::pvt_Run() {
  std::unique_lock<std::mutex> Lock(pvt_Mutex);
  for (;;) {
    // When stopping with jobs still queued, the loop keeps running them.
    pvt_Wake.wait(Lock, [this] { return pvt_bStop || !pvt_Jobs.empty(); });
    if (pvt_Jobs.empty()) return;  // stopping, and everything given is done
    TJob Job = std::move(pvt_Jobs.front());
    pvt_Jobs.pop_front();
    pvt_bBusy = true;
    // The lock is released while the job does its disk work, so pvt_Post and bTakeFailure never
    // wait on I/O.
    Lock.unlock();
    pvt_Do(Job);
    Lock.lock();
    pvt_bBusy = false;
    if (pvt_Jobs.empty()) pvt_Idle.notify_all();
  }
}

void TRecoveryWriter::pvt_Fail(const std::string& p_saStep, const std::string& p_saFile, int p_i4Errno) {
  // pvt_bBroken is read and written on the writing thread only, so it needs no lock. Only the
  // first message is kept. The callback runs after the lock is released, so it may call
  // bTakeFailure.
  pvt_bBroken = true;
  {
    std::lock_guard<std::mutex> Lock(pvt_Mutex);
    if (pvt_saFailure.empty()) pvt_saFailure = p_saStep + " " + p_saFile + ": " + saErrno(p_i4Errno);
  }
  if (pvt_OnFailure) pvt_OnFailure();
}

void TRecoveryWriter::pvt_Drop(bool p_bRemove) {
  // Nothing is held: no descriptor to close and no file to remove.
  if (pvt_i4Fd < 0) return;
  if (p_bRemove) {
    ::unlink(pvt_saHeld.c_str());
    ForgetOwnRecord(pvt_saHeld);
  }
  ::close(pvt_i4Fd);
  pvt_i4Fd = -1;
  pvt_saHeld.clear();
}

void TRecoveryWriter::pvt_Do(TJob& p_Job) {
  switch (p_Job.Kind) {
    case TJob::Create: {
      int i4Errno = 0;
      // The write goes to a ".new" sibling, which is locked, written, synced and then renamed into
      // place. On any failure the sibling is removed, and an earlier record stays held but is
      // marked broken, so appends stop.
      const std::string saFolder = p_Job.saFile.substr(0, p_Job.saFile.rfind('/'));
      if (!bMakeFolders(saFolder, i4Errno)) {
        pvt_Fail("making", saFolder, i4Errno);
        return;
      }
      const std::string saAside = p_Job.saFile + ".new";
      const int i4Fd = ::open(saAside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (i4Fd < 0) {
        pvt_Fail("creating", saAside, errno);
        return;
      }
      // Locked before it has its name, so no other program takes it for a left-over.
      ::flock(i4Fd, LOCK_EX | LOCK_NB);
      if (!bWriteAll(i4Fd, p_Job.saBytes) || ::fdatasync(i4Fd) != 0 ||
          ::rename(saAside.c_str(), p_Job.saFile.c_str()) != 0) {
        i4Errno = errno;
        ::close(i4Fd);
        ::unlink(saAside.c_str());
        pvt_Fail("writing", p_Job.saFile, i4Errno);
        return;
      }
      SyncFolderOf(p_Job.saFile);
      NoteOwnRecord(p_Job.saFile);
      // The old record is unlinked only when its path differs. A new Create at the same path has
      // already replaced it by rename, and unlinking that path would remove the new record.
      pvt_Drop(pvt_saHeld != p_Job.saFile);
      pvt_i4Fd = i4Fd;
      pvt_saHeld = p_Job.saFile;
      // Appends go to the end from here.
      ::lseek(pvt_i4Fd, 0, SEEK_END);
      pvt_bBroken = false;
      return;
    }
    case TJob::Append:
      // An append with nothing held, or after a failure, is dropped silently.
      if (pvt_i4Fd < 0 || pvt_bBroken) return;
      if (!bWriteAll(pvt_i4Fd, p_Job.saBytes) || ::fdatasync(pvt_i4Fd) != 0) pvt_Fail("writing", pvt_saHeld, errno);
      return;
    case TJob::Adopt: {
      const int i4Fd = ::open(p_Job.saFile.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
      if (i4Fd < 0) {
        pvt_Fail("opening", p_Job.saFile, errno);
        return;
      }
      // The lock must be had at once, or the adopt fails. Truncating to p_u8Length drops a torn
      // tail, and the seek puts later appends at the end.
      if (::flock(i4Fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(i4Fd, static_cast<off_t>(p_Job.u8Length)) != 0 ||
          ::lseek(i4Fd, 0, SEEK_END) < 0 || ::fdatasync(i4Fd) != 0) {
        const int i4Errno = errno;
        ::close(i4Fd);
        pvt_Fail("taking over", p_Job.saFile, i4Errno);
        return;
      }
      NoteOwnRecord(p_Job.saFile);
      pvt_Drop(pvt_saHeld != p_Job.saFile);
      pvt_i4Fd = i4Fd;
      pvt_saHeld = p_Job.saFile;
      pvt_bBroken = false;
      return;
    }
    // Unlinks the held record, forgets it as this process's own and closes it. The broken state is
    // cleared, so the next Create starts afresh.
    case TJob::Remove:
      pvt_Drop(true);
      pvt_bBroken = false;
      return;
  }
}
