/*
 * Writes and reads an edit journal as a run of records, each a kind byte, an eight-byte
 * little-endian payload length, the payload and a 64-bit digest of the kind, length and payload. A
 * journal is a header record, then a snapshot record when the header's flag says so, then edit
 * records. TJournalEdits keeps one open edit that nearby inserts and deletes join, and encodes it
 * only when a distant edit or TakeEncoded closes it. Reading stops at the first damaged record,
 * and ReplayJournal applies the edits in order to the snapshot or to file bytes that must still
 * match the recorded size and digest.
 */
#include "foundation/u01g_journal.h"

#include <algorithm>
#include <cstring>

namespace {

// ---------------------------------------------------------------- digest

constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kP3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kP4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kP5 = 0x27D4EB2F165667C5ULL;

// Every call here passes a count from 1 to 63; a count of 0 would shift by 64, which C++ leaves
// undefined.
constexpr std::uint64_t u8Rotl(std::uint64_t p_u8, int p_i4) { return (p_u8 << p_i4) | (p_u8 >> (64 - p_i4)); }

// Reads eight bytes as little-endian whatever the host's byte order, the order Put64 writes them
// in.
std::uint64_t u8Load64(const unsigned char* p_lp) {
  std::uint64_t u8 = 0;
  for (int i = 7; i >= 0; --i) u8 = (u8 << 8) | p_lp[i];
  return u8;
}

std::uint32_t u4Load32(const unsigned char* p_lp) {
  return static_cast<std::uint32_t>(p_lp[0]) | static_cast<std::uint32_t>(p_lp[1]) << 8 |
         static_cast<std::uint32_t>(p_lp[2]) << 16 | static_cast<std::uint32_t>(p_lp[3]) << 24;
}

std::uint64_t u8Round(std::uint64_t p_u8Acc, std::uint64_t p_u8Input) {
  p_u8Acc += p_u8Input * kP2;
  return u8Rotl(p_u8Acc, 31) * kP1;
}

std::uint64_t u8Merge(std::uint64_t p_u8Acc, std::uint64_t p_u8Value) {
  p_u8Acc ^= u8Round(0, p_u8Value);
  return p_u8Acc * kP1 + kP4;
}

// ---------------------------------------------------------------- records

constexpr char kHeader = 'H';
constexpr char kSnapshot = 'S';
constexpr char kEdit = 'E';
constexpr std::size_t kRecordHead = 1 + 8;  // kind, payload length
constexpr std::size_t kRecordTail = 8;      // digest
constexpr std::string_view kMagic = "TAVIXJNL";
constexpr std::uint32_t kVersion = 1;
// How far from the end of the bytes an open edit put in a later edit may be
// and still join it: the bytes after it move.
constexpr std::uint64_t kJoinReach = 4096;

// Byte by byte, lowest first, so a journal reads the same on hosts of either byte order.
void Put64(std::string& p_sa, std::uint64_t p_u8) {
  char ac[8];
  for (int i = 0; i < 8; ++i) ac[i] = static_cast<char>((p_u8 >> (8 * i)) & 0xFF);
  p_sa.append(ac, 8);
}

void Put32(std::string& p_sa, std::uint32_t p_u4) {
  char ac[4];
  for (int i = 0; i < 4; ++i) ac[i] = static_cast<char>((p_u4 >> (8 * i)) & 0xFF);
  p_sa.append(ac, 4);
}

// A record whose payload is p_svFirst followed by p_svSecond, so an edit's
// bytes are copied only once, into the output.
void AppendRecord(std::string& p_saOut, char p_chKind, std::string_view p_svFirst, std::string_view p_svSecond) {
  // uStart marks this record's first byte, so the digest covers its kind, length and payload and
  // nothing written earlier into p_saOut. A 3-byte payload makes a 1 + 8 + 3 + 8 = 20-byte record.
  const std::size_t uStart = p_saOut.size();
  // A large payload is sized once; small ones grow the output as it grows.
  if (p_svFirst.size() + p_svSecond.size() > 4096)
    p_saOut.reserve(uStart + kRecordHead + p_svFirst.size() + p_svSecond.size() + kRecordTail);
  p_saOut.push_back(p_chKind);
  Put64(p_saOut, p_svFirst.size() + p_svSecond.size());
  p_saOut.append(p_svFirst);
  p_saOut.append(p_svSecond);
  Put64(p_saOut, u8Digest64(std::string_view(p_saOut).substr(uStart)));
}

// Reads little-endian numbers and byte runs from the front of a view; each getter checks the bytes
// left first and returns false without moving on a short read. The subtraction cannot wrap because
// pvt_u never passes the view's size.
class TReader {
public:
  explicit TReader(std::string_view p_sv) : pvt_sv(p_sv) {}
  bool bGet64(std::uint64_t& p_u8) {
    if (pvt_sv.size() - pvt_u < 8) return false;
    p_u8 = u8Load64(reinterpret_cast<const unsigned char*>(pvt_sv.data() + pvt_u));
    pvt_u += 8;
    return true;
  }
  bool bGet32(std::uint32_t& p_u4) {
    if (pvt_sv.size() - pvt_u < 4) return false;
    p_u4 = u4Load32(reinterpret_cast<const unsigned char*>(pvt_sv.data() + pvt_u));
    pvt_u += 4;
    return true;
  }
  bool bGetI64(std::int64_t& p_i8) {
    std::uint64_t u8 = 0;
    if (!bGet64(u8)) return false;
    p_i8 = static_cast<std::int64_t>(u8);
    return true;
  }
  bool bGetBytes(std::size_t p_uLength, std::string_view& p_sv) {
    if (pvt_sv.size() - pvt_u < p_uLength) return false;
    p_sv = pvt_sv.substr(pvt_u, p_uLength);
    pvt_u += p_uLength;
    return true;
  }
  std::string_view svRest() const { return pvt_sv.substr(pvt_u); }

private:
  std::string_view pvt_sv;
  std::size_t pvt_u = 0;
};

// The record at p_uAt: its kind and payload, and where the next one starts.
// False for a record that is cut short or fails its digest.
bool bRecordAt(std::string_view p_svBytes, std::size_t p_uAt, char& p_chKind, std::string_view& p_svPayload,
               std::size_t& p_uNext) {
  // The 17 fixed bytes of head and tail must fit before the length can be read.
  if (p_svBytes.size() - p_uAt < kRecordHead + kRecordTail) return false;
  const auto* lp = reinterpret_cast<const unsigned char*>(p_svBytes.data() + p_uAt);
  const std::uint64_t u8Length = u8Load64(lp + 1);
  // Compared in 64 bits before the cast to size_t, so a huge length from damaged bytes fails
  // rather than being cut short on a 32-bit build.
  if (u8Length > p_svBytes.size() - p_uAt - kRecordHead - kRecordTail) return false;
  const std::size_t uLength = static_cast<std::size_t>(u8Length);
  const std::uint64_t u8Digest = u8Load64(lp + kRecordHead + uLength);
  if (u8Digest64(p_svBytes.substr(p_uAt, kRecordHead + uLength)) != u8Digest) return false;
  p_chKind = static_cast<char>(lp[0]);
  p_svPayload = p_svBytes.substr(p_uAt + kRecordHead, uLength);
  p_uNext = p_uAt + kRecordHead + uLength + kRecordTail;
  return true;
}

// Payload order: magic, version, flags with bit 0 for a following snapshot, creation time, path
// length and path, then base size, digest, mtime seconds and nanoseconds, device and inode. Any
// other version fails, and bytes after the inode are ignored.
bool bParseHeader(std::string_view p_svPayload, TJournalHeader& p_Header) {
  TReader In(p_svPayload);
  std::string_view svMagic, svPath;
  std::uint32_t u4Version = 0, u4Flags = 0;
  std::uint64_t u8PathLength = 0;
  if (!In.bGetBytes(kMagic.size(), svMagic) || svMagic != kMagic) return false;
  if (!In.bGet32(u4Version) || u4Version != kVersion || !In.bGet32(u4Flags)) return false;
  TJournalHeader Header;
  Header.bSnapshot = (u4Flags & 1) != 0;
  if (!In.bGetI64(Header.i8Created) || !In.bGet64(u8PathLength) ||
      u8PathLength > In.svRest().size() || !In.bGetBytes(static_cast<std::size_t>(u8PathLength), svPath))
    return false;
  Header.saPath.assign(svPath);
  if (!In.bGet64(Header.u8BaseSize) || !In.bGet64(Header.u8BaseDigest) || !In.bGetI64(Header.i8BaseMTimeSec) ||
      !In.bGetI64(Header.i8BaseMTimeNSec) || !In.bGet64(Header.u8BaseDevice) || !In.bGet64(Header.u8BaseInode))
    return false;
  // p_Header changes only when the whole payload parses.
  p_Header = std::move(Header);
  return true;
}

// The text being replayed, with a gap at the last edit: a run of nearby
// edits moves few bytes, however long the text.
class TGapText {
public:
  // Copies the text once with 64 KiB of gap after it, so edits near the end need neither a move
  // nor growth until that room is used.
  explicit TGapText(std::string_view p_svText) {
    pvt_ach.resize(p_svText.size() + kRoom);
    std::memcpy(pvt_ach.data(), p_svText.data(), p_svText.size());
    pvt_uGapStart = p_svText.size();
    pvt_uGapEnd = pvt_ach.size();
  }
  std::size_t uSize() const { return pvt_ach.size() - (pvt_uGapEnd - pvt_uGapStart); }
  // Example: "hello" with offset 1, 3 deleted and "EY" inserted: the gap moves to 1, its end
  // swallows "ell", "EY" fills its front, and saText gives "hEYo". An out-of-range edit returns
  // false before anything moves.
  bool bReplace(std::uint64_t p_u8Offset, std::uint64_t p_u8Deleted, std::string_view p_svInserted) {
    if (p_u8Offset > uSize() || p_u8Deleted > uSize() - p_u8Offset) return false;
    pvt_MoveGap(static_cast<std::size_t>(p_u8Offset));
    pvt_uGapEnd += static_cast<std::size_t>(p_u8Deleted);
    if (pvt_uGapEnd - pvt_uGapStart < p_svInserted.size()) pvt_Grow(p_svInserted.size());
    std::memcpy(pvt_ach.data() + pvt_uGapStart, p_svInserted.data(), p_svInserted.size());
    pvt_uGapStart += p_svInserted.size();
    return true;
  }
  std::string saText() const {
    std::string sa;
    sa.reserve(uSize());
    sa.append(pvt_ach.data(), pvt_uGapStart);
    sa.append(pvt_ach.data() + pvt_uGapEnd, pvt_ach.size() - pvt_uGapEnd);
    return sa;
  }

private:
  static constexpr std::size_t kRoom = 64 * 1024;
  // Moving left carries the bytes from p_uTo to the gap start to just before the gap end; moving
  // right carries bytes from after the gap to its front. Only the bytes between the old and new
  // place move.
  void pvt_MoveGap(std::size_t p_uTo) {
    if (p_uTo < pvt_uGapStart) {
      const std::size_t uCount = pvt_uGapStart - p_uTo;
      std::memmove(pvt_ach.data() + pvt_uGapEnd - uCount, pvt_ach.data() + p_uTo, uCount);
      pvt_uGapStart -= uCount;
      pvt_uGapEnd -= uCount;
    } else if (p_uTo > pvt_uGapStart) {
      const std::size_t uCount = p_uTo - pvt_uGapStart;
      std::memmove(pvt_ach.data() + pvt_uGapStart, pvt_ach.data() + pvt_uGapEnd, uCount);
      pvt_uGapStart += uCount;
      pvt_uGapEnd += uCount;
    }
  }
  // Grows by at least the need plus 64 KiB and to at least one and a half times the old size, then
  // slides the bytes after the gap to the new end; bytes before the gap stay where they are.
  void pvt_Grow(std::size_t p_uNeed) {
    const std::size_t uAfter = pvt_ach.size() - pvt_uGapEnd;
    const std::size_t uNewSize = std::max(pvt_ach.size() + p_uNeed + kRoom, pvt_ach.size() + pvt_ach.size() / 2);
    pvt_ach.resize(uNewSize);
    std::memmove(pvt_ach.data() + uNewSize - uAfter, pvt_ach.data() + pvt_uGapEnd, uAfter);
    pvt_uGapEnd = uNewSize - uAfter;
  }
  std::vector<char> pvt_ach;
  std::size_t pvt_uGapStart = 0;
  std::size_t pvt_uGapEnd = 0;
};

}  // namespace

// ------------------------------------------------------------------ digest

TDigest64::TDigest64(std::uint64_t p_u8Seed) : pvt_u8Seed(p_u8Seed) {
  // Four accumulators from the seed; they enter the value only once 32 bytes in total have been
  // fed.
  pvt_au8Acc[0] = p_u8Seed + kP1 + kP2;
  pvt_au8Acc[1] = p_u8Seed + kP2;
  pvt_au8Acc[2] = p_u8Seed;
  pvt_au8Acc[3] = p_u8Seed - kP1;
}

void TDigest64::pvt_Stripe(const unsigned char* p_lp) {
  for (int i = 0; i < 4; ++i) pvt_au8Acc[i] = u8Round(pvt_au8Acc[i], u8Load64(p_lp + 8 * i));
}

// Input is taken in 32-byte stripes counted from the start of all bytes fed, a partial stripe
// waiting in the tail buffer, so feeding bytes in pieces gives the same value as one call with
// them all.
void TDigest64::Update(std::string_view p_sv) {
  const auto* lp = reinterpret_cast<const unsigned char*>(p_sv.data());
  std::size_t uLeft = p_sv.size();
  pvt_u8Total += uLeft;
  if (pvt_uTail > 0) {
    const std::size_t uTake = std::min(uLeft, sizeof pvt_ab1Tail - pvt_uTail);
    std::memcpy(pvt_ab1Tail + pvt_uTail, lp, uTake);
    pvt_uTail += uTake;
    lp += uTake;
    uLeft -= uTake;
    if (pvt_uTail < sizeof pvt_ab1Tail) return;
    pvt_Stripe(pvt_ab1Tail);
    pvt_uTail = 0;
  }
  while (uLeft >= 32) {
    pvt_Stripe(lp);
    lp += 32;
    uLeft -= 32;
  }
  std::memcpy(pvt_ab1Tail, lp, uLeft);
  pvt_uTail = uLeft;
}

// Under 32 bytes in total the accumulators were never striped and seed plus kP5 starts instead.
// The total length is added, the leftover tail is folded in eight, four, then one byte at a time,
// and the closing shifts and multiplies mix the bits. The state is not changed, so Update may go
// on afterwards.
std::uint64_t TDigest64::u8Value() const {
  std::uint64_t u8;
  if (pvt_u8Total >= 32) {
    const std::uint64_t* a = pvt_au8Acc;
    u8 = u8Rotl(a[0], 1) + u8Rotl(a[1], 7) + u8Rotl(a[2], 12) + u8Rotl(a[3], 18);
    for (int i = 0; i < 4; ++i) u8 = u8Merge(u8, a[i]);
  } else {
    u8 = pvt_u8Seed + kP5;
  }
  u8 += pvt_u8Total;
  const unsigned char* lp = pvt_ab1Tail;
  std::size_t uLeft = pvt_uTail;
  for (; uLeft >= 8; lp += 8, uLeft -= 8) u8 = u8Rotl(u8 ^ u8Round(0, u8Load64(lp)), 27) * kP1 + kP4;
  if (uLeft >= 4) {
    u8 = u8Rotl(u8 ^ (static_cast<std::uint64_t>(u4Load32(lp)) * kP1), 23) * kP2 + kP3;
    lp += 4;
    uLeft -= 4;
  }
  for (; uLeft > 0; ++lp, --uLeft) u8 = u8Rotl(u8 ^ (*lp * kP5), 11) * kP1;
  u8 ^= u8 >> 33;
  u8 *= kP2;
  u8 ^= u8 >> 29;
  u8 *= kP3;
  u8 ^= u8 >> 32;
  return u8;
}

// One pass with the default seed; the same as a TDigest64 fed the same bytes in pieces.
std::uint64_t u8Digest64(std::string_view p_sv) {
  TDigest64 Digest;
  Digest.Update(p_sv);
  return Digest.u8Value();
}

// ------------------------------------------------------------------ writing

void AppendJournalHeader(std::string& p_saOut, const TJournalHeader& p_Header) {
  // Signed fields are stored as their two's-complement bits; bGetI64 casts them back.
  std::string sa(kMagic);
  Put32(sa, kVersion);
  Put32(sa, p_Header.bSnapshot ? 1u : 0u);
  Put64(sa, static_cast<std::uint64_t>(p_Header.i8Created));
  Put64(sa, p_Header.saPath.size());
  sa += p_Header.saPath;
  Put64(sa, p_Header.u8BaseSize);
  Put64(sa, p_Header.u8BaseDigest);
  Put64(sa, static_cast<std::uint64_t>(p_Header.i8BaseMTimeSec));
  Put64(sa, static_cast<std::uint64_t>(p_Header.i8BaseMTimeNSec));
  Put64(sa, p_Header.u8BaseDevice);
  Put64(sa, p_Header.u8BaseInode);
  // The payload is built whole first because the record writes its length before its bytes.
  AppendRecord(p_saOut, kHeader, sa, {});
}

void AppendJournalSnapshot(std::string& p_saOut, std::string_view p_svText) {
  AppendRecord(p_saOut, kSnapshot, {}, p_svText);
}

// The two pieces become one payload and are read back as a single snapshot string.
void AppendJournalSnapshot(std::string& p_saOut, std::string_view p_svFirst, std::string_view p_svSecond) {
  AppendRecord(p_saOut, kSnapshot, p_svFirst, p_svSecond);
}

// Payload: offset, count deleted, then the inserted bytes with no length of their own, taken from
// the record length; so a reader needs at least 16 payload bytes.
void AppendJournalEdit(std::string& p_saOut, std::uint64_t p_u8Offset, std::uint64_t p_u8Deleted,
                       std::string_view p_svInserted) {
  std::string sa;
  Put64(sa, p_u8Offset);
  Put64(sa, p_u8Deleted);
  AppendRecord(p_saOut, kEdit, sa, p_svInserted);
}

// ------------------------------------------------------------------ reading

bool bReadJournalHeader(std::string_view p_svBytes, TJournalHeader& p_Header) {
  // Looks only at the first record, so it works even when later records are torn.
  char chKind = 0;
  std::string_view svPayload;
  std::size_t uNext = 0;
  return bRecordAt(p_svBytes, 0, chKind, svPayload, uNext) && chKind == kHeader && bParseHeader(svPayload, p_Header);
}

// Fails only when the header, or the snapshot it announces, is damaged; a journal with no edits,
// or whose edits stop early, still reads.
bool bReadJournal(std::string_view p_svBytes, TJournalContent& p_Content) {
  TJournalContent Content;
  char chKind = 0;
  std::string_view svPayload;
  std::size_t uAt = 0;
  if (!bRecordAt(p_svBytes, 0, chKind, svPayload, uAt) || chKind != kHeader ||
      !bParseHeader(svPayload, Content.Header))
    return false;
  if (Content.Header.bSnapshot) {
    if (!bRecordAt(p_svBytes, uAt, chKind, svPayload, uAt) || chKind != kSnapshot) return false;
    Content.saSnapshot.assign(svPayload);
  }
  // Edits up to the first record that is not whole: a crash tore it off.
  for (;;) {
    std::size_t uNext = 0;
    // A record of another kind, or an edit payload too short for its two numbers, also ends the
    // list; good records after it are not read.
    if (!bRecordAt(p_svBytes, uAt, chKind, svPayload, uNext) || chKind != kEdit || svPayload.size() < 16) break;
    TJournalEdit Edit;
    TReader In(svPayload);
    In.bGet64(Edit.u8Offset);
    In.bGet64(Edit.u8Deleted);
    Edit.saInserted.assign(In.svRest());
    Content.Edits.push_back(std::move(Edit));
    uAt = uNext;
  }
  Content.uValidLength = uAt;
  Content.bTornTail = uAt < p_svBytes.size();
  // On false p_Content is left as it was, because all parsing goes into the local Content.
  p_Content = std::move(Content);
  return true;
}

TJournalReplay ReplayJournal(const TJournalContent& p_Content, std::string_view p_svFileBytes,
                             std::string& p_saText) {
  const TJournalHeader& Header = p_Content.Header;
  std::string_view svBase = p_Content.saSnapshot;
  if (!Header.bSnapshot) {
    // Without a snapshot the edits were recorded against the file as it then was; another size or
    // digest means the file changed and the offsets no longer fit.
    if (p_svFileBytes.size() != Header.u8BaseSize || u8Digest64(p_svFileBytes) != Header.u8BaseDigest)
      return TJournalReplay::BaseChanged;
    svBase = p_svFileBytes;
  }
  TGapText Text(svBase);
  // Each offset counts in the text as the earlier edits left it; one out of range gives Damaged
  // and p_saText keeps its old value.
  for (const TJournalEdit& Edit : p_Content.Edits)
    if (!Text.bReplace(Edit.u8Offset, Edit.u8Deleted, Edit.saInserted)) return TJournalReplay::Damaged;
  p_saText = Text.saText();
  return TJournalReplay::Ok;
}

// ------------------------------------------------------------------ collecting

void TJournalEdits::Insert(std::uint64_t p_u8Offset, std::string_view p_svBytes) {
  // Example: an open edit at 10 holding "abc" ends at 13; inserting "X" at 12 makes it "abXc", one
  // record instead of two. An insert at 9, or more than 4096 bytes before that end, closes it and
  // opens a new edit.
  if (p_svBytes.empty()) return;
  TJournalEdit& E = pvt_Last;
  // Anywhere inside or at either end of the bytes the open edit put in, near
  // enough to their end that joining moves few bytes.
  const std::uint64_t u8OpenEnd = E.u8Offset + E.saInserted.size();
  if (pvt_bOpen && p_u8Offset >= E.u8Offset && p_u8Offset <= u8OpenEnd && u8OpenEnd - p_u8Offset <= kJoinReach) {
    E.saInserted.insert(static_cast<std::size_t>(p_u8Offset - E.u8Offset), p_svBytes);
    return;
  }
  pvt_Close();
  E.u8Offset = p_u8Offset;
  E.u8Deleted = 0;
  E.saInserted.assign(p_svBytes);
  pvt_bOpen = true;
}

void TJournalEdits::Delete(std::uint64_t p_u8Offset, std::uint64_t p_u8Length) {
  if (p_u8Length == 0) return;
  TJournalEdit& E = pvt_Last;
  const std::uint64_t u8End = p_u8Offset + p_u8Length;
  const std::uint64_t u8OpenEnd = E.u8Offset + E.saInserted.size();
  // Touching or overlapping the open edit's bytes: what lies before them and
  // after them is original text, what lies inside was only just put in.
  if (pvt_bOpen && p_u8Offset <= u8OpenEnd && u8End >= E.u8Offset &&
      u8OpenEnd - std::min(u8End, u8OpenEnd) <= kJoinReach) {
    // Example: an open edit at 10 holding "abc", nothing deleted; deleting 7 bytes from 8 gives 2
    // before and 2 after, erases all of "abc", and leaves offset 8 with 4 deleted and nothing
    // inserted, the original bytes on either side.
    const std::uint64_t u8Before = p_u8Offset < E.u8Offset ? E.u8Offset - p_u8Offset : 0;
    const std::uint64_t u8After = u8End > u8OpenEnd ? u8End - u8OpenEnd : 0;
    const std::uint64_t u8InFrom = std::max(p_u8Offset, E.u8Offset) - E.u8Offset;
    const std::uint64_t u8InTo = std::min(u8End, u8OpenEnd) - E.u8Offset;
    E.saInserted.erase(static_cast<std::size_t>(u8InFrom), static_cast<std::size_t>(u8InTo - u8InFrom));
    E.u8Offset -= u8Before;
    E.u8Deleted += u8Before + u8After;
    return;
  }
  pvt_Close();
  E.u8Offset = p_u8Offset;
  E.u8Deleted = p_u8Length;
  E.saInserted.clear();
  pvt_bOpen = true;
}

// Only a closed edit reaches pvt_saEncoded; until then Insert and Delete may still change it.
void TJournalEdits::pvt_Close() {
  if (!pvt_bOpen) return;
  pvt_bOpen = false;
  // Typing taken back leaves an edit that changes nothing.
  if (pvt_Last.u8Deleted == 0 && pvt_Last.saInserted.empty()) return;
  AppendJournalEdit(pvt_saEncoded, pvt_Last.u8Offset, pvt_Last.u8Deleted, pvt_Last.saInserted);
}

// Closes the open edit first so the output holds every edit so far; the next Insert or Delete
// starts a new edit rather than joining one already taken.
void TJournalEdits::TakeEncoded(std::string& p_saOut) {
  pvt_Close();
  p_saOut += pvt_saEncoded;
  pvt_saEncoded.clear();
}

// Drops the open edit and every encoded one without writing them; pvt_Last keeps its bytes but
// nothing reads them while no edit is open.
void TJournalEdits::Clear() {
  pvt_bOpen = false;
  pvt_saEncoded.clear();
}
