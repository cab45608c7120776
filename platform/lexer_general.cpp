/*
 * Highlights a configurable generic language one line at a time. It covers switchable comment
 * kinds, markup tags and entities, $-variables, a chosen string delimiter, an identifier character
 * set and three word lists matched without regard to case. Each setter stores its option and calls
 * Restyle. i4StyleLine writes one style byte per input byte and returns a line state, so the next
 * line knows whether it starts inside a block comment or a tag. pvt_Open decides what construct
 * begins at a position, and pvt_i4WordEnd uses it so that words stop where a comment, string or
 * other construct opens.
 */
#include "platform/lexer_general.h"

#include <cstring>

using namespace lexer_text;

namespace {

// Line states: where a line ends.
enum : int { lsNormal = 0, lsAnsi, lsPas, lsCBlock, lsTag, lsMarkupComment };

// Bytes from 0x80 up count, so multi-byte UTF-8 names are never split.
bool bTagNameChar(char p_ch) {
  return bIsLetter(p_ch) || bIsDigit(p_ch) || p_ch == '_' || p_ch == ':' || p_ch == '-' || p_ch == '.' ||
         static_cast<unsigned char>(p_ch) >= 0x80;
}

// "&name;", "&#123;" or "&#x1F;": its length, 0 when there is none.
int i4EntityLength(const char *p_lpLine, int p_i4Length, int p_i4Pos) {
  // at() yields '\0' past p_i4Length, so scans stop at the line's end. Examples: "&amp;" gives 5,
  // "&#x1F;" gives 6, while "&#;" and "&amp" without a semicolon give 0.
  int i = p_i4Pos + 1;
  const auto at = [&](int k) { return k < p_i4Length ? p_lpLine[k] : '\0'; };
  if (at(i) == '#') {
    ++i;
    const bool bHex = at(i) == 'x' || at(i) == 'X';
    if (bHex) ++i;
    const int i4First = i;
    while (bHex ? bIsHexDigit(at(i)) : bIsDigit(at(i))) ++i;
    if (i == i4First) return 0;
  } else {
    if (!bIsLetter(at(i))) return 0;
    while (bIsLetter(at(i)) || bIsDigit(at(i))) ++i;
  }
  return at(i) == ';' ? i + 1 - p_i4Pos : 0;
}

// Empty words are dropped; duplicates, including ones that differ only in case, collapse into one
// entry.
std::unordered_set<std::string> LowerSet(const std::vector<std::string> &p_Words) {
  std::unordered_set<std::string> out;
  for (const auto &w : p_Words) {
    std::string lower;
    for (char c : w) lower += chLower(c);
    if (!lower.empty()) out.insert(lower);
  }
  return out;
}

}  // namespace

TLexerGeneral::TLexerGeneral()
    : TLineLexer({
          {"Whitespace", QColor()},
          {"Comment", QColor(0x00, 0x7f, 0x00)},
          {"Constant", QColor(0x80, 0x40, 0x00)},
          {"Dot", QColor(0x00, 0x00, 0xff)},
          {"Entity", QColor(0x80, 0x00, 0x80)},
          {"Identifier", QColor()},
          {"Keyword", QColor(0x00, 0x00, 0x80)},
          {"Number", QColor(0x00, 0x7f, 0x7f)},
          {"Object", QColor(0x80, 0x00, 0x00)},
          {"Preprocessor", QColor(0x7f, 0x7f, 0x00)},
          {"String", QColor(0x7f, 0x00, 0x7f)},
          {"Symbol", QColor()},
          {"Variable", QColor(0x80, 0x00, 0x80)},
      }) {
  // By default every printable ASCII byte, punctuation included, belongs to words: "a+b" is one
  // word, ended only by blanks, openers or an active dot.
  for (int c = '!'; c <= 127; ++c) pvt_Ident[c] = true;
}

void TLexerGeneral::SetActiveDot(bool p_bOn) {
  pvt_bActiveDot = p_bOn;
  Restyle();
}

void TLexerGeneral::SetComments(const TWDComments &p_Comments) {
  pvt_Comments.bCopyFrom(p_Comments);
  Restyle();
}

void TLexerGeneral::SetDetectPreprocessor(bool p_bOn) {
  pvt_bPreprocessor = p_bOn;
  Restyle();
}

void TLexerGeneral::SetDollarVariables(bool p_bOn) {
  pvt_bDollar = p_bOn;
  Restyle();
}

void TLexerGeneral::SetEntity(bool p_bOn) {
  pvt_bEntity = p_bOn;
  Restyle();
}

void TLexerGeneral::SetMarkup(bool p_bOn) {
  pvt_bMarkup = p_bOn;
  Restyle();
}

// Replaces the whole set; blanks are never added, and bytes from 0x80 up still count through
// pvt_bIdent. With an empty string, each ASCII non-blank byte that opens nothing is styled as a
// symbol.
void TLexerGeneral::SetIdentifierChars(const std::string &p_saChars) {
  pvt_Ident.fill(false);
  for (char c : p_saChars) {
    if (!bIsSpace(c)) pvt_Ident[static_cast<unsigned char>(c)] = true;
  }
  Restyle();
}

// Values other than 0 and 1 keep the current delimiter, but still restyle.
void TLexerGeneral::SetStringDelim(std::int32_t p_i4Delim) {
  if (p_i4Delim == 0) pvt_chDelim = '\'';
  if (p_i4Delim == 1) pvt_chDelim = '"';
  Restyle();
}

// Matching is case-insensitive; pvt_i4WordStyle lower-cases each word before the lookup.
void TLexerGeneral::SetKeywords(const std::vector<std::string> &p_Words) {
  pvt_Keywords = LowerSet(p_Words);
  Restyle();
}

void TLexerGeneral::SetConstants(const std::vector<std::string> &p_Words) {
  pvt_Constants = LowerSet(p_Words);
  Restyle();
}

void TLexerGeneral::SetObjects(const std::vector<std::string> &p_Words) {
  pvt_Objects = LowerSet(p_Words);
  Restyle();
}

bool TLexerGeneral::pvt_bIdent(char p_ch) const {
  const auto u = static_cast<unsigned char>(p_ch);
  // Bytes of multi-byte UTF-8 characters belong to words, so a letter is never split.
  return !bIsSpace(p_ch) && (pvt_Ident[u] || u >= 0x80);
}

TLexerGeneral::TOpen TLexerGeneral::pvt_Open(const char *p, int n, int i, int &p_i4Len) const {
  const char c = p[i];
  const char next = i + 1 < n ? p[i + 1] : '\0';
  p_i4Len = 1;
  const auto found = [&](int p_i4Found, TOpen p_Open) {
    p_i4Len = p_i4Found;
    return p_Open;
  };
  if (pvt_Comments.CStyle && c == '/' && next == '/') return found(2, TOpen::LineComment);
  if (pvt_Comments.CStyle && c == '/' && next == '*') return found(2, TOpen::CBlock);
  if (pvt_Comments.AnsiStyle && c == '(' && next == '*') return found(2, TOpen::Ansi);
  if (pvt_Comments.PasStyle && c == '{') return TOpen::Pas;
  if (pvt_Comments.AsmStyle && c == ';') return TOpen::LineComment;
  if ((pvt_Comments.BasStyle || pvt_Comments.VBStyle) && c == '\'') return TOpen::LineComment;
  if (pvt_bMarkup && c == '<') {
    if (bAt(p, n, i, "<!--")) return found(4, TOpen::MarkupComment);
    if (bIsLetter(next) || next == '/' || next == '!' || next == '?') return TOpen::Tag;
  }
  if (pvt_bEntity && c == '&') {
    p_i4Len = i4EntityLength(p, n, i);
    if (p_i4Len > 0) return TOpen::Entity;
    p_i4Len = 1;
  }
  if (pvt_bDollar && c == '$' && i + 1 < n && next != '$' && pvt_bIdent(next)) return TOpen::Dollar;
  if (c == pvt_chDelim) return TOpen::String;
  return TOpen::None;
}

// The byte at i is accepted without checks, since the caller has already chosen it. With C
// comments on, "abc//x" ends at index 3, before "//".
int TLexerGeneral::pvt_i4WordEnd(const char *p, int n, int i) const {
  int j = i + 1;
  int i4Len = 0;
  while (j < n && pvt_bIdent(p[j]) && !(pvt_bActiveDot && p[j] == '.') &&
         pvt_Open(p, n, j, i4Len) == TOpen::None) {
    ++j;
  }
  return j;
}

// A word in several lists takes the first match: keyword, then constant, then object.
int TLexerGeneral::pvt_i4WordStyle(const char *p_lpWord, int p_i4Length) const {
  std::string lower(p_lpWord, static_cast<std::size_t>(p_i4Length));
  for (char &c : lower) c = chLower(c);
  if (pvt_Keywords.count(lower)) return stKey;
  if (pvt_Constants.count(lower)) return stConstant;
  if (pvt_Objects.count(lower)) return stObject;
  return stIdentifier;
}

int TLexerGeneral::i4StyleLine(const char *p, int p_i4Length, int p_i4State, char *st) const {
  // Bytes from n up to p_i4Length are styled as blanks and never scanned.
  const int n = i4ContentLength(p, p_i4Length);
  const auto fill = [&](int from, int to, int style) {
    std::memset(st + from, style, static_cast<std::size_t>(to - from));
  };
  fill(n, p_i4Length, stSpace);

  // A block that a switched-off comment style left open does not continue.
  int state = p_i4State;
  // Example: a line left in lsCBlock after C comments were switched off starts normal, not as a
  // comment.
  if ((state == lsAnsi && !pvt_Comments.AnsiStyle) || (state == lsPas && !pvt_Comments.PasStyle) ||
      (state == lsCBlock && !pvt_Comments.CStyle) ||
      ((state == lsTag || state == lsMarkupComment) && !pvt_bMarkup)) {
    state = lsNormal;
  }
  // Ends a block comment at its closer, or at the end of the line.
  const auto closeBlock = [&](int &i, const char *p_saCloser) {
    const int i4CloserLen = static_cast<int>(std::strlen(p_saCloser));
    for (int k = i; k < n; ++k) {
      if (bAt(p, n, k, p_saCloser)) {
        fill(i, k + i4CloserLen, stComment);
        i = k + i4CloserLen;
        return true;
      }
    }
    fill(i, n, stComment);
    i = n;
    return false;
  };

  int i = 0;
  // Blanks inside a tag also keep this true; any other byte clears it.
  bool bLineStart = true;   // nothing but blanks so far
  bool bAfterWord = false;  // the token before was a word (for the active dot)
  while (i < n) {
    if (state == lsAnsi || state == lsPas || state == lsCBlock || state == lsMarkupComment) {
      const char *saCloser = state == lsAnsi ? "*)" : state == lsPas ? "}" : state == lsCBlock ? "*/" : "-->";
      if (closeBlock(i, saCloser)) state = lsNormal;
      bLineStart = false;
      bAfterWord = false;
      continue;
    }
    const char c = p[i];
    // Inside a tag, quotes of either kind make strings whatever pvt_chDelim is. An unclosed quote
    // runs to the line's end, but the state stays lsTag.
    if (state == lsTag) {
      bLineStart = bLineStart && bIsSpace(c);
      if (bIsSpace(c)) {
        st[i++] = stSpace;
      } else if (c == '>') {
        st[i++] = stSymbol;
        state = lsNormal;
      } else if ((c == '/' || c == '?') && i + 1 < n && p[i + 1] == '>') {
        fill(i, i + 2, stSymbol);
        i += 2;
        state = lsNormal;
      } else if (c == '"' || c == '\'') {
        int k = i + 1;
        while (k < n && p[k] != c) ++k;
        if (k < n) ++k;
        fill(i, k, stString);
        i = k;
      } else if (bTagNameChar(c)) {
        int k = i + 1;
        while (k < n && bTagNameChar(p[k])) ++k;
        fill(i, k, stIdentifier);
        i = k;
      } else {
        st[i++] = stSymbol;
      }
      continue;
    }
    if (bIsSpace(c)) {
      st[i++] = stSpace;
      bAfterWord = false;  // the active dot joins words that touch it
      continue;
    }
    // Checked before pvt_Open, so a leading '#' wins over every opener and styles the rest of the
    // line.
    if (pvt_bPreprocessor && c == '#' && bLineStart) {
      fill(i, n, stPreProcessor);
      break;
    }
    bLineStart = false;
    int i4Len = 0;
    const TOpen open = pvt_Open(p, n, i, i4Len);
    // Kept for the active dot below, because every other token clears bAfterWord.
    const bool bWasAfterWord = bAfterWord;
    bAfterWord = false;
    switch (open) {
      case TOpen::LineComment:
        fill(i, n, stComment);
        i = n;
        continue;
      case TOpen::Ansi:
      case TOpen::Pas:
      case TOpen::CBlock:
      case TOpen::MarkupComment:
        fill(i, i + i4Len, stComment);
        i += i4Len;
        state = open == TOpen::Ansi     ? lsAnsi
                : open == TOpen::Pas    ? lsPas
                : open == TOpen::CBlock ? lsCBlock
                                        : lsMarkupComment;
        continue;
      case TOpen::Tag: {
        // "<", "</", "<!" or "<?", then the tag name in the keyword colour.
        int k = i + 1;
        // pvt_Open saw a letter, '/', '!' or '?' at i + 1, so that index is inside the line.
        // Example: "</div>" styles "</" as symbol and "div" as keyword, and '>' then ends lsTag.
        if (p[k] == '/' || p[k] == '!' || p[k] == '?') ++k;
        fill(i, k, stSymbol);
        int e = k;
        while (e < n && bTagNameChar(p[e])) ++e;
        fill(k, e, stKey);
        i = e;
        state = lsTag;
        continue;
      }
      case TOpen::Entity:
        fill(i, i + i4Len, stEntity);
        i += i4Len;
        continue;
      case TOpen::Dollar: {
        // The name is scanned from the byte after '$', so an active dot ends it: "$a.b" styles
        // "$a" only.
        const int e = pvt_i4WordEnd(p, n, i + 1);
        fill(i, e, stVariable);
        i = e;
        continue;
      }
      case TOpen::String: {
        // There is no escape and no continuation: an unclosed string is styled to the line's end
        // and the next line starts normal.
        int k = i + 1;
        while (k < n && p[k] != pvt_chDelim) ++k;
        if (k < n) ++k;
        fill(i, k, stString);
        i = k;
        continue;
      }
      case TOpen::None: break;
    }
    if (bIsDigit(c)) {
      const int e = i + i4NumberLength(p, n, i);
      fill(i, e, stNumber);
      i = e;
      continue;
    }
    if (pvt_bActiveDot && c == '.') {
      // Example: the dot in "obj.prop" is stDot. In "obj .prop", "x.5" and "a..b" it is a symbol,
      // because the space clears bAfterWord, the dot is followed by a digit, or it is followed by
      // another dot.
      const bool bBetween = bWasAfterWord && i + 1 < n && pvt_bIdent(p[i + 1]) && p[i + 1] != '.' &&
                            !bIsDigit(p[i + 1]) && pvt_Open(p, n, i + 1, i4Len) == TOpen::None;
      st[i++] = bBetween ? stDot : stSymbol;
      continue;
    }
    if (pvt_bIdent(c)) {
      const int e = pvt_i4WordEnd(p, n, i);
      // Only the whole word, in any case, counts: "REM" starts a comment, "remark" does not.
      if (pvt_Comments.VBStyle && e - i == 3 && bAtNoCase(p, n, i, "rem")) {
        fill(i, n, stComment);
        i = n;
        continue;
      }
      fill(i, e, pvt_i4WordStyle(p + i, e - i));
      i = e;
      bAfterWord = true;
      continue;
    }
    st[i++] = stSymbol;
  }
  // A line ending inside a tag also returns lsTag, so attributes may continue on the next line.
  return state;
}
