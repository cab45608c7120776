// The literal search under find and replace, forwards and backwards.
#include <gtest/gtest.h>

#include <cctype>

#include <string>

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
