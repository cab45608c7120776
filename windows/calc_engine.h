// TCalcEngine: the calculator's arithmetic and display rules, apart from its
// window so they can be driven and checked without one.
//
// The calculator works on the text of one display line. Two doubles are kept
// beside it: the running result Op1 and the last second operand Op2, each
// mirrored as text for the window's "current" and "Last" fields. Numbers are
// written in the general format (up to 15 significant digits, "1E20",
// "1E-5") with the decimal separator given at construction.
#pragma once

#include <cstdint>
#include <string>

class TCalcEngine {
public:
  // Texts the display can hold that are not numbers.
  static constexpr const char* saDivideByZero = "Divide by Zero! To infinity and beyond!";
  static constexpr const char* saLogNotPositive = "log requires positive numbers";
  static constexpr const char* saSqrtNotPositive = "sqrt requires positive numbers";
  // A result that is not a finite number; reads as 0.
  static constexpr const char* saError = "Error";
  // Put into the display when its text cannot be read as a number.
  static constexpr const char* saReadError = "ERROR";

  // p_saDecimal: the user's decimal separator, used for writing and reading.
  explicit TCalcEngine(std::string p_saDecimal = ".");

  const std::string& saDecimal() const { return pvt_saDecimal; }

  // The three texts the window shows.
  const std::string& saDisplay() const { return pvt_saDisplay; }
  const std::string& saCurrent() const { return pvt_saCurrent; }  // mirrors Op1
  const std::string& saLast() const { return pvt_saLast; }        // mirrors Op2
  // Sixteen hexadecimal digits of the display's value, or zeros when it is
  // not a whole number from 0 to below 1E15.
  std::string saDisplayHex() const { return saHexOf(pvt_saDisplay); }

  double Op1() const { return pvt_dOp1; }
  void SetOp1(double p_dValue);
  double Op2() const { return pvt_dOp2; }
  void SetOp2(double p_dValue);
  // Reading: an empty display or "Error" is 0; any other text that is not a
  // number puts "ERROR" into the display and reads as 0.
  double Display();
  // Writing: the value's general format, "Error" when it is not finite.
  void SetDisplay(double p_dValue);

  bool DecimalFlag = false;
  std::int32_t NumOps = 0;
  std::string LastInput = "NONE";  // "NONE", "NUMS", "OPS" or "CE"
  char OpFlag = ' ';
  std::string TempReadout;

  // "C": everything back to zero.
  void Reset();
  // "CE": the display back to zero; operands and the pending operator stay.
  void ClearEntry();
  // One digit "0" to "9" or ".".
  void DigitPress(const std::string& p_saDigit);
  // Two-operand operators "+", "-", "*", "/" and "="; any other character
  // becomes the pending operator but computes nothing.
  void NormalOperator(char p_chOp);
  // Unary functions by name: "onedivideby", "signflip", "sqr", "exp", "ln",
  // "arccos", "arcsin", "arcosh", "cosh", "sinh", "tanh", "sqrt", "%".
  // False for an unknown name, which changes nothing.
  bool ImmediateOperator(const std::string& p_saName);
  // A character typed on the keyboard: digits, "+ - * / % \" and "C"/"c"
  // act; true when the character was one of them.
  bool bKeyTyped(char p_ch);

  // The general format of p_dValue; "Error" when it is not a finite number.
  static std::string saFormat(double p_dValue, const std::string& p_saDecimal);
  // Reads a decimal number written with p_saDecimal as separator (optional
  // sign, digits, optional exponent); false when the text is not one.
  static bool bParse(const std::string& p_saText, const std::string& p_saDecimal, double& p_dValue);
  // The hexadecimal field for a display text (no side effects).
  std::string saHexOf(const std::string& p_saDisplay) const;

private:
  // A number text converted, 0 when it is none.
  double pvt_dValueOf(const std::string& p_saText) const;

  std::string pvt_saDecimal;
  std::string pvt_saDisplay;
  std::string pvt_saCurrent;
  std::string pvt_saLast;
  double pvt_dOp1 = 0;
  double pvt_dOp2 = 0;
};
