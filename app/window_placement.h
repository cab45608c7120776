// Where the first window goes: its stored size and place, shrunk and moved
// onto the screen's available area where it would not fit.
#pragma once

#include <QMargins>
#include <QRect>

// p_Wanted (its top-left the frame's corner, as move() takes it; its size
// the client area's) moved and, if larger, shrunk so that the whole frame
// lies inside p_Available. p_Frame is what the window manager adds around
// the client area: the title bar on top, borders on the other sides.
QRect FitWindowRect(const QRect& p_Wanted, const QRect& p_Available, const QMargins& p_Frame);
