// TLineLexer: the base of the program's own lexers. Styling works line by
// line: each line starts in the state the previous line ended in (kept as
// Scintilla's line state, with the block depth for folding), so any line
// start is a safe place to restart and only the lines Scintilla asks for are
// styled. Typing restyles from the edited line to the end of the screen,
// whatever the size of the document.
#pragma once

#include <Qsci/qscilexercustom.h>

#include <QColor>
#include <QFont>

#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/u01g_ascii.h"
#include "platform/lexer_builtin.h"

class TLineLexer : public QsciLexerCustom, public THlLexerHook {
 public:
  // The look of one style before any settings are applied.
  struct TStyleLook {
    const char *saDescription;
    QColor Color;  // invalid: the lexer's default text colour
    bool bBold = false;
    bool bItalic = false;
  };

  explicit TLineLexer(std::vector<TStyleLook> p_Styles);

  QString description(int p_i4Style) const override;
  QColor defaultColor(int p_i4Style) const override;
  QFont defaultFont(int p_i4Style) const override;
  void setEditor(QsciScintilla *p_Editor) override;
  void styleText(int p_i4Start, int p_i4End) override;

  // The settings changed: everything is restyled from the top, lazily, as it
  // comes into view.
  void Restyle();

 protected:
  // Styles one line (p_lpLine holds p_i4Length bytes, its line break
  // included) from state p_i4State; writes one style per byte into p_lpStyles
  // and returns the state at the end of the line. State 0 is the state at the
  // start of the text.
  virtual int i4StyleLine(const char *p_lpLine, int p_i4Length, int p_i4State, char *p_lpStyles) const = 0;
  // For folding: the blocks a styled line opens minus the blocks it closes.
  virtual int i4FoldChange(const char *p_lpLine, int p_i4Length, const char *p_lpStyles) const;

  // The words of a styled line that carry one of the given styles, in lower case.
  struct TToken {
    std::string saLower;
    int i4Style;
  };
  static std::vector<TToken> Tokens(const char *p_lpLine, int p_i4Length, const char *p_lpStyles,
                                    std::initializer_list<int> p_Styles);

 private:
  std::vector<TStyleLook> pvt_Styles;
};

// Small helpers shared by the lexers.
namespace lexer_text {

inline bool bIsSpace(char p_ch) {
  return p_ch == ' ' || p_ch == '\t' || p_ch == '\r' || p_ch == '\n' || p_ch == '\f' || p_ch == '\v';
}
inline bool bIsDigit(char p_ch) { return p_ch >= '0' && p_ch <= '9'; }
inline bool bIsHexDigit(char p_ch) {
  return bIsDigit(p_ch) || (p_ch >= 'a' && p_ch <= 'f') || (p_ch >= 'A' && p_ch <= 'F');
}
inline bool bIsLetter(char p_ch) { return (p_ch >= 'a' && p_ch <= 'z') || (p_ch >= 'A' && p_ch <= 'Z'); }
inline char chLower(char p_ch) { return chLowerAscii(p_ch); }
// True when p_saWhat starts at p_i4Pos (p_saWhat in the exact case given).
bool bAt(const char *p_lpLine, int p_i4Length, int p_i4Pos, const char *p_saWhat);
// The same, ASCII case ignored (p_saWhat in lower case).
bool bAtNoCase(const char *p_lpLine, int p_i4Length, int p_i4Pos, const char *p_saWhat);
// The length of the line without its line break.
int i4ContentLength(const char *p_lpLine, int p_i4Length);
// A decimal or hexadecimal ("0x") number starting at a digit: its length.
int i4NumberLength(const char *p_lpLine, int p_i4Length, int p_i4Pos);
// Splits a blank-separated word list into lower-case words.
std::vector<std::string> LowerWords(const char *p_saWords);

}  // namespace lexer_text
