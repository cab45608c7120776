// Conversions, search and replace, escaping and I/O messages of u01g_common.
#include "foundation/u01g_common.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "foundation/u01g_misc.h"

namespace {

using namespace std::string_literals;

// ------------------------------------------------------------- saIOResult

struct IOResultRow {
  // Streamed with a failing row, so the report names the case and the loop goes on to the next
  // row.
  const char* lpName;
  uint16_t u2Code;
  // -1 leaves only the number and a blank; every other language tried here (0, 1, 7) reads the
  // same table.
  int32_t i4Language;
  std::string saExpected;
};

TEST(U01gCommonIOResult, MessageTable) {
  const std::vector<IOResultRow> aRows = {
      {"success", 0, 1, "0 No Error"},
      {"file not found", 2, 1, "2 DOS:File Not Found."},
      {"access denied", 5, 1, "5 DOS:Access Denied."},
      {"rename across volumes keeps its spelling", 17, 1, "17 DOS:Cannot Rename Accross Volumes."},
      {"read error", 100, 1, "100 IO:Error when reading from disk."},
      {"write error", 101, 1, "101 IO:Error when writing to disk."},
      {"last of the table", 162, 1, "162 FATAL:Hardware Failure."},
      {"gap in the table", 32, 1, "32 ?????:Unexpected Error Code:32"},
      {"unknown code", 999, 1, "999 ?????:Unexpected Error Code:999"},
      {"largest code", 65535, 1, "65535 ?????:Unexpected Error Code:65535"},
      {"language -1 drops the message", 5, -1, "5 "},
      {"language -1 on success", 0, -1, "0 "},
      {"language -1 on an unknown code", 999, -1, "999 "},
      {"other languages read the table", 2, 0, "2 DOS:File Not Found."},
      {"language 7", 32, 7, "32 ?????:Unexpected Error Code:32"},
      {"a folder where a file is wanted", kIOResultFolder, 1, "200 IO:Is a folder, not a file."},
      {"a pipe where a file is wanted", kIOResultPipe, 1, "201 IO:Is a pipe or socket, not a file."},
      {"a device where a file is wanted", kIOResultDevice, 1, "202 IO:Is a device, not a file."},
#ifndef _WIN32
      // On Windows the number is a GetLastError value (see test_fileio).
      {"system error with the system's text", kIOResultOSBase + EEXIST, 1,
       "1017 OS:" + std::string(std::strerror(EEXIST)) + "."},
#endif
      {"system error, language -1", kIOResultOSBase + EEXIST, -1, "1017 "},
      {"beyond the system errors", kIOResultOSLast + 1, 1,
       std::to_string(kIOResultOSLast + 1) + " ?????:Unexpected Error Code:" + std::to_string(kIOResultOSLast + 1)},
  };
  // EXPECT rather than ASSERT, so one bad row does not hide the rows after it.
  for (const IOResultRow& Row : aRows) {
    EXPECT_EQ(saIOResult(Row.u2Code, Row.i4Language), Row.saExpected) << Row.lpName;
  }
}

// The one-argument overload must equal language 1 for every code from 0 to 300, which spans the
// table, its gaps and the folder, pipe and device codes 200 to 202.
TEST(U01gCommonIOResult, OneArgumentFormIsLanguageOne) {
  for (uint32_t u4 = 0; u4 <= 300; ++u4) {
    const uint16_t u2 = static_cast<uint16_t>(u4);
    EXPECT_EQ(saIOResult(u2), saIOResult(u2, 1)) << u4;
  }
}

// ------------------------------------------------------- integer parsers

struct IntRow {
  // A parser that must refuse the text has 0 in its column, so 0 stands both for a parsed zero and
  // for a rejection.
  std::string saText;
  int32_t i4;   // i4Val and the 32-bit iVal of u01g_misc
  int64_t i8;   // iVal
  uint64_t u8;  // u8Val
};

// The limits are named once, so the edge rows below read as values instead of long digit strings.
constexpr int32_t kI4Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kI4Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kI8Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kI8Max = std::numeric_limits<int64_t>::max();
constexpr uint64_t kU8Max = std::numeric_limits<uint64_t>::max();

// All four parsers read the same rows. They share one syntax: leading blanks and tabs skipped,
// trailing ones refused, one optional sign, hex by $, x, X, 0x or 0X, binary by %, octal by &.
// They differ only in range, where a value out of range gives 0. Example: "2147483648" is 0 for
// i4Val but 2147483648 for iVal and u8Val, and "-7" is 0 for u8Val.
TEST(U01gCommonIntegers, ParsersAgreeOnTable) {
  const std::vector<IntRow> aRows = {
      {"12", 12, 12, 12},
      {" 12", 12, 12, 12},
      {" \t 42", 42, 42, 42},
      {"12 ", 0, 0, 0},
      {"12\t", 0, 0, 0},
      {"", 0, 0, 0},
      {"   ", 0, 0, 0},
      {"0", 0, 0, 0},
      {"00012", 12, 12, 12},
      {"0000000000000000000000000001", 1, 1, 1},
      {"+5", 5, 5, 5},
      {"-7", -7, -7, 0},
      {"-1", -1, -1, 0},
      {"-0", 0, 0, 0},
      {"-", 0, 0, 0},
      {"+", 0, 0, 0},
      {"--5", 0, 0, 0},
      {"- 5", 0, 0, 0},
      {"+-5", 0, 0, 0},
      {"1.5", 0, 0, 0},
      {"1e3", 0, 0, 0},
      {"12a", 0, 0, 0},
      {"a12", 0, 0, 0},
      // base prefixes
      {"$1F", 31, 31, 31},
      {"$1f", 31, 31, 31},
      {"x1F", 31, 31, 31},
      {"X1f", 31, 31, 31},
      {"0x1F", 31, 31, 31},
      {"0X10", 16, 16, 16},
      {"%101", 5, 5, 5},
      {"%102", 0, 0, 0},
      {"&17", 15, 15, 15},
      {"&18", 0, 0, 0},
      {"$1G", 0, 0, 0},
      {"$", 0, 0, 0},
      {"0x", 0, 0, 0},
      {"%", 0, 0, 0},
      {"$$1", 0, 0, 0},
      {"$-5", 0, 0, 0},
      {"00x10", 0, 0, 0},
      {" $10", 16, 16, 16},
      {"-$10", -16, -16, 0},
      {"+%11", 3, 3, 3},
      {"-&10", -8, -8, 0},
      {"-0x0", 0, 0, 0},
      // 32-bit edges
      {"2147483647", kI4Max, kI4Max, 2147483647u},
      {"2147483648", 0, 2147483648LL, 2147483648u},
      {"-2147483648", kI4Min, -2147483648LL, 0},
      {"-2147483649", 0, -2147483649LL, 0},
      {"$7FFFFFFF", kI4Max, kI4Max, 2147483647u},
      {"$80000000", 0, 2147483648LL, 2147483648u},
      {"-$80000000", kI4Min, -2147483648LL, 0},
      {"$FFFFFFFF", 0, 4294967295LL, 4294967295u},
      {"99999999999", 0, 99999999999LL, 99999999999u},
      // 64-bit edges
      {"9223372036854775807", 0, kI8Max, 9223372036854775807u},
      {"9223372036854775808", 0, 0, 9223372036854775808u},
      {"-9223372036854775808", 0, kI8Min, 0},
      {"-9223372036854775809", 0, 0, 0},
      {"-$8000000000000000", 0, kI8Min, 0},
      {"18446744073709551615", 0, 0, kU8Max},
      {"18446744073709551616", 0, 0, 0},
      {"$FFFFFFFFFFFFFFFF", 0, 0, kU8Max},
      {"$10000000000000000", 0, 0, 0},
      {"%" + std::string(64, '1'), 0, 0, kU8Max},
      {"%1" + std::string(64, '0'), 0, 0, 0},
      {"99999999999999999999999", 0, 0, 0},
  };
  // i4Val and u01g_misc::iVal are held to the same column, so the 32-bit parser in u01g_misc must
  // agree with i4Val on every row.
  for (const IntRow& Row : aRows) {
    EXPECT_EQ(i4Val(Row.saText), Row.i4) << "i4Val '" << Row.saText << "'";
    EXPECT_EQ(u01g_misc::iVal(Row.saText), Row.i4) << "u01g_misc::iVal '" << Row.saText << "'";
    EXPECT_EQ(iVal(Row.saText), Row.i8) << "iVal '" << Row.saText << "'";
    EXPECT_EQ(u8Val(Row.saText), Row.u8) << "u8Val '" << Row.saText << "'";
  }
}

// Every decimal text saStr writes reads back through iVal.
TEST(U01gCommonIntegers, SaStrRoundTripsThroughIVal) {
  // The text of kI8Min has a magnitude one past kI8Max. iVal must accept that magnitude under a
  // minus sign, while the table above expects 0 for it unsigned.
  const std::vector<std::pair<int64_t, std::string>> aRows = {
      {0, "0"}, {7, "7"}, {-1, "-1"}, {1000, "1000"}, {kI8Max, "9223372036854775807"},
      {kI8Min, "-9223372036854775808"},
  };
  for (const auto& [i8, saExpected] : aRows) {
    EXPECT_EQ(saStr(i8), saExpected);
    EXPECT_EQ(iVal(saStr(i8)), i8);
  }
}

// ------------------------------------------------------------------ bVal

TEST(U01gCommonBVal, Table) {
  // Outcomes are pinned row by row. A leading T or Y in any case gives true even inside a longer
  // word ("Yellow"), "on" counts only as the whole word, and numbers count only in the listed
  // forms. Surrounding blanks are trimmed first.
  const std::vector<std::pair<std::string, bool>> aRows = {
      {"True", true},   {"TRUE", true},   {"t", true},      {" yes ", true},  {"Yellow", true},
      {"10", true},     {"1", true},      {"-1", true},     {" -1 ", true},   {"ON", true},
      {" ON ", true},   {"on", true},     {"off", false},   {"no", false},    {"0", false},
      {"", false},      {"   ", false},   {"x", false},     {"0n", false},    {"-10", false},
      {"onx", false},   {"\tyes", false},  // only blanks are trimmed
      {"FALSE", false},
  };
  for (const auto& [saText, bExpected] : aRows) {
    EXPECT_EQ(bVal(saText), bExpected) << "'" << saText << "'";
  }
}

// --------------------------------------------------------- small helpers

TEST(U01gCommonText, ReverseTrueFalseAndHex) {
  EXPECT_EQ(saReverse(""), "");
  EXPECT_EQ(saReverse("a"), "a");
  EXPECT_EQ(saReverse("abc"), "cba");
  // The embedded NUL checks that the whole length is reversed, not only the text up to the first
  // zero byte.
  EXPECT_EQ(saReverse("a\0b"s), "b\0a"s);

  EXPECT_EQ(saTrueFalse(true), "TRUE");
  EXPECT_EQ(saTrueFalse(false), "FALSE");

  // The result is always two uppercase digits with any leading zero. '\x80' and '\xff' must come
  // out as 80 and FF, not as a sign-extended char. saByteToHex must agree with saCharToHex on the
  // same bit pattern.
  const std::vector<std::pair<char, std::string>> aHex = {
      {'A', "41"}, {'\0', "00"}, {'\n', "0A"}, {'/', "2F"}, {'z', "7A"}, {'\x80', "80"}, {'\xff', "FF"},
  };
  for (const auto& [ch, saExpected] : aHex) {
    EXPECT_EQ(saCharToHex(ch), saExpected);
    EXPECT_EQ(saByteToHex(static_cast<uint8_t>(ch)), saExpected);
  }
}

// Only ASCII letters and digits pass through. A blank becomes '+'. Every other byte, including
// '-', '.', '_', '~' and '+' itself, becomes '%' and two uppercase hex digits, so a '+' in the
// output always means a blank. A byte above 0x7F is encoded on its own, e.g. 0xE9 gives %E9.
TEST(U01gCommonText, EncodeURI) {
  const std::vector<std::pair<std::string, std::string>> aRows = {
      {"", ""},
      {"a b&c", "a+b%26c"},
      {"AZaz09", "AZaz09"},
      {"/", "%2F"},
      {"-", "%2D"},
      {"a.b_c~d", "a%2Eb%5Fc%7Ed"},
      {"50%", "50%25"},
      {"+", "%2B"},
      {"line\r\nbreak", "line%0D%0Abreak"},
      {"\0"s, "%00"},
      {"caf\xe9", "caf%E9"},
  };
  for (const auto& [saIn, saExpected] : aRows) EXPECT_EQ(saEncodeURI(saIn), saExpected) << saIn;
}

// ---------------------------------------------------------------- markup

TEST(U01gCommonMarkup, Scrub) {
  // The five characters " ' < > & become named entities. Everything else, control bytes and NUL
  // included, is copied, and an existing entity is escaped again.
  const std::vector<std::pair<std::string, std::string>> aRows = {
      {"", ""},
      {"a<b & c", "a&lt;b &amp; c"},
      {"\"'<>&", "&quot;&apos;&lt;&gt;&amp;"},
      {"&amp;", "&amp;amp;"},
      {"tab\there\x01\0"s, "tab\there\x01\0"s},
      // text that merely looks like a marker is not markup
      {"[@amp@]", "[@amp@]"},
      {"[@AMP@]", "[@AMP@]"},
  };
  for (const auto& [saIn, saExpected] : aRows) EXPECT_EQ(saHTMLScrub(saIn), saExpected) << saIn;
}

// Named entities match in any case. A numeric one is decoded only as '&#', exactly two decimal
// digits below 32 and ';', so '&#9;', '&#32;', '&#x41;' and '&#099;' stay as they are. An entity
// without its ';' stays too, and a lone '&' before a real entity is kept, so '&&lt;' gives '&<'.
TEST(U01gCommonMarkup, Unscrub) {
  const std::vector<std::pair<std::string, std::string>> aRows = {
      {"", ""},
      {"&quot;x&quot;", "\"x\""},
      {"&lt;&gt;&amp;&apos;", "<>&'"},
      {"&LT;b&Gt;", "<b>"},
      {"&AMP;&Quot;", "&\""},
      {"&#09;", "\t"},
      {"&#00;", "\0"s},
      {"&#31;", "\x1f"},
      {"&#10;&#13;", "\n\r"},
      {"&#9;", "&#9;"},
      {"&#32;", "&#32;"},
      {"&#65;", "&#65;"},
      {"&#x41;", "&#x41;"},
      {"&#099;", "&#099;"},
      {"&", "&"},
      {"a & b", "a & b"},
      {"&amp", "&amp"},
      {"&lt", "&lt"},
      {"&#0", "&#0"},
      {"&&lt;", "&<"},
      {"&nbsp;", "&nbsp;"},
      // decoded once: an escaped entity comes back as the entity's text
      {"&amp;lt;", "&lt;"},
      {"&amp;amp;", "&amp;"},
      {"&amp;#09;", "&#09;"},
  };
  for (const auto& [saIn, saExpected] : aRows) EXPECT_EQ(saHTMLUnscrub(saIn), saExpected) << saIn;
}

// What the XML writer escapes, the reader must get back byte for byte.
TEST(U01gCommonMarkup, UnscrubUndoesScrub) {
  // The alphabet holds the letters of every entity name, '#', digits, ';', '[@]' and upper-case
  // forms. Random strings therefore often spell entity-like text, which the scrub must escape for
  // the unscrub to restore it.
  const std::string saAlphabet = "&;#019<>\"'[@]ampltgquosAMPLTQ x\t";
  // A fixed seed makes any failing case come back on every run.
  std::mt19937 Rng(20100813);
  for (int iCase = 0; iCase < 20000; ++iCase) {
    // Lengths run from 0 to 23.
    std::string sa(Rng() % 24, ' ');
    for (char& ch : sa) ch = saAlphabet[Rng() % saAlphabet.size()];
    // ASSERT stops at the first failure instead of reporting thousands of them.
    ASSERT_EQ(saHTMLUnscrub(saHTMLScrub(sa)), sa) << "'" << sa << "'";
  }
}

// -------------------------------------------------------------- saSNRStr

struct SNRRow {
  const char* lpName;
  std::string saText, saSearch, saReplace;
  // When false, ASCII letters are folded in both the text and the search. The replacement is
  // always inserted as written.
  bool bCaseSensitive;
  std::string saExpected;
};

// The rule the rows pin has two cases. If the replacement does not hold the search text under the
// chosen case rule, matching goes on over text formed by a replacement and its neighbours until no
// occurrence is left. If it does hold it, each original occurrence is replaced once. An empty
// search changes nothing. Example: 'aabcc' with 'abc' to 'b' first gives 'abc', then 'b'.
TEST(U01gCommonSNRStr, Table) {
  // The endless row traced: 'aab' becomes 'abbaa', then 'bbaabaa', then 'bbabbaaaa', growing each
  // time, so the expected value is the one-pass 'abbaa'.
  const std::vector<SNRRow> aRows = {
      {"every placeholder", "a%1b%1", "%1", "X", false, "aXbX"},
      {"empty search", "abc", "", "X", false, "abc"},
      {"empty search, case-sensitive", "abc", "", "X", true, "abc"},
      {"empty text", "", "a", "b", false, ""},
      {"no occurrence", "abc", "x", "y", false, "abc"},
      {"ignores case by default", "AbC", "b", "z", false, "AzC"},
      {"case-sensitive misses other case", "ABC", "b", "z", true, "ABC"},
      {"case-sensitive hit", "AbC", "b", "z", true, "AzC"},
      {"replacement keeps its own case", "xAx", "a", "Bb", false, "xBbx"},
      {"other letters keep their case", "Hello HELLO hello!", "hello", "bye", false, "bye bye bye!"},
      {"search text's case is irrelevant", "Hello", "hELLO", "x", false, "x"},
      {"only ASCII letters fold", "\xe9\xc9", "\xe9", "e", false, "e\xc9"},
      {"deletion", "a--b--", "--", "", false, "ab"},
      {"whole text", "abc", "abc", "xyz", true, "xyz"},
      {"longer search than text", "ab", "abc", "x", true, "ab"},
      // text formed by a replacement and its surroundings is matched again
      {"chain of halvings", "aaaa", "aa", "a", true, "a"},
      {"odd chain", "aaaaa", "aa", "a", true, "a"},
      {"chain ignoring case", "AaA", "aa", "a", false, "a"},
      {"match reaching back before the replacement", "aab", "ab", "b", true, "b"},
      {"match over before, replacement and after", "aabcc", "abc", "b", true, "b"},
      {"match from the replacement's end into the rest", "abb", "ab", "xa", true, "xxa"},
      {"deletion joins the neighbours", "aabb", "ab", "", true, ""},
      {"entity chain", "&amp;amp;amp;", "&amp;", "&", false, "&"},
      {"chain that grows and ends", "aaab", "ab", "bba", true, "bbbbbbbbaaa"},
      {"bubble to the end", "aabb", "ab", "ba", true, "bbaa"},
      // replacement holding the search text: each original occurrence once
      {"placeholder in the file name", "x%1y", "%1", "a%1", false, "xa%1y"},
      {"several placeholders", "cc %1 -o %1.o", "%1", "my%1.c", false, "cc my%1.c -o my%1.c.o"},
      {"doubling", "aXa", "a", "aa", true, "aaXaa"},
      {"same text", "abab", "ab", "ab", true, "abab"},
      {"contains it only when ignoring case", "ab-ab", "ab", "xAB", false, "xAB-xAB"},
      {"contains it only when ignoring case, case-sensitive", "ab-ab", "ab", "xAB", true, "xAB-xAB"},
      {"one letter, other case", "aba", "a", "A", false, "AbA"},
      // chains that would never end are cut back to one pass
      {"endless chain", "aab", "ab", "bbaa", true, "abbaa"},
      {"endless chain ignoring case", "AaB", "ab", "BBAA", false, "ABBAA"},
  };
  for (const SNRRow& Row : aRows) {
    EXPECT_EQ(saSNRStr(Row.saText, Row.saSearch, Row.saReplace, Row.bCaseSensitive), Row.saExpected) << Row.lpName;
    // Case-insensitive rows also go through the three-argument call, which must default to
    // ignoring case.
    if (!Row.bCaseSensitive) {
      EXPECT_EQ(saSNRStr(Row.saText, Row.saSearch, Row.saReplace), Row.saExpected) << Row.lpName << " (default)";
    }
  }
}

// A chain that would double the text for every 'a' stops and gives the
// one-pass result instead of exhausting memory.
TEST(U01gCommonSNRStr, ExplodingChainEndsWithOnePass) {
  const std::string saText = std::string(60, 'a') + "b";
  // The expected value is the one-pass result: only the single original 'ab' at the end is
  // replaced.
  EXPECT_EQ(saSNRStr(saText, "ab", "bba", true), std::string(59, 'a') + "bba");
}

// Long chains are followed to the end without rescanning from the start.
TEST(U01gCommonSNRStr, LongChains) {
  EXPECT_EQ(saSNRStr(std::string(1000000, 'a'), "aa", "a", true), "a");
  // The same collapse must happen ignoring case, since folding applies to both the text and the
  // search.
  EXPECT_EQ(saSNRStr(std::string(1000000, 'A'), "aa", "a", false), "a");

  std::string saEntities = "&";
  for (int i = 0; i < 100000; ++i) saEntities += "amp;";
  // Each collapse of '&amp;' leaves '&' before the next 'amp;', which forms '&amp;' again. The
  // 100000 steps end in a single '&'. The search is upper case to test folding of the search text.
  EXPECT_EQ(saSNRStr(saEntities, "&AMP;", "&"), "&");

  // a large text where nothing chains: every occurrence once
  std::string saText, saExpected;
  for (int i = 0; i < 50000; ++i) {
    saText += "line %1 and %1\n";
    saExpected += "line <f%1> and <f%1>\n";
  }
  // '<f%1>' holds '%1', so the one-pass rule applies and each inserted '%1' is left alone.
  EXPECT_EQ(saSNRStr(saText, "%1", "<f%1>"), saExpected);
}

// Naive forms of the rules, one whole-text rebuild per replacement.
std::string saShadow(const std::string& p_sa, bool p_bCaseSensitive) {
  // Only a to z are upper-cased, matching the rule that bytes such as 0xE9 do not fold. When the
  // search is case-sensitive the text is returned as it is.
  if (p_bCaseSensitive) return p_sa;
  std::string sa = p_sa;
  for (char& ch : sa) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  return sa;
}

// Every search starts again at the first character; nothing when it does
// not end within the limits.
std::optional<std::string> NaiveRescan(std::string p_sa, const std::string& p_saSearch,
                                       const std::string& p_saReplace, bool p_bCaseSensitive) {
  const std::string saSearch = saShadow(p_saSearch, p_bCaseSensitive);
  // The loop stops at 400 replacements or once the text reaches 200 bytes. Either limit gives
  // nullopt, which counts as a chain that does not end.
  for (int iStep = 0; iStep < 400 && p_sa.size() < 200; ++iStep) {
    // The search runs on the folded copy. Folding keeps lengths, so positions carry over, and the
    // splice uses the original text so other letters keep their case.
    const std::size_t i = saShadow(p_sa, p_bCaseSensitive).find(saSearch);
    if (i == std::string::npos) return p_sa;
    p_sa = p_sa.substr(0, i) + p_saReplace + p_sa.substr(i + p_saSearch.size());
  }
  return std::nullopt;
}

// Each original occurrence once, resuming after the inserted text.
std::string NaiveOnePass(std::string p_sa, const std::string& p_saSearch, const std::string& p_saReplace,
                         bool p_bCaseSensitive) {
  const std::string saSearch = saShadow(p_saSearch, p_bCaseSensitive);
  std::size_t iFrom = 0;
  for (;;) {
    const std::size_t i = saShadow(p_sa, p_bCaseSensitive).find(saSearch, iFrom);
    if (i == std::string::npos) return p_sa;
    p_sa = p_sa.substr(0, i) + p_saReplace + p_sa.substr(i + p_saSearch.size());
    // Resuming past the inserted text means no match can start inside a replacement, so a copy of
    // the search within it is never replaced.
    iFrom = i + p_saReplace.size();
  }
}

struct RandomSNRSetup {
  const char* lpName;
  std::string saAlphabet;
  bool bCaseSensitive;
  // Upper bounds on the random lengths. The search is at least 1 long; the text and the
  // replacement may be empty.
  std::size_t iMaxText, iMaxSearch, iMaxReplace;
};

// Random small inputs over tiny alphabets, where chains are common, against
// the naive rules: the rescanning one wherever it ends, the one-pass one
// where the replacement holds the search text.
TEST(U01gCommonSNRStr, MatchesNaiveRulesOnRandomInputs) {
  const std::vector<RandomSNRSetup> aSetups = {
      {"two letters", "ab", true, 12, 3, 4},
      {"two letters, longer texts", "ab", true, 40, 4, 6},
      {"three letters", "abc", true, 14, 3, 4},
      {"mixed case, case-sensitive", "aAb", true, 12, 3, 4},
      {"mixed case, ignoring case", "aAbB", false, 12, 3, 4},
      {"mixed case, ignoring case, longer", "aAbB", false, 40, 4, 6},
      {"blanks and signs, ignoring case", "a A%1", false, 14, 3, 4},
  };
  std::mt19937 Rng(5);
  for (const RandomSNRSetup& Setup : aSetups) {
    const auto saRandom = [&](std::size_t p_iMin, std::size_t p_iMax) {
      // The length falls in [p_iMin, p_iMax] by taking the generator's value modulo the width of
      // the range.
      std::string sa(p_iMin + Rng() % (p_iMax - p_iMin + 1), ' ');
      for (char& ch : sa) ch = Setup.saAlphabet[Rng() % Setup.saAlphabet.size()];
      return sa;
    };
    int iRescanned = 0, iOnePass = 0;
    for (int iCase = 0; iCase < 30000; ++iCase) {
      const std::string saText = saRandom(0, Setup.iMaxText);
      const std::string saSearch = saRandom(1, Setup.iMaxSearch);
      const std::string saReplace = saRandom(0, Setup.iMaxReplace);
      // Decides which naive rule applies: whether the replacement holds the search under the case
      // rule. This is the same split as between the two groups of table rows.
      const bool bHolds = saShadow(saReplace, Setup.bCaseSensitive).find(saShadow(saSearch, Setup.bCaseSensitive)) !=
                          std::string::npos;
      if (bHolds) {
        ASSERT_EQ(saSNRStr(saText, saSearch, saReplace, Setup.bCaseSensitive),
                  NaiveOnePass(saText, saSearch, saReplace, Setup.bCaseSensitive))
            << Setup.lpName << ": '" << saSearch << "' by '" << saReplace << "' in '" << saText << "'";
        ++iOnePass;
        continue;
      }
      // Chains that outrun the naive form are covered by the table above.
      const std::optional<std::string> Expected = NaiveRescan(saText, saSearch, saReplace, Setup.bCaseSensitive);
      // No expectation is set when the naive rescan hits its limits.
      if (!Expected) continue;
      ASSERT_EQ(saSNRStr(saText, saSearch, saReplace, Setup.bCaseSensitive), *Expected) << Setup.lpName << ": '" << saSearch << "' by '" << saReplace << "' in '"
                                  << saText << "'";
      ++iRescanned;
    }
    // These minimum counts make each setup exercise both rules, so it cannot pass by skipping
    // nearly every case.
    EXPECT_GT(iRescanned, 15000) << Setup.lpName;
    EXPECT_GT(iOnePass, 500) << Setup.lpName;
  }
}

}  // namespace
