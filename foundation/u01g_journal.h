// u01g_journal - the recovery journal of a document's unsaved edits: its
// bytes, and replaying it back into the text.
//
// A journal is a run of records. Each record is a kind byte, the payload's
// length (8 bytes), the payload, and a 64-bit digest of those three; numbers
// are little-endian. The first record is the header ('H'): the document's
// path (empty when it has none) and what the edits apply to, the base. The
// base is either the file on disk as it was (its size, time, identity and a
// digest of its bytes) or a snapshot: then the second record ('S') holds the
// whole text. Every record after that is one edit ('E'): an offset, how many
// bytes go there, and the bytes that come in their place.
//
// A crash can leave the last record cut short; a reader stops at the first
// record that is incomplete or fails its digest, and keeps what came before.
// Replaying never applies the edits to other bytes than those they were made
// against: a file base whose size or digest differs fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A fast 64-bit digest of a byte stream; feeding it in pieces gives the same
// value as feeding it whole.
class TDigest64 {
public:
  explicit TDigest64(std::uint64_t p_u8Seed = 0);
  void Update(std::string_view p_sv);
  std::uint64_t u8Value() const;

private:
  void pvt_Stripe(const unsigned char* p_lp);
  std::uint64_t pvt_u8Seed;
  std::uint64_t pvt_au8Acc[4];
  unsigned char pvt_ab1Tail[32];
  std::size_t pvt_uTail = 0;
  std::uint64_t pvt_u8Total = 0;
};

std::uint64_t u8Digest64(std::string_view p_sv);

struct TJournalHeader {
  std::string saPath;          // empty for an untitled document
  std::int64_t i8Created = 0;  // seconds since the epoch
  bool bSnapshot = true;       // the base is the 'S' record, not the file
  // The file the edits apply to, when bSnapshot is false.
  std::uint64_t u8BaseSize = 0;
  std::uint64_t u8BaseDigest = 0;
  std::int64_t i8BaseMTimeSec = 0;
  std::int64_t i8BaseMTimeNSec = 0;
  std::uint64_t u8BaseDevice = 0;
  std::uint64_t u8BaseInode = 0;

  bool operator==(const TJournalHeader&) const = default;
};

struct TJournalEdit {
  std::uint64_t u8Offset = 0;
  std::uint64_t u8Deleted = 0;
  std::string saInserted;

  bool operator==(const TJournalEdit&) const = default;
};

// The records as bytes, appended to p_saOut.
void AppendJournalHeader(std::string& p_saOut, const TJournalHeader& p_Header);
void AppendJournalSnapshot(std::string& p_saOut, std::string_view p_svText);
// A text kept in two pieces (an editor's buffer around its gap), copied once.
void AppendJournalSnapshot(std::string& p_saOut, std::string_view p_svFirst, std::string_view p_svSecond);
void AppendJournalEdit(std::string& p_saOut, std::uint64_t p_u8Offset, std::uint64_t p_u8Deleted,
                       std::string_view p_svInserted);

// What a journal's bytes hold.
struct TJournalContent {
  TJournalHeader Header;
  std::string saSnapshot;  // the base text of a snapshot journal
  std::vector<TJournalEdit> Edits;
  // Bytes up to the end of the last whole record; more follow when the tail was torn.
  std::size_t uValidLength = 0;
  bool bTornTail = false;
};

// False when not even the header (and the snapshot it announces) is whole.
bool bReadJournal(std::string_view p_svBytes, TJournalContent& p_Content);

// Reads only the header; the rest of the journal need not be there.
bool bReadJournalHeader(std::string_view p_svBytes, TJournalHeader& p_Header);

enum class TJournalReplay {
  Ok,
  BaseChanged,  // the file is not the one the edits were made against
  Damaged,      // an edit reaches beyond the text
};

// The text the journal describes. A file base is p_svFileBytes, which must
// match the header's size and digest; a snapshot journal ignores it.
TJournalReplay ReplayJournal(const TJournalContent& p_Content, std::string_view p_svFileBytes,
                             std::string& p_saText);

// Collects a document's edits as they happen and encodes them. An edit that
// continues the one before (typing on, Backspace or Delete next to it, taking
// back what was just typed) joins it, so a run of typing is one record.
class TJournalEdits {
public:
  void Insert(std::uint64_t p_u8Offset, std::string_view p_svBytes);
  void Delete(std::uint64_t p_u8Offset, std::uint64_t p_u8Length);
  bool bEmpty() const { return !pvt_bOpen && pvt_saEncoded.empty(); }
  // Appends the records of everything collected to p_saOut and forgets them.
  void TakeEncoded(std::string& p_saOut);
  // Forgets everything collected.
  void Clear();

private:
  void pvt_Close();
  bool pvt_bOpen = false;
  TJournalEdit pvt_Last;
  std::string pvt_saEncoded;
};
