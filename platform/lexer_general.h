// TLexerGeneral: the configurable general-purpose lexer of the plain-text
// slot and of every language the user adds. Comment styles, word lists,
// identifier characters, the string delimiter and the markup, entity,
// preprocessor, dollar-variable and active-dot switches are settings.
#pragma once

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/lexer_line.h"
#include "settings/laz_settings.h"

class TLexerGeneral : public TLineLexer {
 public:
  enum TStyle {
    stSpace = 0,
    stComment,
    stConstant,
    stDot,
    stEntity,
    stIdentifier,
    stKey,
    stNumber,
    stObject,
    stPreProcessor,
    stString,
    stSymbol,
    stVariable,
  };

  // No comment styles, no preprocessor, markup, entities, dollar variables
  // or active dot; identifier characters "!" to DEL; single-quoted strings.
  TLexerGeneral();

  const char *language() const override { return "General"; }

  // Each setter restyles the text.
  void SetActiveDot(bool p_bOn);
  void SetComments(const TWDComments &p_Comments);
  void SetDetectPreprocessor(bool p_bOn);
  void SetDollarVariables(bool p_bOn);
  void SetEntity(bool p_bOn);
  void SetMarkup(bool p_bOn);
  // Every byte of the text forms identifiers (blanks and line breaks never do).
  void SetIdentifierChars(const std::string &p_saChars);
  // 0 single quote, 1 double quote; any other value keeps the delimiter.
  void SetStringDelim(std::int32_t p_i4Delim);
  // Word lists, matched without regard to case.
  void SetKeywords(const std::vector<std::string> &p_Words);
  void SetConstants(const std::vector<std::string> &p_Words);
  void SetObjects(const std::vector<std::string> &p_Words);

  const TWDComments &Comments() const { return pvt_Comments; }
  char chStringDelim() const { return pvt_chDelim; }

 protected:
  int i4StyleLine(const char *p_lpLine, int p_i4Length, int p_i4State, char *p_lpStyles) const override;

 private:
  // What begins at a position besides plain words.
  enum class TOpen { None, LineComment, Ansi, Pas, CBlock, MarkupComment, Tag, Entity, Dollar, String };

  TOpen pvt_Open(const char *p_lpLine, int p_i4Length, int p_i4Pos, int &p_i4Len) const;
  bool pvt_bIdent(char p_ch) const;
  int pvt_i4WordEnd(const char *p_lpLine, int p_i4Length, int p_i4Pos) const;
  int pvt_i4WordStyle(const char *p_lpWord, int p_i4Length) const;

  TWDComments pvt_Comments;
  bool pvt_bActiveDot = false;
  bool pvt_bPreprocessor = false;
  bool pvt_bDollar = false;
  bool pvt_bEntity = false;
  bool pvt_bMarkup = false;
  char pvt_chDelim = '\'';
  std::array<bool, 256> pvt_Ident{};
  std::unordered_set<std::string> pvt_Keywords, pvt_Constants, pvt_Objects;
};
