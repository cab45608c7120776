/*
 * Shrinks the stored client size so that it plus the frame fits the available area, then slides
 * the top-left corner inward so that the whole frame stays inside.
 */
#include "app/window_placement.h"

#include <algorithm>

QRect FitWindowRect(const QRect& p_Wanted, const QRect& p_Available, const QMargins& p_Frame) {
  if (!p_Available.isValid()) return p_Wanted;
  // A frame that would leave no room at all is not believed.
  const int i4FrameWidth = std::clamp(p_Frame.left() + p_Frame.right(), 0, p_Available.width() / 2);
  const int i4FrameHeight = std::clamp(p_Frame.top() + p_Frame.bottom(), 0, p_Available.height() / 2);
  const int i4Width = std::min(p_Wanted.width(), p_Available.width() - i4FrameWidth);
  const int i4Height = std::min(p_Wanted.height(), p_Available.height() - i4FrameHeight);
  // Example: available 1920x1080 at 0,0, frame 4 wide and 32 high, wanted 1900x1100 at 100,50:
  // height becomes 1048, left clamps to 16, top to 0.
  const int i4Left = std::clamp(p_Wanted.left(), p_Available.left(),
                                p_Available.left() + p_Available.width() - i4FrameWidth - i4Width);
  const int i4Top = std::clamp(p_Wanted.top(), p_Available.top(),
                               p_Available.top() + p_Available.height() - i4FrameHeight - i4Height);
  return QRect(i4Left, i4Top, i4Width, i4Height);
}
