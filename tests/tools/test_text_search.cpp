// The literal search under find and replace, forwards and backwards.
#include <gtest/gtest.h>

#include <cctype>

#include <random>
#include <string>
#include <vector>

#include "tools/text_search.h"

namespace {

struct TSearchRow {
  const char *lpName;
  std::string saText;
  std::string saFind;
  bool bMatchCase;
  std::size_t uFirst;
  std::size_t uLast;
};

const TSearchRow kSearchRows[] = {
    {"plain", "one two one", "one", true, 0, 8},
    {"case differs", "one two one", "ONE", true, uNoMatch, uNoMatch},
    {"case ignored", "one two One", "oNe", false, 0, 8},
    {"at the very end", "abcxyz", "xyz", true, 3, 3},
    {"single byte", "a a a", "a", true, 0, 4},
    {"overlapping: last ends nearest the end", "aaaa", "aa", true, 0, 2},
    {"longer than the text", "ab", "abc", true, uNoMatch, uNoMatch},
    {"blanks at the ends count", "a b a b", "a ", true, 0, 4},
    {"only ASCII letters fold", "\xC3\xA9t\xC3\xA9", "\xC3\x89T", false, uNoMatch, uNoMatch},
    {"bytes above 127 match exactly", "x\xC3\xA9y\xC3\xA9", "\xC3\xA9", false, 1, 4},
    {"NUL bytes are text", std::string("a\0b\0b", 5), std::string("\0b", 2), true, 1, 3},
    {"symbols are not letters", "[{[", "{", false, 1, 1},
    {"repeated prefix", "abababac", "ababac", false, 2, 2},
    {"empty find text", "abc", "", true, uNoMatch, uNoMatch},
    // A byte too common to lead the search: it is given up just before the match.
    {"common lead byte downward", std::string(18, 'b') + "a", "ba", true, 17, 17},
    {"common lead byte upward", "a" + std::string(18, 'b'), "ab", true, 0, 0},
};

class TextSearch : public ::testing::TestWithParam<TSearchRow> {};

TEST_P(TextSearch, FindsFirstAndLastOccurrence) {
  const TSearchRow &Row = GetParam();
  EXPECT_EQ(uFindFirst(Row.saText, Row.saFind, Row.bMatchCase), Row.uFirst);
  EXPECT_EQ(uFindLast(Row.saText, Row.saFind, Row.bMatchCase), Row.uLast);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextSearch, ::testing::ValuesIn(kSearchRows),
                         [](const ::testing::TestParamInfo<TSearchRow> &p_Info) {
                           std::string sa;
                           for (const char *lp = p_Info.param.lpName; *lp; ++lp)
                             sa += std::isalnum(static_cast<unsigned char>(*lp)) ? *lp : '_';
                           return sa;
                         });

TEST(TextSearchCompare, ForwardAndBackwardAgreeWithAPlainScan) {
  // Every window of a text over a small alphabet, against the obvious scan.
  const std::string saText = "abAbaBBabaaBabbAbaBAbabbaAAbab";
  for (const std::string saFind : {"ab", "aba", "Bab", "bbA", "a", "abab", "AAbab"}) {
    for (const bool bMatchCase : {true, false}) {
      std::size_t uFirst = uNoMatch, uLast = uNoMatch;
      for (std::size_t i = 0; i + saFind.size() <= saText.size(); ++i) {
        bool bHit = true;
        for (std::size_t k = 0; k < saFind.size() && bHit; ++k) {
          const char a = saText[i + k], b = saFind[k];
          bHit = bMatchCase ? a == b : std::toupper(a) == std::toupper(b);
        }
        if (bHit && uFirst == uNoMatch) uFirst = i;
        if (bHit) uLast = i;
      }
      EXPECT_EQ(uFindFirst(saText, saFind, bMatchCase), uFirst) << saFind << " " << bMatchCase;
      EXPECT_EQ(uFindLast(saText, saFind, bMatchCase), uLast) << saFind << " " << bMatchCase;
    }
  }
}

TEST(TextSearchCompare, ExactSearchAgreesWithTheStandardLibraryOnLongTexts) {
  // Texts long enough for the scan led by a rare byte to give up and hand
  // over to the plain search (runs of one byte, an alphabet of two), and
  // ordinary ones where it does not; matches near both ends and none. The
  // text sits in a buffer of its exact size, so a read past either end
  // shows under the address sanitizer.
  std::mt19937 Rng(11);
  struct TAlphabet {
    const char *lpName;
    std::string saBytes;
  };
  const TAlphabet kAlphabets[] = {{"one byte", "a"}, {"two bytes", "ab"}, {"words", "etaoin shrdlu\n"},
                                  {"rare bytes", "ABCXYZ{};"}};
  for (const TAlphabet &Alphabet : kAlphabets) {
    for (const std::size_t uSize : {std::size_t{1}, std::size_t{17}, std::size_t{300}, std::size_t{9000}}) {
      std::vector<char> Buffer(uSize);
      for (char &ch : Buffer) ch = Alphabet.saBytes[Rng() % Alphabet.saBytes.size()];
      const std::string_view svText(Buffer.data(), Buffer.size());
      for (int iTry = 0; iTry < 40; ++iTry) {
        // A piece of the text itself (so it matches somewhere) or a random one.
        const std::size_t uLen = 1 + Rng() % 12;
        std::string saFind;
        if (iTry % 2 == 0 && uLen <= uSize) {
          saFind = std::string(svText.substr(Rng() % (uSize - uLen + 1), uLen));
        } else {
          for (std::size_t k = 0; k < uLen; ++k) saFind += Alphabet.saBytes[Rng() % Alphabet.saBytes.size()];
          if (iTry % 5 == 1) saFind.back() = 'Q';  // a byte the text never has
        }
        const std::size_t uFirst = svText.find(saFind), uLast = svText.rfind(saFind);
        EXPECT_EQ(uFindFirst(svText, saFind, true), uFirst == std::string_view::npos ? uNoMatch : uFirst)
            << Alphabet.lpName << " " << uSize << " '" << saFind << "'";
        EXPECT_EQ(uFindLast(svText, saFind, true), uLast == std::string_view::npos ? uNoMatch : uLast)
            << Alphabet.lpName << " " << uSize << " '" << saFind << "'";
      }
    }
  }
}

TEST(TextSearchBlank, OnlyBlanksAndControlCharactersAreBlank) {
  EXPECT_TRUE(bBlankFindText(""));
  EXPECT_TRUE(bBlankFindText("   "));
  EXPECT_TRUE(bBlankFindText(" \t\r\n\x01 "));
  EXPECT_FALSE(bBlankFindText("  a "));
  EXPECT_FALSE(bBlankFindText("\x7F"));
}

TEST(TextSearchCase, OnlyAsciiLettersChange) {
  EXPECT_EQ(saUpperAscii("abc xyz \xC3\xA9 123 [`{"), "ABC XYZ \xC3\xA9 123 [`{");
  EXPECT_EQ(saLowerAscii("ABC XYZ \xC3\x89 123 [@]"), "abc xyz \xC3\x89 123 [@]");
}

}  // namespace
