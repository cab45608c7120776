// The tokenizer: with a setup taken from the input it cuts the rest of the
// input exactly as the rules say (a plain reference below); the XML
// reader's own document and tag splitters cut exactly as the tokenizer set
// up for them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u01g_ascii.h"
#include "foundation/u01g_vox_dl.h"
#include "foundation/u01g_vox_tokenizer.h"
#include "foundation/u01g_vox_xml.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// One cut piece and where it came from: 0 outside any section, k+1 inside the k-th pair (counted
// from 0), -(q+1) inside the quote character at index q. The defaulted == compares both fields.
struct TToken {
  std::string saToken;
  std::int32_t iQuoteID = 0;
  bool operator==(const TToken&) const = default;
};

// The tokenizer's settings as plain data for Reference; the pairs keep their list order, which
// decides which start text is tried first.
struct TSetup {
  std::string saSeparators, saWhitespace, saQuotes;
  std::vector<std::pair<std::string, std::string>> aPairs;
  bool bCaseSensitive = false;
};

// True when p_saWhat occurs in p_sa at p_i, compared as is or through chUpperAscii on both sides
// when p_bCase is false. Callers keep p_i below p_sa.size(), so the unsigned subtraction is the
// count of characters left.
bool bAt(const std::string& p_sa, std::size_t p_i, const std::string& p_saWhat, bool p_bCase) {
  if (p_sa.size() - p_i < p_saWhat.size()) return false;
  for (std::size_t k = 0; k < p_saWhat.size(); ++k) {
    const char a = p_sa[p_i + k], b = p_saWhat[k];
    if (p_bCase ? a != b : chUpperAscii(a) != chUpperAscii(b)) return false;
  }
  return true;
}

// The cutting rules, one character at a time, as plainly as they read. A
// pair with an empty start text never matches; one with an empty end text
// never ends.
std::vector<TToken> Reference(const TSetup& p_Setup, const std::string& p_sa) {
  std::vector<TToken> aOut;
  if (p_sa.empty()) return aOut;
  // An open, empty token always ends the list. Characters go into it, and a new one is opened only
  // once it holds text, so starts and separators leave no empty tokens between pieces.
  aOut.emplace_back();
  std::int32_t iMode = 0;
  std::size_t i = 0;
  const std::size_t uLen = p_sa.size();
  while (i < uLen) {
    const char ch = p_sa[i];
    // A start or end text matches only when at least its length follows the current character.
    // With the pair < > on "ab<>", '<' has one follower and opens, but '>' has none, so it becomes
    // the section's text: "ab"0, ">"1.
    const std::size_t uFollowing = uLen - i - 1;
    if (iMode == 0) {
      bool bPair = false;
      // Pairs are tried in list order and the first match wins, so a longer start listed earlier
      // beats a shorter start that is its prefix.
      for (std::size_t k = 0; k < p_Setup.aPairs.size() && !bPair; ++k) {
        const std::string& saStart = p_Setup.aPairs[k].first;
        if (saStart.empty() || uFollowing < saStart.size() || !bAt(p_sa, i, saStart, p_Setup.bCaseSensitive)) continue;
        if (!aOut.back().saToken.empty()) aOut.emplace_back();
        aOut.back().iQuoteID = iMode = static_cast<std::int32_t>(k + 1);
        i += saStart.size();
        bPair = true;
      }
      if (bPair) continue;
      // Quote characters are looked at only when no pair starts here.
      if (const std::size_t uQ = p_Setup.saQuotes.find(ch); uQ != std::string::npos) {
        if (!aOut.back().saToken.empty()) aOut.emplace_back();
        aOut.back().iQuoteID = iMode = -static_cast<std::int32_t>(uQ + 1);
        ++i;
        continue;
      }
      const bool bSep = p_Setup.saSeparators.find(ch) != std::string::npos;
      const bool bWs = p_Setup.saWhitespace.find(ch) != std::string::npos;
      // Whitespace that is not also a separator is dropped without closing the token: with
      // whitespace " " and no separators, "a b" gives the one token "ab".
      if (bSep && !aOut.back().saToken.empty()) aOut.emplace_back();
      if (!bSep && !bWs) {
        aOut.back().saToken += ch;
      } else if (bSep && !bWs) {
        aOut.back().saToken = std::string(1, ch);
        aOut.emplace_back();
      }
      ++i;
    } else if (iMode > 0) {
      const std::string& saEnd = p_Setup.aPairs[static_cast<std::size_t>(iMode - 1)].second;
      if (!saEnd.empty() && uFollowing >= saEnd.size() && bAt(p_sa, i, saEnd, p_Setup.bCaseSensitive)) {
        i += saEnd.size();
        iMode = 0;
        // Each closing opens a fresh token, so following text never joins the section; the closed
        // token stays even when empty.
        aOut.emplace_back();
      } else {
        aOut.back().saToken += ch;
        ++i;
      }
    } else {
      const char q = p_Setup.saQuotes[static_cast<std::size_t>(-iMode - 1)];
      // A doubled quote is one literal quote only when more than one character follows the first.
      // For "x"" the third character has one follower and closes; the last quote opens a section
      // that stays empty and is dropped at the end.
      if (ch == q && (uFollowing <= 1 || p_sa[i + 1] != q)) {
        ++i;
        iMode = 0;
        aOut.emplace_back();
      } else if (ch == q) {
        aOut.back().saToken += q;
        i += 2;
      } else {
        aOut.back().saToken += ch;
        ++i;
      }
    }
  }
  // Drops the open token at the end when it is empty, together with any quote number set on it.
  if (aOut.back().saToken.empty()) aOut.pop_back();
  return aOut;
}

// Walks the tokenizer's cursor; MoveFirst returning false means an empty list.
std::vector<TToken> Tokens(VOX_TOKENIZER& p_TK) {
  std::vector<TToken> aOut;
  if (p_TK.MoveFirst()) {
    do {
      aOut.push_back(TToken{p_TK.Item_saToken(), p_TK.Item_iQuoteID()});
    } while (p_TK.MoveNext());
  }
  return aOut;
}

std::string saShow(const std::vector<TToken>& p_a) {
  std::string sa;
  // Each token shows as [text] followed by its quote number, so an empty token still appears as
  // []0.
  for (const TToken& t : p_a) sa += "[" + tavix_fuzz::saEscaped(t.saToken, 200) + "]" + std::to_string(t.iQuoteID);
  return sa;
}

void Compare(const char* p_lpWhat, const std::vector<TToken>& p_aWant, const std::vector<TToken>& p_aGot) {
  // Both listings are cut to 2000 characters to keep the failure message short on long inputs.
  if (p_aWant != p_aGot)
    tavix_fuzz::Fail(p_lpWhat, "expected " + saShow(p_aWant).substr(0, 2000) + "\ngot      " + saShow(p_aGot).substr(0, 2000));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p_lpData, std::size_t p_uSize) {
  tavix_fuzz::g_saInput = std::string_view(reinterpret_cast<const char*>(p_lpData), p_uSize);
  const std::string saWhole(reinterpret_cast<const char*>(p_lpData), p_uSize);

  // The whole input as an XML document and as one tag.
  VOX_TOKENIZER DocTK;
  // The document splitter's setup: line breaks and tabs split, and CDATA and comments come before
  // the plain tag, so their longer starts are tried first.
  DocTK.saSeparators = "\r\n\t";
  DocTK.QuotesXDL.AppendItem_QuotePair("<![CDATA[", "]]>");
  DocTK.QuotesXDL.AppendItem_QuotePair("<!--", "-->");
  DocTK.QuotesXDL.AppendItem_QuotePair("<", ">");
  DocTK.Tokenize(saWhole);
  std::vector<VOX_XMLDOCTOKEN> aDoc;
  SplitXMLDocument(saWhole, aDoc);
  std::vector<TToken> aSplit;
  for (const VOX_XMLDOCTOKEN& t : aDoc) aSplit.push_back(TToken{std::string(t.saToken), t.iQuoteID});
  Compare("the document splitter cuts as the tokenizer", Tokens(DocTK), aSplit);

  VOX_TOKENIZER TagTK;
  // The tag splitter's setup: a space splits and is dropped, '=' becomes its own token, and a
  // double-quoted value gets quote number -1.
  TagTK.saSeparators = " =";
  TagTK.saWhitespace = " ";
  TagTK.saQuotes = "\"";
  TagTK.Tokenize(saWhole);
  std::vector<VOX_XMLTAGTOKEN> aTag;
  // The count returned, not aTag.size(), is the number of tokens compared.
  const std::int32_t i4Count = i4SplitXMLTag(saWhole, aTag);
  aSplit.clear();
  for (std::int32_t i = 0; i < i4Count; ++i) {
    const VOX_XMLTAGTOKEN& t = aTag[static_cast<std::size_t>(i)];
    // bQuoted becomes -1, the number of the one quote character set above.
    aSplit.push_back(TToken{t.saToken, t.bQuoted ? -1 : 0});
  }
  Compare("the tag splitter cuts as the tokenizer", Tokens(TagTK), aSplit);

  // A tokenizer set up from the input's first bytes.
  tavix_fuzz::TInput In(p_lpData, p_uSize);
  TSetup Setup;
  // Bit 0 sets case sensitivity, and bits 1-2 give 0 to 3 pairs: flags 0x05 mean case-sensitive
  // with (5 >> 1) % 4 = 2 pairs.
  const std::uint8_t u1Flags = In.u1Take();
  Setup.bCaseSensitive = (u1Flags & 1) != 0;
  Setup.saSeparators = In.saTake(4);
  Setup.saWhitespace = In.saTake(4);
  Setup.saQuotes = In.saTake(3);
  for (int i = 0; i < (u1Flags >> 1) % 4; ++i) {
    std::string saStart = In.saTake(5);
    std::string saEnd = In.saTake(5);
    Setup.aPairs.emplace_back(std::move(saStart), std::move(saEnd));
  }
  // Everything the setup did not take is the text to cut.
  const std::string saText = In.saRest();

  VOX_TOKENIZER TK;
  TK.bCaseSensitive = Setup.bCaseSensitive;
  TK.saSeparators = Setup.saSeparators;
  TK.saWhitespace = Setup.saWhitespace;
  TK.saQuotes = Setup.saQuotes;
  for (const auto& [saStart, saEnd] : Setup.aPairs) TK.QuotesXDL.AppendItem_QuotePair(saStart, saEnd);
  const std::int32_t i4Got = TK.Tokenize(saText);
  const std::vector<TToken> aGot = Tokens(TK);
  // Tokenize's return value, iItems and the walked list must all agree.
  FUZZ_CHECK(i4Got == TK.iItems && static_cast<std::size_t>(i4Got) == aGot.size(), "the count is the list's");
  Compare("the tokenizer follows its rules", Reference(Setup, saText), aGot);

  // Tokenizing again starts afresh.
  TK.Tokenize(saText);
  Compare("a second Tokenize gives the same tokens", aGot, Tokens(TK));
  return 0;
}
