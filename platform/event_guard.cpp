#include "platform/event_guard.h"

#include <QMessageBox>
#include <QString>

void ShowEventError(QWidget *p_lpOwner, const char *p_lpWhat) noexcept {
  try {
    QMessageBox::critical(p_lpOwner, QStringLiteral("Error"), QString::fromUtf8(p_lpWhat));
  } catch (...) {
    // The box itself failed (out of memory): the message is all that is left.
    qWarning("Tavix Edit: %s", p_lpWhat);
  }
}
