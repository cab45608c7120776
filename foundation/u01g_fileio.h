// u01g_fileio - reading and writing a whole file in one call.
//
// Reading keeps the bytes exactly. Saving never loses the old file: the new
// bytes go to a temporary file in the same folder that is synced and renamed
// over the target; where a rename would break something (other hard links to
// the target, a folder that takes no new file) the old bytes are first copied
// to a backup (beside the target or, when that folder cannot take it, not even
// for a full disk, in the temporary folder) and the target is overwritten in
// place. On any failure the old
// file keeps its bytes, no temporary file is left, and the I/O result code of
// the failing step is reported.
//
// I/O result codes: 0 success, 2 file not found, 3 folder not found, 4 too
// many open files, 5 access denied (also a read-only file system), 6 a bad
// file handle, 17 a rename across file systems, 100 a read failed, 101 a
// write failed (also a full disk, a quota or a file size limit); 200, 201
// and 202 for a folder, a pipe or socket, or a device where a file is wanted.
// Any other error is kIOResultOSBase plus the operating system's error number
// (errno; on Windows the GetLastError value, see u01g_common.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads the whole file p_sa into p_saData. On failure returns false with the
// code in p_u2IOResult; p_saData then holds what was read before the failure.
// Only a regular file is read: a folder, pipe, socket or device fails at once
// with its code (200-202), and nothing is read from it.
bool bLoadTextFile(const std::string& p_sa, std::string& p_saData, uint16_t& p_u2IOResult);

// Takes a file's bytes piece by piece as bReadTextFile reads them, so they
// can go straight where they are kept instead of through one more copy.
class TReadSink {
public:
  virtual ~TReadSink() = default;
  // Once, before the first piece: the size the file reports (0 for none).
  virtual void Expect(std::size_t p_uBytes) = 0;
  // The next piece in file order; false stops the reading as a failure.
  virtual bool bAppend(const char* p_lpBytes, std::size_t p_uLength) = 0;
};

// Reads the whole file p_sa into p_Sink, with the checks and codes of
// bLoadTextFile; a sink that refuses a piece fails the read with code 100.
// On failure the sink has what was read before it.
bool bReadTextFile(const std::string& p_sa, TReadSink& p_Sink, uint16_t& p_u2IOResult);

// Saves p_saFileData as the whole content of p_saFileName, or appends it to an
// existing file when p_bAppend is set (a missing file is an error then). A
// symlink is followed: the file it points to gets the bytes, the link stays.
// The open step is tried at most p_iRetryLimit + 1 times, with a sleep of
// p_iRetryDelayInMSecs after every failed attempt, the last one included.
// The bytes may be a view of a buffer kept elsewhere (an editor's): they are
// written as they are, without a copy.
bool bSaveFile(const std::string& p_saFileName, std::string_view p_saFileData, int32_t p_iRetryLimit,
               int32_t p_iRetryDelayInMSecs, uint16_t& p_u2IOResult, bool p_bAppend);

// What the program's own saves pass: a file another program holds for a
// moment is tried again, but a user never waits noticeably.
inline constexpr int32_t kSaveRetryLimit = 10;
inline constexpr int32_t kSaveRetryDelayMs = 1;

// Writes the temporary copy used for compiling and browsing. The same as
// bSaveFile without append, except that a symlink (or anything else that is
// not a regular file or a folder) standing at p_saFileName is replaced, never
// followed, and a file with other hard links is never written through.
bool bSaveTempCopy(const std::string& p_saFileName, std::string_view p_saFileData, int32_t p_iRetryLimit,
                   int32_t p_iRetryDelayInMSecs, uint16_t& p_u2IOResult);

// The I/O result code for an operating-system error number (see the list
// above). EIO gives 100; the save functions report a failing write as 101.
// Error numbers beyond the table's give kIOResultOSBase + the number.
uint16_t u2IOResultFromErrno(int p_iErrno);

#ifdef _WIN32
// The I/O result code for a Windows error from GetLastError, which is what
// the load and save functions report there: the same table (a sharing
// violation counts as access denied, a full disk as a failed write), and
// kIOResultOSBase plus the error for the rest.
uint16_t u2IOResultFromWinError(uint32_t p_u4Error);
#endif

// The sleep between failed open attempts of the save functions: Yield, unless
// a test puts its own function here to watch the retries.
using TFileIORetrySleep = void (*)(uint32_t p_u4Milliseconds);
extern TFileIORetrySleep lpFileIORetrySleep;
