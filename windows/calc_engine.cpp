/*
 * Keeps the calculator's state as display text plus two operands, with hand-written number
 * formatting and parsing so that the user's decimal separator is used and the C locale plays no
 * part. Operator presses read the display through Display or pvt_dValueOf, compute into Op1 with
 * SetOp1, and write results back with SetDisplay. The text mirrors of Op1 and Op2 are refreshed by
 * SetOp1 and SetOp2. NumOps, LastInput and OpFlag carry state from one press to the next: digits
 * append while LastInput is "NUMS", and the second counted operand computes the pending OpFlag.
 */
#include "windows/calc_engine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "foundation/u01g_common.h"

namespace {

constexpr int iSignificantDigits = 15;

bool pvt_bIsDigit(char p_ch) { return p_ch >= '0' && p_ch <= '9'; }

// Every byte at or below the space code counts as blank, so control characters are dropped from
// both ends as well; an all-blank text becomes empty.
std::string_view pvt_Trimmed(std::string_view p_sa) {
  while (!p_sa.empty() && static_cast<unsigned char>(p_sa.front()) <= ' ') p_sa.remove_prefix(1);
  while (!p_sa.empty() && static_cast<unsigned char>(p_sa.back()) <= ' ') p_sa.remove_suffix(1);
  return p_sa;
}

}  // namespace

// An empty separator falls back to ".", so written fractions keep a visible separator that bParse
// can read back.
TCalcEngine::TCalcEngine(std::string p_saDecimal) : pvt_saDecimal(std::move(p_saDecimal)) {
  if (pvt_saDecimal.empty()) pvt_saDecimal = ".";
  Reset();
}

std::string TCalcEngine::saFormat(double p_dValue, const std::string& p_saDecimal) {
  if (!std::isfinite(p_dValue)) return saError;
  // Negative zero (0 with its sign flipped) reads as plain 0.
  if (p_dValue == 0) return "0";
  // 15 significant digits, correctly rounded, independent of the C locale:
  // "d.dddddddddddddde[+-]xx".
  char acBuffer[64];
  // Fourteen digits after the point give exactly 15 significant digits; for example, 1234.5
  // becomes "1.23450000000000e+03".
  auto Result = std::to_chars(acBuffer, acBuffer + sizeof acBuffer, std::fabs(p_dValue),
                              std::chars_format::scientific, iSignificantDigits - 1);
  // Rounded up past the largest double, the text would no longer read back
  // as a number: such values keep the shortest digits that give them back.
  double dBack = 0;
  const auto Back = std::from_chars(acBuffer, Result.ptr, dBack);
  // Example: the largest double rounded to 15 digits becomes 1.79769313486232e+308, which
  // from_chars reports as out of range. The second to_chars, with no precision, gives the shortest
  // digits that read back exactly.
  if (Back.ec != std::errc() || !std::isfinite(dBack))
    Result = std::to_chars(acBuffer, acBuffer + sizeof acBuffer, std::fabs(p_dValue), std::chars_format::scientific);
  const std::string_view saSci(acBuffer, static_cast<size_t>(Result.ptr - acBuffer));
  // The mantissa digits, with the point dropped, and the signed exponent: "1.23450000000000e+03"
  // gives "12345" after the trailing zeros are stripped, and exponent 3 (atoi accepts the "+").
  const size_t iE = saSci.find('e');
  std::string saDigits;
  for (char ch : saSci.substr(0, iE))
    if (pvt_bIsDigit(ch)) saDigits += ch;
  int iExponent = std::atoi(std::string(saSci.substr(iE + 1)).c_str());
  while (saDigits.size() > 1 && saDigits.back() == '0') saDigits.pop_back();

  std::string saOut = p_dValue < 0 ? "-" : "";
  // Exponent form is used below 1E-4 and from 1E15 up: 1e20 has the digits "1" and is written
  // "1E20"; 0.00001 is written "1E-5".
  if (iExponent < -4 || iExponent >= iSignificantDigits) {
    saOut += saDigits[0];
    if (saDigits.size() > 1) saOut += p_saDecimal + saDigits.substr(1);
    saOut += "E" + std::to_string(iExponent);
  } else if (iExponent >= 0) {
    // The first exponent+1 digits form the integer part: "12345" with exponent 3 gives "1234", the
    // separator, then "5". A value of 500 has the digits "5" with exponent 2 and is padded to
    // "500".
    const size_t iIntDigits = static_cast<size_t>(iExponent) + 1;
    if (saDigits.size() <= iIntDigits) {
      saOut += saDigits + std::string(iIntDigits - saDigits.size(), '0');
    } else {
      saOut += saDigits.substr(0, iIntDigits) + p_saDecimal + saDigits.substr(iIntDigits);
    }
  } else {
    // Exponent -3 puts two zeros after the separator, so 0.00125 (digits "125") is written
    // "0.00125".
    saOut += "0" + p_saDecimal + std::string(static_cast<size_t>(-iExponent - 1), '0') + saDigits;
  }
  return saOut;
}

// Accepts [sign] digits [separator digits] [E [sign] digits]. With "," as the separator, "-3,5E2"
// becomes "-3.5e2". "", "-", "1E" and "1,2,3" fail. p_dValue is 0 whenever false is returned.
bool TCalcEngine::bParse(const std::string& p_saText, const std::string& p_saDecimal, double& p_dValue) {
  p_dValue = 0;
  // Checked by hand and rebuilt in the C form, so that neither the C locale
  // nor from_chars' extras ("inf", "nan", hex) decide what counts as a number.
  std::string saPlain;
  size_t i = 0;
  const size_t iLen = p_saText.size();
  if (i < iLen && (p_saText[i] == '-' || p_saText[i] == '+')) {
    // Only '-' is copied into saPlain, because from_chars does not accept a leading '+'.
    if (p_saText[i] == '-') saPlain += '-';
    ++i;
  }
  size_t iDigits = 0;
  while (i < iLen && pvt_bIsDigit(p_saText[i])) {
    saPlain += p_saText[i++];
    ++iDigits;
  }
  if (!p_saDecimal.empty() && p_saText.compare(i, p_saDecimal.size(), p_saDecimal) == 0) {
    i += p_saDecimal.size();
    saPlain += '.';
    while (i < iLen && pvt_bIsDigit(p_saText[i])) {
      saPlain += p_saText[i++];
      ++iDigits;
    }
  }
  if (iDigits == 0) return false;
  if (i < iLen && (p_saText[i] == 'E' || p_saText[i] == 'e')) {
    saPlain += 'e';
    ++i;
    if (i < iLen && (p_saText[i] == '-' || p_saText[i] == '+')) saPlain += p_saText[i++];
    size_t iExpDigits = 0;
    while (i < iLen && pvt_bIsDigit(p_saText[i])) {
      saPlain += p_saText[i++];
      ++iExpDigits;
    }
    if (iExpDigits == 0) return false;
  }
  // Leftover text, such as a blank or a second separator, rejects the whole number; callers trim
  // before parsing.
  if (i != iLen) return false;
  double dValue = 0;
  const auto Result = std::from_chars(saPlain.data(), saPlain.data() + saPlain.size(), dValue);
  // Beyond the double range is not a number the calculator can hold.
  if (Result.ec != std::errc() || Result.ptr != saPlain.data() + saPlain.size() || !std::isfinite(dValue))
    return false;
  p_dValue = dValue;
  return true;
}

double TCalcEngine::pvt_dValueOf(const std::string& p_saText) const {
  double dValue = 0;
  return bParse(std::string(pvt_Trimmed(p_saText)), pvt_saDecimal, dValue) ? dValue : 0;
}

std::string TCalcEngine::saHexOf(const std::string& p_saDisplay) const {
  // The value's general format read as an unsigned integer: negative,
  // fractional and exponent texts give 0.
  const uint64_t u8Value = u8Val(saFormat(pvt_dValueOf(p_saDisplay), pvt_saDecimal));
  std::string saHex;
  for (int iByte = 7; iByte >= 0; --iByte) saHex += saByteToHex(static_cast<uint8_t>(u8Value >> (iByte * 8)));
  return saHex;
}

void TCalcEngine::SetOp1(double p_dValue) {
  pvt_dOp1 = p_dValue;
  pvt_saCurrent = saFormat(p_dValue, pvt_saDecimal);
}

void TCalcEngine::SetOp2(double p_dValue) {
  pvt_dOp2 = p_dValue;
  pvt_saLast = saFormat(p_dValue, pvt_saDecimal);
}

// A display showing a message such as the divide-by-zero text is not a number, so reading it
// replaces it with "ERROR" and gives 0.
double TCalcEngine::Display() {
  const std::string_view saTrimmed = pvt_Trimmed(pvt_saDisplay);
  if (saTrimmed.empty() || saTrimmed == saError) return 0;
  double dValue = 0;
  if (bParse(std::string(saTrimmed), pvt_saDecimal, dValue)) return dValue;
  pvt_saDisplay = saReadError;
  return 0;
}

void TCalcEngine::SetDisplay(double p_dValue) { pvt_saDisplay = saFormat(p_dValue, pvt_saDecimal); }


void TCalcEngine::Reset() {
  SetDisplay(0);
  SetOp1(0);
  SetOp2(0);
  DecimalFlag = false;
  NumOps = 0;
  LastInput = "NONE";
  OpFlag = ' ';
}

void TCalcEngine::ClearEntry() {
  SetDisplay(0);
  DecimalFlag = false;
  LastInput = "CE";
}

void TCalcEngine::DigitPress(const std::string& p_saDigit) {
  if (p_saDigit == ".") {
    // The point continues whatever number is shown, also right after an operator.
    if (DecimalFlag) return;
    pvt_saDisplay += pvt_saDecimal;
    DecimalFlag = true;
    LastInput = "NUMS";
    return;
  }
  if (p_saDigit.size() != 1 || !pvt_bIsDigit(p_saDigit[0])) return;
  if (LastInput != "NUMS") {
    pvt_saDisplay.clear();
    DecimalFlag = false;
  }
  pvt_saDisplay += p_saDigit;
  LastInput = "NUMS";
}

// Trace of 7 + 3 =. The "+" counts one operand, so Op1 becomes 7 and OpFlag '+'. After "3", the
// "=" counts a second: Op2 becomes 3, Op1 and the display become 10, NumOps goes back to 1 and
// OpFlag becomes '='. TempReadout holds the display before any of this changes it.
void TCalcEngine::NormalOperator(char p_chOp) {
  TempReadout = pvt_saDisplay;
  // An operator pressed twice in a row adds no operand.
  if (LastInput == "NUMS") ++NumOps;
  if (NumOps == 1) SetOp1(Display());
  if (NumOps == 2) {
    SetOp2(pvt_dValueOf(TempReadout));
    switch (OpFlag) {
      case '+':
        SetOp1(Op1() + Op2());
        SetDisplay(Op1());
        break;
      case '-':
        SetOp1(Op1() - Op2());
        SetDisplay(Op1());
        break;
      case '*':
        SetOp1(Op1() * Op2());
        SetDisplay(Op1());
        break;
      case '/':
        if (Op2() == 0) {
          pvt_saDisplay = saDivideByZero;
        } else {
          SetOp1(Op1() / Op2());
          SetDisplay(Op1());
        }
        break;
      case '=':
        // A number typed after "=" starts a new calculation.
        SetOp1(Op2());
        SetDisplay(Op1());
        break;
      default:
        break;
    }
    NumOps = 1;
  }
  LastInput = "OPS";
  OpFlag = p_chOp;
}

bool TCalcEngine::ImmediateOperator(const std::string& p_saName) {
  if (p_saName == "%") {
    // Finishes the pending operation and leaves "=" pending.
    NormalOperator('=');
    SetOp1(Op1() / 100);
    SetDisplay(Op1());
    return true;
  }
  if (p_saName == "ln" || p_saName == "sqrt") {
    const double dValue = Display();
    if (dValue > 0) {
      SetDisplay(p_saName == "ln" ? std::log(dValue) : std::sqrt(dValue));
    } else {
      pvt_saDisplay = p_saName == "ln" ? saLogNotPositive : saSqrtNotPositive;
    }
    return true;
  }
  // A result that is not a finite number shows "Error" (SetDisplay).
  if (p_saName == "onedivideby") {
    const double dValue = Display();
    if (dValue == 0) pvt_saDisplay = saError;
    else SetDisplay(1 / dValue);
    return true;
  }
  if (p_saName == "signflip") {
    SetDisplay(Display() * -1);
    return true;
  }
  if (p_saName == "sqr") {
    const double dValue = Display();
    SetDisplay(dValue * dValue);
    return true;
  }
  // Capture-less lambdas convert to plain function pointers. An unknown name returns false before
  // Display is read, so the display cannot be turned into "ERROR" by it.
  double (*lpFunction)(double) = nullptr;
  if (p_saName == "exp") lpFunction = [](double d) { return std::exp(d); };
  else if (p_saName == "arccos") lpFunction = [](double d) { return std::acos(d); };
  else if (p_saName == "arcsin") lpFunction = [](double d) { return std::asin(d); };
  else if (p_saName == "arcosh") lpFunction = [](double d) { return std::acosh(d); };
  else if (p_saName == "cosh") lpFunction = [](double d) { return std::cosh(d); };
  else if (p_saName == "sinh") lpFunction = [](double d) { return std::sinh(d); };
  else if (p_saName == "tanh") lpFunction = [](double d) { return std::tanh(d); };
  if (!lpFunction) return false;
  // Outside the function's domain or beyond the double range: "Error".
  SetDisplay(lpFunction(Display()));
  return true;
}

// '%' and '\\' typed here go to NormalOperator, where they become the pending operator and compute
// nothing. '.', '=' and Enter are not handled and give false.
bool TCalcEngine::bKeyTyped(char p_ch) {
  if (pvt_bIsDigit(p_ch)) {
    DigitPress(std::string(1, p_ch));
    return true;
  }
  switch (p_ch) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '\\':
      NormalOperator(p_ch);
      return true;
    case 'C':
    case 'c':
      Reset();
      return true;
    default:
      return false;
  }
}
