#include "tools/pattern_search.h"

#include <algorithm>

namespace {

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
  const std::int64_t i8Floor = std::max<std::int64_t>(0, p_i8At - kLineReach);
  const auto n = static_cast<std::int64_t>(p_sv.size());
  std::int64_t i = p_i8At;
  while (i > i8Floor) {
    const unsigned char ch = Byte(p_sv, i - 1);
    if (ch == '\n' || (ch == '\r' && !(i < n && Byte(p_sv, i) == '\n'))) return i;
    --i;
  }
  return i == 0 ? 0 : i8CharStart(p_sv, i);
}

// Just after the line break at or after p_i8At, or the text's end.
std::int64_t i8LineEndAfter(std::string_view p_sv, std::int64_t p_i8At) {
  const auto n = static_cast<std::int64_t>(p_sv.size());
  const std::int64_t i8Ceiling = std::min(n, p_i8At + kLineReach);
  for (std::int64_t i = p_i8At; i < i8Ceiling; ++i) {
    const unsigned char ch = Byte(p_sv, i);
    if (!bBreak(ch)) continue;
    if (ch == '\r' && i + 1 < n && Byte(p_sv, i + 1) == '\n') return i + 2;
    return i + 1;
  }
  return i8Ceiling == n ? n : i8CharStart(p_sv, i8Ceiling);
}

constexpr auto kMatchOptions = QRegularExpression::DontCheckSubjectStringMatchOption;

}  // namespace

TPatternSearch::TPatternSearch(std::string_view p_svFind, const TSearchOptions &p_Options) {
  const QString sFind = QString::fromUtf8(p_svFind.data(), static_cast<qsizetype>(p_svFind.size()));
  QString sPattern = p_Options.bRegex ? sFind : QRegularExpression::escape(sFind);
  QRegularExpression::PatternOptions Options =
      QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
  if (!p_Options.bMatchCase) Options |= QRegularExpression::CaseInsensitiveOption;
  if (p_Options.bWholeWord) {
    // The pattern alone must be valid: wrapped, ")(" would pass.
    const QRegularExpression Alone(sPattern, Options);
    if (!Alone.isValid()) {
      pvt_Regex = Alone;
      return;
    }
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

void TPatternSearch::pvt_Decode(std::string_view p_svText, std::int64_t p_i8Begin, std::int64_t p_i8End) {
  const auto uMax = static_cast<std::size_t>(p_i8End - p_i8Begin);
  pvt_aUnits.resize(uMax);
  pvt_aOffsets.resize(uMax + 1);
  char16_t *lpUnit = pvt_aUnits.data();
  std::int64_t *lpOffset = pvt_aOffsets.data();
  const auto *lpText = reinterpret_cast<const unsigned char *>(p_svText.data());
  std::int64_t i = p_i8Begin;
  while (i < p_i8End) {
    const unsigned char c = lpText[i];
    if (c < 0x80) {
      *lpUnit++ = c;
      *lpOffset++ = i++;
      continue;
    }
    // A valid sequence gives its code point; any other byte is one U+FFFD.
    int iLength = 0;
    char32_t cp = 0, cpMin = 0;
    if (c >= 0xC2 && c <= 0xDF) iLength = 2, cp = c & 0x1F, cpMin = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) iLength = 3, cp = c & 0x0F, cpMin = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) iLength = 4, cp = c & 0x07, cpMin = 0x10000;
    bool bValid = iLength > 0 && i + iLength <= p_i8End;
    for (int k = 1; bValid && k < iLength; ++k) {
      const unsigned char cc = lpText[i + k];
      if ((cc & 0xC0) != 0x80) bValid = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    if (bValid && (cp < cpMin || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) bValid = false;
    if (!bValid) {
      *lpUnit++ = u'\uFFFD';
      *lpOffset++ = i++;
    } else if (cp >= 0x10000) {
      cp -= 0x10000;
      *lpUnit++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *lpOffset++ = i;
      *lpUnit++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
      *lpOffset++ = i;
      i += iLength;
    } else {
      *lpUnit++ = static_cast<char16_t>(cp);
      *lpOffset++ = i;
      i += iLength;
    }
  }
  *lpOffset = p_i8End;
  const auto uUnits = static_cast<std::size_t>(lpUnit - pvt_aUnits.data());
  pvt_aUnits.resize(uUnits);
  pvt_aOffsets.resize(uUnits + 1);
}

TPatternMatch TPatternSearch::pvt_ToMatch(const QRegularExpressionMatch &p_Match) const {
  TPatternMatch Match;
  const auto Offset = [this](qsizetype p_i) { return pvt_aOffsets[static_cast<std::size_t>(p_i)]; };
  Match.i8Start = Offset(p_Match.capturedStart());
  Match.i8End = Offset(p_Match.capturedEnd());
  const int iLast = std::min(9, p_Match.lastCapturedIndex());
  for (int i = 0; i < 10; ++i) {
    if (i <= iLast && p_Match.capturedStart(i) >= 0)
      Match.aGroups[static_cast<std::size_t>(i)] = {Offset(p_Match.capturedStart(i)), Offset(p_Match.capturedEnd(i))};
    else
      Match.aGroups[static_cast<std::size_t>(i)] = {-1, -1};
  }
  return Match;
}

std::optional<TPatternMatch> TPatternSearch::FindForward(std::string_view p_svText, std::int64_t p_i8From) {
  const auto n = static_cast<std::int64_t>(p_svText.size());
  if (!bValid() || p_i8From > n) return std::nullopt;
  std::int64_t i8Begin = i8LineStart(p_svText, p_i8From);
  for (std::int64_t i8Size = kFirstBlock;; i8Size = std::min(i8Size * 2, kLargestBlock)) {
    const std::int64_t i8End = i8LineEndAfter(p_svText, std::min(n, std::max(p_i8From, i8Begin) + i8Size));
    pvt_Decode(p_svText, i8Begin, i8End);
    const auto it = std::lower_bound(pvt_aOffsets.begin(), pvt_aOffsets.end(), p_i8From);
    const QStringView svUnits(pvt_aUnits.data(), static_cast<qsizetype>(pvt_aUnits.size()));
    const QRegularExpressionMatch Match =
        pvt_Regex.match(svUnits, it - pvt_aOffsets.begin(), QRegularExpression::NormalMatch, kMatchOptions);
    // $ also matches at the block's end, which is no line end unless the text ends there.
    if (Match.hasMatch() && !(Match.capturedStart() == svUnits.size() && i8End < n)) return pvt_ToMatch(Match);
    if (i8End >= n) return std::nullopt;
    i8Begin = i8End;
    p_i8From = std::max(p_i8From, i8End);
  }
}

std::optional<TPatternMatch> TPatternSearch::FindBackward(std::string_view p_svText, std::int64_t p_i8Limit) {
  const auto n = static_cast<std::int64_t>(p_svText.size());
  if (!bValid()) return std::nullopt;
  p_i8Limit = std::clamp<std::int64_t>(p_i8Limit, 0, n);
  // The limit's own line is whole, so $ there sees its line end.
  std::int64_t i8End = i8LineEndAfter(p_svText, p_i8Limit);
  std::int64_t i8Below = p_i8Limit;  // a match must start before this
  for (std::int64_t i8Size = kFirstBlock;; i8Size = std::min(i8Size * 2, kLargestBlock)) {
    const std::int64_t i8Begin = i8LineStart(p_svText, std::max<std::int64_t>(0, std::min(i8Below, i8End) - i8Size));
    pvt_Decode(p_svText, i8Begin, i8End);
    const QStringView svUnits(pvt_aUnits.data(), static_cast<qsizetype>(pvt_aUnits.size()));
    std::optional<TPatternMatch> Best;
    QRegularExpressionMatchIterator it =
        pvt_Regex.globalMatch(svUnits, 0, QRegularExpression::NormalMatch, kMatchOptions);
    while (it.hasNext()) {
      const QRegularExpressionMatch Match = it.next();
      const std::int64_t i8Start = pvt_aOffsets[static_cast<std::size_t>(Match.capturedStart())];
      const std::int64_t i8MatchEnd = pvt_aOffsets[static_cast<std::size_t>(Match.capturedEnd())];
      if (i8Start >= i8Below) break;
      if (i8MatchEnd <= p_i8Limit) Best = pvt_ToMatch(Match);
    }
    if (Best) return Best;
    if (i8Begin == 0) return std::nullopt;
    i8End = i8Begin;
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
    const std::int64_t i8End = i8LineEndAfter(p_svText, std::min(n, std::max(p_i8From, i8Begin) + kLargestBlock));
    pvt_Decode(p_svText, i8Begin, i8End);
    const auto itFrom = std::lower_bound(pvt_aOffsets.begin(), pvt_aOffsets.end(), p_i8From);
    const QStringView svUnits(pvt_aUnits.data(), static_cast<qsizetype>(pvt_aUnits.size()));
    QRegularExpressionMatchIterator it =
        pvt_Regex.globalMatch(svUnits, itFrom - pvt_aOffsets.begin(), QRegularExpression::NormalMatch, kMatchOptions);
    while (it.hasNext()) {
      const QRegularExpressionMatch Match = it.next();
      if (Match.capturedStart() == svUnits.size() && i8End < n) break;
      const TPatternMatch Found = pvt_ToMatch(Match);
      if (Found.i8Start == Found.i8End && Found.i8Start == i8LastEnd) continue;
      i8LastEnd = Found.i8End;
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
    if ((ch == '\\' || ch == '$') && i + 1 < p_svReplace.size()) {
      const char chNext = p_svReplace[i + 1];
      if (chNext >= '0' && chNext <= '9') {
        const auto &[i8Start, i8End] = p_Match.aGroups[static_cast<std::size_t>(chNext - '0')];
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
    sa += ch;
  }
  return sa;
}
