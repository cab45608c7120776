// u01g_fileio_win - the Windows side of u01g_fileio.
//
// Names are UTF-8 and become wide-character paths only at the system calls;
// a path too long for the classic limit is given the \\?\ prefix. A save
// writes a temporary file in the same folder, flushes it and renames it over
// the target with MoveFileExW and write-through, the old file's attributes
// carried over.
// Where that cannot work (other hard links to the target, a folder that takes
// no new file, a target another program holds open without letting it be
// renamed) the old bytes are copied to a backup and the file is overwritten
// in place, as on Linux. Errors come from GetLastError.
#ifdef _WIN32

#include "foundation/u01g_fileio.h"

#include "foundation/u01g_common.h"
#include "foundation/u01g_fileio_os.h"
#include "foundation/u01g_filename.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <new>

#include "foundation/u01g_win32.h"

#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

using namespace fileio_os;

namespace {

constexpr std::size_t kMaxStemBytes = 200;  // keeps helper names under the 255 a name may have
constexpr std::size_t kMaxNameUnits = 255;  // UTF-16 units in one name
constexpr DWORD kCopyBlock = 1 << 20;
constexpr DWORD kReadBlock = 1 << 20;

// Closes the handle on every way out.
class THandle {
public:
  explicit THandle(HANDLE p_h = INVALID_HANDLE_VALUE) : pvt_h(p_h) {}
  ~THandle() { Reset(); }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;

  HANDLE Get() const { return pvt_h; }
  bool bOpen() const { return pvt_h != INVALID_HANDLE_VALUE; }
  void Reset(HANDLE p_h = INVALID_HANDLE_VALUE) {
    if (bOpen()) ::CloseHandle(pvt_h);
    pvt_h = p_h;
  }
  // Closes now and reports the error close gave (0 when none).
  DWORD dwClose() {
    HANDLE h = pvt_h;
    pvt_h = INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE) return 0;
    return ::CloseHandle(h) ? 0 : ::GetLastError();
  }

private:
  HANDLE pvt_h;
};

bool bIsSeparator(char p_ch) { return p_ch == '/' || p_ch == '\\'; }

// UTF-8 to UTF-16; false (with the error set) for bytes that are no UTF-8.
bool bWiden(const std::string& p_sa, std::wstring& p_ws) {
  p_ws.clear();
  if (p_sa.empty()) return true;
  const int iLen = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, p_sa.data(), static_cast<int>(p_sa.size()),
                                         nullptr, 0);
  if (iLen > 0) {
    p_ws.resize(static_cast<std::size_t>(iLen));
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, p_sa.data(), static_cast<int>(p_sa.size()), p_ws.data(),
                              iLen) == iLen)
      return true;
  }
  ::SetLastError(ERROR_NO_UNICODE_TRANSLATION);
  return false;
}

// The wide path the system calls get. Relative names and "." or ".." parts
// are resolved as the system would; a result too long for the classic limit
// gets the \\?\ prefix (\\?\UNC\ for a share), which turns the limit off.
// An empty result means the name cannot be passed: the error is set.
std::wstring wsSystemPath(const std::string& p_saPath) {
  std::wstring ws;
  if (!bWiden(p_saPath, ws)) return {};
  if (ws.empty()) {
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    return {};
  }
  if (ws.rfind(L"\\\\?\\", 0) == 0 || ws.rfind(L"\\\\.\\", 0) == 0) return ws;
  DWORD dwLen = ::GetFullPathNameW(ws.c_str(), 0, nullptr, nullptr);
  if (dwLen == 0) return {};
  std::wstring wsFull(dwLen, L'\0');
  dwLen = ::GetFullPathNameW(ws.c_str(), dwLen, wsFull.data(), nullptr);
  if (dwLen == 0 || dwLen >= wsFull.size()) return {};
  wsFull.resize(dwLen);
  // No file system takes a longer name; say so rather than "not found".
  std::size_t uStart = 0;
  for (std::size_t uEnd = 0; uEnd <= wsFull.size(); ++uEnd) {
    if (uEnd < wsFull.size() && wsFull[uEnd] != L'\\') continue;
    if (uEnd - uStart > kMaxNameUnits) {
      ::SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return {};
    }
    uStart = uEnd + 1;
  }
  if (wsFull.size() < MAX_PATH - 12 || wsFull.rfind(L"\\\\.\\", 0) == 0) return wsFull;
  if (wsFull.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + wsFull.substr(2);
  return L"\\\\?\\" + wsFull;
}

// The attributes of p_saPath; false with the error set when there are none.
bool bAttributes(const std::string& p_saPath, WIN32_FILE_ATTRIBUTE_DATA& p_Data) {
  const std::wstring ws = wsSystemPath(p_saPath);
  return !ws.empty() && ::GetFileAttributesExW(ws.c_str(), GetFileExInfoStandard, &p_Data);
}

bool bIsFolder(const std::string& p_saPath) {
  WIN32_FILE_ATTRIBUTE_DATA Data;
  return bAttributes(p_saPath, Data) && (Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HANDLE hOpen(const std::string& p_saPath, DWORD p_dwAccess, DWORD p_dwShare, DWORD p_dwDisposition,
             DWORD p_dwFlags = FILE_ATTRIBUTE_NORMAL) {
  const std::wstring ws = wsSystemPath(p_saPath);
  if (ws.empty()) return INVALID_HANDLE_VALUE;
  return ::CreateFileW(ws.c_str(), p_dwAccess, p_dwShare, nullptr, p_dwDisposition, p_dwFlags, nullptr);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool bDelete(const std::string& p_saPath) {
  const std::wstring ws = wsSystemPath(p_saPath);
  return !ws.empty() && ::DeleteFileW(ws.c_str());
}

// "File not found" means a missing folder when the folder part is not there.
uint16_t u2PathResult(DWORD p_dwErr, const std::string& p_saPath) {
  if (p_dwErr == ERROR_FILE_NOT_FOUND && !bIsFolder(saFolderOf(p_saPath))) return 3;
  return u2IOResultFromWinError(p_dwErr);
}

uint16_t u2WriteResult(DWORD p_dwErr) {
  if (p_dwErr == 0) return kCodeWriteFailed;
  const uint16_t u2 = u2IOResultFromWinError(p_dwErr);
  return u2 == kCodeReadFailed ? kCodeWriteFailed : u2;
}

uint16_t u2ReadResult(DWORD p_dwErr) {
  if (p_dwErr == 0) return kCodeReadFailed;
  return u2IOResultFromWinError(p_dwErr);
}

// The code for an open handle that is no file on a disk.
uint16_t u2NotAFile(HANDLE p_h) {
  switch (::GetFileType(p_h)) {
    case FILE_TYPE_DISK: return 0;
    case FILE_TYPE_PIPE: return kIOResultPipe;
    default: return kIOResultDevice;
  }
}

// Writes every byte, at p_i8Offset or, when it is negative, at the current
// position. Returns 0 or the error; a write that makes no progress counts as
// a full disk.
DWORD dwWriteAll(HANDLE p_h, const char* p_lpData, std::size_t p_uLen, int64_t p_i8Offset = -1) {
  std::size_t uDone = 0;
  while (uDone < p_uLen) {
    const DWORD dwChunk = static_cast<DWORD>(std::min<std::size_t>(p_uLen - uDone, std::size_t{1} << 30));
    OVERLAPPED At{};
    if (p_i8Offset >= 0) {
      const uint64_t u8At = static_cast<uint64_t>(p_i8Offset) + uDone;
      At.Offset = static_cast<DWORD>(u8At);
      At.OffsetHigh = static_cast<DWORD>(u8At >> 32);
    }
    DWORD dwGot = 0;
    if (!::WriteFile(p_h, p_lpData + uDone, dwChunk, &dwGot, p_i8Offset >= 0 ? &At : nullptr)) return ::GetLastError();
    if (dwGot == 0) return ERROR_DISK_FULL;
    uDone += dwGot;
  }
  return 0;
}

DWORD dwFlush(HANDLE p_h) { return ::FlushFileBuffers(p_h) ? 0 : ::GetLastError(); }

DWORD dwTruncate(HANDLE p_h, int64_t p_i8Length) {
  LARGE_INTEGER At;
  At.QuadPart = p_i8Length;
  if (!::SetFilePointerEx(p_h, At, nullptr, FILE_BEGIN) || !::SetEndOfFile(p_h)) return ::GetLastError();
  return 0;
}

// Copies the whole of p_hFrom to the start of p_hTo, sets p_hTo's length to
// match and flushes it. The I/O code of the failing step or 0; p_i8Copied
// gets the length.
uint16_t u2CopyWhole(HANDLE p_hFrom, HANDLE p_hTo, int64_t& p_i8Copied) {
  p_i8Copied = 0;
  // No exception here: a throw would skip the clean-up of the backup.
  std::unique_ptr<char[]> lpBlock(new (std::nothrow) char[kCopyBlock]);
  if (lpBlock == nullptr) return u2IOResultFromWinError(ERROR_NOT_ENOUGH_MEMORY);
  for (;;) {
    OVERLAPPED At{};
    At.Offset = static_cast<DWORD>(static_cast<uint64_t>(p_i8Copied));
    At.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(p_i8Copied) >> 32);
    DWORD dwGot = 0;
    if (!::ReadFile(p_hFrom, lpBlock.get(), kCopyBlock, &dwGot, &At)) {
      const DWORD dwErr = ::GetLastError();
      if (dwErr == ERROR_HANDLE_EOF) break;
      return u2ReadResult(dwErr);
    }
    if (dwGot == 0) break;
    if (DWORD dwErr = dwWriteAll(p_hTo, lpBlock.get(), dwGot, p_i8Copied)) return u2WriteResult(dwErr);
    p_i8Copied += dwGot;
  }
  if (DWORD dwErr = dwTruncate(p_hTo, p_i8Copied)) return u2WriteResult(dwErr);
  if (DWORD dwErr = dwFlush(p_hTo)) return u2WriteResult(dwErr);
  return 0;
}

std::string saRandomTag() {
  static std::atomic<unsigned long long> s_u8Counter{0};
  LARGE_INTEGER Now;
  ::QueryPerformanceCounter(&Now);
  unsigned long long u8Bits = (static_cast<unsigned long long>(Now.QuadPart) << 16) ^
                              (static_cast<unsigned long long>(::GetCurrentProcessId()) << 40) ^
                              (++s_u8Counter * 0x9E3779B97F4A7C15ull);
  return saHexTag(u8Bits);
}

// Creates a new file with an unpredictable name in p_saFolder (never an
// existing one: CREATE_NEW). Returns the handle, or an invalid one with the
// error set.
HANDLE hCreateUnique(const std::string& p_saFolder, const std::string& p_saStem, const char* p_lpSuffix,
                     std::string& p_saPath) {
  // Cut at a character boundary: half a UTF-8 sequence is no name at all.
  std::size_t uCut = std::min(p_saStem.size(), kMaxStemBytes);
  while (uCut > 0 && uCut < p_saStem.size() && (static_cast<unsigned char>(p_saStem[uCut]) & 0xC0) == 0x80) --uCut;
  const std::string saStem = p_saStem.substr(0, uCut);
  for (int iTry = 0; iTry < 100; ++iTry) {
    p_saPath = p_saFolder + (bIsSeparator(p_saFolder.back()) || p_saFolder.back() == ':' ? "." : "\\.") + saStem +
               "." + saRandomTag() + p_lpSuffix;
    HANDLE h = hOpen(p_saPath, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
    if (h != INVALID_HANDLE_VALUE) return h;
    const DWORD dwErr = ::GetLastError();
    if (dwErr != ERROR_FILE_EXISTS && dwErr != ERROR_ALREADY_EXISTS) return h;
  }
  ::SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// The file a symbolic link at p_saName finally names, as a UTF-8 path
// (p_saName itself when it is no link). Returns 0 or the error.
DWORD dwResolveLinks(const std::string& p_saName, std::string& p_saTarget) {
  p_saTarget = p_saName;
  // Nothing there, or something that takes no query (a device): no link,
  // and the caller's own look at the name reports what it is.
  WIN32_FILE_ATTRIBUTE_DATA Data;
  if (!bAttributes(p_saName, Data) || (Data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return 0;
  THandle Link(hOpen(p_saName, 0, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS));
  if (!Link.bOpen()) return ::GetLastError();
  std::wstring ws(MAX_PATH, L'\0');
  for (;;) {
    const DWORD dwLen = ::GetFinalPathNameByHandleW(Link.Get(), ws.data(), static_cast<DWORD>(ws.size()), 0);
    if (dwLen == 0) return ::GetLastError();
    if (dwLen < ws.size()) {
      ws.resize(dwLen);
      break;
    }
    ws.resize(dwLen + 1);
  }
  const int iLen = ::WideCharToMultiByte(CP_UTF8, 0, ws.data(), static_cast<int>(ws.size()), nullptr, 0, nullptr, nullptr);
  if (iLen <= 0) return ::GetLastError();
  p_saTarget.assign(static_cast<std::size_t>(iLen), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, ws.data(), static_cast<int>(ws.size()), p_saTarget.data(), iLen, nullptr, nullptr);
  return 0;
}

// Sleeps the delay after a failed open attempt and tells whether to try again.
// The user's temporary folder, from GetTempPathW (which reads TMP and TEMP).
std::string saTempFolder() {
  wchar_t awc[MAX_PATH + 1];
  const DWORD dwLen = ::GetTempPathW(MAX_PATH + 1, awc);
  if (dwLen == 0 || dwLen > MAX_PATH) return "C:\\Windows\\Temp";
  const int iLen = ::WideCharToMultiByte(CP_UTF8, 0, awc, static_cast<int>(dwLen), nullptr, 0, nullptr, nullptr);
  std::string sa(static_cast<std::size_t>(std::max(iLen, 0)), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, awc, static_cast<int>(dwLen), sa.data(), iLen, nullptr, nullptr);
  while (sa.size() > 3 && bIsSeparator(sa.back())) sa.pop_back();
  return sa;
}

// Copies the open target's bytes to a new backup file beside it or, when
// that fails (no new file allowed there, or the disk is full), in the
// temporary folder. Returns the code of the first failure when neither works;
// no backup is left then.
uint16_t u2MakeBackup(const THandle& p_Target, const std::string& p_saTarget, THandle& p_Backup,
                      std::string& p_saBackup, int64_t& p_i8Length) {
  const std::string aFolders[] = {saFolderOf(p_saTarget), saTempFolder()};
  const std::string saStem = saExtractFileName(p_saTarget);
  uint16_t u2First = 0;
  for (const std::string& saFolder : aFolders) {
    p_Backup.Reset(hCreateUnique(saFolder, saStem, ".bak", p_saBackup));
    uint16_t u2 = 0;
    if (!p_Backup.bOpen()) {
      u2 = u2IOResultFromWinError(::GetLastError());
    } else {
      u2 = u2CopyWhole(p_Target.Get(), p_Backup.Get(), p_i8Length);
      if (u2 == 0) return 0;
      p_Backup.Reset();
      bDelete(p_saBackup);
    }
    if (u2First == 0) u2First = u2;
  }
  return u2First;
}

// Overwrites the open target in place after copying its old bytes to a
// backup, beside it or in the temporary folder. On failure the backup is
// copied back; the backup is removed unless copying it back failed, since it
// then holds the only good copy.
uint16_t u2OverwriteInPlace(THandle& p_Target, const std::string& p_saTarget, std::string_view p_saData) {
  std::string saBackup;
  THandle Backup;
  int64_t i8OldLength = 0;
  if (uint16_t u2 = u2MakeBackup(p_Target, p_saTarget, Backup, saBackup, i8OldLength)) return u2;

  uint16_t u2Result = 0;
  if (DWORD dwErr = dwWriteAll(p_Target.Get(), p_saData.data(), p_saData.size(), 0)) {
    u2Result = u2WriteResult(dwErr);
  } else if (DWORD dwErr = dwTruncate(p_Target.Get(), static_cast<int64_t>(p_saData.size()))) {
    u2Result = u2WriteResult(dwErr);
  } else if (DWORD dwErr = dwFlush(p_Target.Get())) {
    u2Result = u2WriteResult(dwErr);
  } else if (DWORD dwErr = p_Target.dwClose()) {
    u2Result = u2WriteResult(dwErr);
  }
  if (u2Result == 0) {
    Backup.Reset();
    bDelete(saBackup);
    return 0;
  }

  if (!p_Target.bOpen()) p_Target.Reset(hOpen(p_saTarget, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING));
  int64_t i8Restored = 0;
  const bool bRestored = p_Target.bOpen() && u2CopyWhole(Backup.Get(), p_Target.Get(), i8Restored) == 0 &&
                         i8Restored == i8OldLength;
  Backup.Reset();
  if (bRestored) bDelete(saBackup);
  return u2Result;
}

// Writes and flushes the open temporary file and puts it in the target's
// place. The temporary file is gone afterwards whatever happens.
// p_bReplaceRefused is set when only the replacing failed, for a reason an
// in-place overwrite may avoid (the target is open elsewhere).
uint16_t u2WriteAndReplace(THandle& p_Temp, const std::string& p_saTemp, const std::string& p_saTarget,
                           DWORD p_dwOldAttributes, std::string_view p_saData, bool& p_bReplaceRefused) {
  const bool bExists = p_dwOldAttributes != INVALID_FILE_ATTRIBUTES;
  p_bReplaceRefused = false;
  uint16_t u2Result = 0;
  if (DWORD dwErr = dwWriteAll(p_Temp.Get(), p_saData.data(), p_saData.size())) {
    u2Result = u2WriteResult(dwErr);
  } else if (DWORD dwErr = dwFlush(p_Temp.Get())) {
    u2Result = u2WriteResult(dwErr);
  } else if (DWORD dwErr = p_Temp.dwClose()) {
    u2Result = u2WriteResult(dwErr);
  } else {
    const std::wstring wsTemp = wsSystemPath(p_saTemp);
    const std::wstring wsTarget = wsSystemPath(p_saTarget);
    bool bDone = false;
    DWORD dwMoveErr = 0;
    if (wsTemp.empty() || wsTarget.empty()) {
      dwMoveErr = ::GetLastError();
    } else {
      // A rename over the old name, as on Linux: atomic, and with
      // write-through done before it returns. The old file's attributes
      // (hidden, system, not indexed ...) go to the new one first. Not
      // ReplaceFileW: where the old file is held open it may move it aside
      // under a name of its own and leave it there.
      if (p_dwOldAttributes != INVALID_FILE_ATTRIBUTES) {
        const DWORD dwKeep = p_dwOldAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        ::SetFileAttributesW(wsTemp.c_str(), dwKeep != 0 ? dwKeep : FILE_ATTRIBUTE_NORMAL);
      }
      bDone = ::MoveFileExW(wsTemp.c_str(), wsTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
      if (!bDone) dwMoveErr = ::GetLastError();
    }
    if (!bDone) {
      p_bReplaceRefused = bExists && (dwMoveErr == ERROR_UNABLE_TO_REMOVE_REPLACED || dwMoveErr == ERROR_SHARING_VIOLATION ||
                                        dwMoveErr == ERROR_ACCESS_DENIED || dwMoveErr == ERROR_NOT_SAME_DEVICE);
      u2Result = u2PathResult(dwMoveErr, p_saTarget);
    }
  }
  if (u2Result != 0) {
    p_Temp.Reset();
    bDelete(p_saTemp);
  }
  return u2Result;
}

bool bIsNoNewFileError(DWORD p_dwErr) { return p_dwErr == ERROR_ACCESS_DENIED || p_dwErr == ERROR_WRITE_PROTECT; }

// The target opened for an in-place overwrite: others may go on reading it.
HANDLE hOpenInPlace(const std::string& p_saTarget) {
  return hOpen(p_saTarget, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
}

}  // namespace

namespace fileio_os {

bool bSaveReplacing(const std::string& p_saFileName, std::string_view p_saFileData, int32_t p_iRetryLimit,
                    int32_t p_iRetryDelayInMSecs, uint16_t& p_u2IOResult, bool p_bFollowLinks) {
  p_u2IOResult = 0;
  if (p_saFileName.empty()) {
    p_u2IOResult = u2IOResultFromWinError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  if (bIsSeparator(p_saFileName.back())) {
    p_u2IOResult = kIOResultFolder;
    return false;
  }
  std::string saTarget = p_saFileName;
  if (p_bFollowLinks) {
    if (DWORD dwErr = dwResolveLinks(p_saFileName, saTarget)) {
      p_u2IOResult = u2PathResult(dwErr, p_saFileName);
      return false;
    }
  }

  // What stands at the name, looked at through a handle that asks for no
  // access, so neither a file held open elsewhere nor a device refuses it.
  bool bExists = false;
  DWORD dwLinks = 1;
  DWORD dwOldAttributes = INVALID_FILE_ATTRIBUTES;
  {
    THandle Probe(hOpen(saTarget, FILE_READ_ATTRIBUTES, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS));
    if (!Probe.bOpen()) {
      // A missing folder is looked for again on every attempt below.
      const DWORD dwErr = ::GetLastError();
      if (dwErr != ERROR_FILE_NOT_FOUND && dwErr != ERROR_PATH_NOT_FOUND) {
        // Devices take no attribute query; an open for reading tells what they are.
        THandle Device(hOpen(saTarget, GENERIC_READ, kShareAll, OPEN_EXISTING));
        p_u2IOResult = Device.bOpen() && u2NotAFile(Device.Get()) != 0 ? u2NotAFile(Device.Get())
                                                                         : u2PathResult(dwErr, saTarget);
        return false;
      }
    } else if (const uint16_t u2 = u2NotAFile(Probe.Get())) {
      if (p_bFollowLinks) {
        // A device or pipe is no document to replace.
        p_u2IOResult = u2;
        return false;
      }
    } else {
      BY_HANDLE_FILE_INFORMATION Info;
      if (!::GetFileInformationByHandle(Probe.Get(), &Info)) {
        p_u2IOResult = u2PathResult(::GetLastError(), saTarget);
        return false;
      }
      if (Info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        p_u2IOResult = kIOResultFolder;
        return false;
      }
      bExists = true;
      dwLinks = Info.nNumberOfLinks;
      dwOldAttributes = Info.dwFileAttributes;
    }
  }

  // Writing in place is allowed only on the document itself: the temporary
  // copy must never write through a hard link into some other file.
  const bool bMayRewrite = bExists && (p_bFollowLinks || dwLinks == 1);
  bool bInPlace = bExists && p_bFollowLinks && dwLinks > 1;
  const std::string saFolder = saFolderOf(saTarget);
  const std::string saStem = saExtractFileName(saTarget);

  THandle File;
  std::string saTemp;
  int32_t iFailed = 0;
  for (;;) {
    WIN32_FILE_ATTRIBUTE_DATA Now;
    if (bInPlace) {
      File.Reset(hOpenInPlace(saTarget));
      if (File.bOpen()) break;
      p_u2IOResult = u2PathResult(::GetLastError(), saTarget);
    } else if (bExists && bAttributes(saTarget, Now) && (Now.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) {
      // A rename would get round a read-only file; it stays read-only.
      p_u2IOResult = u2IOResultFromWinError(ERROR_ACCESS_DENIED);
    } else {
      File.Reset(hCreateUnique(saFolder, saStem, ".tmp", saTemp));
      if (File.bOpen()) break;
      const DWORD dwErr = ::GetLastError();
      p_u2IOResult = u2PathResult(dwErr, saTarget);
      if (bMayRewrite && bIsNoNewFileError(dwErr)) {
        // The folder takes no new file, but the file itself may be writable.
        File.Reset(hOpenInPlace(saTarget));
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
    bool bReplaceRefused = false;
    p_u2IOResult = u2WriteAndReplace(File, saTemp, saTarget, dwOldAttributes, p_saFileData, bReplaceRefused);
    if (p_u2IOResult == 0) return true;
    if (!bReplaceRefused || !bMayRewrite) return false;
    File.Reset(hOpenInPlace(saTarget));
    if (!File.bOpen()) return false;
  }
  p_u2IOResult = u2OverwriteInPlace(File, saTarget, p_saFileData);
  return p_u2IOResult == 0;
}

bool bAppendFile(const std::string& p_saFileName, std::string_view p_saFileData, int32_t p_iRetryLimit,
                 int32_t p_iRetryDelayInMSecs, uint16_t& p_u2IOResult) {
  p_u2IOResult = 0;
  if (p_saFileName.empty()) {
    p_u2IOResult = u2IOResultFromWinError(ERROR_FILE_NOT_FOUND);
    return false;
  }

  THandle File;
  int32_t iFailed = 0;
  for (;;) {
    // OPEN_EXISTING: appending needs an existing file.
    File.Reset(hOpen(p_saFileName, FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING));
    if (File.bOpen()) break;
    p_u2IOResult = u2PathResult(::GetLastError(), p_saFileName);
    if (!bRetryAfterFailure(iFailed, p_iRetryLimit, p_iRetryDelayInMSecs)) return false;
  }

  const bool bRegular = u2NotAFile(File.Get()) == 0;
  LARGE_INTEGER OldSize{};
  if (bRegular && !::GetFileSizeEx(File.Get(), &OldSize)) {
    p_u2IOResult = u2ReadResult(::GetLastError());
    return false;
  }
  if (DWORD dwErr = dwWriteAll(File.Get(), p_saFileData.data(), p_saFileData.size()))
    p_u2IOResult = u2WriteResult(dwErr);
  else if (DWORD dwErr = dwFlush(File.Get()); dwErr != 0 && bRegular)
    p_u2IOResult = u2WriteResult(dwErr);
  else if (DWORD dwErr = File.dwClose())
    p_u2IOResult = u2WriteResult(dwErr);
  if (p_u2IOResult == 0) return true;

  // Take a half-written tail off again so the file keeps its old bytes; the
  // append handle may not set the length.
  if (bRegular) {
    File.Reset(hOpen(p_saFileName, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING));
    if (File.bOpen()) dwTruncate(File.Get(), OldSize.QuadPart);
  }
  return false;
}

}  // namespace fileio_os

uint16_t u2IOResultFromWinError(uint32_t p_u4Error) {
  switch (p_u4Error) {
    case ERROR_SUCCESS:
      return 0;
    case ERROR_FILE_NOT_FOUND:
      return 2;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return 3;
    case ERROR_TOO_MANY_OPEN_FILES:
      return 4;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return 5;
    case ERROR_INVALID_HANDLE:
      return 6;
    case ERROR_NOT_SAME_DEVICE:
      return 17;
    case ERROR_READ_FAULT:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
      return kCodeReadFailed;
    case ERROR_WRITE_FAULT:
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
    case ERROR_DISK_QUOTA_EXCEEDED:
      return kCodeWriteFailed;
    default:
      if (p_u4Error <= static_cast<uint32_t>(kIOResultOSLast - kIOResultOSBase))
        return static_cast<uint16_t>(kIOResultOSBase + p_u4Error);
      return kCodeReadFailed;
  }
}

bool bReadTextFile(const std::string& p_sa, TReadSink& p_Sink, uint16_t& p_u2IOResult) {
  p_u2IOResult = 0;
  try {
    if (p_sa.empty()) {
      p_u2IOResult = u2IOResultFromWinError(ERROR_FILE_NOT_FOUND);
      return false;
    }
    WIN32_FILE_ATTRIBUTE_DATA Data;
    if (bAttributes(p_sa, Data) && (Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      p_u2IOResult = kIOResultFolder;
      return false;
    }
    // Others may go on writing, renaming or deleting the file meanwhile.
    THandle File(hOpen(p_sa, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN));
    if (!File.bOpen()) {
      p_u2IOResult = u2PathResult(::GetLastError(), p_sa);
      return false;
    }
    // Only a file on a disk is a document: a pipe could wait for a writer
    // for ever, and a device may never end.
    if (const uint16_t u2 = u2NotAFile(File.Get())) {
      p_u2IOResult = u2;
      return false;
    }
    LARGE_INTEGER Size{};
    if (!::GetFileSizeEx(File.Get(), &Size)) {
      p_u2IOResult = u2ReadResult(::GetLastError());
      return false;
    }

    // A block that stays in the cache between the read and the copy out.
    std::unique_ptr<char[]> lpBlock(new char[kReadBlock]);
    p_Sink.Expect(Size.QuadPart > 0 ? static_cast<std::size_t>(Size.QuadPart) : 0);
    for (;;) {
      DWORD dwGot = 0;
      if (!::ReadFile(File.Get(), lpBlock.get(), kReadBlock, &dwGot, nullptr)) {
        const DWORD dwErr = ::GetLastError();
        if (dwErr == ERROR_HANDLE_EOF) return true;
        p_u2IOResult = u2ReadResult(dwErr);
        return false;
      }
      if (dwGot == 0) return true;
      if (!p_Sink.bAppend(lpBlock.get(), dwGot)) {
        p_u2IOResult = kCodeReadFailed;
        return false;
      }
    }
  } catch (const std::exception&) {
    p_u2IOResult = kCodeReadFailed;
    return false;
  }
}

#endif  // _WIN32
