/*
 * Exercises the calculator window through its widgets. Buttons are found by caption with Button()
 * and clicked, keys are sent to the focused control, and the read-only display, the hex field and
 * the hidden mirror fields are read back as text. The fixture shows a fresh window for each test,
 * but Click resets nothing, so each table case clicks "C" first. Local turns expected points into
 * the engine's decimal separator so the checks hold under a comma locale, while hex text is
 * compared as written. Other tests cover how long messages fit the display, the keyboard path, the
 * reset on each showing, clicks on the background and the fixed layout.
 */
#include "windows/frm_calc.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class FrmCalcTest : public ::testing::Test {
protected:
  void SetUp() override {
    pvt_Calc = std::make_unique<TfrmCalc>();
    pvt_Calc->show();
    // Waiting until the window is exposed gives real geometry and painting, which the display
    // tests measure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pvt_Calc.get()));
  }

  // Clicks the buttons named by the captions in p_saKeys ("7 + 8 =").
  void Click(const std::string& p_saKeys) {
    std::istringstream In(p_saKeys);
    std::string saKey;
    while (In >> saKey) {
      QPushButton* lpButton = pvt_Calc->Button(saKey);
      // A missing caption fails the test and returns from Click, so the remaining captions are not
      // clicked.
      ASSERT_NE(lpButton, nullptr) << saKey;
      QTest::mouseClick(lpButton, Qt::LeftButton);
    }
  }

  // The expected text in the user's decimal notation.
  std::string Local(std::string p_saText) const {
    const std::string& saDecimal = pvt_Calc->Calc().saDecimal();
    std::string saOut;
    // For example, "4.5" becomes "4,5" when the separator is a comma; every other character is
    // kept.
    for (char ch : p_saText) saOut += ch == '.' ? saDecimal : std::string(1, ch);
    return saOut;
  }

  static std::string Text(const QLineEdit* p_lpEdit) { return p_lpEdit->text().toStdString(); }

  std::unique_ptr<TfrmCalc> pvt_Calc;
};

// Per the table, the hex field shows sixteen hex digits only for a whole, non-negative value below
// 1E15. It stays zeros for fractions, negatives and messages. Typing a digit right after a
// function result appends to it: 9 sqrt gives 3, and 5 then makes 35, which is 23 in hex.
TEST_F(FrmCalcTest, ButtonSequencesShowDisplayAndHex) {
  const std::string saZeros = "0000000000000000";
  struct TCase {
    const char* lpName;
    std::string saKeys;
    std::string saDisplay;
    std::string saHex;
    std::string saCurrent;  // Op1's field; empty: not checked
  };
  const std::vector<TCase> Cases = {
      {"Addition", "7 + 8 =", "15", "000000000000000F", "15"},
      {"NewCalculationAfterEquals", "7 + 8 = 2 x 3 =", "6", "0000000000000006", "6"},
      {"SquareRoot", "9 sqrt", "3", "0000000000000003", ""},
      {"DigitExtendsFunctionResult", "9 sqrt 5", "35", "0000000000000023", ""},
      {"SqrtOfZero", "0 sqrt", "sqrt requires positive numbers", saZeros, ""},
      {"SqrtOfNegative", "4 +/- sqrt", "sqrt requires positive numbers", saZeros, ""},
      {"OperatorTwiceAddsNoOperand", "5 + + 3 =", "8", "0000000000000008", "8"},
      {"PointFirst", ". 5", "0.5", saZeros, ""},
      {"SecondPointIgnored", ". 5 . 2", "0.52", saZeros, ""},
      {"PointContinuesShownNumber", "2 + . 5 =", "4.5", saZeros, "4.5"},
      {"HexOf255", "2 5 5", "255", "00000000000000FF", ""},
      {"HexOfFraction", "2 . 5", "2.5", saZeros, ""},
      {"HexOfNegative", "1 +/-", "-1", saZeros, ""},
      {"HexOfLargestFixed", "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "100000000000000", "00005AF3107A4000", ""},
      {"OneE15HasNoHex", "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 x 1 0 =", "1E15", saZeros, "1E15"},
      {"Percent", "2 0 0 + 1 0 % =", "2.1", saZeros, "2.1"},
      {"DivideByZeroKeepsRunningResult", "5 / 0 =", "Divide by Zero! To infinity and beyond!", saZeros, "5"},
      {"MessageReadsAsErrorAndZero", "5 / 0 = +", "ERROR", saZeros, "0"},
      {"GoOnAfterMessage", "5 / 0 = + 3 =", "3", "0000000000000003", "3"},
      {"LnOfZero", "0 ln", "log requires positive numbers", saZeros, ""},
      {"LnOfTwo", "2 ln", "0.693147180559945", saZeros, ""},
      {"ArcsinOutOfDomain", "2 arcsin", "Error", saZeros, ""},
      {"ArcoshBelowOne", "0 arcosh", "Error", saZeros, ""},
      {"ArccosOfOne", "1 arccos", "0", saZeros, ""},
      {"HyperbolicOfZero", "0 cosh", "1", "0000000000000001", ""},
      {"Tanh", "1 tanh", "0.761594155955765", saZeros, ""},
      {"ReciprocalOfZero", "0 1/x", "Error", saZeros, ""},
      {"Reciprocal", "4 1/x", "0.25", saZeros, ""},
      {"ExpBeyondRange", "1 0 0 0 exp", "Error", saZeros, ""},
      {"SinhBeyondRange", "1 0 0 0 sinh", "Error", saZeros, ""},
      {"ErrorReadsAsZero", "1 0 0 0 exp exp", "1", "0000000000000001", ""},
      {"ExponentFormat", "1 0 0 0 0 0 0 0 0 0 0 sqr", "1E20", saZeros, ""},
      {"SmallExponentFormat", "1 / 1 0 0 0 0 0 =", "1E-5", saZeros, "1E-5"},
      {"SmallFixedFormat", "1 / 1 0 0 0 0 =", "0.0001", saZeros, "0.0001"},
      {"SquareBeyondRange", "9 sqr sqr sqr sqr sqr sqr sqr sqr sqr", "Error", saZeros, ""},
      {"Subtraction", "3 - 5 =", "-2", saZeros, "-2"},
      {"ClearEntryKeepsOperation", "5 + 3 CE 4 =", "9", "0000000000000009", "9"},
      {"ResetClearsEverything", "5 + 3 C", "0", saZeros, "0"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // Each case starts from a reset, because the window is shared by the whole table.
    Click("C");
    Click(Case.saKeys);
    EXPECT_EQ(Text(pvt_Calc->editDisplay), Local(Case.saDisplay));
    EXPECT_EQ(Text(pvt_Calc->editDisplayHex), Case.saHex);
    // The mirror field is only checked where the case names a value.
    if (!Case.saCurrent.empty()) {
      EXPECT_EQ(Text(pvt_Calc->editCurrent), Local(Case.saCurrent));
    }
  }
}

// Every text the display can get shows whole: its first and its last
// character are both inside the visible part of the display, in a font
// still easy to read. A number that fits keeps the display as laid out.
TEST_F(FrmCalcTest, TheDisplayShowsWholeTexts) {
  struct TCase {
    const char* lpName;
    std::string saKeys;
    std::string saDisplay;
    bool bAsLaidOut;
  };
  const std::vector<TCase> Cases = {
      {"DivideByZero", "5 / 0 =", "Divide by Zero! To infinity and beyond!", false},
      {"SqrtOfNegative", "4 +/- sqrt", "sqrt requires positive numbers", false},
      {"LnOfZero", "0 ln", "log requires positive numbers", false},
      {"ReadError", "5 / 0 = +", "ERROR", true},
      {"LongFraction", "2 ln +/-", "-0.693147180559945", false},
      {"LongInteger", "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "100000000000000", true},
      {"Zero", "", "0", true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Click("C");
    Click(Case.saKeys);
    QLineEdit* lpDisplay = pvt_Calc->editDisplay;
    ASSERT_EQ(Text(lpDisplay), Local(Case.saDisplay));
    // The line edit scrolls a text that does not fit when it paints.
    lpDisplay->grab();
    // Hit-testing 3 pixels inside each edge must land before the first character and after the
    // last, which holds only when the whole text is on screen.
    const int iMiddle = lpDisplay->height() / 2;
    EXPECT_EQ(lpDisplay->cursorPositionAt(QPoint(3, iMiddle)), 0);
    EXPECT_EQ(lpDisplay->cursorPositionAt(QPoint(lpDisplay->width() - 3, iMiddle)), lpDisplay->text().size());
    // If the display grows to fit a message, it must still stay inside the window.
    EXPECT_TRUE(pvt_Calc->rect().contains(lpDisplay->geometry()));
    EXPECT_GE(lpDisplay->font().pixelSize(), 12);
    if (Case.bAsLaidOut) {
      // A text that fits leaves the display at its laid-out geometry and 20-pixel font, with the
      // hex field still shown.
      EXPECT_EQ(lpDisplay->geometry(), QRect(208, 8, 224, 32));
      EXPECT_EQ(lpDisplay->font().pixelSize(), 20);
      EXPECT_TRUE(pvt_Calc->editDisplayHex->isVisible());
    } else {
      // Where it grew, it covers nothing that shows.
      for (QWidget* lpOther : pvt_Calc->findChildren<QWidget*>()) {
        // Only visible direct children of the window are checked, so the mirror fields below the
        // client area are skipped.
        if (lpOther == lpDisplay || !lpOther->isVisible() || lpOther->parentWidget() != pvt_Calc.get()) continue;
        EXPECT_FALSE(lpOther->geometry().intersects(lpDisplay->geometry())) << lpOther->objectName().toStdString();
      }
    }
  }
}

TEST_F(FrmCalcTest, KeyboardActsAndPassesTheKeyOn) {
  // The window opens with the hidden "Oper" field focused.
  QApplication::setActiveWindow(pvt_Calc.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(pvt_Calc.get()));
  // Keys sent to this field are expected to reach the window's key handling as well as the field
  // itself.
  EXPECT_EQ(pvt_Calc->focusWidget(), pvt_Calc->editOperator);
  // "8" is shown because "+" left the addition pending.
  QTest::keyClicks(pvt_Calc->editOperator, "7+8");
  EXPECT_EQ(Text(pvt_Calc->editDisplay), "8");
  // "=" and Enter do nothing; "=" must be clicked.
  QTest::keyClick(pvt_Calc->editOperator, '=');
  QTest::keyClick(pvt_Calc->editOperator, Qt::Key_Return);
  QTest::keyClick(pvt_Calc->editOperator, Qt::Key_Enter);
  EXPECT_EQ(Text(pvt_Calc->editDisplay), "8");
  EXPECT_EQ(Text(pvt_Calc->editCurrent), "7");
  // "*" completes 7 + 8 = 15, and "/" then completes 15 × 2 = 30.
  QTest::keyClicks(pvt_Calc->editOperator, "*2/");
  EXPECT_EQ(Text(pvt_Calc->editDisplay), "30");
  // The focused control got every key as well.
  EXPECT_EQ(Text(pvt_Calc->editOperator), "7+8=*2/");
  QTest::keyClick(pvt_Calc->editOperator, 'c');
  EXPECT_EQ(Text(pvt_Calc->editDisplay), "0");
  EXPECT_EQ(Text(pvt_Calc->editCurrent), "0");
  // An uppercase C resets as well, clearing the 12 just typed.
  QTest::keyClicks(pvt_Calc->editOperator, "12C");
  EXPECT_EQ(Text(pvt_Calc->editDisplay), "0");

  // With a button focused the key reaches the window once, not twice.
  QPushButton* lpNine = pvt_Calc->Button("9");
  lpNine->setFocus();
  QTest::keyClicks(lpNine, "45");
  // If the key were handled twice, "45" would show as 4455.
  EXPECT_EQ(Text(pvt_Calc->editDisplay), "45");
  EXPECT_EQ(Text(pvt_Calc->editDisplayHex), "000000000000002D");
}

TEST_F(FrmCalcTest, EveryShowingResets) {
  // An operation is left pending, to show that hiding and showing again discards it.
  Click("1 2 + 3");
  pvt_Calc->hide();
  pvt_Calc->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pvt_Calc.get()));
  EXPECT_EQ(Text(pvt_Calc->editDisplay), "0");
  EXPECT_EQ(Text(pvt_Calc->editCurrent), "0");
  EXPECT_EQ(pvt_Calc->Calc().NumOps, 0);
  EXPECT_EQ(pvt_Calc->Calc().OpFlag, ' ');
  // A fresh number follows, not the old operation.
  Click("4 =");
  EXPECT_EQ(Text(pvt_Calc->editDisplay), "4");
}

TEST_F(FrmCalcTest, BackgroundClickChangesNothing) {
  Click("1 0 0");
  // Between the function column and the C/CE column, and below the keypad.
  for (const QPoint& Spot : {QPoint(104, 60), QPoint(300, 236), QPoint(204, 20)}) {
    // No child may sit under the spot, so the click lands on the window itself.
    ASSERT_EQ(pvt_Calc->childAt(Spot), nullptr) << Spot.x() << "," << Spot.y();
    QTest::mouseClick(pvt_Calc.get(), Qt::LeftButton, Qt::NoModifier, Spot);
  }
  EXPECT_EQ(Text(pvt_Calc->editDisplay), "100");
  EXPECT_EQ(Text(pvt_Calc->editDisplayHex), "0000000000000064");
}

TEST_F(FrmCalcTest, WindowAsLaidOut) {
  EXPECT_EQ(pvt_Calc->windowTitle(), "Calculator");
  // This height is also the limit the hidden fields are checked against below.
  EXPECT_EQ(pvt_Calc->size(), QSize(440, 239));
  // The window is a tool window and is not modal.
  EXPECT_TRUE(pvt_Calc->windowFlags() & Qt::Tool);
  EXPECT_FALSE(pvt_Calc->isModal());
  EXPECT_TRUE(pvt_Calc->editDisplay->isReadOnly());
  EXPECT_TRUE(pvt_Calc->editDisplayHex->isReadOnly());
  EXPECT_EQ(pvt_Calc->editDisplay->geometry().left(), 208);
  EXPECT_EQ(pvt_Calc->editDisplay->width(), 224);
  EXPECT_TRUE(pvt_Calc->editDisplay->alignment() & Qt::AlignRight);
  EXPECT_EQ(pvt_Calc->editDisplayHex->toolTip(), "Hexdecimal Output");
  // Keypad corners and the two side columns.
  struct TSpot {
    const char* lpCaption;
    QRect Geometry;
    const char* lpHint;
  };
  const std::vector<TSpot> Spots = {
      {"7", QRect(200, 48, 40, 40), ""},
      {"sqrt", QRect(392, 48, 40, 40), "Square Root"},
      {"0", QRect(200, 192, 40, 40), ""},
      {"=", QRect(392, 192, 40, 40), "Equal"},
      {"x", QRect(344, 96, 40, 40), "Multiply"},
      {"+/-", QRect(248, 192, 40, 40), "Change Sign of Number - Positive/Negative Toggle"},
      {"%", QRect(392, 96, 40, 40),
       "Percent - ( Note: This one works great first call, but consecutive calls might have undesired results "
       "until you hit \"C\" to Cancel (reset) everything."},
      {"C", QRect(112, 48, 72, 40), "Cancel - Resets Everything"},
      {"CE", QRect(112, 96, 72, 40), "Clear Current Entry"},
      {"ln", QRect(112, 208, 72, 24), "Calculate logarithm"},
      {"arccos", QRect(8, 48, 88, 24), "Return inverse cosine"},
      {"arcosh", QRect(8, 112, 88, 24), "Return inverse hyperbolic cosine"},
      {"tanh", QRect(8, 208, 88, 24), "Return hyperbolic tangent"},
  };
  // Each listed button must have its exact geometry and tooltip, and a bold 16-pixel font.
  for (const TSpot& Spot : Spots) {
    SCOPED_TRACE(Spot.lpCaption);
    QPushButton* lpButton = pvt_Calc->Button(Spot.lpCaption);
    ASSERT_NE(lpButton, nullptr);
    EXPECT_EQ(lpButton->geometry(), Spot.Geometry);
    EXPECT_EQ(lpButton->toolTip().toStdString(), Spot.lpHint);
    EXPECT_TRUE(lpButton->font().bold());
    EXPECT_EQ(lpButton->font().pixelSize(), 16);
  }
  // The warning and the three mirror fields lie below the visible client area.
  for (QWidget* lpHidden : std::vector<QWidget*>{pvt_Calc->lblWarning, pvt_Calc->editCurrent,
                                                  pvt_Calc->editOperator, pvt_Calc->editLast})
    EXPECT_GE(lpHidden->geometry().top(), 239) << lpHidden->objectName().toStdString();
  EXPECT_EQ(pvt_Calc->lblWarning->text(),
            "WE RECOMMEND SAVING YOUR WORK BEFORE USING THE CALCULATOR (Experimental but useful)");
}

}  // namespace
