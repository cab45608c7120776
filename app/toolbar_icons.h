// The twenty toolbar pictures of the main window, by image index: the icon
// theme's picture where it has one, else the style's or a small drawing.
#pragma once

#include <QIcon>

class QStyle;

inline constexpr int ToolbarImageCount = 20;

QIcon ToolbarIcon(int p_i4Image, const QStyle* p_lpStyle);
