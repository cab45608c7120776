// The colour box: every stored colour survives being shown and read back,
// named entries are readable, and the custom entry runs the colour picker.
#include <QColorDialog>
#include <QTest>

#include <vector>

#include "options/color_box.h"
#include "tests/options/options_test_support.h"

using namespace options_test;

namespace {

// Answers the colour picker with a colour, or cancels it without one.
std::shared_ptr<TModalSeen> AnswerColorPicker(std::optional<QColor> p_Color) {
  return AnswerNextModal([p_Color](QWidget* p_lpBox) {
    auto* lpPicker = qobject_cast<QColorDialog*>(p_lpBox);
    if (!lpPicker) {
      ADD_FAILURE() << "expected the colour picker, got " << p_lpBox->metaObject()->className();
      p_lpBox->close();
      return;
    }
    if (!p_Color) {
      lpPicker->reject();
      return;
    }
    lpPicker->setCurrentColor(*p_Color);
    lpPicker->accept();
  });
}

}  // namespace

TEST(OptionsColorBox, EveryStoredColourReadsBackUnchanged) {
  TColorBox Box;
  const std::vector<std::int32_t> aColors = {
      0,           0x0000FF,    0xFF0000,    0x123456,    16777215,    clNone,      clDefault,
      clBtnFace,   clHighlight, -2147483648, -2147483600, -5,          16777216,    2147483647,
      536870910,   12632256,    0x123456,    -1};
  for (std::int32_t i4Color : aColors) {
    SCOPED_TRACE(i4Color);
    const int iCountBefore = Box.count();
    Box.SetColor(i4Color);
    EXPECT_EQ(Box.i4Color(), i4Color);
    EXPECT_EQ(Box.itemData(Box.currentIndex()).toInt(), i4Color);
    // Shown again: no second entry for the same colour.
    Box.SetColor(i4Color);
    EXPECT_LE(Box.count(), iCountBefore + 1);
  }
}

TEST(OptionsColorBox, EntriesHaveReadableNames) {
  struct TCase {
    std::int32_t i4Color;
    const char* saName;
  };
  const std::vector<TCase> Cases = {
      {0x0000FF, "Red"},          {0xFF0000, "Blue"},        {0x000080, "Maroon"},
      {0xC0C0C0, "Silver"},       {0xC0DCC0, "Money Green"}, {clBtnFace, "Button Face"},
      {clHighlight, "Highlight"}, {clHighlightText, "Highlight Text"},
      {clNone, "none"},           {clDefault, "default"},    {0x563412, "Custom #123456"},
      {-7, "Custom (-7)"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.saName);
    EXPECT_EQ(TColorBox::sColorName(Case.i4Color).toStdString(), Case.saName);
    TColorBox Box;
    Box.SetColor(Case.i4Color);
    EXPECT_EQ(Box.currentText().toStdString(), Case.saName);
    EXPECT_FALSE(Box.itemIcon(Box.currentIndex()).isNull()) << "every colour has a swatch";
  }
  TColorBox Box;
  EXPECT_EQ(Box.itemText(TColorBox::i4CustomEntry), QStringLiteral("Custom..."));
  EXPECT_GE(Box.findText(QStringLiteral("Window Text")), 0);
  EXPECT_GE(Box.findText(QStringLiteral("Aqua")), 0);
}

TEST(OptionsColorBox, UserChoosesANamedColour) {
  TColorBox Box;
  Box.SetColor(clNone);
  Box.show();
  // Chosen in the open list as a user does: the choice signal comes too.
  std::int32_t i4Signalled = 0;
  QObject::connect(&Box, &TColorBox::ColorChosen, [&](std::int32_t p_i4) { i4Signalled = p_i4; });
  const int iLime = Box.findText(QStringLiteral("Lime"));
  ASSERT_GE(iLime, 0);
  Box.setCurrentIndex(iLime);
  emit Box.activated(iLime);
  EXPECT_EQ(Box.i4Color(), 0x00FF00);
  EXPECT_EQ(i4Signalled, 0x00FF00);
}

TEST(OptionsColorBox, CustomEntryRunsThePickerAndRemembersTheColour) {
  TColorBox Box;
  Box.SetColor(0x0000FF);
  Box.show();
  // Cancelled: the colour stays and the custom entry is not left chosen.
  auto Cancelled = AnswerColorPicker(std::nullopt);
  Box.setCurrentIndex(TColorBox::i4CustomEntry);
  emit Box.activated(TColorBox::i4CustomEntry);
  EXPECT_TRUE(Cancelled->bShown);
  EXPECT_EQ(Box.i4Color(), 0x0000FF);
  EXPECT_EQ(Box.currentText(), QStringLiteral("Red"));

  // Confirmed: the picked colour (red first on screen, red low in the number).
  auto Picked = AnswerColorPicker(QColor(0x12, 0x34, 0x56));
  Box.setCurrentIndex(TColorBox::i4CustomEntry);
  emit Box.activated(TColorBox::i4CustomEntry);
  EXPECT_TRUE(Picked->bShown);
  EXPECT_EQ(Box.i4Color(), 0x563412);
  EXPECT_EQ(Box.currentText(), QStringLiteral("Custom #123456"));
  const auto& aRemembered = TColorBox::CustomColors();
  EXPECT_NE(std::find(aRemembered.begin(), aRemembered.end(), 0x563412), aRemembered.end());

  // A box made afterwards offers it as well.
  TColorBox Later;
  EXPECT_GE(Later.findText(QStringLiteral("Custom #123456")), 0);
}
