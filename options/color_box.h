// TColorBox: a drop-down of colours as the settings store them (32-bit, RGB
// with red in the low byte, system colours as negative numbers, "none" and
// "default"). It offers a custom-colour entry that opens the colour picker,
// and every colour picked so far in this run. A colour that is not in the
// list is added as a custom entry, so showing a colour and reading it back
// never changes it.
#pragma once

#include <QComboBox>

#include <cstdint>
#include <vector>

class TColorBox : public QComboBox {
  Q_OBJECT

public:
  explicit TColorBox(QWidget* p_lpParent = nullptr);

  void SetColor(std::int32_t p_i4Color);
  std::int32_t i4Color() const { return pvt_i4Color; }

  // The custom-colour entry's action: runs the colour picker on the current
  // colour; a confirmed colour is added and chosen. True when one was chosen.
  bool bPickCustomColor();

  // The readable name of a colour ("Red", "Button Face", "Custom #1E90FF").
  static QString sColorName(std::int32_t p_i4Color);
  // Colours picked with any colour box during this run, oldest first.
  static const std::vector<std::int32_t>& CustomColors();

  static constexpr int i4CustomEntry = 0;
  static constexpr const char* kCustomCaption = "Custom...";

signals:
  // The user chose a colour (from the list or the picker).
  void ColorChosen(std::int32_t p_i4Color);

private:
  int pvt_IndexOf(std::int32_t p_i4Color) const;
  int pvt_AddEntry(std::int32_t p_i4Color);
  void pvt_Activated(int p_iIndex);

  std::int32_t pvt_i4Color;
};
