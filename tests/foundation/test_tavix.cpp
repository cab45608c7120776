// File-name and string surgery of u01g_tavix.
#include "foundation/u01g_tavix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using namespace std::string_literals;

// Callers of this module save files through it.
static_assert(std::is_same_v<decltype(&bSaveFile),
                             bool (*)(const std::string&, std::string_view, int32_t, int32_t, uint16_t&, bool)>);

// These int64 extremes test that the start and length arithmetic of saCut and saInsert does not
// wrap.
constexpr int64_t kI8Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kI8Max = std::numeric_limits<int64_t>::max();

// Everything from the first '.' of the last path component is dropped, after whichever of '/' or
// '\\' comes last. So "C:\\src\\prog.test.pas" loses ".test.pas", while dots in directory names
// stay. A name that starts with a dot, such as "/src/.hidden", loses the whole component.
TEST(U01gTavixFileName, NoExt) {
  const std::vector<std::pair<std::string, std::string>> aRows = {
      {"", ""},
      {"readme", "readme"},
      {"prog.pas", "prog"},
      {"C:\\src\\prog.test.pas", "C:\\src\\prog"},
      {"dir.old\\readme", "dir.old\\readme"},
      {"/home/me/dir.old/readme", "/home/me/dir.old/readme"},
      {"/home/me/dir.old/prog.c", "/home/me/dir.old/prog"},
      {"mixed/dir.x\\name.tar.gz", "mixed/dir.x\\name"},
      {"/src/.hidden", "/src/"},
      {"trailing.", "trailing"},
      {"/src/", "/src/"},
      {".", ""},
      // used whole, however long
      {std::string(300, 'n') + ".txt", std::string(300, 'n')},
  };
  for (const auto& [saIn, saExpected] : aRows) EXPECT_EQ(saFileNameNoExt(saIn), saExpected) << saIn;
}

// A count of zero or any negative count gives an empty string. The "\0\0"s literal makes the
// comparison see both NUL bytes.
TEST(U01gTavixText, RepeatChar) {
  EXPECT_EQ(saRepeatChar('x', 3), "xxx");
  EXPECT_EQ(saRepeatChar(' ', 1), " ");
  EXPECT_EQ(saRepeatChar('\0', 2), "\0\0"s);
  EXPECT_EQ(saRepeatChar('x', 0), "");
  EXPECT_EQ(saRepeatChar('x', -5), "");
  EXPECT_EQ(saRepeatChar('x', std::numeric_limits<int32_t>::min()), "");
}

// Characters up to blank are stripped at both ends, but 0x7f is kept. Only the first character of
// the whole text is upper-cased, so "big" stays lower-case. The rest is lower-cased, ASCII letters
// only, which is why 0xE9 and 0xC9 pass unchanged. A leading digit stays as it is while the later
// letters are still lowered.
TEST(U01gTavixText, Proper) {
  const std::vector<std::pair<std::string, std::string>> aRows = {
      {"", ""},
      {"   ", ""},
      {"hELLO big WORLD", "Hello big world"},
      {"\t  hello\r\n", "Hello"},
      {"\x01\x1f x \x7f", "X \x7f"},
      {"123 ABC", "123 abc"},
      {"\xe9T\xc9", "\xe9t\xc9"},
      {"a", "A"},
  };
  for (const auto& [saIn, saExpected] : aRows) EXPECT_EQ(saProper(saIn), saExpected) << saIn;
}

// lpName is printed on failure so that the failing row can be told apart.
struct CutRow {
  const char* lpName;
  std::string saSrc;
  int64_t i8Start, i8Length;
  std::string saExpected;
};

// Start is 1-based and the length is clipped at the end of the text. For example, ("abcdef", 2, 3)
// removes "bcd" to give "aef". A start outside 1..size, or a length of zero or less, returns the
// text unchanged.
TEST(U01gTavixText, Cut) {
  const std::vector<CutRow> aRows = {
      {"middle", "abcdef", 2, 3, "aef"},
      {"first", "abcdef", 1, 1, "bcdef"},
      {"last", "abcdef", 6, 1, "abcde"},
      {"beyond the end is clipped", "abcdef", 5, 10, "abcd"},
      {"huge length", "abcdef", 3, kI8Max, "ab"},
      {"all", "abcdef", 1, 6, ""},
      {"start past the end", "abc", 4, 1, "abc"},
      {"start far past the end", "abc", kI8Max, 1, "abc"},
      {"start 0", "abc", 0, 2, "abc"},
      {"negative start", "abc", kI8Min, 2, "abc"},
      {"length 0", "abc", 1, 0, "abc"},
      {"negative length", "abc", 1, -3, "abc"},
      {"empty text", "", 1, 1, ""},
  };
  for (const CutRow& Row : aRows) {
    EXPECT_EQ(saCut(Row.saSrc, Row.i8Start, Row.i8Length), Row.saExpected) << Row.lpName;
  }
}

// lpName labels the row in failure output; i8Start is the 1-based position the inserted text
// should begin at.
struct InsertRow {
  const char* lpName;
  std::string saSrc, saInsertMe;
  int64_t i8Start;
  std::string saExpected;
};

// A start of 1 or less inserts at the front, and size+1 appends. A start beyond that pads with
// blanks so the insert still begins at that position. For example, ("ab", "X", 5) pads to "ab  "
// and then appends "X". An empty insert still pads. A start too large for any string leaves the
// text unchanged.
TEST(U01gTavixText, Insert) {
  const std::vector<InsertRow> aRows = {
      {"front", "abc", "X", 1, "Xabc"},
      {"start 0 is the front", "abc", "X", 0, "Xabc"},
      {"negative start is the front", "abc", "X", kI8Min, "Xabc"},
      {"middle", "abc", "XY", 2, "aXYbc"},
      {"before the last", "abc", "X", 3, "abXc"},
      {"just after the end", "abc", "X", 4, "abcX"},
      {"padded with blanks", "ab", "X", 5, "ab  X"},
      {"padding an empty text", "", "X", 3, "  X"},
      {"empty insert still pads", "ab", "", 4, "ab "},
      {"empty insert inside", "ab", "", 2, "ab"},
      {"into nothing", "", "X", 1, "X"},
      // a padding no string can hold leaves the text alone
      {"unreachable position", "ab", "X", kI8Max, "ab"},
  };
  for (const InsertRow& Row : aRows) {
    EXPECT_EQ(saInsert(Row.saSrc, Row.saInsertMe, Row.i8Start), Row.saExpected) << Row.lpName;
  }
}

// Cutting what was inserted gives the text back, wherever it went.
TEST(U01gTavixText, CutUndoesInsertInsideTheText) {
  // Ten characters let starts 1..11 cover every position, including size+1, so no padding is ever
  // involved.
  const std::string saSrc = "0123456789";
  for (int64_t i8Start = 1; i8Start <= 11; ++i8Start) {
    const std::string saWith = saInsert(saSrc, "<ins>", i8Start);
    // i8Start - 1 turns the 1-based start into the 0-based index that substr needs.
    EXPECT_EQ(saWith.substr(static_cast<std::size_t>(i8Start - 1), 5), "<ins>") << i8Start;
    EXPECT_EQ(saCut(saWith, i8Start, 5), saSrc) << i8Start;
  }
}

}  // namespace
