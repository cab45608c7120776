/*
 * Checks the calculator engine apart from its window. saFormat and bParse turn doubles into the
 * display's fifteen-digit text and back with a given decimal separator. A TCalcEngine is driven
 * through Press, which maps button captions to DigitPress, NormalOperator, Reset, ClearEntry and
 * ImmediateOperator, and state such as NumOps, OpFlag and LastInput is read directly afterwards.
 * bKeyTyped is fed characters one at a time, as typed keys arrive. The last test ties the two
 * halves together: a formatted extreme value must parse back and stay unchanged through "=" and
 * the next operator.
 */
#include "windows/calc_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs a sequence of button presses written as captions separated by blanks
// ("7 + 8 ="), the way the window binds its buttons.
void Press(TCalcEngine& p_Calc, const std::string& p_saKeys) {
  std::istringstream In(p_saKeys);
  std::string saKey;
  while (In >> saKey) {
    // Only single digits and the point go to DigitPress, and the caption "x" stands for '*'. Any
    // other caption is tried as a function name; a false return fails the test naming the caption
    // and ends Press early.
    if (saKey.size() == 1 && ((saKey[0] >= '0' && saKey[0] <= '9') || saKey[0] == '.')) p_Calc.DigitPress(saKey);
    else if (saKey == "+" || saKey == "-" || saKey == "/" || saKey == "=") p_Calc.NormalOperator(saKey[0]);
    else if (saKey == "x") p_Calc.NormalOperator('*');
    else if (saKey == "C") p_Calc.Reset();
    else if (saKey == "CE") p_Calc.ClearEntry();
    else if (saKey == "1/x") p_Calc.ImmediateOperator("onedivideby");
    else if (saKey == "+/-") p_Calc.ImmediateOperator("signflip");
    else ASSERT_TRUE(p_Calc.ImmediateOperator(saKey)) << saKey;
  }
}

// Fifteen significant digits drop rounding noise, so 0.1 + 0.2 shows as 0.3, while
// 9999999999999999 rounds up to 1E16. The table puts the switch to exponent form between
// 999999999999999 and 1E15 and between 0.0001 and 1E-5. Infinity and NaN both print "Error".
TEST(CalcFormat, GeneralFormatWithFifteenDigits) {
  struct TCase {
    const char* lpName;
    double dValue;
    std::string saExpected;
  };
  const std::vector<TCase> Cases = {
      {"Zero", 0.0, "0"},
      {"NegativeZeroIsZero", -0.0, "0"},
      {"Integer", 255.0, "255"},
      {"Negative", -2.5, "-2.5"},
      {"RoundingNoiseGone", 0.1 + 0.2, "0.3"},
      {"Third", 1.0 / 3.0, "0.333333333333333"},
      {"FifteenDigitsFixed", 999999999999999.0, "999999999999999"},
      {"RoundsUpToExponent", 9999999999999999.0, "1E16"},
      {"OneE15IsExponent", 1e15, "1E15"},
      {"OneE20", 1e20, "1E20"},
      {"MantissaWithExponent", 1.5e20, "1.5E20"},
      {"LongMantissaRounded", 1234567890123456789.0, "1.23456789012346E18"},
      {"SmallFixed", 0.0001, "0.0001"},
      {"OneEMinus5", 1e-5, "1E-5"},
      {"NegativeSmall", -2.5e-7, "-2.5E-7"},
      {"HugeExponent", 1e300, "1E300"},
      {"Infinity", std::numeric_limits<double>::infinity(), "Error"},
      {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "Error"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    EXPECT_EQ(TCalcEngine::saFormat(Case.dValue, "."), Case.saExpected);
  }
  // The separator replaces only the decimal point; the sign and the exponent letter are written
  // the same way.
  EXPECT_EQ(TCalcEngine::saFormat(-1234.5, ","), "-1234,5");
  EXPECT_EQ(TCalcEngine::saFormat(1.5e-9, ","), "1,5E-9");
}

// Only the given separator counts as a decimal point. Texts that are not wholly a finite decimal
// number are rejected: messages, inf, nan, hex and trailing text. A value beyond the double range,
// such as 1E400, is rejected as well.
TEST(CalcParse, DecimalNumbersWithTheGivenSeparator) {
  struct TCase {
    const char* lpName;
    std::string saText;
    std::string saDecimal;
    bool bOk;
    double dExpected;
  };
  const std::vector<TCase> Cases = {
      {"Integer", "255", ".", true, 255},
      {"Fraction", "2.5", ".", true, 2.5},
      {"TrailingPoint", "5.", ".", true, 5},
      {"LeadingPoint", ".5", ".", true, 0.5},
      {"Negative", "-1", ".", true, -1},
      {"Exponent", "1E20", ".", true, 1e20},
      {"LowerExponentWithSign", "1.5e-5", ".", true, 1.5e-5},
      {"CommaLocale", "2,5", ",", true, 2.5},
      {"PointInCommaLocale", "2.5", ",", false, 0},
      {"CommaInPointLocale", "2,5", ".", false, 0},
      {"Empty", "", ".", false, 0},
      {"OnlyPoint", ".", ".", false, 0},
      {"OnlySign", "-", ".", false, 0},
      {"ExponentWithoutDigits", "1E", ".", false, 0},
      {"Message", "Divide by Zero! To infinity and beyond!", ".", false, 0},
      {"DigitsAfterMessage", "sqrt requires positive numbers5", ".", false, 0},
      {"Infinity", "inf", ".", false, 0},
      {"NotANumber", "nan", ".", false, 0},
      {"Hex", "0x10", ".", false, 0},
      {"BeyondDouble", "1E400", ".", false, 0},
      {"TrailingGarbage", "12abc", ".", false, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // Starting from -99 shows that a failed parse writes 0, not that it leaves the value alone,
    // since every failing case expects 0.
    double dValue = -99;
    EXPECT_EQ(TCalcEngine::bParse(Case.saText, Case.saDecimal, dValue), Case.bOk);
    EXPECT_DOUBLE_EQ(dValue, Case.dExpected);
  }
}

TEST(CalcEngine, StateAfterResetAndClearEntry) {
  TCalcEngine Calc;
  // Twelve is typed, then "+" leaves one operation pending with 12 kept in TempReadout; the 3 is
  // the entry in progress.
  Press(Calc, "1 2 + 3");
  EXPECT_EQ(Calc.NumOps, 1);
  EXPECT_EQ(Calc.OpFlag, '+');
  EXPECT_EQ(Calc.LastInput, "NUMS");
  EXPECT_EQ(Calc.TempReadout, "12");
  // ClearEntry zeroes only the display. The pending '+' and the current 12 survive, so "4 =" gives
  // 12 + 4 = 16.
  Calc.ClearEntry();
  EXPECT_EQ(Calc.saDisplay(), "0");
  EXPECT_EQ(Calc.LastInput, "CE");
  EXPECT_EQ(Calc.OpFlag, '+');
  EXPECT_EQ(Calc.saCurrent(), "12");
  Press(Calc, "4 =");
  EXPECT_EQ(Calc.saDisplay(), "16");
  Calc.Reset();
  EXPECT_EQ(Calc.saDisplay(), "0");
  EXPECT_EQ(Calc.saCurrent(), "0");
  EXPECT_EQ(Calc.saLast(), "0");
  EXPECT_EQ(Calc.NumOps, 0);
  EXPECT_EQ(Calc.LastInput, "NONE");
  EXPECT_EQ(Calc.OpFlag, ' ');
  EXPECT_FALSE(Calc.DecimalFlag);
}

TEST(CalcEngine, ReadingTheDisplay) {
  TCalcEngine Calc;
  // A message is not a number: reading it puts "ERROR" in its place.
  Press(Calc, "0 sqrt");
  // The square root of 0 leaves a message in the display. Reading the display as a number gives 0
  // and replaces the message with "ERROR".
  EXPECT_EQ(Calc.saDisplay(), TCalcEngine::saSqrtNotPositive);
  EXPECT_EQ(Calc.Display(), 0);
  EXPECT_EQ(Calc.saDisplay(), "ERROR");
  // "Error" reads as 0 and stays.
  Press(Calc, "C 2 arcsin");
  EXPECT_EQ(Calc.saDisplay(), "Error");
  EXPECT_EQ(Calc.Display(), 0);
  EXPECT_EQ(Calc.saDisplay(), "Error");
}

TEST(CalcEngine, PercentLeavesEqualsPending) {
  TCalcEngine Calc;
  // After the percent, OpFlag is '=' and the current value holds the percent result, while Last
  // keeps the 10 typed.
  Press(Calc, "2 0 0 + 1 0 %");
  EXPECT_EQ(Calc.saDisplay(), "2.1");
  EXPECT_EQ(Calc.OpFlag, '=');
  EXPECT_EQ(Calc.saCurrent(), "2.1");
  EXPECT_EQ(Calc.saLast(), "10");
}

// Typed keys act like their buttons, except that "=" and "." do nothing. "%" and "\" also combine
// nothing, so "6%2+" leaves 2 shown with 6 still current. "c" and "C" reset, and other letters are
// ignored.
TEST(CalcEngine, KeyboardTable) {
  struct TCase {
    const char* lpName;
    std::string saKeys;
    std::string saDisplay;
    std::string saCurrent;
  };
  const std::vector<TCase> Cases = {
      {"DigitsAndPlus", "7+8-", "15", "15"},
      {"Times", "6*7/", "42", "42"},
      {"Divide", "9/4+", "2.25", "2.25"},
      {"EqualsAndPointInert", "7+8=.", "8", "7"},
      {"PercentComputesNothing", "6%2+", "2", "6"},
      {"BackslashComputesNothing", "6\\2+", "2", "6"},
      {"UpperCReset", "12+3C", "0", "0"},
      {"LowerCReset", "12+3c", "0", "0"},
      {"OtherLettersInert", "5xyzE", "5", "0"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TCalcEngine Calc;
    for (char ch : Case.saKeys) Calc.bKeyTyped(ch);
    EXPECT_EQ(Calc.saDisplay(), Case.saDisplay);
    EXPECT_EQ(Calc.saCurrent(), Case.saCurrent);
  }
  TCalcEngine Calc;
  // Both '=' and carriage return give false, while the reset letter gives true.
  EXPECT_FALSE(Calc.bKeyTyped('='));
  EXPECT_FALSE(Calc.bKeyTyped('\r'));
  EXPECT_TRUE(Calc.bKeyTyped('c'));
}

TEST(CalcEngine, CommaLocaleWritesAndReadsComma) {
  TCalcEngine Calc(",");
  // Under a comma separator, the point caption writes a comma.
  Press(Calc, ". 5");
  EXPECT_EQ(Calc.saDisplay(), "0,5");
  Press(Calc, "x 2 . 5 =");
  EXPECT_EQ(Calc.saDisplay(), "1,25");
  // The hex field stays all zeros for a fraction such as 1,25 and fills in once the product is
  // whole, here 5.
  EXPECT_EQ(Calc.saDisplayHex(), "0000000000000000");
  Press(Calc, "x 4 =");
  EXPECT_EQ(Calc.saDisplay(), "5");
  EXPECT_EQ(Calc.saDisplayHex(), "0000000000000005");
}

// An unknown function name returns false and leaves the number being typed untouched.
TEST(CalcEngine, UnknownFunctionChangesNothing) {
  TCalcEngine Calc;
  Press(Calc, "4 2");
  EXPECT_FALSE(Calc.ImmediateOperator("tan"));
  EXPECT_EQ(Calc.saDisplay(), "42");
}

}  // namespace

namespace {

// The largest doubles and those just below them: what the display shows
// reads back as a number, not an error, and stays the same through "=" and the next operator.
TEST(CalcFormat, TheLargestValuesReadBackThroughEqualsAndTheNextOperator) {
  const double dMax = std::numeric_limits<double>::max();
  struct TCase {
    const char* lpName;
    double dValue;
  };
  const std::vector<TCase> Cases = {
      {"largest", dMax},
      {"one step below", std::nextafter(dMax, 0.0)},
      {"ten steps below", [dMax] {
         // Ten nextafter steps toward zero give the tenth double below the largest.
         double d = dMax;
         for (int i = 0; i < 10; ++i) d = std::nextafter(d, 0.0);
         return d;
       }()},
      {"largest negative", -dMax},
      {"rounds to fifteen digits", 1.7976931348623e308},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saShown = TCalcEngine::saFormat(Case.dValue, ".");
    double dBack = 0;
    // Rounding the largest double up to fifteen digits would give 1.79769313486232E308, which is
    // above the double range and would be rejected like 1E400. This assertion requires the shown
    // text to stay parseable.
    ASSERT_TRUE(TCalcEngine::bParse(saShown, ".", dBack)) << saShown;
    // Within the display's fifteen digits of the value.
    EXPECT_NEAR(dBack / Case.dValue, 1.0, 1e-14) << saShown;

    TCalcEngine Calc;
    Calc.SetDisplay(Case.dValue);
    // Marking the value as typed input makes "=" and "+" take it as an operand. Adding 0
    // afterwards must then leave the same text.
    Calc.LastInput = "NUMS";
    Press(Calc, "= +");
    EXPECT_EQ(Calc.saDisplay(), saShown);
    Press(Calc, "0 =");
    EXPECT_EQ(Calc.saDisplay(), saShown);
  }
  // Short values keep their fifteen-digit form.
  EXPECT_EQ(TCalcEngine::saFormat(1.7976931348623e308, "."), "1.7976931348623E308");
}

}  // namespace
