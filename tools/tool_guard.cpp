#include "tools/tool_guard.h"

#include <QtGlobal>

#include "windows/frm_yes_no.h"

void ShowToolError(QWidget *p_lpOwner, const char *p_lpWhat) noexcept {
  try {
    ShowInfoBox(p_lpOwner, "Error", p_lpWhat);
  } catch (...) {
    // The box itself failed (out of memory): the message is all that is left.
    qWarning("Tavix Edit: %s", p_lpWhat);
  }
}
