#include "platform/editor_colors.h"

#include <cmath>

namespace {

constexpr std::int32_t i4NoColor = 536870911;
constexpr std::int32_t i4DefaultColor = 536870912;

}  // namespace

std::optional<QPalette::ColorRole> SystemColorRole(std::int32_t p_i4Color) {
  if (p_i4Color >= 0) return std::nullopt;
  const std::uint32_t u4 = static_cast<std::uint32_t>(p_i4Color);
  if ((u4 & 0xFFFFFF00u) != 0x80000000u) return std::nullopt;
  // Windows system colour indexes, nearest palette role for each.
  switch (u4 & 0xFF) {
    case 0: return QPalette::Button;            // scroll bar
    case 1: return QPalette::Window;            // desktop
    case 2: return QPalette::Highlight;         // active caption
    case 3: return QPalette::Window;            // inactive caption
    case 4: return QPalette::Window;            // menu
    case 5: return QPalette::Base;              // window
    case 6: return QPalette::Shadow;            // window frame
    case 7: return QPalette::WindowText;        // menu text
    case 8: return QPalette::Text;              // window text
    case 9: return QPalette::HighlightedText;   // caption text
    case 10: return QPalette::Window;           // active border
    case 11: return QPalette::Window;           // inactive border
    case 12: return QPalette::Dark;             // application workspace
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;           // button face
    case 16: return QPalette::Dark;             // button shadow
    case 17: return QPalette::PlaceholderText;  // grey text
    case 18: return QPalette::ButtonText;
    case 19: return QPalette::WindowText;       // inactive caption text
    case 20: return QPalette::Light;            // button highlight
    case 21: return QPalette::Shadow;           // 3D dark shadow
    case 22: return QPalette::Midlight;         // 3D light
    case 23: return QPalette::ToolTipText;      // info text
    case 24: return QPalette::ToolTipBase;      // info background
    case 26: return QPalette::Link;             // hot light
    case 27: return QPalette::Highlight;        // gradient active caption
    case 28: return QPalette::Window;           // gradient inactive caption
    case 29: return QPalette::Highlight;        // menu highlight
    case 30: return QPalette::Window;           // menu bar
    default: return std::nullopt;
  }
}

std::optional<QColor> ColorOf(std::int32_t p_i4Color, const QPalette &p_Palette) {
  if (p_i4Color == i4NoColor || p_i4Color == i4DefaultColor) return std::nullopt;
  if (p_i4Color >= 0 && p_i4Color <= 0xFFFFFF)
    return QColor(p_i4Color & 0xFF, (p_i4Color >> 8) & 0xFF, (p_i4Color >> 16) & 0xFF);
  if (const auto role = SystemColorRole(p_i4Color)) return p_Palette.color(QPalette::Active, *role);
  return std::nullopt;
}

std::int32_t i4ColorOf(const QColor &p_Color) {
  return p_Color.red() | (p_Color.green() << 8) | (p_Color.blue() << 16);
}

bool bFixedColor(std::int32_t p_i4Color) { return p_i4Color >= 0 && p_i4Color <= 0xFFFFFF; }

QColor ContrastingColor(const QColor &p_Color) {
  // Relative luminance with the sRGB curve; above 0.179 black contrasts
  // more than white does.
  const auto Linear = [](float p_f) { return p_f <= 0.04045f ? p_f / 12.92f : std::pow((p_f + 0.055f) / 1.055f, 2.4f); };
  const float fLuminance = 0.2126f * Linear(p_Color.redF()) + 0.7152f * Linear(p_Color.greenF()) +
                           0.0722f * Linear(p_Color.blueF());
  return fLuminance > 0.179f ? QColor(Qt::black) : QColor(Qt::white);
}
