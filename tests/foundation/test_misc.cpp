// Trims, substrings and key=value halves of u01g_misc.
#include "foundation/u01g_misc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace std::string_literals;

// Callers of this module load files through it.
static_assert(std::is_same_v<decltype(&bLoadTextFile), bool (*)(const std::string&, std::string&, uint16_t&)>);

// Each row holds one input and the expected results of the left trim, the right trim and the
// two-sided trim.
struct TrimRow {
  std::string saIn, saLeft, saRight, saBoth;
};

// The rows show that only the space character is removed. Tab, CR, LF and NUL stay, so "\tx "
// loses just its trailing blank. The "s" literals keep the embedded NUL, which a plain char
// literal would end the string at.
TEST(U01gMiscTrim, OnlyBlanksGo) {
  const std::vector<TrimRow> aRows = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"a", "a", "a", "a"},
      {"  a b  ", "a b  ", "  a b", "a b"},
      {"\tx ", "\tx ", "\tx", "\tx"},
      {" x\t", "x\t", " x\t", "x\t"},
      {" \r\n", "\r\n", " \r\n", "\r\n"},
      {"\0 "s, "\0 "s, "\0"s, "\0"s},
  };
  for (const TrimRow& Row : aRows) {
    // The input is quoted in the failure message so that leading and trailing blanks can be seen.
    EXPECT_EQ(saLTrim(Row.saIn), Row.saLeft) << "'" << Row.saIn << "'";
    EXPECT_EQ(saRTrim(Row.saIn), Row.saRight) << "'" << Row.saIn << "'";
    EXPECT_EQ(saTrim(Row.saIn), Row.saBoth) << "'" << Row.saIn << "'";
  }
}

struct SideRow {
  std::string saIn;
  int32_t i;
  std::string saLeft, saRight;
};

// A count of zero or less gives an empty string, and a count at or above the length gives the
// whole string. The int32 extremes check that clamping does not overflow. For example, ("abcdef",
// 5) gives "abcde" from the left and "bcdef" from the right.
TEST(U01gMiscSides, LeftAndRight) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const std::vector<SideRow> aRows = {
      {"abcdef", 2, "ab", "ef"},
      {"abcdef", 1, "a", "f"},
      {"abcdef", 5, "abcde", "bcdef"},
      {"abcdef", 6, "abcdef", "abcdef"},
      {"abcdef", 7, "abcdef", "abcdef"},
      {"abcdef", kMax, "abcdef", "abcdef"},
      {"abcdef", 0, "", ""},
      {"abcdef", -1, "", ""},
      {"abcdef", kMin, "", ""},
      {"", 3, "", ""},
  };
  for (const SideRow& Row : aRows) {
    EXPECT_EQ(saLeftStr(Row.saIn, Row.i), Row.saLeft) << Row.saIn << " " << Row.i;
    EXPECT_EQ(saRightStr(Row.saIn, Row.i), Row.saRight) << Row.saIn << " " << Row.i;
  }
}

struct EqualRow {
  std::string saIn, saBefore, saAfter;
};

// The split is at the first '=' only, so "a=b=c" gives "a" and "b=c". Without any '=' both halves
// are empty, and blanks on either side of the sign are kept.
TEST(U01gMiscEqualSign, Halves) {
  const std::vector<EqualRow> aRows = {
      {"key=value", "key", "value"},
      {"key=", "key", ""},
      {"=value", "", "value"},
      {"a=b=c", "a", "b=c"},
      {"no sign", "", ""},
      {"", "", ""},
      {"=", "", ""},
      {" k = v ", " k ", " v "},
  };
  for (const EqualRow& Row : aRows) {
    EXPECT_EQ(saGetStringBeforeEqualSign(Row.saIn), Row.saBefore) << Row.saIn;
    EXPECT_EQ(saGetStringAfterEqualSign(Row.saIn), Row.saAfter) << Row.saIn;
  }
}

// This module's iVal stops at 32 bits where u01g_common's goes to 64.
TEST(U01gMiscIVal, ThirtyTwoBits) {
  // A leading blank is accepted but a trailing one gives 0. A '$' prefix reads hex, so "$1F" is 31
  // and "-$10" is -16. Any value outside int32, such as "2147483648" or "99999999999", gives 0,
  // and so does a decimal point.
  const std::vector<std::pair<std::string, int32_t>> aRows = {
      {" 12", 12},       {"12 ", 0},          {"$1F", 31},  {"-$10", -16},
      {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"99999999999", 0}, {"", 0},            {"2.5", 0},
  };
  for (const auto& [saIn, i4Expected] : aRows) EXPECT_EQ(u01g_misc::iVal(saIn), i4Expected) << saIn;
}

}  // namespace
