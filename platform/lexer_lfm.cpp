/*
 * Styles form-description text line by line. i4StyleLine tries each construct in a fixed order at
 * the current byte and returns lsNormal, lsBinary or lsComment, so a brace left open carries into
 * the next line's call. i4FoldChange then reads back the keyword styles that pass wrote and counts
 * them against "end" to build the fold depth.
 */
#include "platform/lexer_lfm.h"

#include <cstring>

using namespace lexer_text;

namespace {

// Binary data "{ 0A0B ... }" and comments "{ ... }" may span lines.
enum : int { lsNormal = 0, lsBinary, lsComment };

// A brace opens binary data when what follows on its line is hexadecimal
// bytes (or nothing); anything else makes it a comment.
bool bOpensBinary(const char *p, int n, int i) {
  // The check stops at the first closing brace or at the line end. "{ 0A0B }" and a lone "{" are
  // binary, while "{ note }" fails at 'n' and becomes a comment.
  for (int k = i + 1; k < n && p[k] != '}'; ++k)
    if (!bIsHexDigit(p[k]) && !bIsSpace(p[k])) return false;
  return true;
}

bool bIdentStart(char p_ch) {
  return bIsLetter(p_ch) || p_ch == '_' || static_cast<unsigned char>(p_ch) >= 0x80;
}
bool bIdentChar(char p_ch) { return bIdentStart(p_ch) || bIsDigit(p_ch); }

// The length test stops a prefix match, so "ending" is not "end". bAtNoCase lowers only the line's
// bytes, which is why the word list is in lower case.
bool bIsKeyword(const char *p_lpWord, int p_i4Length) {
  static const char *const Words[] = {"object", "inherited", "inline", "item", "end"};
  for (const char *w : Words) {
    if (static_cast<int>(std::strlen(w)) == p_i4Length && bAtNoCase(p_lpWord, p_i4Length, 0, w)) return true;
  }
  return false;
}

}  // namespace

TLexerLfm::TLexerLfm()
    : TLineLexer({
          {"Whitespace", QColor()},
          {"Comment", QColor(0x00, 0x7f, 0x00)},
          {"Identifier", QColor()},
          {"Keyword", QColor(0x00, 0x00, 0x80), true},
          {"Number", QColor(0x00, 0x7f, 0x7f)},
          {"String", QColor(0x7f, 0x00, 0x7f)},
          {"Symbol", QColor(0x40, 0x40, 0x40)},
      }) {}

int TLexerLfm::i4StyleLine(const char *p, int p_i4Length, int p_i4State, char *st) const {
  const int n = i4ContentLength(p, p_i4Length);
  const auto fill = [&](int from, int to, int style) {
    std::memset(st + from, style, static_cast<std::size_t>(to - from));
  };
  fill(n, p_i4Length, stSpace);
  int state = p_i4State;
  int i = 0;
  while (i < n) {
    const char c = p[i];
    // Inside a comment every byte, the closing brace included, gets the comment style; only that
    // brace returns the state to lsNormal.
    if (state == lsComment) {
      st[i++] = stComment;
      if (c == '}') state = lsNormal;
      continue;
    }
    // Spaces are tested before the binary state, so blanks between hexadecimal bytes keep the
    // space style.
    if (bIsSpace(c)) {
      st[i++] = stSpace;
      continue;
    }
    if (state == lsBinary) {
      // Hexadecimal bytes until the closing brace.
      if (c == '}') {
        st[i++] = stSymbol;
        state = lsNormal;
      } else {
        st[i++] = bIsHexDigit(c) ? stNumber : stSymbol;
      }
      continue;
    }
    // The break leaves the state as it was, so "//" comments never carry into the next line.
    if (c == '/' && i + 1 < n && p[i + 1] == '/') {
      fill(i, n, stComment);
      break;
    }
    if (c == '{') {
      if (bOpensBinary(p, n, i)) {
        st[i++] = stSymbol;
        state = lsBinary;
      } else {
        st[i++] = stComment;
        state = lsComment;
      }
      continue;
    }
    // A quote with no partner runs to the end of the line. The state stays lsNormal, so strings
    // never carry over.
    if (c == '\'') {
      int k = i + 1;
      while (k < n && p[k] != '\'') ++k;
      if (k < n) ++k;
      fill(i, k, stString);
      i = k;
      continue;
    }
    // For "#$0D" the scan starts after the '$'; for "#13" it starts at the second digit.
    // Hexadecimal digits are taken after '#' as well.
    if (c == '#' && i + 1 < n && (bIsDigit(p[i + 1]) || p[i + 1] == '$')) {
      // A character by its code, part of a string: #13, #$0D
      int k = i + 2;
      while (k < n && bIsHexDigit(p[k])) ++k;
      fill(i, k, stString);
      i = k;
      continue;
    }
    // A sign counts only directly before a digit: "-5" is one number, while "- 5" gives a symbol
    // and then a number.
    const bool bSigned = (c == '-' || c == '+') && i + 1 < n && bIsDigit(p[i + 1]);
    if (bIsDigit(c) || bSigned) {
      const int k = i + (bSigned ? 1 : 0);
      const int e = k + i4NumberLength(p, n, k);
      fill(i, e, stNumber);
      i = e;
      continue;
    }
    if (c == '$' && i + 1 < n && bIsHexDigit(p[i + 1])) {
      int k = i + 1;
      while (k < n && bIsHexDigit(p[k])) ++k;
      fill(i, k, stNumber);
      i = k;
      continue;
    }
    if (bIdentStart(c)) {
      // Property paths keep their dots: Font.Style, Items.Strings
      int k = i + 1;
      while (k < n && (bIdentChar(p[k]) || (p[k] == '.' && k + 1 < n && bIdentStart(p[k + 1])))) ++k;
      fill(i, k, bIsKeyword(p + i, k - i) ? stKey : stIdentifier);
      i = k;
      continue;
    }
    st[i++] = stSymbol;
  }
  return state;
}

// Tokens groups each run of keyword style. Every run other than "end" opens a block, so "object
// Form1: TForm1" gives +1 and a lone "end" gives -1.
int TLexerLfm::i4FoldChange(const char *p_lpLine, int p_i4Length, const char *p_lpStyles) const {
  // Every object, inherited, inline and item block ends with "end".
  int i4Change = 0;
  for (const auto &t : Tokens(p_lpLine, p_i4Length, p_lpStyles, {stKey})) i4Change += t.saLower == "end" ? -1 : 1;
  return i4Change;
}
