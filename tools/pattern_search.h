// Regular-expression and whole-word search over the editor's UTF-8 bytes.
// The bytes are decoded block by block into UTF-16 for the pattern engine
// (PCRE2 through QRegularExpression) and offsets are mapped back to bytes; a
// byte that is not part of valid UTF-8 stands for one U+FFFD, so it never
// shifts an offset. Blocks are whole lines, so ^ and $ work per line (CR, LF
// and CRLF ends); patterns are meant for one line: a match across a line
// break is found only when both lines fall in one block. A line longer than
// 64 KiB may be cut between blocks; ^, look-behind and the whole-word check
// then see no text before the cut.
#pragma once

#include <QRegularExpression>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TSearchOptions {
  bool bMatchCase = false;
  bool bRegex = false;
  bool bWholeWord = false;
  bool bWrap = false;
  bool operator==(const TSearchOptions &) const = default;
};

// A match as 0-based byte offsets, with the byte ranges of groups 0..9
// (-1 for a group that took no part).
struct TPatternMatch {
  std::int64_t i8Start = 0;
  std::int64_t i8End = 0;
  std::array<std::pair<std::int64_t, std::int64_t>, 10> aGroups{};
};

class TPatternSearch {
public:
  // A regular expression when p_Options.bRegex, else the literal text;
  // whole word wraps either. Without Match case, case folds by Unicode rules.
  TPatternSearch(std::string_view p_svFind, const TSearchOptions &p_Options);

  bool bValid() const { return pvt_Regex.isValid(); }
  // The engine's message for an invalid pattern.
  std::string saError() const;

  // The first match that starts at or after p_i8From.
  std::optional<TPatternMatch> FindForward(std::string_view p_svText, std::int64_t p_i8From);
  // The last match that ends at or before p_i8Limit and starts before it.
  std::optional<TPatternMatch> FindBackward(std::string_view p_svText, std::int64_t p_i8Limit);
  // Every match from p_i8From on, in order and without overlap, in one pass
  // (Replace All), until p_OnMatch returns false. An empty match right where
  // the last one ended is skipped.
  void ForEachForward(std::string_view p_svText, std::int64_t p_i8From,
                      const std::function<bool(const TPatternMatch &)> &p_OnMatch);

  // The replace text for a match: \0..\9 and $0..$9 stand for the groups'
  // bytes, \\ and $$ for one backslash or dollar; everything else is kept.
  static std::string saExpand(std::string_view p_svText, const TPatternMatch &p_Match, std::string_view p_svReplace);

private:
  // Decodes [p_i8Begin, p_i8End) into pvt_aUnits.
  void pvt_Decode(std::string_view p_svText, std::int64_t p_i8Begin, std::int64_t p_i8End);
  // A unit of the decoded block and the byte where it starts. Offsets are
  // found by decoding again from a known point rather than kept per unit,
  // which would cost four times the text's size in memory traffic.
  struct TCursor {
    qsizetype iUnit = 0;
    std::int64_t i8Byte = 0;
  };
  TCursor pvt_BlockStart() const { return {0, pvt_i8Begin}; }
  // One character forward (eight bytes at once over plain ASCII when they fit).
  void pvt_Step(TCursor &p_Cursor, bool p_bEightFit) const;
  // Moves p_Cursor to unit p_iUnit (back to the block's start first if it is
  // past it) and gives its byte.
  std::int64_t pvt_ByteOf(TCursor &p_Cursor, qsizetype p_iUnit) const;
  // The first unit that starts at or after byte p_i8At.
  qsizetype pvt_UnitAt(TCursor &p_Cursor, std::int64_t p_i8At) const;
  TPatternMatch pvt_ToMatch(const QRegularExpressionMatch &p_Match, TCursor &p_Cursor) const;

  QRegularExpression pvt_Regex;
  std::string_view pvt_svText;
  std::int64_t pvt_i8Begin = 0, pvt_i8End = 0;
  std::vector<char16_t> pvt_aUnits;
};
