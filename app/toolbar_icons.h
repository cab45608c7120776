// The twenty toolbar pictures of the main window, by image index: the icon
// theme's picture where it has one, else a small drawing.
#pragma once

#include <QIcon>

inline constexpr int ToolbarImageCount = 20;

QIcon ToolbarIcon(int p_i4Image);
