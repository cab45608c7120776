// The recovery journal: edits collected and encoded give back the text they
// made, against a file base or a snapshot; a torn or damaged tail is dropped
// at a record boundary; a base that is not the one the edits were made
// against is refused.
#include "foundation/u01g_journal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One editor edit: bytes deleted at an offset, or bytes inserted there.
struct TOp {
  // Chooses the kind of edit: Apply and Collect both branch on it, reading u8Length only for
  // deletes and saBytes only for inserts.
  bool bInsert;
  std::uint64_t u8Offset;
  std::uint64_t u8Length;  // deletes
  std::string saBytes;     // inserts
};

// Inserts carry a zero length and deletes carry empty bytes, which is what lets bIsFlush tell a
// flush marker from either.
TOp Ins(std::uint64_t p_u8Offset, std::string p_sa) { return {true, p_u8Offset, 0, std::move(p_sa)}; }
TOp Del(std::uint64_t p_u8Offset, std::uint64_t p_u8Length) { return {false, p_u8Offset, p_u8Length, {}}; }
// Handed to the writer here: the records collected so far are encoded.
TOp Flush() { return {false, 0, 0, "flush"}; }
// A flush is a zero-length delete whose bytes are "flush"; a real delete built by Del never
// carries bytes, so no edit is taken for a flush.
bool bIsFlush(const TOp& p_Op) { return !p_Op.bInsert && p_Op.u8Length == 0 && p_Op.saBytes == "flush"; }

// Repeats an edit on a plain string so each test knows the text the journal must give back;
// std::string::insert and erase throw std::out_of_range when the offset is past the end, and erase
// stops at the end if the length runs past it.
void Apply(std::string& p_saText, const TOp& p_Op) {
  if (p_Op.bInsert) p_saText.insert(static_cast<std::size_t>(p_Op.u8Offset), p_Op.saBytes);
  else p_saText.erase(static_cast<std::size_t>(p_Op.u8Offset), static_cast<std::size_t>(p_Op.u8Length));
}

// Hands the same edit to the journal collector, which may join it with earlier edits
// (JoinedTypingStaysSmall expects a run of typing to become one record).
void Collect(TJournalEdits& p_Edits, const TOp& p_Op) {
  if (p_Op.bInsert) p_Edits.Insert(p_Op.u8Offset, p_Op.saBytes);
  else p_Edits.Delete(p_Op.u8Offset, p_Op.u8Length);
}

// Sets only the path, the snapshot flag and the base's size and digest, leaving the rest of
// TJournalHeader at its defaults; replay against a file base is checked against this size and
// digest.
TJournalHeader FileHeader(const std::string& p_saBase) {
  TJournalHeader Header;
  Header.saPath = "/home/u/doc.c";
  Header.bSnapshot = false;
  Header.u8BaseSize = p_saBase.size();
  Header.u8BaseDigest = u8Digest64(p_saBase);
  return Header;
}

// A journal of the ops against p_saBase, and the text they make.
struct TRun {
  std::string saJournal;
  std::string saText;
};

// Builds the journal in the order a reader expects: header, then the base itself when p_bSnapshot
// is set, then edit records. Each Flush encodes what has been collected so far as its own output,
// and the last TakeEncoded writes whatever followed the last flush. R.saText gets every non-flush
// edit in the same order.
TRun JournalOf(const std::string& p_saBase, const std::vector<TOp>& p_Ops, bool p_bSnapshot) {
  TRun R;
  R.saText = p_saBase;
  TJournalHeader Header = FileHeader(p_saBase);
  Header.bSnapshot = p_bSnapshot;
  AppendJournalHeader(R.saJournal, Header);
  if (p_bSnapshot) AppendJournalSnapshot(R.saJournal, p_saBase);
  TJournalEdits Edits;
  for (const TOp& Op : p_Ops) {
    if (bIsFlush(Op)) {
      // The continue keeps the flush marker from being applied or collected as an edit.
      Edits.TakeEncoded(R.saJournal);
      continue;
    }
    Apply(R.saText, Op);
    Collect(Edits, Op);
  }
  Edits.TakeEncoded(R.saJournal);
  return R;
}

// Deterministic pseudo-random edits over a text of changing length.
std::vector<TOp> RandomOps(std::uint64_t p_u8BaseLength, int p_i4Count, std::uint32_t p_u4Seed) {
  std::vector<TOp> Ops;
  std::uint64_t u8Length = p_u8BaseLength;
  std::uint32_t u4 = p_u4Seed;
  // A linear congruential step, wrapping modulo 2^32 through uint32 arithmetic; the low 8 bits are
  // dropped because they repeat with short periods, so each value is below 2^24.
  auto Next = [&u4] {
    u4 = u4 * 1664525u + 1013904223u;
    return u4 >> 8;
  };
  std::uint64_t u8Caret = u8Length / 2;
  for (int i = 0; i < p_i4Count; ++i) {
    // Kinds 0 to 4 insert; 5 to 7 delete backwards when the caret is past the start; the rest, and
    // a backwards delete at the start, delete forwards when the caret is before the end, and
    // otherwise add nothing.
    const std::uint32_t u4Kind = Next() % 10;
    // Mostly near the last place, as typing is; now and then anywhere.
    if (Next() % 8 == 0) u8Caret = u8Length == 0 ? 0 : Next() % (u8Length + 1);
    // Keeps every generated offset within the text as it is at that step.
    if (u8Caret > u8Length) u8Caret = u8Length;
    if (u4Kind < 5) {
      // One to three bytes of any value, so NUL and invalid UTF-8 reach the journal.
      std::string sa(1 + Next() % 3, 'a');
      for (char& ch : sa) ch = static_cast<char>(Next() % 256);
      Ops.push_back(Ins(u8Caret, sa));
      u8Caret += sa.size();
      u8Length += sa.size();
    } else if (u4Kind < 8 && u8Caret > 0) {
      // Backspace removes one or two bytes before the caret but never more than the caret has;
      // e.g. caret 5 and a length of 2 give Del(3, 2), leaving the caret at 3.
      const std::uint64_t u8Back = std::min<std::uint64_t>(u8Caret, 1 + Next() % 2);
      u8Caret -= u8Back;
      Ops.push_back(Del(u8Caret, u8Back));
      u8Length -= u8Back;
    } else if (u8Caret < u8Length) {
      // Forward delete removes one to four bytes, capped at those after the caret, which does not
      // move.
      const std::uint64_t u8Forward = std::min<std::uint64_t>(u8Length - u8Caret, 1 + Next() % 4);
      Ops.push_back(Del(u8Caret, u8Forward));
      u8Length -= u8Forward;
    }
    // About one step in fifty ends a record, so the random journals hold several records.
    if (Next() % 50 == 0) Ops.push_back(Flush());
  }
  return Ops;
}

struct TSequenceCase {
  const char* lpName;
  std::string saBase;
  std::vector<TOp> Ops;
};

// saBig makes a 100000-byte paste, so offsets and lengths larger than a few bytes are encoded and
// replayed.
std::vector<TSequenceCase> SequenceCases() {
  const std::string saBig(100000, 'x');
  return {
      {"typing run", "int main;\n", {Ins(3, "e"), Ins(4, "g"), Ins(5, "e"), Ins(6, "r")}},
      {"typing into an empty text", "", {Ins(0, "a"), Ins(1, "b"), Ins(2, "\n"), Ins(3, "c")}},
      {"Backspace over typed and older bytes", "abcdef", {Ins(3, "XY"), Del(4, 1), Del(3, 1), Del(2, 1), Del(1, 1)}},
      {"Delete after typing", "abcdef", {Ins(2, "Z"), Del(3, 1), Del(3, 2)}},
      {"insert inside what was just typed", "0123", {Ins(2, "abc"), Ins(3, "-"), Ins(2, "+"), Ins(7, "!")}},
      {"delete across typed and older bytes", "0123456789", {Ins(5, "abc"), Del(3, 7)}},
      {"typing taken back entirely", "keep", {Ins(2, "xyz"), Del(4, 1), Del(3, 1), Del(2, 1)}},
      {"edits far apart", "0123456789", {Ins(9, "end"), Ins(0, "start"), Del(6, 2), Ins(15, "E")}},
      {"replacement as delete then insert", "hello world", {Del(6, 5), Ins(6, "there")}},
      {"NUL, CR and invalid UTF-8", std::string("a\0b\r\nc", 6),
       {Ins(1, std::string("\0\xff\xfe", 3)), Del(0, 2), Ins(3, "\r")}},
      {"flushes between joined edits", "abc", {Ins(1, "x"), Flush(), Ins(2, "y"), Flush(), Del(2, 1), Del(1, 1)}},
      {"a large paste, then edits deep inside it", "ab", {Ins(1, saBig), Ins(10, "q"), Del(20, 5), Ins(99990, "z")}},
      {"whole text deleted and retyped", "old text", {Del(0, 8), Ins(0, "new"), Ins(3, " text")}},
      {"random edits", std::string(300, 'm'), RandomOps(300, 3000, 7)},
      {"random edits from empty", "", RandomOps(0, 3000, 99)},
  };
}

// Each case runs against a file base and with a snapshot; the snapshot run is replayed with an
// empty base view, so its result can only come from the journal's own copy of the base.
TEST(Journal, ReplayGivesTheEditedText) {
  for (const TSequenceCase& Case : SequenceCases()) {
    for (const bool bSnapshot : {false, true}) {
      SCOPED_TRACE(std::string(Case.lpName) + (bSnapshot ? " (snapshot)" : " (file base)"));
      const TRun R = JournalOf(Case.saBase, Case.Ops, bSnapshot);
      TJournalContent Content;
      ASSERT_TRUE(bReadJournal(R.saJournal, Content));
      EXPECT_FALSE(Content.bTornTail);
      EXPECT_EQ(Content.uValidLength, R.saJournal.size());
      EXPECT_EQ(Content.Header.bSnapshot, bSnapshot);
      std::string saText;
      ASSERT_EQ(ReplayJournal(Content, bSnapshot ? std::string_view() : std::string_view(Case.saBase), saText),
                TJournalReplay::Ok);
      EXPECT_TRUE(saText == R.saText) << "replayed " << saText.size() << " bytes, edited " << R.saText.size();
    }
  }
}

TEST(Journal, JoinedTypingStaysSmall) {
  // A run of typing and its corrections is one record, not one per key.
  std::vector<TOp> Ops;
  // Types 1000 'k' bytes at offsets 10 to 1009, each right after the one before.
  for (int i = 0; i < 1000; ++i) Ops.push_back(Ins(10 + i, "k"));
  // Then 100 backspaces from offset 1009 down to 910 remove the last 100 typed bytes, leaving 900
  // at offset 10 with nothing deleted from the base: one record {10, 0, 900 'k'}.
  for (int i = 0; i < 100; ++i) Ops.push_back(Del(1009 - i, 1));
  const TRun R = JournalOf("0123456789", Ops, false);
  TJournalContent Content;
  ASSERT_TRUE(bReadJournal(R.saJournal, Content));
  ASSERT_EQ(Content.Edits.size(), 1u);
  EXPECT_EQ(Content.Edits[0], (TJournalEdit{10, 0, std::string(900, 'k')}));
}

TEST(Journal, TornOrDamagedTailEndsAtTheLastWholeRecord) {
  // One record per flush; the text after each record is known.
  const std::string saBase = "base text\n";
  const std::vector<TOp> Ops = {Ins(4, "A"), Flush(), Del(0, 2), Flush(), Ins(9, "tail"), Flush(), Del(3, 3)};
  // States[k] is the text after the first k edits; with a flush between each pair of edits every
  // edit is its own record, so the number of records read indexes this list.
  std::vector<std::string> States{saBase};
  for (const TOp& Op : Ops)
    if (!bIsFlush(Op)) {
      States.push_back(States.back());
      Apply(States.back(), Op);
    }
  for (const bool bSnapshot : {false, true}) {
    SCOPED_TRACE(bSnapshot ? "snapshot" : "file base");
    const TRun R = JournalOf(saBase, Ops, bSnapshot);
    // The header and snapshot bytes are built again to learn their length: a cut shorter than that
    // must not read as a journal at all.
    std::string saPrefix;
    AppendJournalHeader(saPrefix, [&] {
      TJournalHeader H = FileHeader(saBase);
      H.bSnapshot = bSnapshot;
      return H;
    }());
    if (bSnapshot) AppendJournalSnapshot(saPrefix, saBase);
    // Cuts the journal at every length; when it reads, the valid length never passes the cut, and
    // the tail counts as torn exactly when bytes after the last whole record were dropped.
    for (std::size_t uCut = 0; uCut <= R.saJournal.size(); ++uCut) {
      SCOPED_TRACE("cut at " + std::to_string(uCut));
      TJournalContent Content;
      const bool bRead = bReadJournal(std::string_view(R.saJournal).substr(0, uCut), Content);
      ASSERT_EQ(bRead, uCut >= saPrefix.size());
      if (!bRead) continue;
      EXPECT_LE(Content.uValidLength, uCut);
      EXPECT_EQ(Content.bTornTail, Content.uValidLength != uCut);
      std::string saText;
      ASSERT_EQ(ReplayJournal(Content, saBase, saText), TJournalReplay::Ok);
      EXPECT_EQ(saText, States[Content.Edits.size()]);
    }
    // A flipped byte inside the second edit: the first edit still counts.
    TJournalContent Whole;
    ASSERT_TRUE(bReadJournal(R.saJournal, Whole));
    ASSERT_EQ(Whole.Edits.size(), 4u);
    std::string saSpoilt = R.saJournal;
    // The second record starts after the prefix and the encoded first edit (4, 0, "A"), encoded
    // alone here to learn its size.
    std::size_t uSecond = saPrefix.size();
    {
      std::string saOne;
      AppendJournalEdit(saOne, 4, 0, "A");
      uSecond += saOne.size();
    }
    // Flips one bit of a byte inside the second record; reading must stop at that record's start
    // and keep only the first edit.
    saSpoilt[uSecond + 12] ^= 0x20;
    TJournalContent Content;
    ASSERT_TRUE(bReadJournal(saSpoilt, Content));
    EXPECT_EQ(Content.Edits.size(), 1u);
    EXPECT_EQ(Content.uValidLength, uSecond);
    EXPECT_TRUE(Content.bTornTail);
    std::string saText;
    ASSERT_EQ(ReplayJournal(Content, saBase, saText), TJournalReplay::Ok);
    EXPECT_EQ(saText, States[1]);
  }
}

TEST(Journal, FileBaseMustBeTheOneTheEditsWereMadeAgainst) {
  const std::string saBase = "line one\nline two\n";
  const TRun R = JournalOf(saBase, {Ins(5, "X"), Del(12, 3)}, false);
  TJournalContent Content;
  ASSERT_TRUE(bReadJournal(R.saJournal, Content));
  struct {
    const char* lpName;
    std::string saDisk;
    TJournalReplay Want;
  } const Cases[] = {
      {"the same bytes", saBase, TJournalReplay::Ok},
      {"one byte changed, same size", "line one\nline twO\n", TJournalReplay::BaseChanged},
      {"a byte added", saBase + "\n", TJournalReplay::BaseChanged},
      {"cut short", saBase.substr(0, 9), TJournalReplay::BaseChanged},
      {"emptied", "", TJournalReplay::BaseChanged},
  };
  // Any change in the disk bytes or size must be refused, and a refused replay must leave saText
  // as it was.
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    std::string saText = "untouched";
    EXPECT_EQ(ReplayJournal(Content, Case.saDisk, saText), Case.Want);
    EXPECT_EQ(saText, Case.Want == TJournalReplay::Ok ? R.saText : "untouched");
  }
  // A snapshot journal of the same edits does not look at the disk at all.
  const TRun S = JournalOf(saBase, {Ins(5, "X"), Del(12, 3)}, true);
  TJournalContent Snapshot;
  ASSERT_TRUE(bReadJournal(S.saJournal, Snapshot));
  std::string saText;
  // The snapshot journal's base is in the journal itself, so a different disk text still gives Ok
  // and the edited text.
  EXPECT_EQ(ReplayJournal(Snapshot, "something else entirely", saText), TJournalReplay::Ok);
  EXPECT_EQ(saText, S.saText);
}

// Each edit lies outside the 4-byte snapshot "abcd": offset 5 is past the end, 2 + 3 runs past it,
// and 1 plus the largest length wraps around in 64 bits. Reading succeeds; only replay finds the
// damage, returns Damaged and leaves the text untouched.
TEST(Journal, EditBeyondTheTextIsDamage) {
  struct {
    const char* lpName;
    std::uint64_t u8Offset, u8Deleted;
  } const Cases[] = {
      {"offset past the end", 5, 0},
      {"delete past the end", 2, 3},
      {"length that wraps around", 1, ~std::uint64_t{0}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    std::string saJournal;
    // A default header announces a snapshot, so the snapshot bytes must follow it.
    AppendJournalHeader(saJournal, TJournalHeader{});
    AppendJournalSnapshot(saJournal, "abcd");
    AppendJournalEdit(saJournal, Case.u8Offset, Case.u8Deleted, "x");
    TJournalContent Content;
    ASSERT_TRUE(bReadJournal(saJournal, Content));
    std::string saText = "untouched";
    EXPECT_EQ(ReplayJournal(Content, {}, saText), TJournalReplay::Damaged);
    EXPECT_EQ(saText, "untouched");
  }
}

TEST(Journal, HeaderRoundTripsAndJunkIsNoJournal) {
  TJournalHeader Header;
  // The length 16 is given so the 0xFF byte and the newline stay part of the path; the other
  // fields use a large size, a negative seconds value and the top nanosecond value, and all of
  // them must read back equal.
  Header.saPath = std::string("/tmp/odd \xff name\n", 16);
  Header.i8Created = 1700000000;
  Header.bSnapshot = false;
  Header.u8BaseSize = 1ULL << 40;
  Header.u8BaseDigest = 0x0123456789ABCDEFULL;
  Header.i8BaseMTimeSec = -5;
  Header.i8BaseMTimeNSec = 999999999;
  Header.u8BaseDevice = 0xFD01;
  Header.u8BaseInode = 123456789;
  std::string saJournal;
  AppendJournalHeader(saJournal, Header);
  TJournalHeader Read;
  ASSERT_TRUE(bReadJournalHeader(saJournal, Read));
  EXPECT_EQ(Read, Header);

  // A header that announces a snapshot but has no snapshot bytes after it must be refused.
  const std::string saNoSnapshot = [] {
    std::string sa;
    AppendJournalHeader(sa, TJournalHeader{});  // announces a snapshot
    return sa;
  }();
  struct {
    const char* lpName;
    std::string saBytes;
  } const Junk[] = {
      {"empty", ""},
      {"text", "not a journal at all, just some words in a file"},
      {"header cut short", saJournal.substr(0, saJournal.size() - 1)},
      {"snapshot missing", saNoSnapshot},
      {"an edit where the header belongs", [] {
         std::string sa;
         AppendJournalEdit(sa, 0, 0, "x");
         return sa;
       }()},
  };
  for (const auto& Case : Junk) {
    SCOPED_TRACE(Case.lpName);
    TJournalContent Content;
    EXPECT_FALSE(bReadJournal(Case.saBytes, Content));
  }
}

TEST(Journal, DigestIsTheSameInPiecesAndTellsBytesApart) {
  std::string sa;
  // Bytes vary through (i * 37) & 0xFF, so prefixes of different lengths hold different data.
  for (int i = 0; i < 1000; ++i) sa += static_cast<char>((i * 37) & 0xFF);
  // Lengths sit at and around 0, 4, 8, 32 and 64, and piece sizes around 32, so pieces end on and
  // off those boundaries and must still give the whole-string digest.
  for (const std::size_t uLength : {0u, 1u, 3u, 4u, 7u, 8u, 31u, 32u, 33u, 64u, 100u, 1000u}) {
    const std::string_view sv = std::string_view(sa).substr(0, uLength);
    const std::uint64_t u8Whole = u8Digest64(sv);
    for (const std::size_t uPiece : {1u, 5u, 31u, 32u, 33u}) {
      TDigest64 Digest;
      for (std::size_t u = 0; u < sv.size(); u += uPiece) Digest.Update(sv.substr(u, uPiece));
      EXPECT_EQ(Digest.u8Value(), u8Whole) << uLength << " bytes in pieces of " << uPiece;
    }
    // Any one byte changed, or one more byte, changes the digest.
    for (std::size_t u = 0; u < uLength; u += 7) {
      std::string saOther(sv);
      saOther[u] ^= 1;
      EXPECT_NE(u8Digest64(saOther), u8Whole) << uLength << " bytes, byte " << u;
    }
    EXPECT_NE(u8Digest64(std::string(sv) + '\0'), u8Whole) << uLength;
  }
}

}  // namespace
