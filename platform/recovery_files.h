// Recovery records on disk: where they live, finding the ones an earlier run
// left, putting one aside, and the thread that writes them.
//
// Records live in $XDG_STATE_HOME/tavixedit/recovery (else
// ~/.local/state/tavixedit/recovery), readable by the user only. A running
// program holds an exclusive lock on each record it writes, so another
// instance never offers a record that is still being written.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/u01g_journal.h"

// The program's state folder, $XDG_STATE_HOME/tavixedit (else
// ~/.local/state/tavixedit); the records and the state file live under it.
std::string saStateFolder();
// Makes a folder and its missing parents, the new ones for the user only;
// false with the error number when it is not there afterwards.
bool bMakeStateFolders(const std::string& p_saFolder, int& p_i4Errno);

// The folder of the records, and the one records are put aside in.
std::string saRecoveryFolder();
std::string saKeptFolder();

// A path for a new record of a document ("" for an untitled one), unused so far.
std::string saNewRecoveryRecordPath(const std::string& p_saDocument);

// A record of a program that has ended: neither a running program's lock
// on it nor this process's own.
struct TRecoveryRecord {
  std::string saFile;
  TJournalHeader Header;
  std::int64_t i8Written = 0;  // when it was last written, seconds since the epoch
};

// The records left for a document (for "" the untitled ones) by programs
// that have ended, newest first.
std::vector<TRecoveryRecord> FindRecoveryRecords(const std::string& p_saDocument);

// Removes a record; false with a message when it stays.
bool bRemoveRecoveryRecord(const std::string& p_saFile, std::string& p_saError);

// Puts a record aside where it is not offered again: the text it recovers
// when there is one (p_lpText), else the record itself. p_saWhere names what
// now holds it.
bool bKeepRecoveryRecordAside(const TRecoveryRecord& p_Record, const std::string* p_lpText,
                              std::string& p_saWhere, std::string& p_saError);

// The identity of a file on disk, for telling whether it is still the one
// that was read.
struct TFileIdentity {
  bool bThere = false;
  std::uint64_t u8Size = 0;
  std::int64_t i8MTimeSec = 0;
  std::int64_t i8MTimeNSec = 0;
  std::uint64_t u8Device = 0;
  std::uint64_t u8Inode = 0;

  bool operator==(const TFileIdentity&) const = default;
};
TFileIdentity FileIdentityOf(const std::string& p_saPath);

// Writes one record at a time on a thread of its own, so that writing and
// syncing never hold up typing. Jobs run in order. A write that fails is
// reported through bTakeFailure; appends are then dropped until the next
// Create succeeds (after a torn append the record can only be written anew).
class TRecoveryWriter {
public:
  TRecoveryWriter();
  // Finishes the jobs given so far; the record held stays on disk.
  ~TRecoveryWriter();
  TRecoveryWriter(const TRecoveryWriter&) = delete;
  TRecoveryWriter& operator=(const TRecoveryWriter&) = delete;

  // A whole new record at p_saFile (written aside, synced, renamed into
  // place); a record held before at another path is removed once it is.
  void Create(std::string p_saFile, std::string p_saBytes);
  // Bytes for the end of the record held.
  void Append(std::string p_saBytes);
  // Takes over a record an earlier run left, cut to its whole records.
  void Adopt(std::string p_saFile, std::uint64_t p_u8Length);
  // Removes the record held.
  void Remove();
  // Waits until every job given so far has run.
  void WaitIdle();
  // The first failure since the last call, if any.
  bool bTakeFailure(std::string& p_saMessage);
  // Called on the writing thread after a failure, so its owner can come
  // and take it; set before the first job.
  void OnFailure(std::function<void()> p_Fn) { pvt_OnFailure = std::move(p_Fn); }

private:
  struct TJob {
    enum TKind { Create, Append, Adopt, Remove } Kind;
    std::string saFile;
    std::string saBytes;
    std::uint64_t u8Length = 0;
  };
  void pvt_Post(TJob p_Job);
  void pvt_Run();
  void pvt_Do(TJob& p_Job);
  void pvt_Fail(const std::string& p_saStep, const std::string& p_saFile, int p_i4Errno);
  void pvt_Drop(bool p_bRemove);

  std::mutex pvt_Mutex;
  std::condition_variable pvt_Wake;
  std::condition_variable pvt_Idle;
  std::deque<TJob> pvt_Jobs;
  bool pvt_bBusy = false;
  bool pvt_bStop = false;
  std::string pvt_saFailure;
  std::function<void()> pvt_OnFailure;
  // Touched by the writing thread only.
  int pvt_i4Fd = -1;
  std::string pvt_saHeld;
  bool pvt_bBroken = false;
  std::thread pvt_Thread;
};
