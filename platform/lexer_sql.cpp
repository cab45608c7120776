/*
 * Styles SQL line by line. The constructor loads the built-in lists into one word-to-style map,
 * and SetTableNames fills a separate set and restyles. i4StyleLine classifies each token and
 * carries block comments and unfinished quoted strings into the next line through the returned
 * state. pvt_i4WordStyle settles which list wins for a word, including SQL*Plus commands that
 * count only as a line's first token. i4FoldChange reads back keyword and PL/SQL styles to count
 * begin and case blocks against end.
 */
#include "platform/lexer_sql.h"

#include <cstring>

using namespace lexer_text;

namespace {

enum : int { lsNormal = 0, lsComment, lsSingle, lsDouble };

constexpr const char *saKeywords =
    "add all alter and any as asc at authorization backup begin between break browse bulk by "
    "cascade case check checkpoint close clustered collate column commit compute constraint "
    "contains continue create cross current current_date current_time current_timestamp "
    "current_user cursor database dbcc deallocate declare default delete deny desc disk distinct "
    "distributed drop dump else end errlvl escape except exec execute exists exit external fetch "
    "file fillfactor for foreign freetext from full function go goto grant group having holdlock "
    "identity identity_insert identitycol if in index inner insert intersect into is isolation "
    "join key kill left level like lineno load lock merge mode national nocheck nocount "
    "nonclustered not nowait null of off offsets on only open option or order outer output over "
    "partition percent plan precision primary print proc procedure public raiserror read "
    "readtext reconfigure references replication restore restrict return returns revoke right "
    "rollback rowcount rule save schema select session_user set setuser shutdown some statistics "
    "system_user table textsize then to top tran transaction trigger truncate union unique update "
    "updatetext use user values varying view waitfor when where while with work writetext";

constexpr const char *saDataTypes =
    "bigint binary bit blob boolean char character clob date datetime datetime2 datetimeoffset "
    "dec decimal double float image int integer long money nchar ntext number numeric nvarchar "
    "nvarchar2 raw real rowid smalldatetime smallint smallmoney sql_variant sysname text time "
    "timestamp tinyint unichar uniqueidentifier unitext univarchar unsigned varbinary varchar "
    "varchar2 xml";

constexpr const char *saFunctions =
    "abs acos ascii asin atan atn2 avg cast ceiling char_length charindex coalesce col_length "
    "col_name concat convert cos cot count count_big datalength dateadd datediff datename "
    "datepart day db_id db_name decode degrees difference exp floor getdate getutcdate host_name "
    "initcap instr isnull isnumeric len length lower lpad ltrim max min month newid nullif nvl "
    "object_id object_name patindex pi power quotename radians rand replace replicate reverse "
    "round rpad rtrim sign sin soundex space sqrt square str stuff substr substring sum "
    "suser_name sysdate tan to_char to_date to_number trim upper user_id user_name year";

constexpr const char *saExceptions =
    "access_into_null case_not_found collection_is_null cursor_already_open dup_val_on_index "
    "invalid_cursor invalid_number login_denied no_data_found no_data_needed not_logged_on "
    "program_error rowtype_mismatch self_is_null storage_error subscript_beyond_count "
    "subscript_outside_limit sys_invalid_rowid timeout_on_resource too_many_rows value_error "
    "zero_divide";

constexpr const char *saPackages =
    "dbms_alert dbms_application_info dbms_ddl dbms_describe dbms_job dbms_lob dbms_lock "
    "dbms_output dbms_pipe dbms_random dbms_session dbms_sql dbms_transaction dbms_utility "
    "standard utl_file utl_http utl_raw utl_smtp";

constexpr const char *saPLSQL =
    "autonomous_transaction body collect constant elsif exception exception_init forall loop "
    "nocopy out package pragma raise record ref restrict_references rowtype serially_reusable "
    "subtype type";

// SQL*Plus commands that are not SQL keywords; they count at the start of a line.
constexpr const char *saSQLPlus =
    "accept append archive attribute btitle change clear connect copy define del describe "
    "disconnect edit get help host input list password pause prompt quit recover rem remark "
    "repfooter repheader run show spool start startup store timing ttitle undefine variable "
    "whenever";

// Words come lower-cased, and repeats collapse into one entry.
std::unordered_set<std::string> WordSet(const char *p_saWords) {
  const auto words = LowerWords(p_saWords);
  return {words.begin(), words.end()};
}

// '#' may start a word, so "#temp" is one word; '$' can only continue a word, as in "v$session".
bool bWordStart(char p_ch) {
  return bIsLetter(p_ch) || p_ch == '_' || p_ch == '#' || static_cast<unsigned char>(p_ch) >= 0x80;
}
bool bWordChar(char p_ch) { return bWordStart(p_ch) || bIsDigit(p_ch) || p_ch == '$'; }

}  // namespace

TLexerSql::TLexerSql()
    : TLineLexer({
          {"Whitespace", QColor()},
          {"Comment", QColor(0x00, 0x7f, 0x00)},
          {"Identifier", QColor()},
          {"Keyword", QColor(0x00, 0x00, 0x80), true},
          {"Number", QColor(0x00, 0x7f, 0x7f)},
          {"String", QColor(0x7f, 0x00, 0x7f)},
          {"Symbol", QColor()},
          {"Variable", QColor(0x80, 0x00, 0x80)},
          {"Data type", QColor(0x00, 0x60, 0xa0)},
          {"Default package", QColor(0x80, 0x40, 0x00)},
          {"Exception", QColor(0xa0, 0x00, 0x00)},
          {"Function", QColor(0x00, 0x60, 0x60)},
          {"PL/SQL", QColor(0x00, 0x00, 0xc0)},
          {"SQL*Plus", QColor(0x60, 0x60, 0x00)},
          {"Table name", QColor(0x60, 0x00, 0x60)},
      }),
      pvt_SQLPlus(WordSet(saSQLPlus)) {
  // emplace leaves an existing entry alone, so the order of these pairs decides which list's style
  // a shared word gets.
  for (const auto &[saWords, i4Style] :
       {std::pair{saKeywords, int{stKey}}, std::pair{saDataTypes, int{stDataType}},
        std::pair{saFunctions, int{stFunction}}, std::pair{saExceptions, int{stException}},
        std::pair{saPackages, int{stDefaultPackage}}, std::pair{saPLSQL, int{stPLSQL}}}) {
    for (const auto &w : LowerWords(saWords)) pvt_Words.emplace(w, i4Style);
  }
}

// Names are lower-cased to match the lower-cased words looked up while styling. Empty names are
// skipped, and the whole text is restyled afterwards.
void TLexerSql::SetTableNames(const std::vector<std::string> &p_Words) {
  pvt_TableNames.clear();
  for (const auto &w : p_Words) {
    std::string lower;
    for (char c : w) lower += chLower(c);
    if (!lower.empty()) pvt_TableNames.insert(lower);
  }
  Restyle();
}

// The order of precedence is: a keyword first; then a SQL*Plus command, but only as the line's
// first token; then the other built-in lists; then table names. So "spool" opening a line is a
// SQL*Plus command, while later in the line it is an identifier unless it is a table name. A table
// named like a built-in word takes the built-in style.
int TLexerSql::pvt_i4WordStyle(const std::string &p_saLower, bool p_bFirstWord) const {
  const auto it = pvt_Words.find(p_saLower);
  if (it != pvt_Words.end() && it->second == stKey) return stKey;
  if (p_bFirstWord && pvt_SQLPlus.count(p_saLower)) return stSQLPlus;
  if (it != pvt_Words.end()) return it->second;
  if (pvt_TableNames.count(p_saLower)) return stTableName;
  return stIdentifier;
}

int TLexerSql::i4StyleLine(const char *p, int p_i4Length, int p_i4State, char *st) const {
  const int n = i4ContentLength(p, p_i4Length);
  const auto fill = [&](int from, int to, int style) {
    std::memset(st + from, style, static_cast<std::size_t>(to - from));
  };
  fill(n, p_i4Length, stSpace);
  int state = p_i4State;
  int i = 0;
  bool bFirstWord = true;
  // A string runs to its unpaired quote; a doubled quote stands for one.
  const auto stringTo = [&](int from, char q) {
    int k = from;
    while (k < n) {
      if (p[k] == q) {
        if (k + 1 < n && p[k + 1] == q) {
          k += 2;
          continue;
        }
        fill(i, k + 1, stString);
        i = k + 1;
        return lsNormal;
      }
      ++k;
    }
    fill(i, n, stString);
    i = n;
    return q == '\'' ? lsSingle : lsDouble;
  };
  while (i < n) {
    if (state == lsComment) {
      int k = i;
      while (k < n && !bAt(p, n, k, "*/")) ++k;
      if (k < n) {
        fill(i, k + 2, stComment);
        i = k + 2;
        state = lsNormal;
      } else {
        fill(i, n, stComment);
        i = n;
      }
      continue;
    }
    if (state == lsSingle || state == lsDouble) {
      state = stringTo(i, state == lsSingle ? '\'' : '"');
      continue;
    }
    const char c = p[i];
    const char next = i + 1 < n ? p[i + 1] : '\0';
    if (bIsSpace(c)) {
      st[i++] = stSpace;
      continue;
    }
    // "--" comments run to the end of the line and never carry over.
    if (c == '-' && next == '-') {
      fill(i, n, stComment);
      break;
    }
    if (c == '/' && next == '*') {
      fill(i, i + 2, stComment);
      i += 2;
      state = lsComment;
      continue;
    }
    // The flag is read before it is cleared, so only this token is treated as first.
    const bool bFirst = bFirstWord;
    bFirstWord = false;
    if (c == '\'' || c == '"') {
      state = stringTo(i + 1, c);
      continue;
    }
    // Only a closing character on the same line makes a quoted identifier. Otherwise the '[' or
    // '`' falls through and is styled as a symbol.
    if ((c == '[' || c == '`') && i + 1 < n) {
      // Quoted identifiers: [order details], `key`
      const char close = c == '[' ? ']' : '`';
      const char *lpEnd =
          static_cast<const char *>(std::memchr(p + i + 1, close, static_cast<std::size_t>(n - i - 1)));
      if (lpEnd != nullptr) {
        const int e = static_cast<int>(lpEnd - p) + 1;
        fill(i, e, stIdentifier);
        i = e;
        continue;
      }
    }
    // "@name" and "@@rowcount" are variables. A ':' needs a letter after it, so ":name" is a bind
    // while "::" and ":1" are not.
    if ((c == '@' && (bWordChar(next) || next == '@')) || (c == ':' && bIsLetter(next))) {
      int k = i + 1;
      while (k < n && (bWordChar(p[k]) || p[k] == '@')) ++k;
      fill(i, k, stVariable);
      i = k;
      continue;
    }
    // Only a digit starts a number: "-1" is a symbol followed by a number.
    if (bIsDigit(c)) {
      const int e = i + i4NumberLength(p, n, i);
      fill(i, e, stNumber);
      i = e;
      continue;
    }
    // The word is matched in lower case against every list through pvt_i4WordStyle.
    if (bWordStart(c)) {
      int k = i + 1;
      while (k < n && bWordChar(p[k])) ++k;
      std::string lower(p + i, p + k);
      for (char &ch : lower) ch = chLower(ch);
      fill(i, k, pvt_i4WordStyle(lower, bFirst));
      i = k;
      continue;
    }
    st[i++] = stSymbol;
  }
  return state;
}

// Only keyword and PL/SQL tokens are read, so words in strings or comments count for nothing, and
// next is the following such token on the line. "begin tran" gives 0, "case" gives +1 and "end"
// gives -1, while "end loop" gives 0. A line's last "end" has an empty next and closes a block.
int TLexerSql::i4FoldChange(const char *p_lpLine, int p_i4Length, const char *p_lpStyles) const {
  // Blocks are begin ... end and case ... end. "begin tran" starts no block,
  // and "end if" or "end loop" closes a block that was not counted.
  const auto tokens = Tokens(p_lpLine, p_i4Length, p_lpStyles, {stKey, stPLSQL});
  int i4Change = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string next = i + 1 < tokens.size() ? tokens[i + 1].saLower : std::string();
    const std::string &w = tokens[i].saLower;
    if (w == "begin" && next != "tran" && next != "transaction" && next != "distributed" && next != "work") {
      ++i4Change;
    } else if (w == "case") {
      ++i4Change;
    } else if (w == "end" && next != "if" && next != "loop" && next != "while") {
      --i4Change;
    }
  }
  return i4Change;
}
