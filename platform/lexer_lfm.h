// TLexerLfm: form-description files ("object Form1: TForm1 ... end"): the
// object/inherited/inline/item ... end blocks, property names, strings with
// character codes, numbers, sets and lists, binary data in braces and
// "//" comments.
#pragma once

#include "platform/lexer_line.h"

class TLexerLfm : public TLineLexer {
 public:
  enum TStyle { stSpace = 0, stComment, stIdentifier, stKey, stNumber, stString, stSymbol };

  TLexerLfm();
  const char *language() const override { return "LFM"; }

 protected:
  int i4StyleLine(const char *p_lpLine, int p_i4Length, int p_i4State, char *p_lpStyles) const override;
  int i4FoldChange(const char *p_lpLine, int p_i4Length, const char *p_lpStyles) const override;
};
