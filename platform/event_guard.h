// Nothing may leave a Qt event handler or slot: Qt cannot unwind through its
// event loop. Every entry point from a menu, a button or an event runs its
// work through RunGuarded, and what went wrong is shown in one box.
#pragma once

#include <exception>

class QWidget;

// An "Error" box owned by p_lpOwner with the text; on stderr when even the
// box cannot be shown.
void ShowEventError(QWidget *p_lpOwner, const char *p_lpWhat) noexcept;

template <class F>
void RunGuarded(QWidget *p_lpOwner, F &&p_Fn) noexcept {
  try {
    p_Fn();
  } catch (const std::exception &e) {
    ShowEventError(p_lpOwner, e.what());
  } catch (...) {
    ShowEventError(p_lpOwner, "An unexpected error occurred.");
  }
}
