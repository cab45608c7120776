// u01g_vox_tokenizer - VOX_TOKENIZER.
//
// Splits a text into tokens by separator characters, whitespace characters,
// single-character quotes (saQuotes) and multi-character quote pairs
// (QuotesXDL). The tokens are the items (VOX_TOKENITEM) of the tokenizer
// itself; walk them with MoveFirst/MoveNext and read Item_saToken and
// Item_iQuoteID.
//
// Choices left to the implementer:
//  * A quote pair with an empty end text: once opened, the quote never ends;
//    the rest of the text (and of later TokenizeMore texts) goes into the
//    quoted token. A pair with an empty start text is never recognised.
//  * An empty text given to TokenizeMore adds no token, removes none and
//    returns 0.
//  * TokenizeMore starting inside a quote left open by the previous call:
//    the new token has iQuoteID 0 (as a freshly appended token), the text
//    goes on in the quote mode until the quote's end.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/u01g_vox_xdl.h"

// The multi-character quote pairs: saName = start text, saDesc = end text.
// A pair's 1-based position is its quote id.
class VOX_QUOTEXDL : public VOX_XDL {
public:
  VOX_QUOTEXDL();  // saClassName "VOX_QUOTEXDL"
  ~VOX_QUOTEXDL() override;
  bool AppendItem_QuotePair(const std::string& p_saStartQuote,
                            const std::string& p_saEndQuote);
};

class VOX_TOKENITEM : public VOX_XDLITEM {
public:
  VOX_TOKENITEM();  // saClassName "VOX_TOKENITEM"
  ~VOX_TOKENITEM() override;

  std::string saToken;       // token text, without quote characters/texts
  std::int32_t iQuoteID = 0; // 0 unquoted; n>0 pair n of QuotesXDL; -n char n of saQuotes
};

class VOX_TOKENIZER : public VOX_XDL {
public:
  VOX_TOKENIZER();  // saClassName "VOX_TOKENIZER", SetDefaults
  ~VOX_TOKENIZER() override;

  std::string saLastOne;       // last TokenizeMore text while bKeepDebugInfo
  bool bCaseSensitive = false; // quote texts compared with letter case
  bool bKeepDebugInfo = false;
  VOX_QUOTEXDL QuotesXDL;      // owned; quote pairs in priority order
  std::string saQuotes;        // single-character quotes
  std::string saSeparators;    // characters that end a token
  std::string saWhitespace;    // characters that are dropped
  std::int32_t iQuoteMode = 0; // 0 outside; n inside pair n; -n inside quote char n

  // --- hooks ---
  VOX_DLITEM* pvt_CreateItem() override;            // new VOX_TOKENITEM
  void pvt_DestroyItem(VOX_DLITEM* p_lp) override;  // deletes the item

  // Deletes all quote pairs and tokens; every field above to its default.
  void SetDefaults();
  // DeleteAll, iQuoteMode := 0, TokenizeMore. Returns the number of tokens.
  std::int32_t Tokenize(const std::string& p_sa);
  // Appends the tokens of p_sa. Returns the number of tokens added.
  std::int32_t TokenizeMore(const std::string& p_sa);

  // The current token as a VOX_TOKENITEM (null when the list is empty).
  VOX_TOKENITEM* lpTokenItem() const { return static_cast<VOX_TOKENITEM*>(lpItem); }

  // Properties of the current token (list must not be empty; reading an empty
  // list gives "" / 0, writing does nothing).
  const std::string& Item_saToken() const;
  void Item_saToken(const std::string& p_sa);
  std::int32_t Item_iQuoteID() const;
  void Item_iQuoteID(std::int32_t p_i);
};
