/*
 * TBusyWait installs an application-wide event filter for its lifetime. The filter swallows user
 * input unless it is aimed at the allowed window, and it ignores title-bar closes of top-level
 * windows and dialogs. Pump lets painting, timers and the allowed window's input go on during a
 * wait.
 */
#include "tools/busy_wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Event types that count as user input. Every other type, such as paint or timer events, passes
// the filter.
bool pvt_bIsUserInput(QEvent::Type p_Type) {
  switch (p_Type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

TBusyWait::TBusyWait(QWidget *p_lpAllowed) : pvt_lpAllowed(p_lpAllowed) {
  // Installed on the application object, so the filter sees events sent to every object.
  QCoreApplication::instance()->installEventFilter(this);
}

TBusyWait::~TBusyWait() {
  // The application is checked first because it may already be destroyed when this object goes
  // away.
  if (QCoreApplication *lpApp = QCoreApplication::instance()) lpApp->removeEventFilter(this);
}

void TBusyWait::Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool TBusyWait::pvt_bAllowed(QObject *p_lpTarget) const {
  // A null allowed window (never set, or already destroyed) means every target is refused.
  if (!pvt_lpAllowed) return false;
  // Any child widget of the allowed window's top level is allowed. A QWindow is allowed only if it
  // is the allowed window's own handle.
  if (p_lpTarget->isWidgetType()) return static_cast<QWidget *>(p_lpTarget)->window() == pvt_lpAllowed.data();
  if (p_lpTarget->isWindowType()) return p_lpTarget == pvt_lpAllowed->windowHandle();
  return false;
}

bool TBusyWait::eventFilter(QObject *p_lpWatched, QEvent *p_lpEvent) {
  const QEvent::Type Type = p_lpEvent->type();
  if (pvt_bIsUserInput(Type)) {
    if (pvt_bAllowed(p_lpWatched)) return false;
    // Ignoring the event and returning true stops its delivery.
    p_lpEvent->ignore();
    return true;
  }
  if (Type == QEvent::Close && p_lpEvent->spontaneous() && !pvt_bAllowed(p_lpWatched)) {
    // A main window or dialog closed through its title bar would end the
    // program under a running tool; the program's own closing goes on.
    bool bUserWindow = false;
    if (p_lpWatched->isWidgetType()) {
      auto *lpWidget = static_cast<QWidget *>(p_lpWatched);
      const Qt::WindowType Kind = lpWidget->windowType();
      bUserWindow = lpWidget->isWindow() && (Kind == Qt::Window || Kind == Qt::Dialog);
    } else if (p_lpWatched->isWindowType()) {
      const Qt::WindowType Kind = static_cast<QWindow *>(p_lpWatched)->type();
      bUserWindow = Kind == Qt::Window || Kind == Qt::Dialog;
    }
    // Other window types, such as tool windows or popups, may still close.
    if (bUserWindow) {
      p_lpEvent->ignore();
      return true;
    }
  }
  return false;
}
