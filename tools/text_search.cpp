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

}  // namespace

std::size_t uFindFirst(std::string_view p_svText, std::string_view p_svFind, bool p_bMatchCase) {
  if (p_svFind.empty() || p_svFind.size() > p_svText.size()) return uNoMatch;
  if (p_bMatchCase) {
#if defined(__GLIBC__)
    const void *lpHit = memmem(p_svText.data(), p_svText.size(), p_svFind.data(), p_svFind.size());
    return lpHit ? static_cast<std::size_t>(static_cast<const char *>(lpHit) - p_svText.data()) : uNoMatch;
#else
    return uHorspoolForward(p_svText, p_svFind, kSame);
#endif
  }
  return uHorspoolForward(p_svText, p_svFind, kUpper);
}

std::size_t uFindLast(std::string_view p_svText, std::string_view p_svFind, bool p_bMatchCase) {
  if (p_svFind.empty() || p_svFind.size() > p_svText.size()) return uNoMatch;
#if defined(__GLIBC__)
  if (p_bMatchCase) {
    // The library's vectorised scan for the first byte, then a compare: on
    // text far faster than a byte-by-byte window walk.
    const char *lpText = p_svText.data();
    std::size_t uLimit = p_svText.size() - p_svFind.size() + 1;  // a match starts before this
    while (uLimit > 0) {
      const void *lpFirst = memrchr(lpText, p_svFind[0], uLimit);
      if (!lpFirst) return uNoMatch;
      const auto uAt = static_cast<std::size_t>(static_cast<const char *>(lpFirst) - lpText);
      if (std::memcmp(lpText + uAt, p_svFind.data(), p_svFind.size()) == 0) return uAt;
      uLimit = uAt;
    }
    return uNoMatch;
  }
#endif
  return uHorspoolBackward(p_svText, p_svFind, p_bMatchCase ? kSame : kUpper);
}

bool bBlankFindText(std::string_view p_svFind) {
  for (const char ch : p_svFind)
    if (Byte(ch) > 32) return false;
  return true;
}

