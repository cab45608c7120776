// u01g_fileio - reading and writing a whole file in one call.
#include "foundation/u01g_fileio.h"

#include "foundation/u01g_common.h"
#include "foundation/u01g_fileio_os.h"
#include "foundation/u01g_filename.h"

#include <cerrno>
#include <exception>

TFileIORetrySleep lpFileIORetrySleep = &Yield;

using namespace fileio_os;

namespace fileio_os {

bool bRetryAfterFailure(int32_t& p_iFailed, int32_t p_iRetryLimit, int32_t p_iRetryDelayInMSecs) {
  ++p_iFailed;
  const uint32_t u4Delay = p_iRetryDelayInMSecs > 0 ? static_cast<uint32_t>(p_iRetryDelayInMSecs) : 0;
  (lpFileIORetrySleep != nullptr ? lpFileIORetrySleep : &Yield)(u4Delay);
  return p_iFailed <= p_iRetryLimit;
}

std::string saHexTag(unsigned long long p_u8Bits) {
  static const char kHex[] = "0123456789abcdef";
  std::string saTag;
  for (int i = 0; i < 12; ++i) {
    saTag += kHex[p_u8Bits & 15u];
    p_u8Bits >>= 4;
  }
  return saTag;
}

}  // namespace fileio_os

// The Windows side is in u01g_fileio_win.cpp.
#ifndef _WIN32

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <new>

#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinkHops = 40;        // as the kernel allows
constexpr std::size_t kMaxStemBytes = 200;  // keeps helper names under NAME_MAX
constexpr std::size_t kCopyBlock = 1 << 20;
constexpr std::size_t kReadBlock = 1 << 20;

// Closes the descriptor on every way out.
class TFd {
public:
  explicit TFd(int p_iFd = -1) : pvt_iFd(p_iFd) {}
  ~TFd() { Reset(); }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;

  int Get() const { return pvt_iFd; }
  bool bOpen() const { return pvt_iFd >= 0; }
  void Reset(int p_iFd = -1) {
    if (pvt_iFd >= 0) ::close(pvt_iFd);
    pvt_iFd = p_iFd;
  }
  // Closes now and reports the error close gave (0 when none).
  int iClose() {
    int iFd = pvt_iFd;
    pvt_iFd = -1;
    if (iFd < 0) return 0;
    // On Linux the descriptor is gone even when close fails: never retry.
    return ::close(iFd) == 0 || errno == EINTR ? 0 : errno;
  }

private:
  int pvt_iFd;
};

// A write beyond RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the
// process and every unsaved document with it. Blocking it around a save makes
// the write fail with EFBIG instead; the pending signal is then taken off so
// nothing changes process-wide and child processes keep the default.
class TFileSizeSignalBlock {
public:
  TFileSizeSignalBlock() {
    sigemptyset(&pvt_Set);
    sigaddset(&pvt_Set, SIGXFSZ);
    pvt_bBlocked = pthread_sigmask(SIG_BLOCK, &pvt_Set, &pvt_Old) == 0;
  }
  ~TFileSizeSignalBlock() {
    if (!pvt_bBlocked) return;
    if (!sigismember(&pvt_Old, SIGXFSZ)) {
      sigset_t Pending;
      if (sigpending(&Pending) == 0 && sigismember(&Pending, SIGXFSZ)) {
        const timespec Zero{0, 0};
        sigtimedwait(&pvt_Set, nullptr, &Zero);
      }
    }
    pthread_sigmask(SIG_SETMASK, &pvt_Old, nullptr);
  }
  TFileSizeSignalBlock(const TFileSizeSignalBlock&) = delete;
  TFileSizeSignalBlock& operator=(const TFileSizeSignalBlock&) = delete;

private:
  sigset_t pvt_Set;
  sigset_t pvt_Old;
  bool pvt_bBlocked = false;
};

bool bIsFolder(const std::string& p_saPath) {
  struct stat St;
  return ::stat(p_saPath.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

// The code for something that is not a regular file.
uint16_t u2NotAFile(mode_t p_Mode) {
  if (S_ISDIR(p_Mode)) return kIOResultFolder;
  if (S_ISFIFO(p_Mode) || S_ISSOCK(p_Mode)) return kIOResultPipe;
  return kIOResultDevice;
}

// ENOENT means a missing folder when the folder part is not there.
uint16_t u2PathResult(int p_iErrno, const std::string& p_saPath) {
  if (p_iErrno == ENOENT && !bIsFolder(saFolderOf(p_saPath))) return 3;
  return u2IOResultFromErrno(p_iErrno);
}

uint16_t u2WriteResult(int p_iErrno) {
  if (p_iErrno == EIO || p_iErrno == 0) return kCodeWriteFailed;
  return u2IOResultFromErrno(p_iErrno);
}

uint16_t u2ReadResult(int p_iErrno) {
  if (p_iErrno == 0) return kCodeReadFailed;
  return u2IOResultFromErrno(p_iErrno);
}

// Writes every byte, at p_i8Offset or, when it is negative, at the current
// position. Returns 0 or the error number; a write that makes no progress
// counts as a full disk.
int iWriteAll(int p_iFd, const char* p_lpData, std::size_t p_uLen, int64_t p_i8Offset = -1) {
  std::size_t uDone = 0;
  while (uDone < p_uLen) {
    const std::size_t uChunk = std::min<std::size_t>(p_uLen - uDone, std::size_t{1} << 30);
    const ssize_t iGot = p_i8Offset < 0
                             ? ::write(p_iFd, p_lpData + uDone, uChunk)
                             : ::pwrite(p_iFd, p_lpData + uDone, uChunk, static_cast<off_t>(p_i8Offset + uDone));
    if (iGot < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (iGot == 0) return ENOSPC;
    uDone += static_cast<std::size_t>(iGot);
  }
  return 0;
}

int iSyncRetry(int p_iFd) {
  while (::fsync(p_iFd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int iTruncate(int p_iFd, int64_t p_i8Length) {
  while (::ftruncate(p_iFd, static_cast<off_t>(p_i8Length)) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Copies the whole of p_iFrom to the start of p_iTo, sets p_iTo's length to
// match and syncs it. The I/O code of the failing step or 0; p_i8Copied gets
// the length.
uint16_t u2CopyWhole(int p_iFrom, int p_iTo, int64_t& p_i8Copied) {
  p_i8Copied = 0;
  // No exception here: a throw would skip the clean-up of the backup.
  std::unique_ptr<char[]> lpBlock(new (std::nothrow) char[kCopyBlock]);
  if (lpBlock == nullptr) return u2IOResultFromErrno(ENOMEM);
  for (;;) {
    const ssize_t iGot = ::pread(p_iFrom, lpBlock.get(), kCopyBlock, static_cast<off_t>(p_i8Copied));
    if (iGot < 0) {
      if (errno == EINTR) continue;
      return u2ReadResult(errno);
    }
    if (iGot == 0) break;
    if (int iErr = iWriteAll(p_iTo, lpBlock.get(), static_cast<std::size_t>(iGot), p_i8Copied))
      return u2WriteResult(iErr);
    p_i8Copied += iGot;
  }
  if (int iErr = iTruncate(p_iTo, p_i8Copied)) return u2WriteResult(iErr);
  if (int iErr = iSyncRetry(p_iTo)) return u2WriteResult(iErr);
  return 0;
}

void SyncFolder(const std::string& p_saFolder) {
  TFd Dir(::open(p_saFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Some file systems cannot sync a folder; the file itself is synced already.
  if (Dir.bOpen()) iSyncRetry(Dir.Get());
}

std::string saRandomTag() {
  static std::atomic<unsigned long long> s_u8Counter{0};
  unsigned long long u8Bits = 0;
  if (::getrandom(&u8Bits, sizeof u8Bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof u8Bits)) {
    u8Bits = (static_cast<unsigned long long>(::time(nullptr)) << 20) ^
             (static_cast<unsigned long long>(::getpid()) << 8) ^ ++s_u8Counter;
  }
  return saHexTag(u8Bits);
}

// Creates a new file with an unpredictable name in p_saFolder (never an
// existing one: O_EXCL). Returns the descriptor, or -1 with errno set.
int iCreateUnique(const std::string& p_saFolder, const std::string& p_saStem, const char* p_lpSuffix,
                  mode_t p_Mode, std::string& p_saPath) {
  std::string saStem = p_saStem.substr(0, kMaxStemBytes);
  for (int iTry = 0; iTry < 100; ++iTry) {
    p_saPath = p_saFolder + (p_saFolder.back() == '/' ? "." : "/.") + saStem + "." + saRandomTag() + p_lpSuffix;
    const int iFd = ::open(p_saPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, p_Mode);
    if (iFd >= 0 || errno != EEXIST) return iFd;
  }
  errno = EEXIST;
  return -1;
}

// Follows the chain of symlinks at p_saName to the file that gets the bytes
// (which need not exist yet). Returns 0 or the error number.
int iResolveLinks(const std::string& p_saName, std::string& p_saTarget) {
  p_saTarget = p_saName;
  for (int iHop = 0; iHop <= kMaxLinkHops; ++iHop) {
    struct stat St;
    if (::lstat(p_saTarget.c_str(), &St) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(St.st_mode)) return 0;
    std::string saLink(St.st_size > 0 ? static_cast<std::size_t>(St.st_size) + 1 : 256, '\0');
    for (;;) {
      const ssize_t iLen = ::readlink(p_saTarget.c_str(), saLink.data(), saLink.size());
      if (iLen < 0) return errno;
      if (static_cast<std::size_t>(iLen) < saLink.size()) {
        saLink.resize(static_cast<std::size_t>(iLen));
        break;
      }
      saLink.resize(saLink.size() * 2);
    }
    if (saLink.empty()) return ENOENT;
    p_saTarget = saLink.front() == '/' ? saLink : saFolderOf(p_saTarget) + "/" + saLink;
  }
  return ELOOP;
}

// Copies the open target's bytes to a new backup file beside it or, when
// that fails (no new file allowed there, or the disk is full), in the
// temporary folder. Returns the code of the first failure when neither works;
// no backup is left then.
uint16_t u2MakeBackup(const TFd& p_Target, const std::string& p_saTarget, TFd& p_Backup, std::string& p_saBackup,
                      int64_t& p_i8Length) {
  const char* lpTmp = std::getenv("TMPDIR");
  const std::string aFolders[] = {saFolderOf(p_saTarget), lpTmp != nullptr && *lpTmp != '\0' ? lpTmp : "/tmp"};
  const std::string saStem = saExtractFileName(p_saTarget);
  uint16_t u2First = 0;
  for (const std::string& saFolder : aFolders) {
    p_Backup.Reset(iCreateUnique(saFolder, saStem, ".bak", 0600, p_saBackup));
    uint16_t u2 = 0;
    if (!p_Backup.bOpen()) {
      u2 = u2IOResultFromErrno(errno);
    } else {
      u2 = u2CopyWhole(p_Target.Get(), p_Backup.Get(), p_i8Length);
      if (u2 == 0) return 0;
      p_Backup.Reset();
      ::unlink(p_saBackup.c_str());
    }
    if (u2First == 0) u2First = u2;
  }
  return u2First;
}

// Overwrites the open target in place after copying its old bytes to a
// backup, beside it or in the temporary folder. On failure the backup is
// copied back; the backup is removed unless copying it back failed, since it
// then holds the only good copy.
uint16_t u2OverwriteInPlace(TFd& p_Target, const std::string& p_saTarget, std::string_view p_saData) {
  std::string saBackup;
  TFd Backup;
  int64_t i8OldLength = 0;
  if (uint16_t u2 = u2MakeBackup(p_Target, p_saTarget, Backup, saBackup, i8OldLength)) return u2;

  struct stat Old;
  const bool bKnowMode = ::fstat(p_Target.Get(), &Old) == 0;
  // Writing clears set-id bits; put them back where the file is ours.
  const auto KeepMode = [&] {
    struct stat Now;
    if (bKnowMode && p_Target.bOpen() && ::fstat(p_Target.Get(), &Now) == 0 && Now.st_mode != Old.st_mode)
      ::fchmod(p_Target.Get(), Old.st_mode & 07777);
  };

  uint16_t u2Result = 0;
  if (int iErr = iWriteAll(p_Target.Get(), p_saData.data(), p_saData.size(), 0)) {
    u2Result = u2WriteResult(iErr);
  } else if (int iErr = iTruncate(p_Target.Get(), static_cast<int64_t>(p_saData.size()))) {
    u2Result = u2WriteResult(iErr);
  } else {
    KeepMode();
    if (int iErr = iSyncRetry(p_Target.Get()))
      u2Result = u2WriteResult(iErr);
    else if (int iErr = p_Target.iClose())
      u2Result = u2WriteResult(iErr);
  }
  if (u2Result == 0) {
    Backup.Reset();
    ::unlink(saBackup.c_str());
    return 0;
  }

  if (!p_Target.bOpen()) p_Target.Reset(::open(p_saTarget.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
  int64_t i8Restored = 0;
  const bool bRestored = p_Target.bOpen() && u2CopyWhole(Backup.Get(), p_Target.Get(), i8Restored) == 0 &&
                         i8Restored == i8OldLength;
  KeepMode();
  Backup.Reset();
  if (bRestored) ::unlink(saBackup.c_str());
  return u2Result;
}

// Writes the open temporary file, gives it the old file's owner and mode,
// and renames it over the target. The temporary file is gone afterwards
// whatever happens. p_bRenameRefused is set when the rename itself failed
// for a reason an in-place overwrite avoids.
uint16_t u2WriteAndRename(TFd& p_Temp, const std::string& p_saTemp, const std::string& p_saTarget,
                          const struct stat* p_lpOld, std::string_view p_saData, bool& p_bRenameRefused) {
  p_bRenameRefused = false;
  uint16_t u2Result = 0;
  if (int iErr = iWriteAll(p_Temp.Get(), p_saData.data(), p_saData.size())) {
    u2Result = u2WriteResult(iErr);
  } else {
    if (p_lpOld != nullptr) {
      // After the write, which would clear set-id bits again; owner before
      // mode, since changing the owner clears them too.
      // Not allowed to give the file away: at least its group, else it
      // keeps the saver's own, as any newly written file would.
      if (::fchown(p_Temp.Get(), p_lpOld->st_uid, p_lpOld->st_gid) != 0 &&
          ::fchown(p_Temp.Get(), static_cast<uid_t>(-1), p_lpOld->st_gid) != 0) {
      }
      ::fchmod(p_Temp.Get(), p_lpOld->st_mode & 07777);
    }
    if (int iErr = iSyncRetry(p_Temp.Get())) {
      u2Result = u2WriteResult(iErr);
    } else if (int iErr = p_Temp.iClose()) {
      u2Result = u2WriteResult(iErr);
    } else if (::rename(p_saTemp.c_str(), p_saTarget.c_str()) != 0) {
      const int iErr = errno;
      // A file mounted over its name cannot be replaced, only rewritten.
      p_bRenameRefused = iErr == EBUSY || iErr == EXDEV;
      u2Result = u2PathResult(iErr, p_saTarget);
    }
  }
  if (u2Result != 0) {
    p_Temp.Reset();
    ::unlink(p_saTemp.c_str());
    return u2Result;
  }
  SyncFolder(saFolderOf(p_saTarget));
  return 0;
}

bool bIsNoNewFileError(int p_iErrno) { return p_iErrno == EACCES || p_iErrno == EPERM || p_iErrno == EROFS; }

}  // namespace

namespace fileio_os {

bool bSaveReplacing(const std::string& p_saFileName, std::string_view p_saFileData, int32_t p_iRetryLimit,
                    int32_t p_iRetryDelayInMSecs, uint16_t& p_u2IOResult, bool p_bFollowLinks) {
  p_u2IOResult = 0;
  TFileSizeSignalBlock SignalBlock;

  std::string saTarget = p_saFileName;
  if (p_bFollowLinks) {
    if (int iErr = iResolveLinks(p_saFileName, saTarget)) {
      p_u2IOResult = u2PathResult(iErr, saTarget);
      return false;
    }
  }
  if (saTarget.empty()) {
    p_u2IOResult = u2IOResultFromErrno(ENOENT);
    return false;
  }
  if (saTarget.back() == '/') {
    p_u2IOResult = kIOResultFolder;
    return false;
  }

  struct stat Old;
  bool bExists = false;
  if (::lstat(saTarget.c_str(), &Old) == 0) {
    if (S_ISDIR(Old.st_mode)) {
      p_u2IOResult = kIOResultFolder;
      return false;
    }
    if (S_ISREG(Old.st_mode)) {
      bExists = true;
    } else if (p_bFollowLinks) {
      // A device or pipe is no document to replace.
      p_u2IOResult = u2NotAFile(Old.st_mode);
      return false;
    }
  } else if (errno != ENOENT) {
    p_u2IOResult = u2PathResult(errno, saTarget);
    return false;
  }

  // Writing in place is allowed only on the document itself: the temporary
  // copy must never write through a hard link into some other file.
  const bool bMayRewrite = bExists && (p_bFollowLinks || Old.st_nlink == 1);
  bool bInPlace = bExists && p_bFollowLinks && Old.st_nlink > 1;
  const std::string saFolder = saFolderOf(saTarget);
  const std::string saStem = saExtractFileName(saTarget);

  TFd File;
  std::string saTemp;
  int32_t iFailed = 0;
  for (;;) {
    if (bInPlace) {
      File.Reset(::open(saTarget.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
      if (File.bOpen()) break;
      p_u2IOResult = u2PathResult(errno, saTarget);
    } else if (bExists && ::faccessat(AT_FDCWD, saTarget.c_str(), W_OK, AT_EACCESS) != 0) {
      // A rename would get round a read-only file; it stays read-only.
      p_u2IOResult = u2PathResult(errno, saTarget);
    } else {
      // A new file gets 0666 less the umask from open itself; an old file's
      // mode is copied once the file is ours, so it starts private.
      File.Reset(iCreateUnique(saFolder, saStem, ".tmp", bExists ? 0600 : 0666, saTemp));
      if (File.bOpen()) break;
      const int iErr = errno;
      p_u2IOResult = u2PathResult(iErr, saTarget);
      if (bMayRewrite && bIsNoNewFileError(iErr)) {
        // The folder takes no new file, but the file itself may be writable.
        File.Reset(::open(saTarget.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        if (File.bOpen()) {
          bInPlace = true;
          p_u2IOResult = 0;
          break;
        }
      }
    }
    if (!bRetryAfterFailure(iFailed, p_iRetryLimit, p_iRetryDelayInMSecs)) return false;
  }

  if (!bInPlace) {
    bool bRenameRefused = false;
    p_u2IOResult = u2WriteAndRename(File, saTemp, saTarget, bExists ? &Old : nullptr, p_saFileData, bRenameRefused);
    if (p_u2IOResult == 0) return true;
    if (!bRenameRefused || !bMayRewrite) return false;
    File.Reset(::open(saTarget.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!File.bOpen()) return false;
  }
  p_u2IOResult = u2OverwriteInPlace(File, saTarget, p_saFileData);
  return p_u2IOResult == 0;
}

bool bAppendFile(const std::string& p_saFileName, std::string_view p_saFileData, int32_t p_iRetryLimit,
                 int32_t p_iRetryDelayInMSecs, uint16_t& p_u2IOResult) {
  p_u2IOResult = 0;
  TFileSizeSignalBlock SignalBlock;
  if (p_saFileName.empty()) {
    p_u2IOResult = u2IOResultFromErrno(ENOENT);
    return false;
  }

  TFd File;
  int32_t iFailed = 0;
  for (;;) {
    // No O_CREAT: appending needs an existing file. O_NONBLOCK so a pipe
    // without a reader fails at once instead of waiting for one.
    File.Reset(::open(p_saFileName.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (File.bOpen()) break;
    p_u2IOResult = u2PathResult(errno, p_saFileName);
    if (!bRetryAfterFailure(iFailed, p_iRetryLimit, p_iRetryDelayInMSecs)) return false;
  }

  struct stat St;
  if (::fstat(File.Get(), &St) != 0) {
    p_u2IOResult = u2ReadResult(errno);
    return false;
  }
  const bool bRegular = S_ISREG(St.st_mode);
  if (const int iFlags = ::fcntl(File.Get(), F_GETFL); iFlags >= 0) ::fcntl(File.Get(), F_SETFL, iFlags & ~O_NONBLOCK);
  if (int iErr = iWriteAll(File.Get(), p_saFileData.data(), p_saFileData.size()))
    p_u2IOResult = u2WriteResult(iErr);
  else if (int iErr = iSyncRetry(File.Get()); iErr != 0 && !(iErr == EINVAL && !bRegular))
    p_u2IOResult = u2WriteResult(iErr);
  else if (int iErr = File.iClose())
    p_u2IOResult = u2WriteResult(iErr);
  if (p_u2IOResult == 0) return true;

  // Take a half-written tail off again so the file keeps its old bytes.
  if (bRegular) {
    if (!File.bOpen()) File.Reset(::open(p_saFileName.c_str(), O_WRONLY | O_CLOEXEC));
    if (File.bOpen()) iTruncate(File.Get(), St.st_size);
  }
  return false;
}

}  // namespace fileio_os

#endif  // !_WIN32

uint16_t u2IOResultFromErrno(int p_iErrno) {
  switch (p_iErrno) {
    case 0:
      return 0;
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
      return 5;
    case EBADF:
      return 6;
    case EXDEV:
      return 17;
    case EIO:
      return kCodeReadFailed;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return kCodeWriteFailed;
    case EISDIR:
      return kIOResultFolder;
    default:
      if (p_iErrno > 0 && p_iErrno <= kIOResultOSLast - kIOResultOSBase)
        return static_cast<uint16_t>(kIOResultOSBase + p_iErrno);
      return kCodeReadFailed;
  }
}

#ifndef _WIN32

bool bReadTextFile(const std::string& p_sa, TReadSink& p_Sink, uint16_t& p_u2IOResult) {
  p_u2IOResult = 0;
  try {
    // Only a regular file is a document: a pipe could wait for a writer for
    // ever and a device such as /dev/zero never ends. Look before opening,
    // since opening some devices already does something.
    struct stat St;
    if (::stat(p_sa.c_str(), &St) == 0 && !S_ISREG(St.st_mode)) {
      p_u2IOResult = u2NotAFile(St.st_mode);
      return false;
    }
    // O_NONBLOCK in case a pipe took the file's place meanwhile.
    TFd File(::open(p_sa.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!File.bOpen()) {
      p_u2IOResult = u2PathResult(errno, p_sa);
      return false;
    }
    if (::fstat(File.Get(), &St) != 0) {
      p_u2IOResult = u2ReadResult(errno);
      return false;
    }
    if (!S_ISREG(St.st_mode)) {
      p_u2IOResult = u2NotAFile(St.st_mode);
      return false;
    }
    const int iFlags = ::fcntl(File.Get(), F_GETFL);
    if (iFlags >= 0) ::fcntl(File.Get(), F_SETFL, iFlags & ~O_NONBLOCK);

    // A block that stays in the cache between the read and the copy out.
    std::unique_ptr<char[]> lpBlock(new char[kReadBlock]);
    p_Sink.Expect(St.st_size > 0 ? static_cast<std::size_t>(St.st_size) : 0);
    for (;;) {
      const ssize_t iGot = ::read(File.Get(), lpBlock.get(), kReadBlock);
      if (iGot < 0) {
        if (errno == EINTR) continue;
        p_u2IOResult = u2ReadResult(errno);
        return false;
      }
      if (iGot == 0) return true;
      if (!p_Sink.bAppend(lpBlock.get(), static_cast<std::size_t>(iGot))) {
        p_u2IOResult = kCodeReadFailed;
        return false;
      }
    }
  } catch (const std::exception&) {
    p_u2IOResult = kCodeReadFailed;
    return false;
  }
}

#endif  // !_WIN32

bool bLoadTextFile(const std::string& p_sa, std::string& p_saData, uint16_t& p_u2IOResult) {
  class TStringSink : public TReadSink {
  public:
    explicit TStringSink(std::string& p_saOut) : pvt_saOut(p_saOut) {}
    void Expect(std::size_t p_uBytes) override { pvt_saOut.reserve(p_uBytes); }
    bool bAppend(const char* p_lpBytes, std::size_t p_uLength) override {
      try {
        pvt_saOut.append(p_lpBytes, p_uLength);
        return true;
      } catch (const std::exception&) {
        // Out of memory for the text: nothing of it is kept.
        pvt_saOut.clear();
        pvt_saOut.shrink_to_fit();
        return false;
      }
    }

  private:
    std::string& pvt_saOut;
  };
  p_saData.clear();
  TStringSink Sink(p_saData);
  return bReadTextFile(p_sa, Sink, p_u2IOResult);
}

bool bSaveFile(const std::string& p_saFileName, std::string_view p_saFileData, int32_t p_iRetryLimit,
               int32_t p_iRetryDelayInMSecs, uint16_t& p_u2IOResult, bool p_bAppend) {
  try {
    if (p_bAppend) return bAppendFile(p_saFileName, p_saFileData, p_iRetryLimit, p_iRetryDelayInMSecs, p_u2IOResult);
    return bSaveReplacing(p_saFileName, p_saFileData, p_iRetryLimit, p_iRetryDelayInMSecs, p_u2IOResult, true);
  } catch (const std::exception&) {
    p_u2IOResult = kCodeWriteFailed;
    return false;
  }
}

bool bSaveTempCopy(const std::string& p_saFileName, std::string_view p_saFileData, int32_t p_iRetryLimit,
                   int32_t p_iRetryDelayInMSecs, uint16_t& p_u2IOResult) {
  try {
    return bSaveReplacing(p_saFileName, p_saFileData, p_iRetryLimit, p_iRetryDelayInMSecs, p_u2IOResult, false);
  } catch (const std::exception&) {
    p_u2IOResult = kCodeWriteFailed;
    return false;
  }
}
