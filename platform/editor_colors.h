// Colours of the settings on Qt colours.
//
// 0..16777215 are RGB with red in the low byte; 536870911 (no colour) and
// 536870912 (the toolkit's default) mean "keep what the target has";
// negative values are system colours and map to palette roles.
#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QPalette>

// The Qt colour of a settings colour, or nothing when the target keeps its own.
std::optional<QColor> ColorOf(std::int32_t p_i4Color, const QPalette &p_Palette);

// A Qt colour as a settings colour (RGB, red in the low byte).
std::int32_t i4ColorOf(const QColor &p_Color);

// The palette role a system colour stands for, if it has one.
std::optional<QPalette::ColorRole> SystemColorRole(std::int32_t p_i4Color);

// True for a fixed RGB colour (0..16777215), as opposed to a system colour
// that follows the desktop's palette or "no colour".
bool bFixedColor(std::int32_t p_i4Color);

// Black or white, whichever reads better on p_Background (or behind text
// of that colour): for the half of a text/background pair the settings left
// open when they fixed the other half.
QColor ContrastingColor(const QColor &p_Color);
