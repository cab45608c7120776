// TLexerSql: SQL in the Sybase (Transact-SQL) dialect: keywords, data types,
// functions, PL/SQL words, exceptions and default packages, SQL*Plus commands
// at the start of a line, the user's table names, @variables and :binds,
// comments, strings, numbers and symbols.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/lexer_line.h"

class TLexerSql : public TLineLexer {
 public:
  enum TStyle {
    stSpace = 0,
    stComment,
    stIdentifier,
    stKey,
    stNumber,
    stString,
    stSymbol,
    stVariable,
    stDataType,
    stDefaultPackage,
    stException,
    stFunction,
    stPLSQL,
    stSQLPlus,
    stTableName,
  };

  TLexerSql();
  const char *language() const override { return "SQL"; }
  bool caseSensitive() const override { return false; }

  // The table names, matched without regard to case. Restyles the text.
  void SetTableNames(const std::vector<std::string> &p_Words);

 protected:
  int i4StyleLine(const char *p_lpLine, int p_i4Length, int p_i4State, char *p_lpStyles) const override;
  int i4FoldChange(const char *p_lpLine, int p_i4Length, const char *p_lpStyles) const override;

 private:
  int pvt_i4WordStyle(const std::string &p_saLower, bool p_bFirstWord) const;

  // Every built-in word with its style; a word in two lists keeps the first.
  std::unordered_map<std::string, int> pvt_Words;
  std::unordered_set<std::string> pvt_SQLPlus, pvt_TableNames;
};
