// Nothing may leave a Qt event handler or slot: the tools' entry points from
// buttons and events run their work through this and show what went wrong.
#pragma once

#include <exception>

class QWidget;

void ShowToolError(QWidget *p_lpOwner, const char *p_lpWhat) noexcept;

template <class F>
void ToolGuarded(QWidget *p_lpOwner, F &&p_Fn) noexcept {
  try {
    p_Fn();
  } catch (const std::exception &e) {
    ShowToolError(p_lpOwner, e.what());
  } catch (...) {
    ShowToolError(p_lpOwner, "An unexpected error occurred.");
  }
}
