// The text utilities against plain references: search and replace in both
// letter-case modes, markup escaping both ways, form encoding, and the
// integer parsers against a wider integer.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "foundation/u01g_ascii.h"
#include "foundation/u01g_common.h"
#include "foundation/u01g_misc.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using tavix_fuzz::saEscaped;

// Replacing the leftmost occurrence again and again, as the rule reads; when
// the replacement holds the search text, each occurrence of the text once.
// Empty when the chain runs longer than the real one may follow before it
// falls back to one pass (four times the text plus 64 KiB of work).
std::optional<std::string> RefSNR(std::string p_sa, const std::string& p_saFind, const std::string& p_saRepl,
                                  bool p_bCase) {
  if (p_saFind.empty()) return p_sa;
  const auto Norm = [p_bCase](const std::string& p_s) { return p_bCase ? p_s : saUpperAscii(p_s); };
  const std::string saFind = Norm(p_saFind);
  if (Norm(p_saRepl).find(saFind) != std::string::npos) {
    const std::string saShadow = Norm(p_sa);
    std::string saOut;
    std::size_t i = 0;
    for (std::size_t p; (p = saShadow.find(saFind, i)) != std::string::npos; i = p + saFind.size())
      saOut += p_sa.substr(i, p - i) + p_saRepl;
    return saOut + p_sa.substr(i);
  }
  const uint64_t u8Budget = 4 * static_cast<uint64_t>(p_sa.size()) + (uint64_t{1} << 16);
  uint64_t u8Cost = 0;
  for (int iRound = 0;; ++iRound) {
    const std::size_t p = Norm(p_sa).find(saFind);
    if (p == std::string::npos) return p_sa;
    p_sa.replace(p, saFind.size(), p_saRepl);
    if (p_saRepl.size() >= saFind.size()) {
      u8Cost += saFind.size() + p_saRepl.size();
      if (u8Cost > u8Budget || iRound > 3000 || p_sa.size() > 8192) return std::nullopt;
    }
  }
}

// The documented decoder: named entities in any case, &#00; to &#31;, one pass.
std::string RefUnscrub(const std::string& p_s) {
  static const std::pair<const char*, char> kNamed[] = {
      {"&AMP;", '&'}, {"&LT;", '<'}, {"&GT;", '>'}, {"&QUOT;", '"'}, {"&APOS;", '\''}};
  std::string saOut;
  for (std::size_t i = 0; i < p_s.size();) {
    bool bDone = false;
    for (const auto& [lpName, ch] : kNamed) {
      const std::string saName = lpName;
      if (saUpperAscii(p_s.substr(i, saName.size())) == saName) {
        saOut += ch;
        i += saName.size();
        bDone = true;
        break;
      }
    }
    if (bDone) continue;
    if (p_s.compare(i, 2, "&#") == 0 && i + 4 < p_s.size() && p_s[i + 4] == ';' && p_s[i + 2] >= '0' &&
        p_s[i + 2] <= '9' && p_s[i + 3] >= '0' && p_s[i + 3] <= '9') {
      const int iCode = (p_s[i + 2] - '0') * 10 + (p_s[i + 3] - '0');
      if (iCode <= 31) {
        saOut += static_cast<char>(iCode);
        i += 5;
        continue;
      }
    }
    saOut += p_s[i++];
  }
  return saOut;
}

int iHex(char p_ch) {
  if (p_ch >= '0' && p_ch <= '9') return p_ch - '0';
  if (p_ch >= 'A' && p_ch <= 'F') return p_ch - 'A' + 10;
  return -1;
}

// The integer grammar in a 128-bit integer: blanks and tabs, a sign, a base
// prefix, then only digits of that base. Empty when malformed or beyond 64 bits.
std::optional<__int128> RefInteger(const std::string& p_sa) {
  std::size_t i = 0;
  while (i < p_sa.size() && (p_sa[i] == ' ' || p_sa[i] == '\t')) ++i;
  bool bNegative = false;
  if (i < p_sa.size() && (p_sa[i] == '+' || p_sa[i] == '-')) bNegative = p_sa[i++] == '-';
  int iBase = 10;
  if (i < p_sa.size()) {
    const char ch = p_sa[i];
    if (ch == '$' || ch == 'x' || ch == 'X') {
      iBase = 16, ++i;
    } else if (ch == '%') {
      iBase = 2, ++i;
    } else if (ch == '&') {
      iBase = 8, ++i;
    } else if (ch == '0' && i + 1 < p_sa.size() && (p_sa[i + 1] == 'x' || p_sa[i + 1] == 'X')) {
      iBase = 16, i += 2;
    }
  }
  if (i == p_sa.size()) return std::nullopt;
  __int128 i16 = 0;
  for (; i < p_sa.size(); ++i) {
    char ch = p_sa[i];
    if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 32);
    const int iDigit = iHex(ch);
    if (iDigit < 0 || iDigit >= iBase) return std::nullopt;
    i16 = i16 * iBase + iDigit;
    if (i16 > (static_cast<__int128>(1) << 65)) return std::nullopt;
  }
  return bNegative ? -i16 : i16;
}

template <typename T>
T Expected(const std::optional<__int128>& p_Value) {
  if (!p_Value) return 0;
  if (*p_Value < std::numeric_limits<T>::min() || *p_Value > std::numeric_limits<T>::max()) return 0;
  return static_cast<T>(*p_Value);
}

void CheckNumbers(const std::string& p_sa) {
  const std::optional<__int128> Value = RefInteger(p_sa);
  FUZZ_CHECK(i4Val(p_sa) == Expected<int32_t>(Value), "i4Val of \"" + saEscaped(p_sa) + "\"");
  FUZZ_CHECK(u01g_misc::iVal(p_sa) == Expected<int32_t>(Value), "iVal (32 bits) of \"" + saEscaped(p_sa) + "\"");
  FUZZ_CHECK(iVal(p_sa) == Expected<int64_t>(Value), "iVal of \"" + saEscaped(p_sa) + "\"");
  FUZZ_CHECK(u8Val(p_sa) == Expected<uint64_t>(Value), "u8Val of \"" + saEscaped(p_sa) + "\"");
  if (Value && Expected<int64_t>(Value) == *Value) FUZZ_CHECK(iVal(saStr(iVal(p_sa))) == iVal(p_sa), "saStr reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p_lpData, std::size_t p_uSize) {
  tavix_fuzz::g_saInput = std::string_view(reinterpret_cast<const char*>(p_lpData), p_uSize);
  tavix_fuzz::TInput In(p_lpData, p_uSize);
  const std::string saFind = In.saTake(8);
  const std::string saRepl = In.saTake(12);
  const std::string saText = In.saRest();

  // Search and replace, both modes; the text is kept short for the reference.
  const std::string saShort = saText.substr(0, 300);
  for (const bool bCase : {false, true}) {
    const std::string saGot = saSNRStr(saShort, saFind, saRepl, bCase);
    if (const auto Want = RefSNR(saShort, saFind, saRepl, bCase)) {
      FUZZ_CHECK(saGot == *Want, std::string(bCase ? "case-sensitive" : "ignoring case") + " replace of \"" +
                                     saEscaped(saFind) + "\" by \"" + saEscaped(saRepl) + "\"\nwant \"" +
                                     saEscaped(*Want) + "\"\ngot  \"" + saEscaped(saGot) + "\"");
    }
  }
  FUZZ_CHECK(saSNRStr(saShort, saFind, saRepl) == saSNRStr(saShort, saFind, saRepl, false), "ignoring case is the default");

  // Escaping markup and back.
  const std::string saScrubbed = saHTMLScrub(saText);
  FUZZ_CHECK(saScrubbed.find_first_of("<>\"'") == std::string::npos, "escaped text holds no markup characters");
  FUZZ_CHECK(saHTMLUnscrub(saScrubbed) == saText, "unescaping gives the text back");
  const std::string saUnscrubbed = saHTMLUnscrub(saText);
  FUZZ_CHECK(saUnscrubbed == RefUnscrub(saText), "unescaped \"" + saEscaped(saUnscrubbed) + "\"");

  // Form encoding and back.
  const std::string saEncoded = saEncodeURI(saText);
  std::string saDecoded;
  for (std::size_t i = 0; i < saEncoded.size(); ++i) {
    const char ch = saEncoded[i];
    const bool bPlain = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (ch == '+') {
      saDecoded += ' ';
    } else if (ch == '%' && i + 2 < saEncoded.size() && iHex(saEncoded[i + 1]) >= 0 && iHex(saEncoded[i + 2]) >= 0) {
      saDecoded += static_cast<char>(iHex(saEncoded[i + 1]) * 16 + iHex(saEncoded[i + 2]));
      i += 2;
    } else {
      FUZZ_CHECK(bPlain, "encoded text holds only letters, digits, + and %XX: \"" + saEscaped(saEncoded) + "\"");
      saDecoded += ch;
    }
  }
  FUZZ_CHECK(saDecoded == saText, "decoding the form encoding gives the text back");

  // Integers.
  CheckNumbers(saFind);
  CheckNumbers(saRepl);
  CheckNumbers(saText.substr(0, 80));
  return 0;
}
