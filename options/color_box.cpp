/*
 * Builds a combo box of colour codes: a fixed table of named colours, followed by the colours
 * picked with the colour picker during this run. Each item carries its code as item data, has a
 * painted swatch icon and a caption from sColorName. Item 0 is the custom entry; activating it
 * runs the picker, whose result is recorded in a list shared by every box, added as an item and
 * selected. SetColor adds any code that is not yet listed before selecting it. The
 * currentIndexChanged handler keeps pvt_i4Color in step with the selection but skips the custom
 * entry, so that entry never overwrites the stored colour.
 */
#include "options/color_box.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "platform/editor_colors.h"
#include "settings/laz_settings.h"

namespace {

// One row of the table: the code and the caption that sColorName returns for it.
struct TNamedColor {
  std::int32_t i4Color;
  const char* saName;
};

// Setting the top bit makes every system colour a negative int32, so these codes can never collide
// with a plain 24-bit RGB code.
constexpr std::int32_t SystemColor(int p_iIndex) {
  return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(p_iIndex));
}

// Standard colours, then the extended ones, then the system colours, then
// the two that mean "no colour of its own".
constexpr TNamedColor kColors[] = {
    {0x000000, "Black"},        {0x000080, "Maroon"},       {0x008000, "Green"},
    {0x008080, "Olive"},        {0x800000, "Navy"},         {0x800080, "Purple"},
    {0x808000, "Teal"},         {0x808080, "Gray"},         {0xC0C0C0, "Silver"},
    {0x0000FF, "Red"},          {0x00FF00, "Lime"},         {0x00FFFF, "Yellow"},
    {0xFF0000, "Blue"},         {0xFF00FF, "Fuchsia"},      {0xFFFF00, "Aqua"},
    {0xFFFFFF, "White"},
    {0xC0DCC0, "Money Green"},  {0xF0CAA6, "Sky Blue"},     {0xF0FBFF, "Cream"},
    {0xA4A0A0, "Medium Gray"},
    {SystemColor(0), "Scroll Bar"},           {SystemColor(1), "Desktop"},
    {SystemColor(2), "Active Caption"},       {SystemColor(3), "Inactive Caption"},
    {SystemColor(4), "Menu"},                 {SystemColor(5), "Window"},
    {SystemColor(6), "Window Frame"},         {SystemColor(7), "Menu Text"},
    {SystemColor(8), "Window Text"},          {SystemColor(9), "Caption Text"},
    {SystemColor(10), "Active Border"},       {SystemColor(11), "Inactive Border"},
    {SystemColor(12), "Application Workspace"}, {SystemColor(13), "Highlight"},
    {SystemColor(14), "Highlight Text"},      {SystemColor(15), "Button Face"},
    {SystemColor(16), "Button Shadow"},       {SystemColor(17), "Gray Text"},
    {SystemColor(18), "Button Text"},         {SystemColor(19), "Inactive Caption Text"},
    {SystemColor(20), "Button Highlight"},    {SystemColor(21), "3D Dark Shadow"},
    {SystemColor(22), "3D Light"},            {SystemColor(23), "Info Text"},
    {SystemColor(24), "Info Background"},     {SystemColor(26), "Hot Light"},
    {SystemColor(27), "Gradient Active Caption"}, {SystemColor(28), "Gradient Inactive Caption"},
    {SystemColor(29), "Menu Highlight"},      {SystemColor(30), "Menu Bar"},
    {clNone, "none"},                         {clDefault, "default"},
};

// A function-local static shared by every TColorBox and created on first use; bPickCustomColor
// appends to it in first-picked order and skips duplicates.
std::vector<std::int32_t>& PickedColors() {
  static std::vector<std::int32_t> aColors;
  return aColors;
}

// Searches the fixed table only, not the picked colours, so bPickCustomColor can keep table
// colours out of the picked list.
bool bListed(std::int32_t p_i4Color) {
  for (const TNamedColor& Named : kColors)
    if (Named.i4Color == p_i4Color) return true;
  return false;
}

// The box is filled 15x15, and drawRect with a one-pixel pen reaches one pixel further, so the
// black frame ends at the pixmap's last row and column.
QIcon Swatch(std::int32_t p_i4Color, const QPalette& p_Palette) {
  QPixmap Pixmap(16, 16);
  Pixmap.fill(Qt::transparent);
  QPainter Painter(&Pixmap);
  const QRect Box(0, 0, 15, 15);
  // ColorOf resolves the code against the palette; when it yields no colour, the crossed box below
  // is drawn instead.
  if (const auto Color = ColorOf(p_i4Color, p_Palette)) {
    Painter.fillRect(Box, *Color);
  } else {
    // No colour of its own: a crossed white box.
    Painter.fillRect(Box, Qt::white);
    Painter.setPen(Qt::gray);
    // The grey diagonal runs from the bottom-left corner to the top-right corner.
    Painter.drawLine(0, 15, 15, 0);
  }
  Painter.setPen(Qt::black);
  Painter.drawRect(Box);
  return QIcon(Pixmap);
}

}  // namespace

// The order of items matters: the custom caption must be item 0 to match i4CustomEntry, and the
// table and the picked colours follow it.
TColorBox::TColorBox(QWidget* p_lpParent) : QComboBox(p_lpParent), pvt_i4Color(clNone) {
  setMaxVisibleItems(20);
  // This item has no data, which is why pvt_IndexOf and the index handler skip it.
  addItem(QString::fromLatin1(kCustomCaption));
  for (const TNamedColor& Named : kColors) pvt_AddEntry(Named.i4Color);
  // A box gets only the colours picked before it was built; a later pick is added just to the box
  // that picked it.
  for (std::int32_t i4Picked : PickedColors()) pvt_AddEntry(i4Picked);
  SetColor(clNone);
  // Index -1 occurs when the box is emptied. The custom entry is skipped so that pvt_i4Color keeps
  // the last real colour while the picker runs; the picker starts from that colour and restores it
  // on cancel.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int p_iIndex) {
    if (p_iIndex != i4CustomEntry && p_iIndex >= 0) pvt_i4Color = itemData(p_iIndex).toInt();
  });
  // activated fires only on a user choice, so SetColor never causes ColorChosen to be emitted.
  connect(this, &QComboBox::activated, this, &TColorBox::pvt_Activated);
}

// A table caption wins. A plain 24-bit code is shown red first: for example, 0x1E90FF has low byte
// 0xFF (red), then 0x90 and 0x1E, so it is shown as "Custom #FF901E". Any other code is shown in
// decimal.
QString TColorBox::sColorName(std::int32_t p_i4Color) {
  for (const TNamedColor& Named : kColors)
    if (Named.i4Color == p_i4Color) return QString::fromLatin1(Named.saName);
  if (p_i4Color >= 0 && p_i4Color <= 0xFFFFFF) {
    // Shown the usual way, red first.
    const QColor Color(p_i4Color & 0xFF, (p_i4Color >> 8) & 0xFF, (p_i4Color >> 16) & 0xFF);
    return QStringLiteral("Custom ") + Color.name(QColor::HexRgb).toUpper();
  }
  return QStringLiteral("Custom (%1)").arg(p_i4Color);
}

const std::vector<std::int32_t>& TColorBox::CustomColors() { return PickedColors(); }

// The custom entry is skipped because its invalid data would read as 0 and match Black.
int TColorBox::pvt_IndexOf(std::int32_t p_i4Color) const {
  for (int i = 0; i < count(); ++i) {
    if (i == i4CustomEntry) continue;
    if (itemData(i).toInt() == p_i4Color) return i;
  }
  return -1;
}

// If the code is already listed, its existing index is returned, so each code appears only once.
int TColorBox::pvt_AddEntry(std::int32_t p_i4Color) {
  const int iIndex = pvt_IndexOf(p_i4Color);
  if (iIndex >= 0) return iIndex;
  addItem(Swatch(p_i4Color, palette()), sColorName(p_i4Color), QVariant::fromValue<int>(p_i4Color));
  return count() - 1;
}

// Storing the code first means it is set even when the index does not change and no
// currentIndexChanged signal fires.
void TColorBox::SetColor(std::int32_t p_i4Color) {
  pvt_i4Color = p_i4Color;
  setCurrentIndex(pvt_AddEntry(p_i4Color));
}

bool TColorBox::bPickCustomColor() {
  QColorDialog Picker(this);
  Picker.setOption(QColorDialog::DontUseNativeDialog, true);
  Picker.setWindowTitle(QStringLiteral("Color"));
  // With no colour of its own (ColorOf empty), the dialog keeps its default starting colour.
  if (const auto Current = ColorOf(pvt_i4Color, palette())) Picker.setCurrentColor(*Current);
  const bool bChosen = Picker.exec() == QDialog::Accepted;
  if (bChosen) {
    const std::int32_t i4Picked = i4ColorOf(Picker.selectedColor());
    // A table colour or one already picked is not appended again; SetColor still selects it.
    if (!bListed(i4Picked)) {
      auto& aPicked = PickedColors();
      if (std::find(aPicked.begin(), aPicked.end(), i4Picked) == aPicked.end()) aPicked.push_back(i4Picked);
    }
    SetColor(i4Picked);
    emit ColorChosen(i4Picked);
  } else {
    // Activating the custom entry left item 0 selected; reselecting the stored colour shows it
    // again and lets the custom entry be activated once more.
    SetColor(pvt_i4Color);  // back off the custom entry
  }
  return bChosen;
}

void TColorBox::pvt_Activated(int p_iIndex) {
  if (p_iIndex == i4CustomEntry) {
    bPickCustomColor();
    return;
  }
  // pvt_i4Color was already set by the currentIndexChanged handler, and it is unchanged when the
  // same item is chosen again.
  if (p_iIndex >= 0) emit ColorChosen(pvt_i4Color);
}
