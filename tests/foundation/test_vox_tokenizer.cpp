// Tests of VOX_TOKENIZER.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/u01g_vox_tokenizer.h"

namespace {

using Tokens = std::vector<std::pair<std::string, int>>;

// The tokens, walked with the ordinary list cursor.
Tokens Walk(VOX_TOKENIZER& p_TK) {
  // Collects every token with its quote id, first to last. If MoveFirst fails because there are no
  // tokens, the result is an empty vector, which cases such as "only whitespace" and "lone quote"
  // compare against {}.
  Tokens a;
  if (p_TK.MoveFirst()) {
    do a.emplace_back(p_TK.Item_saToken(), p_TK.Item_iQuoteID());
    while (p_TK.MoveNext());
  }
  return a;
}

// One tokenizer setup per case. A value-initialised TkConfig leaves every string empty and
// matching case-insensitive, which "default is one token" relies on: with no separators,
// whitespace or quotes, the whole text is one token.
struct TkConfig {
  std::string saSeparators;
  std::string saWhitespace;
  std::string saQuotes;
  std::vector<std::pair<std::string, std::string>> aPairs;
  bool bCaseSensitive = false;
};

// Copies a setup onto a fresh tokenizer. Quote pairs are appended in vector order, so the cases
// show them getting ids 1, 2, ... in that order, and that order also settles which pair wins when
// several start at the same place.
void Apply(VOX_TOKENIZER& p_TK, const TkConfig& p_S) {
  p_TK.saSeparators = p_S.saSeparators;
  p_TK.saWhitespace = p_S.saWhitespace;
  p_TK.saQuotes = p_S.saQuotes;
  p_TK.bCaseSensitive = p_S.bCaseSensitive;
  // An ASSERT inside a void helper returns from Apply only, not from the calling test. A refused
  // pair is reported, but that case still goes on to tokenize.
  for (const auto& [a, b] : p_S.aPairs) ASSERT_TRUE(p_TK.QuotesXDL.AppendItem_QuotePair(a, b));
}

// iQuoteModeAfter is the quote mode once the text is used up. In the cases it is 0 outside any
// quote, a pair's positive id inside an unclosed pair, and a negative id inside an unclosed
// single-character quote.
struct Case {
  std::string saName;
  TkConfig setup;
  std::string saText;
  Tokens aExpected;
  int iQuoteModeAfter = 0;
};

const std::string Q = "\"";

TEST(VoxTokenizerTest, CaseTable) {
  const TkConfig sDefault{};
  // Blank and tab are both separators and whitespace, so runs of them split tokens without leaving
  // separator tokens. sEq below lists '=' only as a separator, so it becomes a token of its own
  // while blanks are dropped.
  const TkConfig sBlankTab{" \t", " \t", "", {}};
  const TkConfig sEq{" =", " ", "", {}};
  const TkConfig sQuoteBlank{" ", " ", Q, {}};
  // "<!--" is listed before "<", so a comment gets id 1 and a plain tag id 2. With the order
  // reversed, "<" would match first (see "first matching pair wins").
  const TkConfig sCommentTag{"", "", "", {{"<!--", "-->"}, {"<", ">"}}};
  const TkConfig sTag{"", "", "", {{"<", ">"}}};
  const TkConfig sCData{"", "", "", {{"<![CDATA[", "]]>"}}};
  // CR, LF and tab are separators but not whitespace, so each one becomes a one-character token.
  // There are no single-character quotes, so a '"' inside a tag stays plain text.
  const TkConfig sXml{"\r\n\t", "", "", {{"<![CDATA[", "]]>"}, {"<!--", "-->"}, {"<", ">"}}};
  // Traces: "\"a\"\"b\" " gives a"b, because a doubled quote inside a quote stands for one quote
  // character. In "'a' \"b\"" the quote id is minus the character's 1-based position in saQuotes:
  // ' gives -1 and " gives -2. For "<a>" the '>' is the last character, so it is not taken as the
  // end text: the token is "a>" and the mode stays 1.
  const std::vector<Case> aCases = {
      {"default is one token", sDefault, "a b,c", {{"a b,c", 0}}},
      {"two blanks", sBlankTab, "one  two", {{"one", 0}, {"two", 0}}},
      {"leading/trailing blanks", sBlankTab, " \t one two \t ", {{"one", 0}, {"two", 0}}},
      {"x = 1", sEq, "x = 1", {{"x", 0}, {"=", 0}, {"1", 0}}},
      {"x=1", sEq, "x=1", {{"x", 0}, {"=", 0}, {"1", 0}}},
      {"quoted blanks", sQuoteBlank, "a " + Q + "b c" + Q + " d", {{"a", 0}, {"b c", -1}, {"d", 0}}},
      {"doubled quote", sQuoteBlank, Q + "a" + Q + Q + "b" + Q + " ", {{"a" + Q + "b", -1}}},
      {"comment and tag", sCommentTag, "<!--x--> <y> ",
       {{"x", 1}, {" ", 0}, {"y", 2}, {" ", 0}}},
      {"cdata not case-sensitive", sCData, "<![cdata[x]]>.", {{"x", 1}, {".", 0}}},
      // A start or end text needs one more character after it.
      {"final end text not recognised", sTag, "<a>", {{"a>", 1}}, 1},
      {"final start text not recognised", sTag, "ab<", {{"ab<", 0}}},
      {"start text then one char", sTag, "<a", {{"a", 1}}, 1},
      {"empty pair quote kept", sTag, "<>x", {{"", 1}, {"x", 0}}},
      {"empty pair quote at end is not closed", sTag, "<>", {{">", 1}}, 1},
      {"two tags", sTag, "<a><b>.", {{"a", 1}, {"b", 1}, {".", 0}}},
      {"text before tag", sTag, "ab<c>d", {{"ab", 0}, {"c", 1}, {"d", 0}}},
      // Single-character quotes.
      {"empty quoted token", sQuoteBlank, "x" + Q + Q, {{"x", 0}, {"", -1}}},
      {"empty quoted token in middle", sQuoteBlank, Q + Q + " y", {{"", -1}, {"y", 0}}},
      {"quote closes at second-to-last", sQuoteBlank, Q + "ab" + Q + Q, {{"ab", -1}}, -1},
      {"quote left open", sQuoteBlank, "a " + Q + "b c", {{"a", 0}, {"b c", -1}}, -1},
      {"lone quote", sQuoteBlank, Q, {}, -1},
      {"quote glued to text", sQuoteBlank, "ab" + Q + "c d" + Q + "ef", {{"ab", 0}, {"c d", -1}, {"ef", 0}}},
      {"quote ids by position", TkConfig{" ", " ", "'" + Q, {}}, "'a' " + Q + "b" + Q + " ",
       {{"a", -1}, {"b", -2}}},
      {"duplicate quote char: first position", TkConfig{" ", " ", "'x'", {}}, "'a' ", {{"a", -1}}},
      {"separators inside quote are text", TkConfig{" ,", " ", Q, {}}, Q + "a, b" + Q + ",c",
       {{"a, b", -1}, {",", 0}, {"c", 0}}},
      {"quote doubled inside only", sQuoteBlank, Q + Q + Q + Q + " ", {{Q, -1}}},
      // Separators and whitespace.
      {"separator tokens", TkConfig{",", "", "", {}}, "a,,b", {{"a", 0}, {",", 0}, {",", 0}, {"b", 0}}},
      {"separator at end", TkConfig{",", "", "", {}}, "a,", {{"a", 0}, {",", 0}}},
      {"whitespace only does not split", TkConfig{"", " ", "", {}}, "a b", {{"ab", 0}}},
      {"only whitespace", sBlankTab, "  \t ", {}},
      {"sep+ws splits", TkConfig{" ", " ", "", {}}, "a b", {{"a", 0}, {"b", 0}}},
      // Quote pairs and priorities.
      {"first matching pair wins", TkConfig{"", "", "", {{"<", ">"}, {"<!--", "-->"}}}, "<!--x-->y",
       {{"!--x--", 1}, {"y", 0}}},
      {"sep and ws no effect inside pair", TkConfig{" ", " ", Q, {{"<", ">"}}}, "<a " + Q + "b> c",
       {{"a " + Q + "b", 1}, {"c", 0}}},
      {"pair beats single quote", TkConfig{"", "", "<", {{"<", ">"}}}, "<a>.", {{"a", 1}, {".", 0}}},
      {"case-sensitive pair", TkConfig{"", "", "", {{"<![CDATA[", "]]>"}}, true}, "<![cdata[x]]>.",
       {{"<![cdata[x]]>.", 0}}},
      {"case-insensitive end text", TkConfig{"", "", "", {{"<a", "b>"}}}, "<Ax B>.", {{"x ", 1}, {".", 0}}},
      {"case applies only to quote texts", TkConfig{"x", "", "q", {}}, "aXbQc", {{"aXbQc", 0}}},
      // XML reader configuration.
      {"xml document", sXml, "<a x=" + Q + "1" + Q + ">t<!-- c --></a>\r\n<![CDATA[<b>]]>\t.",
       {{"a x=" + Q + "1" + Q, 3}, {"t", 0}, {" c ", 2}, {"/a", 3}, {"\r", 0}, {"\n", 0},
        {"<b>", 1}, {"\t", 0}, {".", 0}}},
      {"xml line breaks inside tag", sXml, "<a\r\nb>x", {{"a\r\nb", 3}, {"x", 0}}},
  };
  // Each case gets a new tokenizer, so items and quote mode never carry over from one case to the
  // next. SCOPED_TRACE labels any failure with the case name.
  for (const auto& tc : aCases) {
    SCOPED_TRACE(tc.saName);
    VOX_TOKENIZER TK;
    Apply(TK, tc.setup);
    // Tokenize's return value must equal the expected token count and also iItems, so the count,
    // the list and the return value all agree.
    const int n = TK.Tokenize(tc.saText);
    EXPECT_EQ(Walk(TK), tc.aExpected);
    EXPECT_EQ(n, static_cast<int>(tc.aExpected.size()));
    EXPECT_EQ(TK.iItems, n);
    EXPECT_EQ(TK.iQuoteMode, tc.iQuoteModeAfter);
  }
}

// ------------------------------------------------------------ construction

TEST(VoxTokenizerTest, ConstructionAndDefaults) {
  VOX_TOKENIZER TK;
  // Both classes report their own class name; the quote-pair list is a VOX_QUOTEXDL held inside
  // the tokenizer.
  EXPECT_EQ(TK.saClassName, "VOX_TOKENIZER");
  EXPECT_EQ(TK.QuotesXDL.saClassName, "VOX_QUOTEXDL");
  EXPECT_EQ(TK.QuotesXDL.iItems, 0);
  EXPECT_EQ(TK.saLastOne, "");
  EXPECT_FALSE(TK.bCaseSensitive);
  EXPECT_FALSE(TK.bKeepDebugInfo);
  EXPECT_EQ(TK.saQuotes, "");
  EXPECT_EQ(TK.saSeparators, "");
  EXPECT_EQ(TK.saWhitespace, "");
  EXPECT_EQ(TK.iQuoteMode, 0);
  EXPECT_EQ(TK.iItems, 0);
  VOX_TOKENITEM I;
  EXPECT_EQ(I.saClassName, "VOX_TOKENITEM");
  EXPECT_EQ(I.saToken, "");
  EXPECT_EQ(I.iQuoteID, 0);
}

TEST(VoxTokenizerTest, TokensAreTokenItemsWithUids) {
  VOX_TOKENIZER TK;
  TK.saSeparators = " ";
  TK.saWhitespace = " ";
  // The blank is both separator and whitespace, so "a b c" gives exactly three tokens and no blank
  // tokens.
  ASSERT_EQ(TK.Tokenize("a b c"), 3);
  ASSERT_TRUE(TK.MoveFirst());
  EXPECT_EQ(TK.lpItem->saClassName, "VOX_TOKENITEM");
  std::vector<std::int64_t> aUID;
  do aUID.push_back(TK.Item_UID());
  while (TK.MoveNext());
  // UIDs strictly increase in list order. iNN is 3 afterwards because the cursor stays on the last
  // item when MoveNext fails.
  for (std::size_t i = 1; i < aUID.size(); ++i) EXPECT_GT(aUID[i], aUID[i - 1]);
  EXPECT_EQ(TK.iNN, 3);
}

TEST(VoxTokenizerTest, QuotePairAppend) {
  VOX_QUOTEXDL Q;
  // A quote pair is stored as one list item, with the start text in saName and the end text in
  // saDesc. Append leaves the cursor on the new item, so iNN becomes 2 after the second pair.
  EXPECT_TRUE(Q.AppendItem_QuotePair("<!--", "-->"));
  EXPECT_EQ(Q.iItems, 1);
  EXPECT_EQ(Q.Item_saName(), "<!--");
  EXPECT_EQ(Q.Item_saDesc(), "-->");
  EXPECT_TRUE(Q.AppendItem_QuotePair("<", ">"));
  EXPECT_EQ(Q.iItems, 2);
  EXPECT_EQ(Q.iNN, 2);
}

TEST(VoxTokenizerTest, EmptyText) {
  VOX_TOKENIZER TK;
  EXPECT_EQ(TK.Tokenize(""), 0);
  EXPECT_EQ(TK.iItems, 0);
  TK.saQuotes = Q;
  // Two quote characters make an empty quoted token with id -1, and "." is a second, plain token.
  ASSERT_EQ(TK.Tokenize(Q + Q + "."), 2);  // '' (-1) and '.'
  // TokenizeMore with empty text adds nothing and keeps the existing items; Tokenize with empty
  // text clears them.
  EXPECT_EQ(TK.TokenizeMore(""), 0);
  EXPECT_EQ(TK.iItems, 2);
  EXPECT_EQ(TK.Tokenize(""), 0);
  EXPECT_EQ(TK.iItems, 0);
}

// ----------------------------------------------------------- TokenizeMore

TEST(VoxTokenizerTest, TokenizeMoreAppendsAndStartsNewToken) {
  VOX_TOKENIZER TK;
  EXPECT_EQ(TK.Tokenize("ab"), 1);
  // Text from TokenizeMore never extends the last token: "cd" becomes its own token even though no
  // separator lies between the two calls.
  EXPECT_EQ(TK.TokenizeMore("cd"), 1);
  EXPECT_EQ(Walk(TK), (Tokens{{"ab", 0}, {"cd", 0}}));
}

TEST(VoxTokenizerTest, TokenizeMoreContinuesQuoteMode) {
  VOX_TOKENIZER TK;
  TK.QuotesXDL.AppendItem_QuotePair("<", ">");
  // "x" is plain text, then "<" opens pair 1, and "a" stays open because the text ends before any
  // ">".
  EXPECT_EQ(TK.Tokenize("x<a"), 2);
  EXPECT_EQ(TK.iQuoteMode, 1);
  // The next text goes on inside the quote until its end text; the new token
  // starts with quote id 0 (a freshly appended token).
  EXPECT_EQ(TK.TokenizeMore("b c>d"), 2);
  EXPECT_EQ(TK.iQuoteMode, 0);
  // "b c" keeps its blank and ends at ">" because quote mode 1 was still in force, but it is
  // recorded with id 0. "d" follows as plain text.
  EXPECT_EQ(Walk(TK), (Tokens{{"x", 0}, {"a", 1}, {"b c", 0}, {"d", 0}}));
  // Tokenize resets the quote mode.
  EXPECT_EQ(TK.Tokenize("<a"), 1);
  EXPECT_EQ(TK.iQuoteMode, 1);
  // Tokenize starts again from quote mode 0, so the mode of 1 left by "<a" does not apply and ">"
  // is ordinary text here.
  EXPECT_EQ(TK.Tokenize("b>c"), 1);
  EXPECT_EQ(Walk(TK), (Tokens{{"b>c", 0}}));
}

TEST(VoxTokenizerTest, TokenizeMoreContinuesSingleQuote) {
  VOX_TOKENIZER TK;
  TK.saQuotes = Q;
  TK.saSeparators = " ";
  TK.saWhitespace = " ";
  EXPECT_EQ(TK.Tokenize("a " + Q + "b c"), 2);
  EXPECT_EQ(TK.iQuoteMode, -1);
  // The open double quote continues into the new text: "d e" ends at the quote and gets id 0 as a
  // new token, then the blank splits off "f" and the mode returns to 0.
  EXPECT_EQ(TK.TokenizeMore("d e" + Q + " f"), 2);
  EXPECT_EQ(Walk(TK), (Tokens{{"a", 0}, {"b c", -1}, {"d e", 0}, {"f", 0}}));
  EXPECT_EQ(TK.iQuoteMode, 0);
}

TEST(VoxTokenizerTest, KeepDebugInfo) {
  VOX_TOKENIZER TK;
  // With bKeepDebugInfo false, saLastOne stays empty; once it is set, both Tokenize and
  // TokenizeMore store the latest input text.
  TK.Tokenize("one");
  EXPECT_EQ(TK.saLastOne, "");
  TK.bKeepDebugInfo = true;
  TK.Tokenize("two");
  EXPECT_EQ(TK.saLastOne, "two");
  TK.TokenizeMore("three");
  EXPECT_EQ(TK.saLastOne, "three");
}

// ---------------------------------------------------------- implementer's

TEST(VoxTokenizerTest, PairWithEmptyEndTextQuotesTheRest) {
  VOX_TOKENIZER TK;
  TK.saSeparators = " ";
  TK.saWhitespace = " ";
  TK.QuotesXDL.AppendItem_QuotePair("#", "");
  // A pair with an empty end text never closes once "#" opens it. The second "#" and the blanks
  // all go into one token, and quote mode 1 is still set afterwards.
  EXPECT_EQ(TK.Tokenize("a #b c #d"), 2);
  EXPECT_EQ(Walk(TK), (Tokens{{"a", 0}, {"b c #d", 1}}));
  EXPECT_EQ(TK.iQuoteMode, 1);
  // The still-open pair makes "x y" a single token despite the blank; as a new token it gets id 0.
  EXPECT_EQ(TK.TokenizeMore("x y"), 1);
  EXPECT_EQ(Walk(TK), (Tokens{{"a", 0}, {"b c #d", 1}, {"x y", 0}}));
  EXPECT_EQ(TK.iQuoteMode, 1);
}

TEST(VoxTokenizerTest, PairWithEmptyStartTextIsIgnored) {
  VOX_TOKENIZER TK;
  TK.QuotesXDL.AppendItem_QuotePair("", "");
  TK.QuotesXDL.AppendItem_QuotePair("", ">");
  TK.QuotesXDL.AppendItem_QuotePair("<", ">");
  // Pairs with an empty start text never open a quote but still use up ids 1 and 2, so "<" keeps
  // id 3.
  EXPECT_EQ(TK.Tokenize("a<b>c"), 3);
  EXPECT_EQ(Walk(TK), (Tokens{{"a", 0}, {"b", 3}, {"c", 0}}));
}

TEST(VoxTokenizerTest, QuoteModeOfRemovedPairNeverEnds) {
  VOX_TOKENIZER TK;
  TK.QuotesXDL.AppendItem_QuotePair("<", ">");
  TK.Tokenize("<a");
  TK.QuotesXDL.DeleteAll();
  // After DeleteAll, mode 1 names a pair that no longer exists, so no end text is ever found:
  // "b>c" stays one token and the mode never goes back to 0.
  EXPECT_EQ(TK.TokenizeMore("b>c"), 1);
  EXPECT_EQ(TK.iQuoteMode, 1);
}

// ------------------------------------------------------- reuse, properties

TEST(VoxTokenizerTest, SetDefaultsAndReuse) {
  VOX_TOKENIZER TK;
  TK.saSeparators = " ";
  TK.saWhitespace = " ";
  TK.saQuotes = Q;
  TK.bCaseSensitive = true;
  TK.bKeepDebugInfo = true;
  TK.QuotesXDL.AppendItem_QuotePair("<", ">");
  TK.Tokenize("a <b");
  EXPECT_NE(TK.iQuoteMode, 0);
  // SetDefaults clears the settings, quote pairs, items, debug text and quote mode in one call, so
  // "a <b" afterwards is one plain token.
  TK.SetDefaults();
  EXPECT_EQ(TK.iItems, 0);
  EXPECT_EQ(TK.QuotesXDL.iItems, 0);
  EXPECT_EQ(TK.saSeparators, "");
  EXPECT_EQ(TK.saWhitespace, "");
  EXPECT_EQ(TK.saQuotes, "");
  EXPECT_EQ(TK.saLastOne, "");
  EXPECT_FALSE(TK.bCaseSensitive);
  EXPECT_FALSE(TK.bKeepDebugInfo);
  EXPECT_EQ(TK.iQuoteMode, 0);
  EXPECT_EQ(TK.Tokenize("a <b"), 1);
  EXPECT_EQ(Walk(TK), (Tokens{{"a <b", 0}}));
}

TEST(VoxTokenizerTest, ItemPropertiesReadWrite) {
  VOX_TOKENIZER TK;
  // On an empty list the item getters return "" and 0.
  EXPECT_EQ(TK.Item_saToken(), "");
  EXPECT_EQ(TK.Item_iQuoteID(), 0);
  TK.saSeparators = ",";
  ASSERT_EQ(TK.Tokenize("a,b"), 3);
  // FoundNth counts from 1, so 2 is the "," separator token between "a" and "b"; the setters then
  // write through the cursor to that item.
  ASSERT_TRUE(TK.FoundNth(2));
  EXPECT_EQ(TK.Item_saToken(), ",");
  TK.Item_saToken("X");
  TK.Item_iQuoteID(7);
  EXPECT_EQ(Walk(TK), (Tokens{{"a", 0}, {"X", 7}, {"b", 0}}));
}

TEST(VoxTokenizerTest, WordListSplitting) {
  // As the options dialog does: blank, tab, CR, LF are separators and whitespace.
  VOX_TOKENIZER TK;
  TK.saSeparators = " \t\r\n";
  TK.saWhitespace = " \t\r\n";
  // CR/LF pairs, tabs and doubled blanks are dropped as whitespace, so only the four words remain.
  EXPECT_EQ(TK.Tokenize("begin end\r\n\r\n\tif  then\r\n"), 4);
  EXPECT_EQ(Walk(TK), (Tokens{{"begin", 0}, {"end", 0}, {"if", 0}, {"then", 0}}));
}

// -------------------------------------------------------------- linearity

TEST(VoxTokenizerTest, LongTexts) {
  // A long text inside one quote and a long unquoted run, with the XML
  // reader's quote pairs: every byte lands in the right token.
  VOX_TOKENIZER TK;
  TK.saSeparators = "\r\n\t";
  TK.QuotesXDL.AppendItem_QuotePair("<![CDATA[", "]]>");
  TK.QuotesXDL.AppendItem_QuotePair("<!--", "-->");
  TK.QuotesXDL.AppendItem_QuotePair("<", ">");
  const std::size_t n = 2000000;
  // Expected tokens: the two million x's inside the comment (id 2), the run of y's, "a" from the
  // tag (id 3) and ".". That makes 4, and the first token must hold exactly n characters.
  std::string sa = "<!--" + std::string(n, 'x') + "-->" + std::string(n, 'y') + "<a>.";
  EXPECT_EQ(TK.Tokenize(sa), 4);
  ASSERT_TRUE(TK.MoveFirst());
  EXPECT_EQ(TK.Item_saToken().size(), n);
  EXPECT_EQ(TK.Item_iQuoteID(), 2);
  // Many small tokens.
  VOX_TOKENIZER TK2;
  TK2.saSeparators = " ";
  TK2.saWhitespace = " ";
  std::string sb;
  // Each "ab " gives one token and the trailing blank adds no empty token, so 200000 repeats give
  // 200000 tokens.
  for (int i = 0; i < 200000; ++i) sb += "ab ";
  EXPECT_EQ(TK2.Tokenize(sb), 200000);
}

}  // namespace
