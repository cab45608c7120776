/*
 * Searches UTF-8 text with a QRegularExpression by decoding only one block of whole lines at a
 * time into UTF-16 units, then mapping the match's unit offsets back to bytes with a
 * forward-moving cursor. The constructor builds the pattern once. FindForward, FindBackward and
 * ForEachForward each step through blocks that start and end at line boundaries, calling
 * pvt_Decode for each block. The decoded units, the block's range and the text view are state
 * replaced by every pvt_Decode, so a match must be converted before the next block is decoded.
 * saExpand builds a replacement string from a match's byte groups.
 */
#include "tools/pattern_search.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// FindForward and FindBackward start with 4096-byte blocks and double them each round up to 1 <<
// 20; ForEachForward uses the largest size from the start.
constexpr std::int64_t kFirstBlock = 4096;
constexpr std::int64_t kLargestBlock = 1 << 20;
// How far a block boundary looks for a line break; a longer line is cut at a
// character boundary there, so one line cannot make each search quadratic.
constexpr std::int64_t kLineReach = 1 << 16;

inline unsigned char Byte(std::string_view p_sv, std::int64_t p_i8At) {
  return static_cast<unsigned char>(p_sv[static_cast<std::size_t>(p_i8At)]);
}

bool bBreak(unsigned char p_ch) { return p_ch == '\n' || p_ch == '\r'; }

// Moves back off UTF-8 continuation bytes (at most three) to a lead byte.
std::int64_t i8CharStart(std::string_view p_sv, std::int64_t p_i8At) {
  for (int i = 0; i < 3 && p_i8At > 0 && p_i8At < static_cast<std::int64_t>(p_sv.size()) &&
                  (Byte(p_sv, p_i8At) & 0xC0) == 0x80;
       ++i)
    --p_i8At;
  return p_i8At;
}

// The start of the line holding p_i8At (a CR LF is one break).
std::int64_t i8LineStart(std::string_view p_sv, std::int64_t p_i8At) {
  // Looks back at most kLineReach bytes: from 100000 the floor is 34464.
  const std::int64_t i8Floor = std::max<std::int64_t>(0, p_i8At - kLineReach);
  const auto n = static_cast<std::int64_t>(p_sv.size());
  std::int64_t i = p_i8At;
  while (i > i8Floor) {
    const unsigned char ch = Byte(p_sv, i - 1);
    // A position between CR and LF lies inside the break, so it belongs to the line that the CR
    // ends.
    if (ch == '\n' || (ch == '\r' && !(i < n && Byte(p_sv, i) == '\n'))) return i;
    --i;
  }
  // Reaching the floor without a break cuts the line there, moved back to a lead byte so that no
  // UTF-8 sequence is split.
  return i == 0 ? 0 : i8CharStart(p_sv, i);
}

// Just after the line break at or after p_i8At, or the text's end.
std::int64_t i8LineEndAfter(std::string_view p_sv, std::int64_t p_i8At) {
  const auto n = static_cast<std::int64_t>(p_sv.size());
  const std::int64_t i8Ceiling = std::min(n, p_i8At + kLineReach);
  for (std::int64_t i = p_i8At; i < i8Ceiling; ++i) {
    const unsigned char ch = Byte(p_sv, i);
    if (!bBreak(ch)) continue;
    // CR LF is taken whole, so a block never ends between the two bytes.
    if (ch == '\r' && i + 1 < n && Byte(p_sv, i + 1) == '\n') return i + 2;
    return i + 1;
  }
  // With no break within reach, the end is either the text's end or a cut at the lead byte
  // kLineReach bytes ahead.
  return i8Ceiling == n ? n : i8CharStart(p_sv, i8Ceiling);
}

// Each decoded block is well-formed UTF-16 (invalid bytes become U+FFFD and no lone surrogates are
// produced), so Qt's check of the subject string is skipped.
constexpr auto kMatchOptions = QRegularExpression::DontCheckSubjectStringMatchOption;

}  // namespace

TPatternSearch::TPatternSearch(std::string_view p_svFind, const TSearchOptions &p_Options) {
  const QString sFind = QString::fromUtf8(p_svFind.data(), static_cast<qsizetype>(p_svFind.size()));
  QString sPattern = p_Options.bRegex ? sFind : QRegularExpression::escape(sFind);
  // MultilineOption lets ^ and $ match at every line inside a block; the Unicode-properties option
  // gives \w and similar classes Unicode meaning.
  QRegularExpression::PatternOptions Options =
      QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
  if (!p_Options.bMatchCase) Options |= QRegularExpression::CaseInsensitiveOption;
  if (p_Options.bWholeWord) {
    // The pattern alone must be valid: wrapped, ")(" would pass.
    const QRegularExpression Alone(sPattern, Options);
    if (!Alone.isValid()) {
      // The error is kept in pvt_Regex, so saError reports the pattern as typed, not the wrapped
      // one.
      pvt_Regex = Alone;
      return;
    }
    // No letter, digit or underscore may sit just before or after a match: 'cat' matches in 'a
    // cat.' but not in 'concat' or 'cat_1'.
    sPattern = QStringLiteral("(?<![\\p{L}\\p{N}_])(?:") + sPattern + QStringLiteral(")(?![\\p{L}\\p{N}_])");
  }
  // ^ and $ at CR, LF and CR LF alike.
  pvt_Regex = QRegularExpression(QStringLiteral("(*ANYCRLF)") + sPattern, Options);
  if (pvt_Regex.isValid()) pvt_Regex.optimize();
}

std::string TPatternSearch::saError() const {
  if (pvt_Regex.isValid()) return {};
  return pvt_Regex.errorString().toStdString();
}

namespace {

// One character at p_lpText (before p_lpEnd): its code point, or -1 for a
// byte that starts no valid UTF-8 sequence; p_iLength gets its byte count.
inline std::int32_t i4DecodeOne(const unsigned char *p_lpText, const unsigned char *p_lpEnd, int &p_iLength) {
  const unsigned char c = *p_lpText;
  p_iLength = 1;
  if (c < 0x80) return c;
  int iLength = 0;
  std::int32_t cp = 0, cpMin = 0;
  // Lead bytes C2..DF, E0..EF and F0..F4 start 2-, 3- and 4-byte sequences; C0, C1 and F5 or above
  // are never valid leads.
  if (c >= 0xC2 && c <= 0xDF) iLength = 2, cp = c & 0x1F, cpMin = 0x80;
  else if (c >= 0xE0 && c <= 0xEF) iLength = 3, cp = c & 0x0F, cpMin = 0x800;
  else if (c >= 0xF0 && c <= 0xF4) iLength = 4, cp = c & 0x07, cpMin = 0x10000;
  // A lead byte without room for its whole sequence counts as one invalid byte.
  if (iLength == 0 || p_lpEnd - p_lpText < iLength) return -1;
  for (int k = 1; k < iLength; ++k) {
    const unsigned char cc = p_lpText[k];
    if ((cc & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Rejects overlong forms (E0 80 80 gives 0, below 0x800), values past U+10FFFF and surrogate
  // halves.
  if (cp < cpMin || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  // Only a valid sequence moves past one byte, so each invalid byte becomes its own U+FFFD.
  p_iLength = iLength;
  return cp;
}

// Eight ASCII bytes at p_lpText.
inline bool bAsciiRun(const unsigned char *p_lpText, const unsigned char *p_lpEnd) {
  if (p_lpEnd - p_lpText < 8) return false;
  std::uint64_t u8;
  std::memcpy(&u8, p_lpText, 8);
  // memcpy reads the eight bytes without any alignment need, and the mask finds a set top bit in
  // any of them.
  return (u8 & 0x8080808080808080ull) == 0;
}

}  // namespace

void TPatternSearch::pvt_Decode(std::string_view p_svText, std::int64_t p_i8Begin, std::int64_t p_i8End) {
  pvt_svText = p_svText;
  pvt_i8Begin = p_i8Begin;
  pvt_i8End = p_i8End;
  // Each byte yields at most one unit (a 4-byte sequence yields two), so this size is enough; it
  // is trimmed to the units written below.
  pvt_aUnits.resize(static_cast<std::size_t>(p_i8End - p_i8Begin));
  char16_t *lpUnit = pvt_aUnits.data();
  const auto *lpText = reinterpret_cast<const unsigned char *>(p_svText.data()) + p_i8Begin;
  const auto *lpEnd = reinterpret_cast<const unsigned char *>(p_svText.data()) + p_i8End;
  while (lpText < lpEnd) {
    // Runs of ASCII sixteen or eight bytes at a time.
#if defined(__SSE2__)
    const __m128i Zero = _mm_setzero_si128();
    while (lpEnd - lpText >= 16) {
      const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(lpText));
      if (_mm_movemask_epi8(Bytes) != 0) break;
      // Zero-extends each byte into a UTF-16 unit, the low eight bytes first and then the high
      // eight.
      _mm_storeu_si128(reinterpret_cast<__m128i *>(lpUnit), _mm_unpacklo_epi8(Bytes, Zero));
      _mm_storeu_si128(reinterpret_cast<__m128i *>(lpUnit + 8), _mm_unpackhi_epi8(Bytes, Zero));
      lpUnit += 16;
      lpText += 16;
    }
#endif
    while (bAsciiRun(lpText, lpEnd)) {
      for (int k = 0; k < 8; ++k) lpUnit[k] = lpText[k];
      lpUnit += 8;
      lpText += 8;
    }
    if (lpText >= lpEnd) break;
    int iLength = 1;
    const std::int32_t cp = i4DecodeOne(lpText, lpEnd, iLength);
    // An invalid byte becomes U+FFFD. A code point above U+FFFF becomes a surrogate pair: U+1F600
    // gives D83D DE00.
    if (cp < 0) {
      *lpUnit++ = u'\uFFFD';
    } else if (cp >= 0x10000) {
      *lpUnit++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      *lpUnit++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      *lpUnit++ = static_cast<char16_t>(cp);
    }
    lpText += iLength;
  }
  pvt_aUnits.resize(static_cast<std::size_t>(lpUnit - pvt_aUnits.data()));
}

void TPatternSearch::pvt_Step(TCursor &p_Cursor, bool p_bEightFit) const {
  const auto *lpBase = reinterpret_cast<const unsigned char *>(pvt_svText.data());
  const unsigned char *lpEnd = lpBase + pvt_i8End;
  // Eight ASCII bytes are eight units, so the cursor skips them at once whenever the caller still
  // needs at least eight.
  if (p_bEightFit && bAsciiRun(lpBase + p_Cursor.i8Byte, lpEnd)) {
    p_Cursor.iUnit += 8;
    p_Cursor.i8Byte += 8;
    return;
  }
  int iLength = 1;
  const std::int32_t cp = i4DecodeOne(lpBase + p_Cursor.i8Byte, lpEnd, iLength);
  // Counts units exactly as pvt_Decode writes them: two for a surrogate pair and one for an
  // invalid byte's U+FFFD.
  p_Cursor.iUnit += cp >= 0x10000 ? 2 : 1;
  p_Cursor.i8Byte += iLength;
}

std::int64_t TPatternSearch::pvt_ByteOf(TCursor &p_Cursor, qsizetype p_iUnit) const {
  // Cursors only move forward, so a target behind the cursor restarts from pvt_BlockStart().
  if (p_iUnit < p_Cursor.iUnit) p_Cursor = pvt_BlockStart();
  while (p_Cursor.iUnit < p_iUnit && p_Cursor.i8Byte < pvt_i8End) pvt_Step(p_Cursor, p_iUnit - p_Cursor.iUnit >= 8);
  return p_Cursor.i8Byte;
}

qsizetype TPatternSearch::pvt_UnitAt(TCursor &p_Cursor, std::int64_t p_i8At) const {
  if (p_i8At < p_Cursor.i8Byte) p_Cursor = pvt_BlockStart();
  while (p_Cursor.i8Byte < p_i8At && p_Cursor.i8Byte < pvt_i8End) pvt_Step(p_Cursor, p_i8At - p_Cursor.i8Byte >= 8);
  return p_Cursor.iUnit;
}

TPatternMatch TPatternSearch::pvt_ToMatch(const QRegularExpressionMatch &p_Match, TCursor &p_Cursor) const {
  TPatternMatch Match;
  Match.i8Start = pvt_ByteOf(p_Cursor, p_Match.capturedStart());
  // The rest from the match's start on, leaving p_Cursor there for the next match.
  TCursor Inside = p_Cursor;
  Match.i8End = pvt_ByteOf(Inside, p_Match.capturedEnd());
  // Groups 1 to 9 are kept, since saExpand can name only one digit; a group that took no part
  // reads -1,-1.
  const int iLast = std::min(9, p_Match.lastCapturedIndex());
  for (int i = 0; i < 10; ++i) {
    auto &Group = Match.aGroups[static_cast<std::size_t>(i)];
    if (i == 0) {
      Group = {Match.i8Start, Match.i8End};
    } else if (i <= iLast && p_Match.capturedStart(i) >= 0) {
      // Each group walks a copy of the cursor from the match's start; pvt_ByteOf restarts from the
      // block start for a group that lies before it.
      TCursor At = p_Cursor;
      Group.first = pvt_ByteOf(At, p_Match.capturedStart(i));
      Group.second = pvt_ByteOf(At, p_Match.capturedEnd(i));
    } else {
      Group = {-1, -1};
    }
  }
  return Match;
}

std::optional<TPatternMatch> TPatternSearch::FindForward(std::string_view p_svText, std::int64_t p_i8From) {
  const auto n = static_cast<std::int64_t>(p_svText.size());
  // A start past the text's end finds nothing; n itself is allowed, so an empty match at the end
  // can still be found.
  if (!bValid() || p_i8From > n) return std::nullopt;
  // The block begins at a line start, so lookbehind, ^ and whole-word checks see the characters
  // before p_i8From.
  std::int64_t i8Begin = i8LineStart(p_svText, p_i8From);
  for (std::int64_t i8Size = kFirstBlock;; i8Size = std::min(i8Size * 2, kLargestBlock)) {
    // From 10 with a line start at or before 10, the first block ends after the line that holds
    // byte 4106.
    const std::int64_t i8End = i8LineEndAfter(p_svText, std::min(n, std::max(p_i8From, i8Begin) + i8Size));
    pvt_Decode(p_svText, i8Begin, i8End);
    TCursor Cursor = pvt_BlockStart();
    const qsizetype iFrom = pvt_UnitAt(Cursor, p_i8From);
    const QStringView svUnits(pvt_aUnits.data(), static_cast<qsizetype>(pvt_aUnits.size()));
    const QRegularExpressionMatch Match =
        pvt_Regex.match(svUnits, iFrom, QRegularExpression::NormalMatch, kMatchOptions);
    // $ also matches at the block's end, which is no line end unless the text ends there.
    if (Match.hasMatch() && !(Match.capturedStart() == svUnits.size() && i8End < n))
      return pvt_ToMatch(Match, Cursor);
    // Once the block reaches the text's end, the search fails. Otherwise the next, larger block
    // starts where this one ended, and the start moves up to it.
    if (i8End >= n) return std::nullopt;
    i8Begin = i8End;
    p_i8From = std::max(p_i8From, i8End);
  }
}

std::optional<TPatternMatch> TPatternSearch::FindBackward(std::string_view p_svText, std::int64_t p_i8Limit) {
  const auto n = static_cast<std::int64_t>(p_svText.size());
  if (!bValid()) return std::nullopt;
  // Any limit is accepted; it is clamped into 0..n.
  p_i8Limit = std::clamp<std::int64_t>(p_i8Limit, 0, n);
  // The limit's own line is whole, so $ there sees its line end.
  std::int64_t i8End = i8LineEndAfter(p_svText, p_i8Limit);
  std::int64_t i8Below = p_i8Limit;  // a match must start before this
  for (std::int64_t i8Size = kFirstBlock;; i8Size = std::min(i8Size * 2, kLargestBlock)) {
    // Each round reaches i8Size bytes back from the lower of i8Below and i8End, moved to a line
    // start.
    const std::int64_t i8Begin = i8LineStart(p_svText, std::max<std::int64_t>(0, std::min(i8Below, i8End) - i8Size));
    pvt_Decode(p_svText, i8Begin, i8End);
    const QStringView svUnits(pvt_aUnits.data(), static_cast<qsizetype>(pvt_aUnits.size()));
    std::optional<TPatternMatch> Best;
    TCursor Cursor = pvt_BlockStart();
    QRegularExpressionMatchIterator it =
        pvt_Regex.globalMatch(svUnits, 0, QRegularExpression::NormalMatch, kMatchOptions);
    while (it.hasNext()) {
      const QRegularExpressionMatch Match = it.next();
      const TPatternMatch Found = pvt_ToMatch(Match, Cursor);
      // Matches come in order of start, so once one starts at or past i8Below, no later one can
      // qualify; the last kept one is the nearest before the limit.
      if (Found.i8Start >= i8Below) break;
      if (Found.i8End <= p_i8Limit) Best = Found;
    }
    if (Best) return Best;
    if (i8Begin == 0) return std::nullopt;
    i8End = i8Begin;
    // The next round covers the text before this block, and only matches that start before it
    // count, since this block's own matches were already weighed.
    i8Below = std::min(i8Below, i8Begin);
  }
}

void TPatternSearch::ForEachForward(std::string_view p_svText, std::int64_t p_i8From,
                                    const std::function<bool(const TPatternMatch &)> &p_OnMatch) {
  const auto n = static_cast<std::int64_t>(p_svText.size());
  if (!bValid() || p_i8From > n) return;
  std::int64_t i8Begin = i8LineStart(p_svText, p_i8From);
  // Where the last match ended: an empty match right there is not taken again.
  std::int64_t i8LastEnd = -1;
  for (;;) {
    // Every match is wanted, so each block uses the largest size from the start.
    const std::int64_t i8End = i8LineEndAfter(p_svText, std::min(n, std::max(p_i8From, i8Begin) + kLargestBlock));
    pvt_Decode(p_svText, i8Begin, i8End);
    TCursor Cursor = pvt_BlockStart();
    const qsizetype iFrom = pvt_UnitAt(Cursor, p_i8From);
    const QStringView svUnits(pvt_aUnits.data(), static_cast<qsizetype>(pvt_aUnits.size()));
    QRegularExpressionMatchIterator it =
        pvt_Regex.globalMatch(svUnits, iFrom, QRegularExpression::NormalMatch, kMatchOptions);
    while (it.hasNext()) {
      const QRegularExpressionMatch Match = it.next();
      // An empty match at the very end of a block is left to the next block, which sees whether a
      // line really ends there.
      if (Match.capturedStart() == svUnits.size() && i8End < n) break;
      const TPatternMatch Found = pvt_ToMatch(Match, Cursor);
      // After 'a*' matches 'aa' ending at 2, the empty match at 2 is skipped, including when it
      // arrives in the next block.
      if (Found.i8Start == Found.i8End && Found.i8Start == i8LastEnd) continue;
      i8LastEnd = Found.i8End;
      // The callback returning false ends the whole walk.
      if (!p_OnMatch(Found)) return;
    }
    if (i8End >= n) return;
    i8Begin = i8End;
    p_i8From = std::max(p_i8From, i8End);
  }
}

std::string TPatternSearch::saExpand(std::string_view p_svText, const TPatternMatch &p_Match,
                                     std::string_view p_svReplace) {
  std::string sa;
  sa.reserve(p_svReplace.size());
  for (std::size_t i = 0; i < p_svReplace.size(); ++i) {
    const char ch = p_svReplace[i];
    // Both '$' and '\' start a group reference or escape themselves: '$1' and '\1' insert group 1,
    // '$$' gives '$', and '\\' gives '\'.
    if ((ch == '\\' || ch == '$') && i + 1 < p_svReplace.size()) {
      const char chNext = p_svReplace[i + 1];
      if (chNext >= '0' && chNext <= '9') {
        // Group 0 is the whole match, so '[$0]' on a match of 'ab' gives '[ab]'.
        const auto &[i8Start, i8End] = p_Match.aGroups[static_cast<std::size_t>(chNext - '0')];
        // A group that took no part in the match inserts nothing.
        if (i8Start >= 0)
          sa.append(p_svText.substr(static_cast<std::size_t>(i8Start), static_cast<std::size_t>(i8End - i8Start)));
        ++i;
        continue;
      }
      if (chNext == ch) {
        sa += ch;
        ++i;
        continue;
      }
    }
    // Any other character is copied as is, as are a lone trailing '$' or '\' and a '$' followed by
    // anything else, such as '$x'.
    sa += ch;
  }
  return sa;
}
