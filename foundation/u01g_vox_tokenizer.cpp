// u01g_vox_tokenizer - VOX_TOKENIZER.
#include "foundation/u01g_vox_tokenizer.h"

#include <array>
#include <vector>

namespace {

const std::string kEmpty;

// Does p_sa, from index p_i on, begin with p_saWhat? p_saWhat is already
// upper-cased when p_bCaseSensitive is false. Compared in place.
bool bStartsWithAt(const std::string& p_sa, std::size_t p_i, const std::string& p_saWhat,
                   bool p_bCaseSensitive) {
  if (p_saWhat.size() > p_sa.size() - p_i) return false;
  for (std::size_t k = 0; k < p_saWhat.size(); ++k) {
    const char ch = p_bCaseSensitive ? p_sa[p_i + k] : VOX_UpCaseChar(p_sa[p_i + k]);
    if (ch != p_saWhat[k]) return false;
  }
  return true;
}

}  // namespace

// -------------------------------------------------------------- VOX_QUOTEXDL

VOX_QUOTEXDL::VOX_QUOTEXDL() { saClassName = "VOX_QUOTEXDL"; }

VOX_QUOTEXDL::~VOX_QUOTEXDL() = default;

bool VOX_QUOTEXDL::AppendItem_QuotePair(const std::string& p_saStartQuote,
                                        const std::string& p_saEndQuote) {
  const bool bOk = AppendItem();
  if (bOk) {
    lpXDLItem()->saName = p_saStartQuote;
    lpXDLItem()->saDesc = p_saEndQuote;
  }
  return bOk;
}

// ------------------------------------------------------------- VOX_TOKENITEM

VOX_TOKENITEM::VOX_TOKENITEM() { saClassName = "VOX_TOKENITEM"; }

VOX_TOKENITEM::~VOX_TOKENITEM() { saToken.clear(); }

// ------------------------------------------------------------- VOX_TOKENIZER

VOX_TOKENIZER::VOX_TOKENIZER() {
  saClassName = "VOX_TOKENIZER";
  SetDefaults();
}

VOX_TOKENIZER::~VOX_TOKENIZER() { DeleteAll(); }

VOX_DLITEM* VOX_TOKENIZER::pvt_CreateItem() { return new VOX_TOKENITEM(); }

void VOX_TOKENIZER::pvt_DestroyItem(VOX_DLITEM* p_lp) { delete p_lp; }

void VOX_TOKENIZER::SetDefaults() {
  QuotesXDL.DeleteAll();
  saLastOne.clear();
  bCaseSensitive = false;
  bKeepDebugInfo = false;
  saQuotes.clear();
  saSeparators.clear();
  saWhitespace.clear();
  iQuoteMode = 0;
  DeleteAll();
}

std::int32_t VOX_TOKENIZER::Tokenize(const std::string& p_sa) {
  DeleteAll();
  iQuoteMode = 0;
  return TokenizeMore(p_sa);
}

std::int32_t VOX_TOKENIZER::TokenizeMore(const std::string& p_sa) {
  // 1.
  const std::int32_t iCountBefore = iItems;
  if (bKeepDebugInfo) saLastOne = p_sa;
  // 2. An empty text adds (and removes) nothing.
  if (p_sa.empty()) return 0;

  // Per-call look-up tables: character classes and the quote pairs.
  std::array<std::int32_t, 256> aiQuote{};  // 1-based first position in saQuotes, 0 none
  std::array<bool, 256> abSep{};
  std::array<bool, 256> abWs{};
  for (std::size_t k = saQuotes.size(); k-- > 0;) {
    aiQuote[static_cast<unsigned char>(saQuotes[k])] = static_cast<std::int32_t>(k + 1);
  }
  for (char ch : saSeparators) abSep[static_cast<unsigned char>(ch)] = true;
  for (char ch : saWhitespace) abWs[static_cast<unsigned char>(ch)] = true;

  struct Pair {
    std::string saStart;
    std::string saEnd;
  };
  std::vector<Pair> aPairs;
  aPairs.reserve(static_cast<std::size_t>(QuotesXDL.iItems > 0 ? QuotesXDL.iItems : 0));
  for (VOX_DLITEM* lp = QuotesXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
    const auto* lpX = static_cast<const VOX_XDLITEM*>(lp);
    if (bCaseSensitive) {
      aPairs.push_back(Pair{lpX->saName, lpX->saDesc});
    } else {
      aPairs.push_back(Pair{VOX_UpCase(lpX->saName), VOX_UpCase(lpX->saDesc)});
    }
  }

  // 3.
  auto NewToken = [this]() -> VOX_TOKENITEM* {
    AppendItem();
    return static_cast<VOX_TOKENITEM*>(lpItem);
  };
  if (bCopy) return 0;  // the list refuses items
  VOX_TOKENITEM* lpTok = NewToken();

  const std::size_t iLen = p_sa.size();
  std::size_t i = 0;  // 0-based position

  // 4.
  while (i < iLen) {
    const char ch = p_sa[i];
    const std::size_t iFollowing = iLen - i - 1;  // characters after this one

    if (iQuoteMode == 0) {
      // a. Quote pairs: start text with at least one character after it.
      bool bPair = false;
      for (std::size_t k = 0; k < aPairs.size(); ++k) {
        const std::string& saStart = aPairs[k].saStart;
        if (saStart.empty() || iFollowing < saStart.size()) continue;
        if (!bStartsWithAt(p_sa, i, saStart, bCaseSensitive)) continue;
        if (!lpTok->saToken.empty()) lpTok = NewToken();
        const auto iID = static_cast<std::int32_t>(k + 1);
        lpTok->iQuoteID = iID;
        iQuoteMode = iID;
        i += saStart.size();
        bPair = true;
        break;
      }
      if (bPair) continue;

      // b. Single-character quotes.
      const std::int32_t iQ = aiQuote[static_cast<unsigned char>(ch)];
      if (iQ > 0) {
        if (!lpTok->saToken.empty()) lpTok = NewToken();
        ++i;
        iQuoteMode = -iQ;
        lpTok->iQuoteID = -iQ;
        continue;
      }

      // c. Separators and whitespace.
      const bool bSep = abSep[static_cast<unsigned char>(ch)];
      const bool bWs = abWs[static_cast<unsigned char>(ch)];
      if (bSep && !lpTok->saToken.empty()) lpTok = NewToken();
      if (!bSep && !bWs) {
        lpTok->saToken += ch;
      } else if (bSep && !bWs) {
        lpTok->saToken.assign(1, ch);
        lpTok = NewToken();
      }
      // whitespace: dropped
      ++i;
    } else if (iQuoteMode > 0) {
      // Inside quote pair n. A pair that no longer exists, or one with an
      // empty end text, never ends.
      const auto n = static_cast<std::size_t>(iQuoteMode);
      const std::string* lpEnd = (n <= aPairs.size()) ? &aPairs[n - 1].saEnd : nullptr;
      if (lpEnd != nullptr && !lpEnd->empty() && iFollowing >= lpEnd->size() &&
          bStartsWithAt(p_sa, i, *lpEnd, bCaseSensitive)) {
        i += lpEnd->size();
        iQuoteMode = 0;
        lpTok = NewToken();
      } else {
        lpTok->saToken += ch;
        ++i;
      }
    } else {
      // Inside single-character quote -n. A quote character that no longer
      // exists never ends.
      const auto n = static_cast<std::size_t>(-static_cast<std::int64_t>(iQuoteMode));
      if (n <= saQuotes.size() && ch == saQuotes[n - 1]) {
        const char q = ch;
        if (iFollowing <= 1 || p_sa[i + 1] != q) {
          // last two positions, or not doubled: the quote ends
          ++i;
          iQuoteMode = 0;
          lpTok = NewToken();
        } else {
          // doubled quote
          lpTok->saToken += q;
          i += 2;
        }
      } else {
        lpTok->saToken += ch;
        ++i;
      }
    }
  }

  // 5. A trailing empty token never remains.
  if (iItems > 0 && lpItem != nullptr && static_cast<VOX_TOKENITEM*>(lpItem)->saToken.empty()) {
    DeleteItem();
  }
  // 6.
  return iItems - iCountBefore;
}

// ---------------------------------------------------------------- properties

const std::string& VOX_TOKENIZER::Item_saToken() const {
  return lpItem != nullptr ? lpTokenItem()->saToken : kEmpty;
}

void VOX_TOKENIZER::Item_saToken(const std::string& p_sa) {
  if (lpItem != nullptr) lpTokenItem()->saToken = p_sa;
}

std::int32_t VOX_TOKENIZER::Item_iQuoteID() const {
  return lpItem != nullptr ? lpTokenItem()->iQuoteID : 0;
}

void VOX_TOKENIZER::Item_iQuoteID(std::int32_t p_i) {
  if (lpItem != nullptr) lpTokenItem()->iQuoteID = p_i;
}
