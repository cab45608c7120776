// Regular-expression and whole-word search over UTF-8 bytes: offsets, case,
// word edges, anchors, invalid bytes and back-references.
#include <gtest/gtest.h>

#include <cctype>

#include <string>

#include "tools/pattern_search.h"

namespace {

// Stands in a row's wanted start and end when the row expects no match at all.
constexpr std::int64_t kNone = -1;

// Builds the three flags the rows vary; every other option keeps its default.
TSearchOptions Opts(bool p_bRegex, bool p_bWholeWord, bool p_bMatchCase) {
  TSearchOptions Options;
  Options.bRegex = p_bRegex;
  Options.bWholeWord = p_bWholeWord;
  Options.bMatchCase = p_bMatchCase;
  return Options;
}

// googletest accepts only letters, digits and underscores in parameter names, so every other
// character becomes '_'. For example, "backward: nothing before" turns into
// "backward__nothing_before".
std::string saRowName(const char *p_lpName) {
  std::string sa;
  for (const char *lp = p_lpName; *lp; ++lp) sa += std::isalnum(static_cast<unsigned char>(*lp)) ? *lp : '_';
  return sa;
}

// The second "key" starts after 3 + 200000 bytes, at 200003 to 200006. Searching forward from 1
// skips the first one, and searching backward with a limit of 200005 can only end at the first.
const std::string kLongLine = "key" + std::string(200000, '-') + "key";
// 20000 dashes plus LF end at byte 20001, and 20000 '=' plus LF end at 40002, so "key" spans 40002
// to 40005. With "key\n" put in front, that key moves to 40006, and a backward search limited to
// 40005 finds the leading key at 0 to 3.
const std::string kFarLine = std::string(20000, '-') + "\n" + std::string(20000, '=') + "\nkey\n";

// Forward from p_i8At (the first match starting there or later), backward
// with p_i8At as the limit (the last match ending there or before).
struct TPatternRow {
  const char *lpName;
  std::string saText, saFind;
  bool bRegex, bWholeWord, bMatchCase, bDown;
  // i8At is the start point going forward and the limit going backward. Offsets are bytes, and
  // kNone in both wanted fields means no match.
  std::int64_t i8At;
  std::int64_t i8WantStart, i8WantEnd;
};

// Offsets follow the bytes. In the first three rows, "x " takes bytes 0 to 2, so the two-byte
// letter plus "BC" is 2 to 6. In "a_key key_ key", the underscore joins both neighbours into
// words, leaving only 11 to 14. From byte 1, inside the first two-byte character, the next whole
// match starts at 2. Going backward with limit 2, "x*" gives the empty match at 1 and not the one
// at 2.
const TPatternRow kPatternRows[] = {
    {"regex folds Unicode case", "x \xC3\x84" "BC", "\xC3\xA4" "bc", true, false, false, true, 0, 2, 6},
    {"whole word folds Unicode case", "x \xC3\x84" "BC", "\xC3\xA4" "bc", false, true, false, true, 0, 2, 6},
    {"match case keeps Unicode case", "x \xC3\x84" "BC", "\xC3\xA4" "bc", true, false, true, true, 0, kNone, kNone},
    {"whole word skips a word joined by underscore", "a_key key_ key", "key", false, true, true, true, 0, 11, 14},
    {"whole word at a line end", "keys\nkey\r\nx", "key", false, true, true, true, 0, 5, 8},
    {"whole word at the document's end", "keyx key", "key", false, true, true, true, 0, 5, 8},
    {"whole word after a non-ASCII letter", "\xC3\xA9key key", "key", false, true, true, true, 0, 6, 9},
    {"whole word backward at a line start", "key\nakey", "key", false, true, true, false, 8, 0, 3},
    {"whole word with a regex", "ab abc abd", "ab.", true, true, true, true, 0, 3, 6},
    {"groups", "ab 12-34", "(\\d+)-(\\d+)", true, false, true, true, 0, 3, 8},
    {"caret anchors each line", "xab\nab\r\nab", "^ab", true, false, true, true, 1, 4, 6},
    {"caret does not anchor at the search start", "ab", "^b", true, false, true, true, 1, kNone, kNone},
    {"dollar before CR LF", "ab\r\nab", "b$", true, false, true, true, 0, 1, 2},
    {"dollar before a lone CR", "ab\rcd", "b$", true, false, true, true, 0, 1, 2},
    {"invalid bytes keep their offsets", "\xFF\xFE\xC3\xA9=x", "=x", true, false, true, true, 0, 4, 6},
    {"an invalid byte is one character", "a\xFF" "b", "a.b", true, false, true, true, 0, 0, 3},
    {"a character outside the BMP", "\xF0\x9F\x98\x80" "a", ".a", true, false, true, true, 0, 0, 5},
    {"from inside a UTF-8 sequence", "\xC3\xA9\xC3\xA9", "\xC3\xA9", true, false, true, true, 1, 2, 4},
    {"backward: last match ending at the limit", "a1 a2 a3", "a\\d", true, false, true, false, 5, 3, 5},
    {"backward: an empty match starts before the limit", "abc", "x*", true, false, true, false, 2, 1, 1},
    {"backward: nothing before", "abc", "c", true, false, true, false, 2, kNone, kNone},
    {"forward across several blocks", kFarLine, "^key$", true, false, true, true, 0, 40002, 40005},
    {"backward across several blocks", "key\n" + kFarLine, "^key$", true, false, true, false, 40005, 0, 3},
    {"forward along a very long line", kLongLine, "key", true, false, true, true, 1, 200003, 200006},
    {"backward along a very long line", kLongLine, "key", true, false, true, false, 200005, 0, 3},
};

class PatternRows : public ::testing::TestWithParam<TPatternRow> {};

TEST_P(PatternRows, FindsTheMatchAsBytes) {
  const TPatternRow &Row = GetParam();
  TPatternSearch Pattern(Row.saFind, Opts(Row.bRegex, Row.bWholeWord, Row.bMatchCase));
  ASSERT_TRUE(Pattern.bValid()) << Pattern.saError();
  const auto Match = Row.bDown ? Pattern.FindForward(Row.saText, Row.i8At) : Pattern.FindBackward(Row.saText, Row.i8At);
  if (Row.i8WantStart == kNone) {
    // googletest evaluates the streamed message only when the check fails, so Match is
    // dereferenced only when it holds a value.
    EXPECT_FALSE(Match.has_value()) << Match->i8Start;
  } else {
    ASSERT_TRUE(Match.has_value());
    EXPECT_EQ(std::make_pair(Match->i8Start, Match->i8End), std::make_pair(Row.i8WantStart, Row.i8WantEnd));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PatternRows, ::testing::ValuesIn(kPatternRows),
                         [](const ::testing::TestParamInfo<TPatternRow> &p_Info) {
                           return saRowName(p_Info.param.lpName);
                         });

TEST(PatternSearch, AnInvalidPatternSaysWhyAndFindsNothing) {
  for (const bool bWholeWord : {false, true}) {
    // Wrapped for whole word, ")(" would balance: the pattern alone is checked.
    for (const std::string saFind : {"a(b", "a)(b", "[z-a]", "x\\"}) {
      TPatternSearch Pattern(saFind, Opts(true, bWholeWord, false));
      EXPECT_FALSE(Pattern.bValid()) << saFind;
      EXPECT_FALSE(Pattern.saError().empty()) << saFind;
      EXPECT_FALSE(Pattern.FindForward("a(b a)(b", 0).has_value()) << saFind;
    }
  }
  // Without the regex box, the same texts are literal.
  TPatternSearch Literal("a)(b", Opts(false, true, false));
  ASSERT_TRUE(Literal.bValid());
  // Read literally, "a)(b" is found as the second word of "a(b a)(b", which starts at byte 4.
  EXPECT_EQ(Literal.FindForward("a(b a)(b", 0)->i8Start, 4);
}

TEST(PatternSearch, ForEachForwardTakesEveryMatchOnceAndMovesPastEmptyOnes) {
  struct TCase {
    std::string saText, saFind, saWant;  // the matches' starts and ends, "s-e "
  };
  const TCase aCases[] = {
      {"a1 b22 c333", "\\d+", "1-2 4-6 8-11 "},
      {"ab", "x*", "0-0 1-1 2-2 "},
      {"l1\nl2\r\nl3", "^", "0-0 3-3 7-7 "},
      {"xxa", "x*", "0-2 3-3 "},
  };
  for (const TCase &Case : aCases) {
    TPatternSearch Pattern(Case.saFind, Opts(true, false, true));
    std::string saSeen;
    // Every callback returns true, so each listed match must be found.
    Pattern.ForEachForward(Case.saText, 0, [&](const TPatternMatch &p_Match) {
      saSeen += std::to_string(p_Match.i8Start) + "-" + std::to_string(p_Match.i8End) + " ";
      return true;
    });
    // An empty match is reported once and the search steps past it, including at the text's end:
    // "ab" with "x*" gives 0-0, 1-1 and 2-2. Right after "xx" ends at 2, no empty match is
    // reported at 2, so "xxa" gives 0-2 and then 3-3. "^" matches after LF, and for "\r\n" after
    // the whole pair, giving 3 and 7.
    EXPECT_EQ(saSeen, Case.saWant) << Case.saText << " / " << Case.saFind;
  }
}

TEST(PatternSearch, BackReferencesExpandToTheGroupsBytes) {
  const std::string saText = "k\xFF=v9";
  // Against "k\xFF=v9", group 1 is "k\xFF" (the invalid byte is a non-word character), group 2 is
  // "v", and the optional group 3 does not take part.
  TPatternSearch Pattern("(\\w\\W)=(\\w)(x)?", Opts(true, false, true));
  const auto Match = Pattern.FindForward(saText, 0);
  ASSERT_TRUE(Match.has_value());
  struct TCase {
    const char *lpReplace, *lpWant;
  };
  // "\\n" and "$" followed by a non-digit stay as typed. "\\\\" and "$$" give one literal
  // backslash and one literal dollar. The unmatched group 3 and the absent group 9 both expand to
  // nothing, and "\\N" and "$N" agree.
  const TCase aCases[] = {
      {"\\2\\1", "vk\xFF"},   {"$2$1", "vk\xFF"},     {"[\\0]", "[k\xFF=v]"}, {"$0$0", "k\xFF=vk\xFF=v"},
      {"\\3|$9", "|"},        {"\\\\1 $$1", "\\1 $1"}, {"a\\nb$", "a\\nb$"},   {"", ""},
  };
  for (const TCase &Case : aCases)
    EXPECT_EQ(TPatternSearch::saExpand(saText, *Match, Case.lpReplace), Case.lpWant) << Case.lpReplace;
}

}  // namespace
