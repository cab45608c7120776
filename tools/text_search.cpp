#include "tools/text_search.h"

#include <array>
#include <cstring>

namespace {

using TByteMap = std::array<unsigned char, 256>;

constexpr TByteMap MakeMap(bool p_bUpper) {
  TByteMap map{};
  for (int i = 0; i < 256; ++i) {
    const char ch = static_cast<char>(i);
    map[i] = static_cast<unsigned char>(p_bUpper ? chUpperAscii(ch) : ch);
  }
  return map;
}

constexpr TByteMap kSame = MakeMap(false);
constexpr TByteMap kUpper = MakeMap(true);

inline unsigned char Byte(char p_ch) { return static_cast<unsigned char>(p_ch); }

// Horspool over mapped bytes: the skip of a window is read from its last byte.
std::size_t uHorspoolForward(std::string_view p_svText, std::string_view p_svFind, const TByteMap &p_Map) {
  const std::size_t n = p_svText.size(), m = p_svFind.size();
  std::array<std::size_t, 256> skip;
  skip.fill(m);
  for (std::size_t i = 0; i + 1 < m; ++i) skip[p_Map[Byte(p_svFind[i])]] = m - 1 - i;
  const unsigned char chLast = p_Map[Byte(p_svFind[m - 1])];
  for (std::size_t pos = 0; pos + m <= n;) {
    const unsigned char ch = p_Map[Byte(p_svText[pos + m - 1])];
    if (ch == chLast) {
      std::size_t k = 0;
      while (k + 1 < m && p_Map[Byte(p_svText[pos + k])] == p_Map[Byte(p_svFind[k])]) ++k;
      if (k + 1 >= m) return pos;
    }
    pos += skip[ch];
  }
  return uNoMatch;
}

// The mirror image: windows move towards the start, the skip is read from
// a window's first byte.
std::size_t uHorspoolBackward(std::string_view p_svText, std::string_view p_svFind, const TByteMap &p_Map) {
  const std::size_t n = p_svText.size(), m = p_svFind.size();
  std::array<std::size_t, 256> skip;
  skip.fill(m);
  for (std::size_t i = m - 1; i >= 1; --i) skip[p_Map[Byte(p_svFind[i])]] = i;
  const unsigned char chFirst = p_Map[Byte(p_svFind[0])];
  std::size_t pos = n - m;
  for (;;) {
    const unsigned char ch = p_Map[Byte(p_svText[pos])];
    if (ch == chFirst) {
      std::size_t k = 1;
      while (k < m && p_Map[Byte(p_svText[pos + k])] == p_Map[Byte(p_svFind[k])]) ++k;
      if (k >= m) return pos;
    }
    if (skip[ch] > pos) return uNoMatch;
    pos -= skip[ch];
  }
}

// How common a byte is in source code and prose, higher for more common:
// spaces and lower-case letters lead, upper case and most punctuation are
// rarer, control bytes rarest. Only the order matters.
constexpr std::array<unsigned char, 256> MakeByteRanks() {
  std::array<unsigned char, 256> ranks{};
  for (int i = 0; i < 256; ++i) ranks[i] = i < 32 ? 10 : 60;  // control bytes; UTF-8 and the rest
  for (int i = '!'; i <= '~'; ++i) ranks[i] = 90;              // punctuation, upper case
  for (const char ch : std::string_view("()*,-./0123456789:;=\"_{}")) ranks[static_cast<unsigned char>(ch)] = 120;
  // Lower-case letters by how often they come in English text.
  constexpr std::string_view svLetters = "etaoinshrdlcumwfgypbvkjxqz";
  for (std::size_t i = 0; i < svLetters.size(); ++i)
    ranks[static_cast<unsigned char>(svLetters[i])] = static_cast<unsigned char>(250 - 5 * i);
  ranks['\t'] = 150;
  ranks['\n'] = 200;
  ranks[' '] = 255;
  return ranks;
}

constexpr std::array<unsigned char, 256> kByteRanks = MakeByteRanks();

std::size_t uRarestByte(std::string_view p_svFind) {
  std::size_t uRare = 0;
  for (std::size_t k = 1; k < p_svFind.size(); ++k)
    if (kByteRanks[Byte(p_svFind[k])] < kByteRanks[Byte(p_svFind[uRare])]) uRare = k;
  return uRare;
}

// Exact search led by the find text's rarest byte: the library's vectorised
// byte scan finds where it occurs and only there is the whole text compared,
// so on ordinary text the search runs at the speed of reading memory.
// Returns the match, or uNoMatch with r_uRest set to where a plain search
// must take over: all the rest of a text where that byte is so common that
// comparing at each one would be slower.
std::size_t uRareByteForward(std::string_view p_svText, std::string_view p_svFind, std::size_t &r_uRest) {
  const std::size_t n = p_svText.size(), m = p_svFind.size();
  const std::size_t uRare = uRarestByte(p_svFind);
  const char *lpText = p_svText.data();
  const std::size_t uStarts = n - m + 1;  // a match starts before this
  std::size_t uCompared = 0;
  for (std::size_t uFrom = 0; uFrom < uStarts;) {
    const void *lpRare = std::memchr(lpText + uFrom + uRare, p_svFind[uRare], uStarts - uFrom);
    if (!lpRare) break;
    const std::size_t uAt = static_cast<std::size_t>(static_cast<const char *>(lpRare) - lpText) - uRare;
    if (std::memcmp(lpText + uAt, p_svFind.data(), m) == 0) return uAt;
    uFrom = uAt + 1;
    // More than one compare in about 256 bytes: the byte is not rare here.
    if (++uCompared > 16 + uFrom / 256) {
      r_uRest = uFrom;
      return uNoMatch;
    }
  }
  r_uRest = n;
  return uNoMatch;
}

#if defined(__GLIBC__)
// The same towards the start, with the library's backward byte scan. On
// giving up, r_uRest is where the matches still to look at start before.
std::size_t uRareByteBackward(std::string_view p_svText, std::string_view p_svFind, std::size_t &r_uRest) {
  const std::size_t m = p_svFind.size();
  const std::size_t uRare = uRarestByte(p_svFind);
  const char *lpText = p_svText.data();
  const std::size_t uStarts = p_svText.size() - m + 1;
  std::size_t uCompared = 0;
  for (std::size_t uLimit = uStarts; uLimit > 0;) {
    const void *lpRare = memrchr(lpText + uRare, p_svFind[uRare], uLimit);
    if (!lpRare) break;
    const std::size_t uAt = static_cast<std::size_t>(static_cast<const char *>(lpRare) - lpText) - uRare;
    if (std::memcmp(lpText + uAt, p_svFind.data(), m) == 0) return uAt;
    uLimit = uAt;
    if (++uCompared > 16 + (uStarts - uLimit) / 256) {
      r_uRest = uLimit;
      return uNoMatch;
    }
  }
  r_uRest = 0;
  return uNoMatch;
}
#endif

}  // namespace

std::size_t uFindFirst(std::string_view p_svText, std::string_view p_svFind, bool p_bMatchCase) {
  if (p_svFind.empty() || p_svFind.size() > p_svText.size()) return uNoMatch;
  if (p_bMatchCase) {
    std::size_t uRest = 0;
    if (const std::size_t uHit = uRareByteForward(p_svText, p_svFind, uRest); uHit != uNoMatch) return uHit;
    const std::string_view svRest = p_svText.substr(uRest);
    if (svRest.size() < p_svFind.size()) return uNoMatch;
#if defined(__GLIBC__)
    const void *lpHit = memmem(svRest.data(), svRest.size(), p_svFind.data(), p_svFind.size());
    return lpHit ? uRest + static_cast<std::size_t>(static_cast<const char *>(lpHit) - svRest.data()) : uNoMatch;
#else
    const std::size_t uHit = uHorspoolForward(svRest, p_svFind, kSame);
    return uHit == uNoMatch ? uNoMatch : uRest + uHit;
#endif
  }
  return uHorspoolForward(p_svText, p_svFind, kUpper);
}

std::size_t uFindLast(std::string_view p_svText, std::string_view p_svFind, bool p_bMatchCase) {
  if (p_svFind.empty() || p_svFind.size() > p_svText.size()) return uNoMatch;
#if defined(__GLIBC__)
  if (p_bMatchCase) {
    std::size_t uRest = 0;
    if (const std::size_t uHit = uRareByteBackward(p_svText, p_svFind, uRest); uHit != uNoMatch) return uHit;
    if (uRest == 0) return uNoMatch;
    return uHorspoolBackward(p_svText.substr(0, uRest + p_svFind.size() - 1), p_svFind, kSame);
  }
#endif
  return uHorspoolBackward(p_svText, p_svFind, p_bMatchCase ? kSame : kUpper);
}

bool bBlankFindText(std::string_view p_svFind) {
  for (const char ch : p_svFind)
    if (Byte(ch) > 32) return false;
  return true;
}

