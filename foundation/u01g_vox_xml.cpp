// u01g_vox_xml - VOX_XML, the small XML tree with its reader and writer.
#include "foundation/u01g_vox_xml.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/u01g_ascii.h"
#include "foundation/u01g_common.h"
#include "foundation/u01g_vox_tokenizer.h"

namespace {

// Quote ids of the document tokenizer, in the order the pairs are added.
constexpr std::int32_t kQuoteCData = 1;
constexpr std::int32_t kQuoteComment = 2;
constexpr std::int32_t kQuoteTag = 3;

// The one declaration the reader accepts on line 1 (text between < and >).
const char kDeclaration[] = "?xml version=\"1.0\" encoding=\"UTF-8\" ?";

bool bIsBlankChar(char p_ch) {
  return p_ch == ' ' || p_ch == '\t' || p_ch == '\r' || p_ch == '\n';
}

bool bAllBlank(std::string_view p_sa) {
  for (char ch : p_sa) {
    if (!bIsBlankChar(ch)) return false;
  }
  return true;
}

void TrimBlanksInPlace(std::string& p_sa) {
  std::size_t iEnd = p_sa.size();
  while (iEnd > 0 && bIsBlankChar(p_sa[iEnd - 1])) --iEnd;
  std::size_t iBegin = 0;
  while (iBegin < iEnd && bIsBlankChar(p_sa[iBegin])) ++iBegin;
  p_sa.erase(iEnd);
  p_sa.erase(0, iBegin);
}

// Every entity starts with '&': text without one decodes to itself, and
// most text has none, so skip the decoder's passes for it.
void AppendUnscrubbed(std::string& p_saOut, std::string_view p_sa) {
  if (p_sa.find('&') == std::string_view::npos) {
    p_saOut += p_sa;
  } else {
    p_saOut += saHTMLUnscrub(std::string(p_sa));
  }
}

std::string saUnscrubbed(std::string_view p_sa) {
  if (p_sa.find('&') == std::string_view::npos) return std::string(p_sa);
  return saHTMLUnscrub(std::string(p_sa));
}

// Markup characters as entities and bytes below 32 as character references,
// which the reader decodes: a TAB, CR or LF written raw would split the
// value into pieces, and the reader trims joined pieces.
void AppendEscaped(std::string& p_saOut, const std::string& p_sa) {
  const auto bPlain = [](char p_ch) {
    return static_cast<unsigned char>(p_ch) >= 32 && p_ch != '"' && p_ch != '&' && p_ch != '\'' && p_ch != '<' &&
           p_ch != '>';
  };
  std::size_t uRun = 0;  // start of the stretch of plain bytes not yet copied
  for (std::size_t u = 0; u < p_sa.size(); ++u) {
    const char ch = p_sa[u];
    if (bPlain(ch)) continue;
    p_saOut.append(p_sa, uRun, u - uRun);
    uRun = u + 1;
    switch (ch) {
      case '"': p_saOut += "&quot;"; break;
      case '&': p_saOut += "&amp;"; break;
      case '\'': p_saOut += "&apos;"; break;
      case '<': p_saOut += "&lt;"; break;
      case '>': p_saOut += "&gt;"; break;
      default: {
        const int iCode = static_cast<unsigned char>(ch);
        const char aRef[] = {'&', '#', static_cast<char>('0' + iCode / 10), static_cast<char>('0' + iCode % 10), ';'};
        p_saOut.append(aRef, sizeof aRef);
      }
    }
  }
  p_saOut.append(p_sa, uRun, std::string::npos);
}

// A CDATA section cannot hold "]]>": such a value is written as several
// sections, which read back into the same value.
void AppendCData(std::string& p_saOut, const std::string& p_sa) {
  p_saOut += "<![CDATA[";
  std::size_t iFrom = 0;
  for (std::size_t iAt; (iAt = p_sa.find("]]>", iFrom)) != std::string::npos; iFrom = iAt + 2) {
    p_saOut.append(p_sa, iFrom, iAt + 2 - iFrom);
    p_saOut += "]]><![CDATA[";
  }
  p_saOut.append(p_sa, iFrom);
  p_saOut += "]]>";
}

// Built out of line to keep the frames of the recursive parse small.
std::string saLevelError(const char* p_szWhat, std::int32_t p_i4Line, std::string_view p_saName,
                         std::int32_t p_i4Nest) {
  return std::string(p_szWhat) + " Line:" + std::to_string(p_i4Line) + " Node we are in:" + std::string(p_saName) +
         " Nest:" + std::to_string(p_i4Nest);
}

std::string saLevelError(const char* p_szWhat, std::int32_t p_i4Line, const VOX_XMLITEM* p_lpItem,
                         std::int32_t p_i4Nest) {
  return saLevelError(p_szWhat, p_i4Line, p_lpItem != nullptr ? std::string_view(p_lpItem->saName) : "", p_i4Nest);
}

std::string saFailure(const char* p_szWhat, const std::exception& p_e) {
  const bool bMemory = dynamic_cast<const std::bad_alloc*>(&p_e) != nullptr ||
                       dynamic_cast<const std::length_error*>(&p_e) != nullptr;
  return std::string(p_szWhat) + (bMemory ? "Out of memory" : p_e.what());
}

const char* const kParseFailed = "201004191552 - VOX_XML Parsing Error - ";
const char* const kWriteFailed = "201004191553 - VOX_XML Writing Error - ";


bool bStartsWithNoCase(std::string_view p_sa, std::string_view p_saPrefix) {
  return p_sa.size() >= p_saPrefix.size() && bEqualNoCaseAscii(p_sa.substr(0, p_saPrefix.size()), p_saPrefix);
}

// Whether "<" + name + ">" reads back as an element of that name: a quoted
// name can hold blanks or "=", and some beginnings make a closing tag, a
// declaration, a comment or a CDATA section instead.
bool bWritableName(std::string_view p_saName) {
  if (p_saName.empty()) return false;
  if (p_saName.find_first_of(" =\"") != std::string_view::npos) return false;
  if (p_saName[0] == '/' || p_saName[0] == '?') return false;
  return !bStartsWithNoCase(p_saName, "!--") && !bStartsWithNoCase(p_saName, "![CDATA[");
}

VOX_XML* lpAsXML(void* p_lp) {
  return static_cast<VOX_XML*>(static_cast<VOX_DL*>(p_lp));
}

// The text pieces of the element open at one level, joined as they come.
struct TEXTPIECES {
  std::string saText;
  std::int32_t i4Pieces = 0;

  void Add(std::string_view p_sa, bool p_bRaw) {
    if (p_bRaw) {
      saText += p_sa;
    } else {
      AppendUnscrubbed(saText, p_sa);
    }
    ++i4Pieces;
  }

  // Stores the joined pieces as the element's value and starts afresh.
  void MoveInto(VOX_XMLITEM* p_lpItem) {
    if (i4Pieces == 0) return;
    const bool bExact = i4Pieces == 1 && p_lpItem->lpPtr == nullptr && !bAllBlank(saText);
    p_lpItem->saValue = std::move(saText);
    if (!bExact) TrimBlanksInPlace(p_lpItem->saValue);
    saText.clear();
    i4Pieces = 0;
  }
};

// The reader walks the tokens of a VOX_TOKENIZER ...
class TOKENIZERCURSOR {
public:
  explicit TOKENIZERCURSOR(VOX_TOKENIZER& p_TK) : pvt_TK(p_TK) {}
  bool bOnToken() const { return pvt_TK.lpItem != nullptr; }
  std::string_view saToken() const { return pvt_TK.lpTokenItem()->saToken; }
  std::int32_t iQuoteID() const { return pvt_TK.lpTokenItem()->iQuoteID; }
  bool MoveNext() { return pvt_TK.MoveNext(); }
  void MovePrevious() { pvt_TK.MovePrevious(); }

private:
  VOX_TOKENIZER& pvt_TK;
};

// ... or of a split document, the same way.
class DOCTOKENCURSOR {
public:
  explicit DOCTOKENCURSOR(const std::vector<VOX_XMLDOCTOKEN>& p_aTokens) : pvt_aTokens(p_aTokens) {}
  bool bOnToken() const { return pvt_i < pvt_aTokens.size(); }
  std::string_view saToken() const { return pvt_aTokens[pvt_i].saToken; }
  std::int32_t iQuoteID() const { return pvt_aTokens[pvt_i].iQuoteID; }
  bool MoveNext() {
    if (pvt_i + 1 >= pvt_aTokens.size()) return false;
    ++pvt_i;
    return true;
  }
  void MovePrevious() {
    if (pvt_i > 0) --pvt_i;
  }

private:
  const std::vector<VOX_XMLDOCTOKEN>& pvt_aTokens;
  std::size_t pvt_i = 0;
};

bool bStartsWithNoCase(std::string_view p_sa, std::size_t p_i, std::string_view p_saUpper) {
  for (std::size_t k = 0; k < p_saUpper.size(); ++k) {
    char ch = p_sa[p_i + k];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch != p_saUpper[k]) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- VOX_XMLITEM

VOX_XMLITEM::VOX_XMLITEM() { saClassName = "VOX_XMLITEM"; }

VOX_XMLITEM::~VOX_XMLITEM() {
  saClassName.clear();
  AttrXDL.DeleteAll();
  if (lpPtr != nullptr) {
    delete lpAsXML(lpPtr);
    lpPtr = nullptr;
  }
}

VOX_XML* VOX_XMLITEM::lpChildXML() const {
  return lpPtr != nullptr ? lpAsXML(lpPtr) : nullptr;
}

VOX_XML* VOX_XMLITEM::lpEnsureChildXML() {
  if (lpPtr == nullptr) lpPtr = static_cast<VOX_DL*>(new VOX_XML());
  return lpAsXML(lpPtr);
}

// -------------------------------------------------------------------- VOX_XML

VOX_XML::VOX_XML() { saClassName = "VOX_XML"; }

VOX_XML::~VOX_XML() {
  saClassName.clear();
  // The base destructor can no longer reach this class's hooks.
  DeleteAll();
}

VOX_DLITEM* VOX_XML::pvt_CreateItem() { return new VOX_XMLITEM(); }

void VOX_XML::pvt_DestroyItem(VOX_DLITEM* p_lp) {
  if (p_lp == nullptr) return;
  if (bDestroyNestedLists && p_lp->lpPtr != nullptr) {
    VOX_XML* lpChild = lpAsXML(p_lp->lpPtr);
    lpChild->DeleteAll();
    delete lpChild;
    p_lp->lpPtr = nullptr;
  }
  delete p_lp;  // its destructor frees AttrXDL and any child list still attached
}

VOX_XML* VOX_XML::Item_lpChildXML() const {
  return lpItem != nullptr ? lpXMLItem()->lpChildXML() : nullptr;
}

// -------------------------------------------------------------------- reading

void SplitXMLDocument(std::string_view p_saXML, std::vector<VOX_XMLDOCTOKEN>& p_aTokens) {
  p_aTokens.clear();
  constexpr std::size_t kNone = std::string_view::npos;
  const std::size_t iLen = p_saXML.size();
  std::size_t iRun = kNone;  // start of the run of plain characters being read
  auto EndRun = [&](std::size_t p_iEnd) {
    if (iRun == kNone) return;
    p_aTokens.push_back(VOX_XMLDOCTOKEN{p_saXML.substr(iRun, p_iEnd - iRun), 0});
    iRun = kNone;
  };
  std::size_t i = 0;
  while (i < iLen) {
    const char ch = p_saXML[i];
    const std::size_t iFollowing = iLen - i - 1;  // characters after this one
    if (ch == '<' && iFollowing >= 1) {
      // A start text counts only when at least one character follows it.
      std::int32_t iID = kQuoteTag;
      std::size_t iStartLen = 1;
      std::string_view saEnd = ">";
      if (iFollowing >= 9 && bStartsWithNoCase(p_saXML, i, "<![CDATA[")) {
        iID = kQuoteCData;
        iStartLen = 9;
        saEnd = "]]>";
      } else if (iFollowing >= 4 && p_saXML.compare(i, 4, "<!--") == 0) {
        iID = kQuoteComment;
        iStartLen = 4;
        saEnd = "-->";
      }
      EndRun(i);
      const std::size_t iFrom = i + iStartLen;
      // So does an end text; the first one that is not the text's end wins,
      // and when there is none the quote runs to the end.
      const std::size_t iAt = p_saXML.find(saEnd, iFrom);
      if (iAt != kNone && iAt + saEnd.size() < iLen) {
        p_aTokens.push_back(VOX_XMLDOCTOKEN{p_saXML.substr(iFrom, iAt - iFrom), iID});
        i = iAt + saEnd.size();
      } else {
        p_aTokens.push_back(VOX_XMLDOCTOKEN{p_saXML.substr(iFrom), iID});
        i = iLen;
      }
    } else if (ch == '\r' || ch == '\n' || ch == '\t') {
      EndRun(i);
      p_aTokens.push_back(VOX_XMLDOCTOKEN{p_saXML.substr(i, 1), 0});
      ++i;
    } else {
      if (iRun == kNone) iRun = i;
      ++i;
    }
  }
  EndRun(iLen);
}

template <class CURSOR>
bool VOX_XML::pvt_bParseLevel(CURSOR& p_Cursor, std::int32_t& p_i4Line, bool& bOk, VOX_XML& p_XML,
                              std::int32_t p_i4Nest) {
  bool bOpen = false;
  VOX_XMLITEM* lpLastOpened = nullptr;  // the element opened last at this level
  TEXTPIECES Pieces;
  bool bMoved = false;  // the level has gone past its first token

  bool bEnd = !p_Cursor.bOnToken();
  while (!bEnd && bOk) {
    const std::string_view saTok = p_Cursor.saToken();
    const std::int32_t i4Quote = p_Cursor.iQuoteID();
    const bool bTag = i4Quote == kQuoteTag;

    if (bTag && p_i4Line == 1 && !saTok.empty() && saTok[0] == '?') {
      // The declaration: only the one fixed form is accepted on line 1.
      if (saTok != kDeclaration) {
        bOk = false;
        saLastError = "201004191354 - Invalid XML Encoding: <" + std::string(saTok) + ">";
        break;
      }
    } else if (i4Quote == 0 && saTok.size() == 1 && saTok[0] == '\n') {
      ++p_i4Line;
      if (bOpen) Pieces.Add(saTok, true);
    } else if (bTag && !bOpen) {
      if (!saTok.empty() && saTok[0] == '/') {
        // Not ours: the parent's element closes on it. Step back so the
        // parent, moving on by one token, meets this tag again.
        if (bMoved) p_Cursor.MovePrevious();
        break;
      }
      VOX_XMLITEM* lpNew = pvt_lpOpenElement(saTok, p_XML, bOpen);
      if (lpNew != nullptr) {
        lpLastOpened = lpNew;
      } else if (!pvt_saRefusedName.empty()) {
        bOk = false;
        saLastError = saLevelError("Invalid Node Name.", p_i4Line, pvt_saRefusedName, p_i4Nest);
        break;
      }
      // an empty tag ("<>") is ignored
    } else if (bTag && !saTok.empty() && saTok[0] == '/') {
      Pieces.MoveInto(lpLastOpened);
      bOpen = false;
      break;
    } else if (bTag && pvt_bEmptyTag(saTok)) {
      // adds nothing, not even an empty child list
    } else if (bTag) {
      if (p_i4Nest >= kMaxNest) {
        bOk = false;
        saLastError = saLevelError("Nesting too deep.", p_i4Line, lpLastOpened, p_i4Nest);
        break;
      }
      VOX_XML* lpChild = lpLastOpened->lpEnsureChildXML();
      bOk = pvt_bParseLevel(p_Cursor, p_i4Line, bOk, *lpChild, p_i4Nest + 1);
    } else if (bOpen) {
      Pieces.Add(saTok, i4Quote == kQuoteCData);
      if (i4Quote == kQuoteCData) lpLastOpened->bCData = true;
    }
    // anything else outside an element is ignored

    if (!bOk) break;
    bEnd = !p_Cursor.MoveNext();
    bMoved = true;
  }

  if (bOpen) Pieces.MoveInto(lpLastOpened);  // kept even when the parse fails
  if (bOk) {
    bOk = !bOpen;
    if (bOpen) {
      saLastError = saLevelError("Unclosed Node.", p_i4Line, lpLastOpened, p_i4Nest);
    }
  }
  return bOk;
}

bool VOX_XML::bParseXML(const std::string& p_saXML) {
  const std::int32_t i4Remembered = iNN;
  bool bOk = true;
  std::int32_t i4Line = 1;
  saLastError.clear();
  bool bResult = false;
  try {
    std::vector<VOX_XMLDOCTOKEN> aTokens;
    SplitXMLDocument(p_saXML, aTokens);
    if (aTokens.empty()) {
      saLastError = "201004191552 - VOX_XML Parsing Error - Unable to tokenize:" + p_saXML;
    } else {
      DOCTOKENCURSOR Cursor(aTokens);
      bResult = pvt_bParseLevel(Cursor, i4Line, bOk, *this, 1);
    }
  } catch (const std::exception& e) {
    // Out of memory on a huge document: report it like any other failure.
    bOk = false;
    saLastError = saFailure(kParseFailed, e);
    bResult = false;
  }
  pvt_aTagTokens.clear();
  pvt_aTagTokens.shrink_to_fit();
  pvt_saRefusedName.clear();
  FoundNth(i4Remembered);
  return bResult;
}

bool VOX_XML::bParseNode(VOX_TOKENIZER& p_TK, std::int32_t& p_i4Line, bool& bOk, VOX_XML& p_XML,
                         std::int32_t p_i4Nest) {
  try {
    TOKENIZERCURSOR Cursor(p_TK);
    return pvt_bParseLevel(Cursor, p_i4Line, bOk, p_XML, p_i4Nest);
  } catch (const std::exception& e) {
    bOk = false;
    saLastError = saFailure(kParseFailed, e);
    return false;
  }
}

std::int32_t i4SplitXMLTag(std::string_view p_saTag, std::vector<VOX_XMLTAGTOKEN>& p_aTokens) {
  if (p_saTag.empty()) return 0;
  std::size_t iCur = 0;  // index of the current token
  auto NewToken = [&p_aTokens, &iCur](std::size_t p_iAt) {
    iCur = p_iAt;
    if (p_aTokens.size() <= iCur) p_aTokens.emplace_back();
    p_aTokens[iCur].saToken.clear();
    p_aTokens[iCur].bQuoted = false;
  };
  NewToken(0);
  const std::size_t iLen = p_saTag.size();
  bool bInQuote = false;
  std::size_t i = 0;
  while (i < iLen) {
    const char ch = p_saTag[i];
    if (bInQuote) {
      if (ch != '"') {
        p_aTokens[iCur].saToken += ch;
        ++i;
      } else if (iLen - i - 1 <= 1 || p_saTag[i + 1] != '"') {
        // the quote ends (also at one of the last two positions)
        ++i;
        bInQuote = false;
        NewToken(iCur + 1);
      } else {
        p_aTokens[iCur].saToken += '"';  // doubled quote
        i += 2;
      }
    } else if (ch == '"') {
      if (!p_aTokens[iCur].saToken.empty()) NewToken(iCur + 1);
      bInQuote = true;
      p_aTokens[iCur].bQuoted = true;
      ++i;
    } else if (ch == ' ') {
      if (!p_aTokens[iCur].saToken.empty()) NewToken(iCur + 1);
      ++i;
    } else if (ch == '=') {
      if (!p_aTokens[iCur].saToken.empty()) NewToken(iCur + 1);
      p_aTokens[iCur].saToken.assign(1, '=');
      NewToken(iCur + 1);
      ++i;
    } else {
      p_aTokens[iCur].saToken += ch;
      ++i;
    }
  }
  // a trailing empty token never remains
  const std::size_t iCount = p_aTokens[iCur].saToken.empty() ? iCur : iCur + 1;
  return static_cast<std::int32_t>(iCount);
}

bool VOX_XML::pvt_bEmptyTag(std::string_view p_saTag) {
  // Only blanks and quotes can split into nothing ("<>", "<  >", '< ">').
  if (p_saTag.find_first_not_of(" \"") != std::string_view::npos) return false;
  return i4SplitXMLTag(p_saTag, pvt_aTagTokens) == 0;
}

VOX_XMLITEM* VOX_XML::pvt_lpOpenElement(std::string_view p_saTag, VOX_XML& p_XML, bool& p_bOpen) {
  const std::vector<VOX_XMLTAGTOKEN>& aTok = pvt_aTagTokens;
  pvt_saRefusedName.clear();
  const auto iCount = static_cast<std::size_t>(i4SplitXMLTag(p_saTag, pvt_aTagTokens));
  if (iCount == 0) return nullptr;
  if (!bWritableName(aTok[0].saToken)) {
    // Refused: the writer could not write this name back. Kept apart from
    // the tree so an empty name still tells "refused" from "empty tag".
    pvt_saRefusedName = aTok[0].saToken.empty() ? std::string("\"\"") : aTok[0].saToken;
    return nullptr;
  }
  auto bClosingSlash = [&aTok](std::size_t p_i) {
    return !aTok[p_i].bQuoted && (aTok[p_i].saToken == "/" || aTok[p_i].saToken == "/>");
  };

  p_XML.AppendItem();
  VOX_XMLITEM* lpX = p_XML.lpXMLItem();
  lpX->saName = aTok[0].saToken;
  p_bOpen = true;
  VOX_XDL& Attr = lpX->AttrXDL;
  std::size_t i = 1;
  while (i < iCount) {
    if (aTok[i].bQuoted) {
      ++i;  // a quoted token that is no value
    } else if (bClosingSlash(i)) {
      if (i + 1 == iCount) p_bOpen = false;  // self-closing
      ++i;
    } else {
      Attr.AppendItem_saName(aTok[i].saToken);
      if (i + 2 < iCount && !aTok[i + 1].bQuoted && aTok[i + 1].saToken == "=") {
        Attr.lpXDLItem()->saValue = saUnscrubbed(aTok[i + 2].saToken);
        i += 3;
      } else if (i + 2 == iCount && bClosingSlash(i + 1)) {
        // '<input disabled />' still closes itself
        p_bOpen = false;
        i += 2;
      } else {
        i += 2;  // the next token (if any) is passed over
      }
    }
  }
  return lpX;
}

// -------------------------------------------------------------------- writing

std::string VOX_XML::saXML() { return saXML(false, 1); }

std::string VOX_XML::saXML(bool p_bRenderThisNodeAndChildrenOnly, std::int32_t i4Nest) {
  std::string saOut;
  if (!bXML(saOut, p_bRenderThisNodeAndChildrenOnly, i4Nest)) saOut.clear();
  return saOut;
}

bool VOX_XML::bXML(std::string& p_saOut) { return bXML(p_saOut, false, 1); }

bool VOX_XML::bXML(std::string& p_saOut, bool p_bRenderThisNodeAndChildrenOnly, std::int32_t i4Nest) {
  p_saOut.clear();
  try {
    pvt_AppendXML(p_saOut, p_bRenderThisNodeAndChildrenOnly, i4Nest);
    return true;
  } catch (const std::exception& e) {
    p_saOut.clear();
    p_saOut.shrink_to_fit();
    saLastError = saFailure(kWriteFailed, e);
    return false;
  }
}

void VOX_XML::pvt_AppendXML(std::string& p_saOut, bool p_bCurrentOnly, std::int32_t p_i4Nest) {
  if (p_i4Nest < 0) p_i4Nest = -2;
  const bool bBreaks = p_i4Nest > 0;
  auto LineBreak = [&p_saOut, bBreaks]() {
    if (bBreaks) p_saOut += "\r\n";
  };

  if (p_bCurrentOnly) {
    if (lpItem == nullptr) return;
  } else if (!MoveFirst()) {
    return;
  }
  do {
    VOX_XMLITEM* lpX = lpXMLItem();
    if (bBreaks) p_saOut.append(static_cast<std::size_t>(std::min(p_i4Nest, kMaxIndentNest) - 1) * 2, ' ');
    p_saOut += '<';
    p_saOut += lpX->saName;
    for (const VOX_DLITEM* lp = lpX->AttrXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
      const auto* lpAttr = static_cast<const VOX_XDLITEM*>(lp);
      p_saOut += ' ';
      p_saOut += lpAttr->saName;
      p_saOut += "=\"";
      AppendEscaped(p_saOut, lpAttr->saValue);
      p_saOut += '"';
    }
    VOX_XML* lpChild = lpX->lpChildXML();
    if (lpX->saValue.empty()) {
      if (lpChild == nullptr) {
        p_saOut += " />";
        LineBreak();
        continue;
      }
      p_saOut += '>';
      LineBreak();
    } else {
      p_saOut += '>';
      if (lpX->bCData) {
        AppendCData(p_saOut, lpX->saValue);
      } else {
        AppendEscaped(p_saOut, lpX->saValue);
      }
      if (lpChild != nullptr) LineBreak();
    }
    if (lpChild != nullptr) {
      lpChild->pvt_AppendXML(p_saOut, false, p_i4Nest < INT32_MAX ? p_i4Nest + 1 : p_i4Nest);
    }
    p_saOut += "</";
    p_saOut += lpX->saName;
    p_saOut += '>';
    LineBreak();
  } while (!p_bCurrentOnly && MoveNext());
}
