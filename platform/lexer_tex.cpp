/*
 * Styles TeX line by line. The returned state tells whether the line ended inside math opened by
 * $, $$, \( or \[, so the next line continues in that mode. Control words get their own style only
 * outside math, and i4FoldChange counts \begin against \end among them.
 */
#include "platform/lexer_tex.h"

#include <cstring>

using namespace lexer_text;

namespace {

// Line states: outside math, or inside math opened by $, $$, \( or \[.
enum : int { lsText = 0, lsDollar, lsDoubleDollar, lsParen, lsBracket };

}  // namespace

TLexerTex::TLexerTex()
    : TLineLexer({
          {"Whitespace", QColor()},
          {"Comment", QColor(0x00, 0x7f, 0x00)},
          {"Text", QColor()},
          {"Brace", QColor(0x80, 0x00, 0x00)},
          {"Bracket", QColor(0x80, 0x40, 0x00)},
          {"Control sequence", QColor(0x00, 0x00, 0x80)},
          {"Math", QColor(0x7f, 0x00, 0x7f)},
      }) {}

int TLexerTex::i4StyleLine(const char *p, int p_i4Length, int p_i4State, char *st) const {
  const int n = i4ContentLength(p, p_i4Length);
  const auto fill = [&](int from, int to, int style) {
    std::memset(st + from, style, static_cast<std::size_t>(to - from));
  };
  fill(n, p_i4Length, stSpace);
  int state = p_i4State;
  int i = 0;
  while (i < n) {
    const char c = p[i];
    const bool bMath = state != lsText;
    // A '%' starts a comment even inside math. "\%" never reaches this test because the backslash
    // branch takes both bytes.
    if (c == '%') {
      fill(i, n, stComment);
      break;
    }
    if (c == '\\') {
      const char next = i + 1 < n ? p[i + 1] : '\0';
      // A control word takes all letters after the backslash; any other character makes a two-byte
      // control symbol. A backslash at the end of the line stays one byte.
      int e = i + 1;
      if (bIsLetter(next)) {
        while (e < n && bIsLetter(p[e])) ++e;
      } else if (i + 1 < n) {
        e = i + 2;  // a control symbol: \\ \% \{ \$ ...
      }
      // \( and \[ open math, \) and \] close what they opened.
      if (!bMath && (next == '(' || next == '[')) {
        state = next == '(' ? lsParen : lsBracket;
      } else if ((next == ')' && state == lsParen) || (next == ']' && state == lsBracket)) {
        state = lsText;
      } else if (!bMath) {
        fill(i, e, stControl);
        i = e;
        continue;
      }
      // Math delimiters, and every control sequence inside math, take the math style.
      fill(i, e, stMath);
      i = e;
      continue;
    }
    // Inside $$ a single '$' neither closes nor opens anything. Inside \( or \[ a '$' is styled as
    // math with no change of state.
    if (c == '$') {
      const bool bDouble = i + 1 < n && p[i + 1] == '$';
      int e = i + 1;
      if (state == lsText) {
        state = bDouble ? lsDoubleDollar : lsDollar;
        if (bDouble) e = i + 2;
      } else if (state == lsDoubleDollar && bDouble) {
        state = lsText;
        e = i + 2;
      } else if (state == lsDollar) {
        state = lsText;  // "$a$$b$" is two formulas
      }
      fill(i, e, stMath);
      i = e;
      continue;
    }
    if (bMath) {
      st[i++] = stMath;
      continue;
    }
    if (bIsSpace(c)) {
      st[i++] = stSpace;
    } else if (c == '{' || c == '}') {
      st[i++] = stBrace;
    } else if (c == '[' || c == ']') {
      st[i++] = stBracket;
    } else {
      st[i++] = stText;
    }
  }
  return state;
}

// Control sequences inside math carry the math style and are not counted. The token is
// lower-cased, so "\Begin" counts as well.
int TLexerTex::i4FoldChange(const char *p_lpLine, int p_i4Length, const char *p_lpStyles) const {
  // Environments: \begin{...} ... \end{...}
  int i4Change = 0;
  for (const auto &t : Tokens(p_lpLine, p_i4Length, p_lpStyles, {stControl})) {
    if (t.saLower == "\\begin") ++i4Change;
    if (t.saLower == "\\end") --i4Change;
  }
  return i4Change;
}
