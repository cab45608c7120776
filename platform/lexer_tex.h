// TLexerTex: TeX and LaTeX. Comments, control sequences, braces, brackets,
// math mode ($...$, $$...$$, \(...\), \[...\], across lines) and plain text.
#pragma once

#include "platform/lexer_line.h"

class TLexerTex : public TLineLexer {
 public:
  enum TStyle { stSpace = 0, stComment, stText, stBrace, stBracket, stControl, stMath };

  TLexerTex();
  const char *language() const override { return "TeX"; }

 protected:
  int i4StyleLine(const char *p_lpLine, int p_i4Length, int p_i4State, char *p_lpStyles) const override;
  int i4FoldChange(const char *p_lpLine, int p_i4Length, const char *p_lpStyles) const override;
};
