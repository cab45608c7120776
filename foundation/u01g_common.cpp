// u01g_common - conversions, search and replace, escaping, I/O messages.
#include "foundation/u01g_common.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "foundation/u01g_ascii.h"
#include "foundation/u01g_misc.h"
#include "foundation/u01g_win32.h"

namespace {

// The process's pseudo-random generator is seeded from the clock once,
// before main() runs.
[[maybe_unused]] const bool pvt_bRandomSeeded = [] {
  const auto u8Now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::srand(static_cast<unsigned>(u8Now ^ (u8Now >> 32)));
  return true;
}();

constexpr std::size_t kNpos = std::string_view::npos;

inline char chUpper(char p_ch) { return chUpperAscii(p_ch); }
inline char chLower(char p_ch) { return chLowerAscii(p_ch); }

inline bool bIsLetter(char p_ch) { return chUpper(p_ch) >= 'A' && chUpper(p_ch) <= 'Z'; }

std::string saUpper(std::string_view p_sa) { return saUpperAscii(p_sa); }

// ---------------------------------------------------------------- integers

int iDigitValue(char p_ch) {
  if (p_ch >= '0' && p_ch <= '9') return p_ch - '0';
  const char ch = chUpper(p_ch);
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return 99;
}

// Sign and magnitude of an integer text; false when it is malformed or the
// magnitude needs more than 64 bits.
bool bParseInteger(const std::string& p_sa, bool& p_bNegative, uint64_t& p_u8Magnitude) {
  const std::size_t iLen = p_sa.size();
  std::size_t i = 0;
  while (i < iLen && (p_sa[i] == ' ' || p_sa[i] == '\t')) ++i;
  p_bNegative = false;
  if (i < iLen && (p_sa[i] == '+' || p_sa[i] == '-')) {
    p_bNegative = p_sa[i] == '-';
    ++i;
  }
  uint64_t u8Base = 10;
  if (i < iLen) {
    const char ch = p_sa[i];
    if (ch == '$' || ch == 'x' || ch == 'X') {
      u8Base = 16;
      ++i;
    } else if (ch == '%') {
      u8Base = 2;
      ++i;
    } else if (ch == '&') {
      u8Base = 8;
      ++i;
    } else if (ch == '0' && i + 1 < iLen && (p_sa[i + 1] == 'x' || p_sa[i + 1] == 'X')) {
      u8Base = 16;
      i += 2;
    }
  }
  if (i == iLen) return false;
  uint64_t u8 = 0;
  for (; i < iLen; ++i) {
    const uint64_t u8Digit = static_cast<uint64_t>(iDigitValue(p_sa[i]));
    if (u8Digit >= u8Base) return false;
    if (u8 > (std::numeric_limits<uint64_t>::max() - u8Digit) / u8Base) return false;
    u8 = u8 * u8Base + u8Digit;
  }
  p_u8Magnitude = u8;
  return true;
}

template <typename T>
T ParseOrZero(const std::string& p_sa) {
  bool bNegative = false;
  uint64_t u8Magnitude = 0;
  if (!bParseInteger(p_sa, bNegative, u8Magnitude)) return 0;
  if constexpr (std::is_unsigned_v<T>) {
    if (bNegative && u8Magnitude != 0) return 0;
    return u8Magnitude <= std::numeric_limits<T>::max() ? static_cast<T>(u8Magnitude) : 0;
  } else {
    const uint64_t u8Max = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (!bNegative) return u8Magnitude <= u8Max ? static_cast<T>(u8Magnitude) : 0;
    if (u8Magnitude > u8Max + 1) return 0;
    if (u8Magnitude == u8Max + 1) return std::numeric_limits<T>::min();
    return static_cast<T>(-static_cast<T>(u8Magnitude));
  }
}

// ------------------------------------------------------- search and replace

// Finds the upper-cased search text in a text of any case. It anchors on the
// byte of the search text likely to be rarest, found with memchr in both of
// its cases, so it runs near memchr speed instead of comparing every byte.
class TNoCaseFinder {
 public:
  TNoCaseFinder(std::string_view p_saText, std::string_view p_saUpperSearch)
      : pvt_saText(p_saText), pvt_saSearch(p_saUpperSearch) {
    // Rarest first: any other byte, then letters by English frequency, then blanks.
    static constexpr std::string_view kLetterRank = "ZQXJKVBPYGFWMUCLDRHSNIOATE";
    int iBest = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < pvt_saSearch.size(); ++i) {
      const char ch = pvt_saSearch[i];
      int iScore = 0;
      if (bIsLetter(ch)) {
        iScore = 1 + static_cast<int>(kLetterRank.find(ch));
      } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
        iScore = 100;
      }
      if (iScore < iBest) {
        iBest = iScore;
        pvt_iAnchor = i;
      }
    }
    pvt_chA = pvt_saSearch[pvt_iAnchor];
    pvt_chB = chLower(pvt_chA);
  }

  // First occurrence at or after p_iFrom; calls must not go backwards.
  std::size_t iFind(std::size_t p_iFrom) {
    const std::size_t iLen = pvt_saText.size();
    const std::size_t iSearch = pvt_saSearch.size();
    if (iSearch > iLen || p_iFrom > iLen - iSearch) return kNpos;
    // Anchor positions that leave room for the whole search text.
    const std::size_t iAnchorEnd = iLen - iSearch + pvt_iAnchor + 1;
    std::size_t iLow = p_iFrom + pvt_iAnchor;
    while (iLow < iAnchorEnd) {
      Refresh(pvt_NextA, pvt_chA, iLow, iAnchorEnd);
      if (pvt_chB != pvt_chA) Refresh(pvt_NextB, pvt_chB, iLow, iAnchorEnd);
      const std::size_t iHit = pvt_chB != pvt_chA ? std::min(pvt_NextA.i, pvt_NextB.i) : pvt_NextA.i;
      if (iHit == kNpos) return kNpos;
      const std::size_t iStart = iHit - pvt_iAnchor;
      if (bMatches(iStart)) return iStart;
      iLow = iHit + 1;
    }
    return kNpos;
  }

 private:
  // Where the anchor byte occurs next; i is kNpos when no more follow.
  struct TNext {
    std::size_t i = kNpos;
    bool bValid = false;
  };

  // Keeps p_Next on the first p_ch at or after p_iLow. Lows only grow, so a
  // position found earlier stays right until it is passed.
  void Refresh(TNext& p_Next, char p_ch, std::size_t p_iLow, std::size_t p_iEnd) const {
    if (p_Next.bValid && (p_Next.i == kNpos || p_Next.i >= p_iLow)) return;
    const void* lp = std::memchr(pvt_saText.data() + p_iLow, p_ch, p_iEnd - p_iLow);
    p_Next.i = lp ? static_cast<std::size_t>(static_cast<const char*>(lp) - pvt_saText.data()) : kNpos;
    p_Next.bValid = true;
  }

  // Upper-cases the ASCII letters among eight bytes at once.
  static uint64_t u8Upper8(uint64_t p_u8) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const uint64_t u8Low7 = p_u8 & (0x7f * kOnes);
    const uint64_t u8AtLeastA = u8Low7 + (0x80 - 'a') * kOnes;  // top bit set when >= 'a'
    const uint64_t u8BeyondZ = u8Low7 + (0x80 - 'z' - 1) * kOnes;  // top bit set when > 'z'
    const uint64_t u8Lower = u8AtLeastA & ~u8BeyondZ & ~p_u8 & (0x80 * kOnes);
    return p_u8 ^ (u8Lower >> 2);
  }

  bool bMatches(std::size_t p_iStart) const {
    const char* lpText = pvt_saText.data() + p_iStart;
    const char* lpSearch = pvt_saSearch.data();
    const std::size_t iLen = pvt_saSearch.size();
    std::size_t k = 0;
    for (; k + 8 <= iLen; k += 8) {
      uint64_t u8Text = 0, u8Search = 0;
      std::memcpy(&u8Text, lpText + k, 8);
      std::memcpy(&u8Search, lpSearch + k, 8);
      if (u8Upper8(u8Text) != u8Search) return false;
    }
    for (; k < iLen; ++k) {
      if (chUpper(lpText[k]) != lpSearch[k]) return false;
    }
    return true;
  }

  std::string_view pvt_saText;
  std::string_view pvt_saSearch;
  std::size_t pvt_iAnchor = 0;
  char pvt_chA = 0;
  char pvt_chB = 0;
  TNext pvt_NextA;
  TNext pvt_NextB;
};

class TCaseFinder {
 public:
  TCaseFinder(std::string_view p_saText, std::string_view p_saSearch)
      : pvt_saText(p_saText), pvt_saSearch(p_saSearch) {}
  std::size_t iFind(std::size_t p_iFrom) const { return pvt_saText.find(pvt_saSearch, p_iFrom); }

 private:
  std::string_view pvt_saText;
  std::string_view pvt_saSearch;
};

// Replaces in one growing output. p_saSearch is upper-cased when the mode
// ignores case; the text and the replacement keep their own case.
template <bool tbCaseSensitive>
class TReplacer {
 public:
  TReplacer(std::string_view p_saText, std::string_view p_saSearch, std::string_view p_saReplace)
      : pvt_saText(p_saText), pvt_saSearch(p_saSearch), pvt_saReplace(p_saReplace) {}

  // Each occurrence in the text replaced once, left to right, resuming after it.
  std::string saOnePass() const {
    Finder Find(pvt_saText, pvt_saSearch);
    std::string saOut;
    ReserveFor(saOut);
    std::size_t i = 0;
    for (std::size_t iHit = Find.iFind(0); iHit != kNpos; iHit = Find.iFind(i)) {
      saOut.append(pvt_saText, i, iHit - i);
      saOut += pvt_saReplace;
      i = iHit + pvt_saSearch.size();
    }
    saOut.append(pvt_saText, i);
    return saOut;
  }

  // The leftmost occurrence is replaced, again and again, as if every search
  // started at the first character: text that a replacement forms with its
  // surroundings is matched too. Only the stretch where such a match can
  // begin is looked at again; the rest is searched once. False when the chain
  // of such matches would run away (it can grow for ever, e.g. 'ab' by
  // 'bbaa' in 'aab').
  bool bRescan(std::string& p_saOut) const {
    const std::size_t iS = pvt_saSearch.size();
    const std::size_t iR = pvt_saReplace.size();
    // A shrinking replacement always ends; others get a work budget that
    // ordinary text never comes near.
    const bool bBudgeted = iR >= iS;
    uint64_t u8Budget = 4 * static_cast<uint64_t>(pvt_saText.size()) + (uint64_t{1} << 16);
    const TCascadeTables Tables(*this);
    if (Tables.bNone()) {
      p_saOut = saOnePass();
      return true;
    }
    Finder Find(pvt_saText, pvt_saSearch);

    std::string& saDone = p_saOut;  // done: no match begins in it
    saDone.clear();
    ReserveFor(saDone);
    // Still to be looked at, before the text's rest; kept reversed, so its
    // front is saAhead.back() and putting text back in front shifts nothing.
    std::string saAhead;
    std::size_t i = 0;  // the text's rest begins here
    for (;;) {
      if (saAhead.empty()) {
        const std::size_t iHit = Find.iFind(i);
        if (iHit == kNpos) {
          saDone.append(pvt_saText, i);
          return true;
        }
        saDone.append(pvt_saText, i, iHit - i);
        i = iHit + iS;
        if (!Tables.bCanMatchAround(saDone, i)) {
          saDone += pvt_saReplace;
          continue;
        }
        PutBack(saDone, saAhead);
        continue;
      }
      if (bMatchAtFront(saAhead, i)) {
        const std::size_t iFromAhead = std::min(iS, saAhead.size());
        saAhead.resize(saAhead.size() - iFromAhead);
        i += iS - iFromAhead;
        if (bBudgeted) {
          const uint64_t u8Cost = iS + iR;
          if (u8Cost > u8Budget) return false;
          u8Budget -= u8Cost;
        }
        PutBack(saDone, saAhead);
      } else {
        saDone.push_back(saAhead.back());
        saAhead.pop_back();
      }
    }
  }

 private:
  using Finder = std::conditional_t<tbCaseSensitive, TCaseFinder, TNoCaseFinder>;

  static bool bSame(char p_chText, char p_chSearch) {
    return tbCaseSensitive ? p_chText == p_chSearch : chUpper(p_chText) == p_chSearch;
  }

  // Where a match over a fresh replacement can begin: d bytes before it,
  // when the search text goes on with the replacement's first bytes, or at
  // offset t inside it, when the replacement ends with the search text's
  // first bytes (it holds no whole match here). Usually there is no such
  // place, and then no replacement can ever form a new match.
  class TCascadeTables {
   public:
    explicit TCascadeTables(const TReplacer& p_Replacer) : pvt_Replacer(p_Replacer) {
      const std::string_view saFind = p_Replacer.pvt_saSearch, saRepl = p_Replacer.pvt_saReplace;
      const std::size_t iS = saFind.size(), iR = saRepl.size();
      for (std::size_t d = 1; d < iS; ++d) {
        const std::size_t iCommon = std::min(iR, iS - d);
        bool b = true;
        for (std::size_t k = 0; k < iCommon && b; ++k) b = bSame(saRepl[k], saFind[d + k]);
        if (b) pvt_aiHead.push_back(d);
      }
      for (std::size_t t = iR >= iS ? iR - iS + 1 : 0; t < iR; ++t) {
        bool b = true;
        for (std::size_t k = 0; t + k < iR && b; ++k) b = bSame(saRepl[t + k], saFind[k]);
        if (b) pvt_aiTail.push_back(t);
      }
    }

    bool bNone() const { return pvt_aiHead.empty() && pvt_aiTail.empty(); }

    // With p_saDone, then the replacement, then the text from p_i: does a
    // match begin before the text's rest?
    bool bCanMatchAround(const std::string& p_saDone, std::size_t p_i) const {
      const std::string_view saFind = pvt_Replacer.pvt_saSearch, saRepl = pvt_Replacer.pvt_saReplace;
      const std::string_view saText = pvt_Replacer.pvt_saText;
      const std::size_t iS = saFind.size(), iR = saRepl.size();
      const std::size_t iRest = saText.size() - p_i;
      for (const std::size_t d : pvt_aiHead) {
        if (d > p_saDone.size()) break;
        const std::size_t iAfter = iS - d > iR ? iS - d - iR : 0;  // bytes needed from the rest
        if (iAfter > iRest) continue;
        bool b = true;
        for (std::size_t k = 0; k < d && b; ++k) b = bSame(p_saDone[p_saDone.size() - d + k], saFind[k]);
        for (std::size_t k = 0; k < iAfter && b; ++k) b = bSame(saText[p_i + k], saFind[d + iR + k]);
        if (b) return true;
      }
      for (const std::size_t t : pvt_aiTail) {
        const std::size_t iInR = iR - t;
        if (iS - iInR > iRest) continue;
        bool b = true;
        for (std::size_t k = iInR; k < iS && b; ++k) b = bSame(saText[p_i + k - iInR], saFind[k]);
        if (b) return true;
      }
      return false;
    }

   private:
    const TReplacer& pvt_Replacer;
    std::vector<std::size_t> pvt_aiHead;  // ascending
    std::vector<std::size_t> pvt_aiTail;
  };

  // The replacement goes in front of what is still ahead, and the last bytes
  // done, where a match over the replacement can begin, go back before it.
  void PutBack(std::string& p_saDone, std::string& p_saAhead) const {
    p_saAhead.append(pvt_saReplace.rbegin(), pvt_saReplace.rend());
    const std::size_t iBack = std::min(pvt_saSearch.size() - 1, p_saDone.size());
    p_saAhead.append(p_saDone.rbegin(), p_saDone.rbegin() + static_cast<std::ptrdiff_t>(iBack));
    p_saDone.resize(p_saDone.size() - iBack);
  }

  // Does the search text begin at the front of p_saAhead (running on into the rest)?
  bool bMatchAtFront(const std::string& p_saAhead, std::size_t p_i) const {
    const std::size_t iAhead = p_saAhead.size(), iS = pvt_saSearch.size();
    if (iAhead + (pvt_saText.size() - p_i) < iS) return false;
    for (std::size_t k = 0; k < iS; ++k) {
      const char ch = k < iAhead ? p_saAhead[iAhead - 1 - k] : pvt_saText[p_i + (k - iAhead)];
      if (!bSame(ch, pvt_saSearch[k])) return false;
    }
    return true;
  }

  void ReserveFor(std::string& p_sa) const {
    const std::size_t iLen = pvt_saText.size();
    p_sa.reserve(pvt_saReplace.size() > pvt_saSearch.size() ? iLen + iLen / 8 + pvt_saReplace.size() : iLen);
  }

  std::string_view pvt_saText;
  std::string_view pvt_saSearch;
  std::string_view pvt_saReplace;
};

template <bool tbCaseSensitive>
std::string saReplaceAll(const std::string& p_sa, std::string_view p_saSearch, const std::string& p_saReplaceWith) {
  const TReplacer<tbCaseSensitive> Replacer(p_sa, p_saSearch, p_saReplaceWith);
  const bool bContains = tbCaseSensitive ? p_saReplaceWith.find(p_saSearch) != kNpos
                                         : saUpper(p_saReplaceWith).find(p_saSearch) != kNpos;
  if (bContains) return Replacer.saOnePass();
  std::string saOut;
  if (Replacer.bRescan(saOut)) return saOut;
  return Replacer.saOnePass();
}

// ------------------------------------------------------------------ markup

struct TEntity {
  std::string_view saName;  // upper case, after the '&'
  char ch;
};

constexpr TEntity kNamedEntities[] = {
    {"AMP;", '&'}, {"LT;", '<'}, {"GT;", '>'}, {"QUOT;", '"'}, {"APOS;", '\''},
};

// Length of the entity at p_i (which holds '&') and its character; 0 when
// none of the decoded forms starts there.
std::size_t iEntityAt(const std::string& p_s, std::size_t p_i, char& p_ch) {
  const std::size_t iLeft = p_s.size() - p_i - 1;
  for (const TEntity& E : kNamedEntities) {
    if (E.saName.size() > iLeft) continue;
    bool b = true;
    for (std::size_t k = 0; k < E.saName.size() && b; ++k) b = chUpper(p_s[p_i + 1 + k]) == E.saName[k];
    if (b) {
      p_ch = E.ch;
      return E.saName.size() + 1;
    }
  }
  // "&#00;" to "&#31;": exactly two decimal digits.
  if (iLeft >= 4 && p_s[p_i + 1] == '#' && p_s[p_i + 4] == ';') {
    const char chT = p_s[p_i + 2], chU = p_s[p_i + 3];
    if (chT >= '0' && chT <= '9' && chU >= '0' && chU <= '9') {
      const int iCode = (chT - '0') * 10 + (chU - '0');
      if (iCode <= 31) {
        p_ch = static_cast<char>(iCode);
        return 5;
      }
    }
  }
  return 0;
}

const char* lpIOMessage(uint16_t p_u2) {
  switch (p_u2) {
    case 0: return "No Error";
    case 2: return "DOS:File Not Found.";
    case 3: return "DOS:Path not Found.";
    case 4: return "DOS:Too many open Files.";
    case 5: return "DOS:Access Denied.";
    case 6: return "DOS:Invalid File Handle.";
    case 12: return "DOS:Invalid File Access Number.";
    case 15: return "DOS:Invalid Disk Number.";
    case 16: return "DOS:Cannot Remove Current Directory.";
    case 17: return "DOS:Cannot Rename Accross Volumes.";
    case 100: return "IO:Error when reading from disk.";
    case 101: return "IO:Error when writing to disk.";
    case 102: return "IO:File Not Assigned.";
    case 103: return "IO:File Not Open.";
    case 104: return "IO:File Not opened for Input.";
    case 105: return "IO:File not opened for output.";
    case 106: return "IO:Invalid Filenumber.";
    case 150: return "FATAL:Disk is write protected.";
    case 151: return "FATAL:Unknown device.";
    case 152: return "FATAL:Drive Not Ready.";
    case 153: return "FATAL:Unknown Command.";
    case 154: return "FATAL:CRC Check Failed.";
    case 155: return "FATAL:Invalid Drive Specified.";
    case 156: return "FATAL:Seek Error on Disk.";
    case 157: return "FATAL:Invalid Media Type.";
    case 158: return "FATAL:Sector Not Found.";
    case 159: return "FATAL:Printer out of Paper.";
    case 160: return "FATAL:Error when writing to device.";
    case 161: return "FATAL:Error when reading from device.";
    case 162: return "FATAL:Hardware Failure.";
    case kIOResultFolder: return "IO:Is a folder, not a file.";
    case kIOResultPipe: return "IO:Is a pipe or socket, not a file.";
    case kIOResultDevice: return "IO:Is a device, not a file.";
    default: return nullptr;
  }
}

// The system's own text for an error number: a GetLastError value on
// Windows, where the file functions report those, else an errno value.
std::string saSystemErrorText(int p_iError) {
#ifdef _WIN32
  char* lpText = nullptr;
  const DWORD dwLen = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(p_iError), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<char*>(&lpText), 0,
      nullptr);
  std::string sa = dwLen > 0 && lpText != nullptr ? std::string(lpText, dwLen) : "Error " + std::to_string(p_iError);
  if (lpText != nullptr) ::LocalFree(lpText);
  while (!sa.empty() && (sa.back() == '\r' || sa.back() == '\n' || sa.back() == ' ')) sa.pop_back();
  return sa;
#else
  return std::strerror(p_iError);
#endif
}

}  // namespace

void Yield(uint32_t p_u4Milliseconds) {
  if (p_u4Milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(p_u4Milliseconds));
}

std::string saIOResult(uint16_t p_u2) { return saIOResult(p_u2, 1); }

std::string saIOResult(uint16_t p_u2, int32_t p_i4Language) {
  std::string sa = std::to_string(p_u2) + ' ';
  if (p_i4Language == -1) return sa;
  const char* lpMessage = lpIOMessage(p_u2);
  if (lpMessage != nullptr) return sa + lpMessage;
  if (p_u2 >= kIOResultOSBase && p_u2 <= kIOResultOSLast) {
    std::string saSystem = saSystemErrorText(p_u2 - kIOResultOSBase);
    if (!saSystem.empty() && saSystem.back() != '.') saSystem += '.';
    return sa + "OS:" + saSystem;
  }
  return sa + "?????:Unexpected Error Code:" + std::to_string(p_u2);
}

int32_t i4Val(const std::string& p_sa) { return ParseOrZero<int32_t>(p_sa); }

int64_t iVal(const std::string& p_sa) { return ParseOrZero<int64_t>(p_sa); }

uint64_t u8Val(const std::string& p_sa) { return ParseOrZero<uint64_t>(p_sa); }

std::string saReverse(const std::string& p_sa) { return std::string(p_sa.rbegin(), p_sa.rend()); }

std::string saTrueFalse(bool p_b) { return p_b ? "TRUE" : "FALSE"; }

std::string saStr(int64_t p_i8) { return std::to_string(p_i8); }

std::string saSNRStr(const std::string& p_sa, const std::string& p_saSearchFor,
                     const std::string& p_saReplaceWith) {
  return saSNRStr(p_sa, p_saSearchFor, p_saReplaceWith, false);
}

std::string saSNRStr(const std::string& p_sa, const std::string& p_saSearchFor,
                     const std::string& p_saReplaceWith, bool p_bCaseSensitive) {
  if (p_saSearchFor.empty()) return p_sa;
  try {
    if (p_bCaseSensitive) return saReplaceAll<true>(p_sa, p_saSearchFor, p_saReplaceWith);
    const std::string saSearch = saUpper(p_saSearchFor);
    return saReplaceAll<false>(p_sa, saSearch, p_saReplaceWith);
  } catch (const std::exception&) {
    // Out of memory for the result: the text stays as it was.
    return p_sa;
  }
}

std::string saCharToHex(char p_ch) { return saByteToHex(static_cast<uint8_t>(p_ch)); }

std::string saByteToHex(uint8_t p_b1) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string{kHex[p_b1 >> 4], kHex[p_b1 & 15u]};
}

std::string saEncodeURI(const std::string& p_sa) {
  std::string saOut;
  saOut.reserve(p_sa.size());
  for (const char ch : p_sa) {
    if (ch == ' ') {
      saOut += '+';
    } else if ((ch >= '0' && ch <= '9') || bIsLetter(ch)) {
      saOut += ch;
    } else {
      saOut += '%';
      saOut += saCharToHex(ch);
    }
  }
  return saOut;
}

std::string saHTMLScrub(const std::string& p_s) {
  std::string saOut;
  saOut.reserve(p_s.size());
  for (const char ch : p_s) {
    switch (ch) {
      case '"': saOut += "&quot;"; break;
      case '&': saOut += "&amp;"; break;
      case '\'': saOut += "&apos;"; break;
      case '<': saOut += "&lt;"; break;
      case '>': saOut += "&gt;"; break;
      default: saOut += ch;
    }
  }
  return saOut;
}

std::string saHTMLUnscrub(const std::string& p_s) {
  std::string saOut;
  saOut.reserve(p_s.size());
  std::size_t i = 0;
  for (;;) {
    const std::size_t iAmp = p_s.find('&', i);
    if (iAmp == std::string::npos) break;
    saOut.append(p_s, i, iAmp - i);
    char ch = 0;
    const std::size_t iLen = iEntityAt(p_s, iAmp, ch);
    if (iLen != 0) {
      saOut += ch;
      i = iAmp + iLen;
    } else {
      saOut += '&';
      i = iAmp + 1;
    }
  }
  saOut.append(p_s, i);
  return saOut;
}

bool bVal(const std::string& p_sa) {
  const std::string sa = saLowerAscii(saTrim(p_sa));
  if (sa == "on" || sa == "-1") return true;
  return !sa.empty() && (sa[0] == 't' || sa[0] == 'y' || sa[0] == '1');
}
