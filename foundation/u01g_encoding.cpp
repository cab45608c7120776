#include "foundation/u01g_encoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;

// Windows-1252's 0x80..0x9F. The five bytes it leaves unassigned (81 8D 8F
// 90 9D) stand for the C1 controls of the same number, so that every byte
// has a character that maps back to it.
constexpr std::array<char16_t, 32> kWin1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int iWin1252Byte(char32_t p_cp) {
  if (p_cp < 0x80 || (p_cp >= 0xA0 && p_cp <= 0xFF)) return static_cast<int>(p_cp);
  for (std::size_t u = 0; u < kWin1252High.size(); ++u)
    if (kWin1252High[u] == p_cp) return static_cast<int>(0x80 + u);
  return -1;
}

std::size_t uUnitSize(TEncodingId p_eId) {
  switch (p_eId) {
    case TEncodingId::Utf16LE:
    case TEncodingId::Utf16BE: return 2;
    case TEncodingId::Utf32LE:
    case TEncodingId::Utf32BE: return 4;
    default: return 1;
  }
}

bool bNoHighOrNul(std::uint64_t p_u8, bool p_bRejectNul) {
  if ((p_u8 & kHighBits) != 0) return false;
  return !p_bRejectNul || ((p_u8 - kLowBits) & ~p_u8 & kHighBits) == 0;
}

// The length of a UTF-8 sequence by its lead byte, 0 for a byte that leads none.
std::size_t uSequenceLength(unsigned char p_ch) {
  if (p_ch < 0x80) return 1;
  if (p_ch >= 0xC2 && p_ch <= 0xDF) return 2;
  if (p_ch >= 0xE0 && p_ch <= 0xEF) return 3;
  if (p_ch >= 0xF0 && p_ch <= 0xF4) return 4;
  return 0;
}

// One complete sequence of p_uLength bytes at p_lp; its code point.
bool bSequence(const unsigned char* p_lp, std::size_t p_uLength, char32_t& p_cp) {
  const unsigned char c0 = p_lp[0];
  if (p_uLength == 1) {
    p_cp = c0;
    return true;
  }
  const unsigned char c1 = p_lp[1];
  unsigned char uLow = 0x80, uHigh = 0xBF;
  if (c0 == 0xE0) uLow = 0xA0;
  else if (c0 == 0xED) uHigh = 0x9F;
  else if (c0 == 0xF0) uLow = 0x90;
  else if (c0 == 0xF4) uHigh = 0x8F;
  if (c1 < uLow || c1 > uHigh) return false;
  for (std::size_t u = 2; u < p_uLength; ++u)
    if ((p_lp[u] & 0xC0) != 0x80) return false;
  if (p_uLength == 2) p_cp = (char32_t(c0 & 0x1F) << 6) | (c1 & 0x3F);
  else if (p_uLength == 3) p_cp = (char32_t(c0 & 0x0F) << 12) | (char32_t(c1 & 0x3F) << 6) | (p_lp[2] & 0x3F);
  else
    p_cp = (char32_t(c0 & 0x07) << 18) | (char32_t(c1 & 0x3F) << 12) | (char32_t(p_lp[2] & 0x3F) << 6) |
           (p_lp[3] & 0x3F);
  return true;
}

// Checks UTF-8 up to a sequence the bytes end inside of; returns where that
// sequence starts (the size when none), or npos at the first invalid byte.
std::size_t uCheckUtf8(std::string_view p_sv, bool p_bRejectNul) {
  const auto* lp = reinterpret_cast<const unsigned char*>(p_sv.data());
  const std::size_t n = p_sv.size();
  std::size_t i = 0;
  while (i < n) {
#if defined(__SSE2__)
    // ASCII 64 bytes at a time: the common case, checked as it is read.
    if (i + 64 <= n) {
      const auto* lpBlock = reinterpret_cast<const __m128i*>(lp + i);
      const __m128i a = _mm_loadu_si128(lpBlock), b = _mm_loadu_si128(lpBlock + 1);
      const __m128i c = _mm_loadu_si128(lpBlock + 2), d = _mm_loadu_si128(lpBlock + 3);
      int iMask = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
      if (p_bRejectNul) {
        const __m128i uMin = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
        iMask |= _mm_movemask_epi8(_mm_cmpeq_epi8(uMin, _mm_setzero_si128()));
      }
      if (iMask == 0) {
        i += 64;
        continue;
      }
    }
#endif
    if (i + 32 <= n) {
      std::uint64_t a[4];
      std::memcpy(a, lp + i, 32);
      const std::uint64_t uHigh = (a[0] | a[1] | a[2] | a[3]) & kHighBits;
      const std::uint64_t uNul = p_bRejectNul ? (((a[0] - kLowBits) & ~a[0]) | ((a[1] - kLowBits) & ~a[1]) |
                                                 ((a[2] - kLowBits) & ~a[2]) | ((a[3] - kLowBits) & ~a[3])) &
                                                    kHighBits
                                              : 0;
      if ((uHigh | uNul) == 0) {
        i += 32;
        continue;
      }
    }
    if (i + 8 <= n) {
      std::uint64_t u8;
      std::memcpy(&u8, lp + i, 8);
      if (bNoHighOrNul(u8, p_bRejectNul)) {
        i += 8;
        continue;
      }
    }
    const std::size_t uLength = uSequenceLength(lp[i]);
    if (uLength == 0 || (p_bRejectNul && lp[i] == 0)) return std::string_view::npos;
    if (i + uLength > n) return i;
    char32_t cp;
    if (!bSequence(lp + i, uLength, cp)) return std::string_view::npos;
    i += uLength;
  }
  return n;
}

char* lpPutUtf8(char* p_lp, char32_t p_cp) {
  if (p_cp < 0x80) {
    *p_lp++ = static_cast<char>(p_cp);
  } else if (p_cp < 0x800) {
    *p_lp++ = static_cast<char>(0xC0 | (p_cp >> 6));
    *p_lp++ = static_cast<char>(0x80 | (p_cp & 0x3F));
  } else if (p_cp < 0x10000) {
    *p_lp++ = static_cast<char>(0xE0 | (p_cp >> 12));
    *p_lp++ = static_cast<char>(0x80 | ((p_cp >> 6) & 0x3F));
    *p_lp++ = static_cast<char>(0x80 | (p_cp & 0x3F));
  } else {
    *p_lp++ = static_cast<char>(0xF0 | (p_cp >> 18));
    *p_lp++ = static_cast<char>(0x80 | ((p_cp >> 12) & 0x3F));
    *p_lp++ = static_cast<char>(0x80 | ((p_cp >> 6) & 0x3F));
    *p_lp++ = static_cast<char>(0x80 | (p_cp & 0x3F));
  }
  return p_lp;
}

char32_t cpUnit(const unsigned char* p_lp, TEncodingId p_eId) {
  switch (p_eId) {
    case TEncodingId::Utf16LE: return char32_t(p_lp[0]) | (char32_t(p_lp[1]) << 8);
    case TEncodingId::Utf16BE: return (char32_t(p_lp[0]) << 8) | p_lp[1];
    case TEncodingId::Utf32LE:
      return char32_t(p_lp[0]) | (char32_t(p_lp[1]) << 8) | (char32_t(p_lp[2]) << 16) | (char32_t(p_lp[3]) << 24);
    case TEncodingId::Utf32BE:
      return (char32_t(p_lp[0]) << 24) | (char32_t(p_lp[1]) << 16) | (char32_t(p_lp[2]) << 8) | p_lp[3];
    case TEncodingId::Windows1252:
      return p_lp[0] >= 0x80 && p_lp[0] < 0xA0 ? char32_t(kWin1252High[p_lp[0] - 0x80]) : char32_t(p_lp[0]);
    default: return p_lp[0];
  }
}

// Decodes the complete characters at the start of p_sv (not UTF-8) and
// appends them to p_saOut; returns the bytes used, or npos when the bytes
// are not text in this encoding.
// At most three bytes of UTF-8 for each unit (a pair of UTF-16 units gives
// four for four).
std::size_t uDecodedRoom(TEncodingId p_eId, std::size_t p_uBytes) {
  const std::size_t uUnit = uUnitSize(p_eId);
  return (uUnit == 1 ? 3 * p_uBytes : uUnit == 2 ? p_uBytes / 2 * 3 : p_uBytes) + 4;
}

// Decodes the complete characters at the start of p_sv (not UTF-8) to
// p_lpOut (room as uDecodedRoom says); returns the bytes used, or npos when
// the bytes are not text in this encoding. p_uMade: the bytes written.
std::size_t uDecodeUnitsTo(TEncodingId p_eId, std::string_view p_sv, char* p_lpOut, std::size_t& p_uMade) {
  const auto* lp = reinterpret_cast<const unsigned char*>(p_sv.data());
  const std::size_t n = p_sv.size();
  const std::size_t uUnit = uUnitSize(p_eId);
  char* lpOut = p_lpOut;
  std::size_t i = 0;
  const bool bUtf16 = uUnit == 2;
  const std::uint64_t u8Ascii16 = p_eId == TEncodingId::Utf16LE ? 0xFF80FF80FF80FF80ULL : 0x80FF80FF80FF80FFULL;
  const std::size_t uLow = p_eId == TEncodingId::Utf16LE ? 0 : 1;
  while (i + uUnit <= n) {
    if (bUtf16 && i + 8 <= n) {
      // Four ASCII units at once: the common case of source text.
      std::uint64_t u8;
      std::memcpy(&u8, lp + i, 8);
      if ((u8 & u8Ascii16) == 0) {
        lpOut[0] = static_cast<char>(lp[i + uLow]);
        lpOut[1] = static_cast<char>(lp[i + 2 + uLow]);
        lpOut[2] = static_cast<char>(lp[i + 4 + uLow]);
        lpOut[3] = static_cast<char>(lp[i + 6 + uLow]);
        lpOut += 4;
        i += 8;
        continue;
      }
    }
    char32_t cp = cpUnit(lp + i, p_eId);
    std::size_t uUsed = uUnit;
    if (cp < 0x80) {
      *lpOut++ = static_cast<char>(cp);
      i += uUsed;
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      if (!bUtf16 || cp >= 0xDC00) return std::string_view::npos;
      if (i + 4 > n) break;  // the pair's second unit is in the next piece
      const char32_t cpLow = cpUnit(lp + i + 2, p_eId);
      if (cpLow < 0xDC00 || cpLow > 0xDFFF) return std::string_view::npos;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (cpLow - 0xDC00);
      uUsed = 4;
    } else if (cp > 0x10FFFF) {
      return std::string_view::npos;
    }
    lpOut = lpPutUtf8(lpOut, cp);
    i += uUsed;
  }
  p_uMade = static_cast<std::size_t>(lpOut - p_lpOut);
  return i;
}

std::size_t uDecodeUnits(TEncodingId p_eId, std::string_view p_sv, std::string& p_saOut) {
  const std::size_t uOld = p_saOut.size();
  p_saOut.resize(uOld + uDecodedRoom(p_eId, p_sv.size()));
  std::size_t uMade = 0;
  const std::size_t uUsed = uDecodeUnitsTo(p_eId, p_sv, p_saOut.data() + uOld, uMade);
  p_saOut.resize(uOld + (uUsed == std::string_view::npos ? 0 : uMade));
  return uUsed;
}

char* lpPutUnit(char* p_lp, TEncodingId p_eId, char32_t p_u) {
  switch (p_eId) {
    case TEncodingId::Utf16LE: p_lp[0] = char(p_u & 0xFF), p_lp[1] = char(p_u >> 8); return p_lp + 2;
    case TEncodingId::Utf16BE: p_lp[0] = char(p_u >> 8), p_lp[1] = char(p_u & 0xFF); return p_lp + 2;
    case TEncodingId::Utf32LE:
      p_lp[0] = char(p_u & 0xFF), p_lp[1] = char((p_u >> 8) & 0xFF), p_lp[2] = char((p_u >> 16) & 0xFF);
      p_lp[3] = char(p_u >> 24);
      return p_lp + 4;
    case TEncodingId::Utf32BE:
      p_lp[0] = char(p_u >> 24), p_lp[1] = char((p_u >> 16) & 0xFF), p_lp[2] = char((p_u >> 8) & 0xFF);
      p_lp[3] = char(p_u & 0xFF);
      return p_lp + 4;
    default: *p_lp = static_cast<char>(p_u); return p_lp + 1;
  }
}

// The most bytes the encoding of a UTF-8 text of p_uBytes can take: one
// byte gives at most one unit (a four-byte sequence gives two UTF-16 units).
std::size_t uEncodedRoom(TEncodingId p_eId, std::size_t p_uBytes) { return p_uBytes * uUnitSize(p_eId); }

// Writes the encoding of UTF-8 text at p_lpOut (room as uEncodedRoom says)
// and returns its end; null at the first character it cannot hold, with
// its offset.
char* lpEncodeUnits(TEncodingId p_eId, std::string_view p_sv, char* p_lpOut, std::size_t& p_uBad) {
  const auto* lp = reinterpret_cast<const unsigned char*>(p_sv.data());
  const std::size_t n = p_sv.size();
  const std::size_t uUnit = uUnitSize(p_eId);
  std::size_t i = 0;
  while (i < n) {
    if (i + 8 <= n) {
      std::uint64_t u8;
      std::memcpy(&u8, lp + i, 8);
      if ((u8 & kHighBits) == 0) {
        if (uUnit == 1) {
          std::memcpy(p_lpOut, lp + i, 8);
          p_lpOut += 8;
        } else if (uUnit == 2) {
          const int iLow = p_eId == TEncodingId::Utf16LE ? 0 : 1;
          for (int k = 0; k < 8; ++k) {
            p_lpOut[2 * k + iLow] = static_cast<char>(lp[i + k]);
            p_lpOut[2 * k + 1 - iLow] = 0;
          }
          p_lpOut += 16;
        } else {
          for (int k = 0; k < 8; ++k) p_lpOut = lpPutUnit(p_lpOut, p_eId, lp[i + k]);
        }
        i += 8;
        continue;
      }
    }
    const std::size_t uLength = uSequenceLength(lp[i]);
    char32_t cp = 0;
    if (uLength == 0 || i + uLength > n || !bSequence(lp + i, uLength, cp)) {
      p_uBad = i;
      return nullptr;
    }
    if (uUnit == 1) {
      const int iByte = p_eId == TEncodingId::Latin1 ? (cp <= 0xFF ? static_cast<int>(cp) : -1) : iWin1252Byte(cp);
      if (iByte < 0) {
        p_uBad = i;
        return nullptr;
      }
      *p_lpOut++ = static_cast<char>(iByte);
    } else if (uUnit == 2 && cp >= 0x10000) {
      p_lpOut = lpPutUnit(p_lpOut, p_eId, 0xD800 + ((cp - 0x10000) >> 10));
      p_lpOut = lpPutUnit(p_lpOut, p_eId, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      p_lpOut = lpPutUnit(p_lpOut, p_eId, cp);
    }
    i += uLength;
  }
  return p_lpOut;
}

// Appends the encoding of UTF-8 text; false at the first character it
// cannot hold, with its offset.
bool bEncodeUnits(TEncodingId p_eId, std::string_view p_sv, std::string& p_saOut, std::size_t& p_uBad) {
  const std::size_t uOld = p_saOut.size();
  p_saOut.resize(uOld + uEncodedRoom(p_eId, p_sv.size()));
  char* lpEnd = lpEncodeUnits(p_eId, p_sv, p_saOut.data() + uOld, p_uBad);
  if (lpEnd == nullptr) {
    p_saOut.resize(uOld);
    return false;
  }
  p_saOut.resize(static_cast<std::size_t>(lpEnd - p_saOut.data()));
  return true;
}

// Whether the UTF-8 text, encoded again, gives exactly p_svBytes: encoded a
// slice at a time into p_saScratch, so the check stays in the cache.
bool bEncodesTo(TEncodingId p_eId, std::string_view p_svText, std::string_view p_svBytes, std::string& p_saScratch) {
  constexpr std::size_t kSlice = 32 * 1024;
  p_saScratch.resize(uEncodedRoom(p_eId, kSlice + 4));
  while (!p_svText.empty()) {
    std::size_t uTake = std::min(kSlice, p_svText.size());
    // Slices end on a character's first byte, never inside it.
    while (uTake < p_svText.size() && (static_cast<unsigned char>(p_svText[uTake]) & 0xC0) == 0x80) ++uTake;
    std::size_t uBad = 0;
    const char* lpEnd = lpEncodeUnits(p_eId, p_svText.substr(0, uTake), p_saScratch.data(), uBad);
    if (lpEnd == nullptr) return false;
    const std::size_t uMade = static_cast<std::size_t>(lpEnd - p_saScratch.data());
    if (uMade > p_svBytes.size() || std::memcmp(p_saScratch.data(), p_svBytes.data(), uMade) != 0) return false;
    p_svText.remove_prefix(uTake);
    p_svBytes.remove_prefix(uMade);
  }
  return p_svBytes.empty();
}

bool bKeptAsIs(TEncodingId p_eId) { return p_eId == TEncodingId::Utf8 || p_eId == TEncodingId::Bytes; }

}  // namespace

std::string saEncodingName(const TTextEncoding& p_Encoding) {
  std::string sa;
  switch (p_Encoding.eId) {
    case TEncodingId::Utf8: sa = "UTF-8"; break;
    case TEncodingId::Utf16LE: sa = "UTF-16 LE"; break;
    case TEncodingId::Utf16BE: sa = "UTF-16 BE"; break;
    case TEncodingId::Utf32LE: sa = "UTF-32 LE"; break;
    case TEncodingId::Utf32BE: sa = "UTF-32 BE"; break;
    case TEncodingId::Windows1252: return "Windows-1252";
    case TEncodingId::Latin1: return "ISO-8859-1";
    case TEncodingId::Bytes: return "Bytes";
  }
  return p_Encoding.bBom ? sa + " BOM" : sa;
}

const std::vector<TTextEncoding>& EncodingChoices() {
  static const std::vector<TTextEncoding> aChoices = {
      {TEncodingId::Utf8, false},    {TEncodingId::Utf8, true},         {TEncodingId::Utf16LE, true},
      {TEncodingId::Utf16BE, true},  {TEncodingId::Utf32LE, true},      {TEncodingId::Utf32BE, true},
      {TEncodingId::Windows1252, false}, {TEncodingId::Latin1, false}};
  return aChoices;
}

const std::vector<TEncodingId>& FallbackEncodings() {
  static const std::vector<TEncodingId> aFallbacks = {TEncodingId::Windows1252, TEncodingId::Latin1};
  return aFallbacks;
}

std::string saEncodingKey(TEncodingId p_eId) {
  switch (p_eId) {
    case TEncodingId::Windows1252: return "windows-1252";
    case TEncodingId::Latin1: return "iso-8859-1";
    case TEncodingId::Bytes: return "bytes";
    default: break;
  }
  std::string sa = saEncodingName({p_eId, false});
  std::transform(sa.begin(), sa.end(), sa.begin(), [](char ch) { return ch == ' ' ? '-' : char(std::tolower(ch)); });
  return sa;
}

bool bEncodingFromKey(std::string_view p_svKey, TEncodingId& p_eId) {
  for (TEncodingId eId : {TEncodingId::Utf8, TEncodingId::Utf16LE, TEncodingId::Utf16BE, TEncodingId::Utf32LE,
                          TEncodingId::Utf32BE, TEncodingId::Windows1252, TEncodingId::Latin1, TEncodingId::Bytes})
    if (saEncodingKey(eId) == p_svKey) {
      p_eId = eId;
      return true;
    }
  return false;
}

std::size_t uBomLength(std::string_view p_svBytes, TEncodingId& p_eId) {
  for (TEncodingId eId : {TEncodingId::Utf8, TEncodingId::Utf32LE, TEncodingId::Utf32BE, TEncodingId::Utf16LE,
                          TEncodingId::Utf16BE}) {
    const std::string_view svBom = svBomOf(eId);
    if (p_svBytes.substr(0, svBom.size()) == svBom) {
      p_eId = eId;
      return svBom.size();
    }
  }
  return 0;
}

std::string_view svBomOf(TEncodingId p_eId) {
  using namespace std::string_view_literals;
  switch (p_eId) {
    case TEncodingId::Utf8: return "\xEF\xBB\xBF"sv;
    case TEncodingId::Utf16LE: return "\xFF\xFE"sv;
    case TEncodingId::Utf16BE: return "\xFE\xFF"sv;
    case TEncodingId::Utf32LE: return "\xFF\xFE\0\0"sv;
    case TEncodingId::Utf32BE: return "\0\0\xFE\xFF"sv;
    default: return {};
  }
}

bool bValidUtf8(std::string_view p_svBytes) { return uCheckUtf8(p_svBytes, false) == p_svBytes.size(); }

bool bDecodeText(std::string_view p_svBytes, const TTextEncoding& p_Encoding, std::string& p_saText) {
  std::string_view sv = p_svBytes;
  if (p_Encoding.bBom) {
    const std::string_view svBom = svBomOf(p_Encoding.eId);
    if (svBom.empty() || sv.substr(0, svBom.size()) != svBom) return false;
    sv.remove_prefix(svBom.size());
  }
  if (p_Encoding.eId == TEncodingId::Bytes) {
    p_saText.assign(sv);
    return true;
  }
  if (p_Encoding.eId == TEncodingId::Utf8) {
    if (!bValidUtf8(sv)) return false;
    p_saText.assign(sv);
    return true;
  }
  std::string saText;
  if (uDecodeUnits(p_Encoding.eId, sv, saText) != sv.size()) return false;
  std::string saScratch;
  if (!bEncodesTo(p_Encoding.eId, saText, sv, saScratch)) return false;
  p_saText = std::move(saText);
  return true;
}

bool bEncodeText(std::string_view p_svText, const TTextEncoding& p_Encoding, std::string& p_saBytes,
                 std::size_t& p_uBadOffset) {
  p_saBytes.clear();
  if (p_Encoding.bBom) p_saBytes.assign(svBomOf(p_Encoding.eId));
  if (bKeptAsIs(p_Encoding.eId)) {
    p_saBytes.append(p_svText);
    return true;
  }
  return bEncodeUnits(p_Encoding.eId, p_svText, p_saBytes, p_uBadOffset);
}

TTextEncoding DetectEncoding(std::string_view p_svBytes, TEncodingId p_eFallback) {
  std::string saText;
  TEncodingId eBom = TEncodingId::Utf8;
  if (uBomLength(p_svBytes, eBom) > 0) {
    const TTextEncoding Marked{eBom, true};
    return bDecodeText(p_svBytes, Marked, saText) ? Marked : TTextEncoding{TEncodingId::Bytes, false};
  }
  const bool bNul = std::memchr(p_svBytes.data(), 0, p_svBytes.size()) != nullptr;
  if (!bNul) {
    if (bValidUtf8(p_svBytes)) return {TEncodingId::Utf8, false};
    const TTextEncoding Fallback{p_eFallback, false};
    return bDecodeText(p_svBytes, Fallback, saText) ? Fallback : TTextEncoding{TEncodingId::Bytes, false};
  }
  // NULs: UTF-16 without a mark when most units look like it and none of
  // its characters is a NUL itself; anything else is binary.
  if (p_svBytes.size() % 2 == 0) {
    std::size_t uLE = 0, uBE = 0;
    for (std::size_t i = 0; i < p_svBytes.size(); i += 2) {
      const bool bFirst = p_svBytes[i] == 0, bSecond = p_svBytes[i + 1] == 0;
      uLE += !bFirst && bSecond;
      uBE += bFirst && !bSecond;
    }
    const std::size_t uUnits = p_svBytes.size() / 2;
    for (const auto& [eId, uHits, uOther] : {std::tuple{TEncodingId::Utf16LE, uLE, uBE},
                                             std::tuple{TEncodingId::Utf16BE, uBE, uLE}}) {
      if (uHits * 2 < uUnits || uOther * 10 > uHits) continue;
      const TTextEncoding Guess{eId, false};
      if (bDecodeText(p_svBytes, Guess, saText) && saText.find('\0') == std::string::npos) return Guess;
    }
  }
  return {TEncodingId::Bytes, false};
}

TTextDecoder::TTextDecoder(TEncodingId p_eId, bool p_bRejectNul) : pvt_eId(p_eId), pvt_bRejectNul(p_bRejectNul) {}

bool TTextDecoder::bDecode(std::string_view p_svBytes, std::string_view& p_svText) {
  if (pvt_eId == TEncodingId::Bytes) {
    p_svText = p_svBytes;
    return true;
  }
  if (pvt_eId != TEncodingId::Utf8) return pvt_bDecodeUnits(p_svBytes, p_svText);
  // UTF-8 goes on as it came; only a character cut by the piece's end is
  // checked when its rest comes.
  p_svText = p_svBytes;
  std::string_view sv = p_svBytes;
  if (!pvt_saCarry.empty()) {
    const std::size_t uNeed = uSequenceLength(static_cast<unsigned char>(pvt_saCarry[0])) - pvt_saCarry.size();
    const std::size_t uTake = std::min(uNeed, sv.size());
    pvt_saCarry.append(sv.substr(0, uTake));
    sv.remove_prefix(uTake);
    if (uTake < uNeed) return true;
    char32_t cp;
    if (!bSequence(reinterpret_cast<const unsigned char*>(pvt_saCarry.data()), pvt_saCarry.size(), cp)) return false;
    pvt_saCarry.clear();
  }
  const std::size_t uChecked = uCheckUtf8(sv, pvt_bRejectNul);
  if (uChecked == std::string_view::npos) return false;
  pvt_saCarry.assign(sv.substr(uChecked));
  return true;
}

bool TTextDecoder::pvt_bDecodeUnits(std::string_view p_svBytes, std::string_view& p_svText) {
  pvt_saText.clear();
  std::string_view sv = p_svBytes;
  // The bytes this piece's text stands for, in two parts: the carried
  // bytes the text used and the piece's own.
  std::string saHead;
  std::size_t uHeadUsed = 0;
  if (!pvt_saCarry.empty()) {
    saHead = pvt_saCarry;
    saHead.append(sv.substr(0, 4));
    const std::size_t uUsed = uDecodeUnits(pvt_eId, saHead, pvt_saText);
    if (uUsed == std::string_view::npos) return false;
    if (uUsed < pvt_saCarry.size()) {
      // Still inside the character: all of this piece is carried.
      pvt_saCarry.append(sv);
      pvt_saText.clear();
      p_svText = {};
      return true;
    }
    uHeadUsed = uUsed;
    sv.remove_prefix(uUsed - pvt_saCarry.size());
  }
  // Into a buffer kept from piece to piece: no fill of fresh memory each time.
  const std::size_t uTextBefore = pvt_saText.size();
  const std::size_t uRoom = uTextBefore + uDecodedRoom(pvt_eId, sv.size());
  if (uRoom > pvt_uBuffer) {
    pvt_lpBuffer.reset(new char[uRoom]);
    pvt_uBuffer = uRoom;
  }
  std::memcpy(pvt_lpBuffer.get(), pvt_saText.data(), uTextBefore);
  std::size_t uTextOfPiece = 0;
  const std::size_t uUsed = uDecodeUnitsTo(pvt_eId, sv, pvt_lpBuffer.get() + uTextBefore, uTextOfPiece);
  if (uUsed == std::string_view::npos) return false;
  const std::string_view svText(pvt_lpBuffer.get(), uTextBefore + uTextOfPiece);
  // Written back, the text must give exactly the bytes it came from: the
  // carried bytes it used, then the piece's own.
  if (uHeadUsed > 0 &&
      !bEncodesTo(pvt_eId, svText.substr(0, uTextBefore), std::string_view(saHead).substr(0, uHeadUsed), pvt_saCheck))
    return false;
  if (!bEncodesTo(pvt_eId, svText.substr(uTextBefore), sv.substr(0, uUsed), pvt_saCheck)) return false;
  pvt_saCarry.assign(sv.substr(uUsed));
  p_svText = svText;
  return true;
}

bool TTextDecoder::bFinish() const { return pvt_saCarry.empty(); }
