#include "app/focus_keeper.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "app/frm_editor.h"
#include "platform/editor_buffer.h"
#include "platform/source_editor.h"

namespace {

// Menus, completion lists and tips come and go without taking the keyboard
// from the window below them.
bool bTransient(const QWidget* p_lpWindow) {
  const Qt::WindowType Type = p_lpWindow->windowType();
  return Type == Qt::Popup || Type == Qt::ToolTip || Type == Qt::SplashScreen || Type == Qt::Drawer;
}

// The top-level widget an event receiver belongs to: a widget's window, or
// the widget of a native window.
QWidget* lpTopLevelOf(QObject* p_lpReceiver) {
  if (p_lpReceiver->isWidgetType()) return static_cast<QWidget*>(p_lpReceiver)->window();
  if (p_lpReceiver->isWindowType()) {
    const auto* lpHandle = static_cast<QWindow*>(p_lpReceiver);
    for (QWidget* lpTop : QApplication::topLevelWidgets())
      if (lpTop->windowHandle() == lpHandle) return lpTop;
  }
  return nullptr;
}

// Keys that would change a document: they belong to the editor, never to
// the read-only pane. Moving, selecting and copying stay in the pane.
bool bEditingKey(const QKeyEvent& p_Key) {
  switch (p_Key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return !p_Key.modifiers().testFlag(Qt::ControlModifier) && !p_Key.modifiers().testFlag(Qt::AltModifier);
    default:
      break;
  }
  const QString sText = p_Key.text();
  if (sText.isEmpty() || !sText.at(0).isPrint()) return false;
  const Qt::KeyboardModifiers Mods = p_Key.modifiers();
  // Ctrl or Alt alone gives a command, not text; both together may be AltGr.
  return Mods.testFlag(Qt::ControlModifier) == Mods.testFlag(Qt::AltModifier);
}

QKeyEvent CopyOf(const QKeyEvent& p_Key) {
  return QKeyEvent(p_Key.type(), p_Key.key(), p_Key.modifiers(), p_Key.nativeScanCode(), p_Key.nativeVirtualKey(),
                   p_Key.nativeModifiers(), p_Key.text(), p_Key.isAutoRepeat(),
                   static_cast<quint16>(p_Key.count()));
}

}  // namespace

TFocusKeeper::TFocusKeeper(TfrmEditor& p_Window) : QObject(&p_Window), pvt_Window(p_Window) {
  qApp->installEventFilter(this);
}

TFocusKeeper::~TFocusKeeper() { qApp->removeEventFilter(this); }

bool TFocusKeeper::pvt_bOwnWindow(const QWidget* p_lpWindow) const {
  if (!p_lpWindow || p_lpWindow == &pvt_Window || bTransient(p_lpWindow)) return false;
  for (const QWidget* lpOwner = p_lpWindow->parentWidget(); lpOwner; lpOwner = lpOwner->parentWidget())
    if (lpOwner == &pvt_Window) return true;
  return false;
}

bool TFocusKeeper::eventFilter(QObject* p_lpWatched, QEvent* p_lpEvent) {
  switch (p_lpEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* lpKey = static_cast<QKeyEvent*>(p_lpEvent);
      if (p_lpWatched == pvt_Window.SECO && p_lpEvent->type() == QEvent::KeyPress) return pvt_bPaneKey(lpKey);
      return pvt_bForwardStrayKey(p_lpWatched, lpKey);
    }
    case QEvent::Hide:
      if (p_lpWatched->isWidgetType()) {
        auto* lpWidget = static_cast<QWidget*>(p_lpWatched);
        if (lpWidget->isWindow() && pvt_bOwnWindow(lpWidget)) {
          // A completion list of the closing window may stay open and would
          // take the next keys for the hidden window's box.
          while (QWidget* lpPopup = QApplication::activePopupWidget()) {
            if (!lpPopup->close()) break;
          }
          pvt_ReturnFocusLater();
        }
      }
      return false;
    default:
      return false;
  }
}

bool TFocusKeeper::pvt_bForwardStrayKey(QObject* p_lpWatched, QKeyEvent* p_lpKey) {
  // The window system may still send keys to a window that was just hidden,
  // until the window manager has moved the focus; they were typed for the
  // main window.
  QWidget* lpTop = lpTopLevelOf(p_lpWatched);
  if (!lpTop || lpTop->isVisible() || !pvt_bOwnWindow(lpTop)) return false;
  if (!pvt_Window.isVisible() || pvt_Window.bShutDown() || QApplication::activeModalWidget()) return false;
  QWindow* lpMain = pvt_Window.windowHandle();
  if (!lpMain) return false;
  QKeyEvent Copy = CopyOf(*p_lpKey);
  QCoreApplication::sendEvent(lpMain, &Copy);
  pvt_ReturnFocusLater();
  return true;
}

bool TFocusKeeper::pvt_bPaneKey(QKeyEvent* p_lpKey) {
  // Enter on a message line goes to the place it names.
  if ((p_lpKey->key() == Qt::Key_Return || p_lpKey->key() == Qt::Key_Enter) &&
      (p_lpKey->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (pvt_Window.bJumpToOutputLine(i4EditorLineOf(*pvt_Window.SECO, pvt_Window.SECO->i8SelStart() - 1)))
      return true;
  }
  TSourceEditor* lpSE = pvt_Window.SE;
  if (!lpSE || !lpSE->isVisible() || !bEditingKey(*p_lpKey)) return false;
  lpSE->setFocus(Qt::OtherFocusReason);
  QKeyEvent Copy = CopyOf(*p_lpKey);
  QCoreApplication::sendEvent(lpSE, &Copy);
  return true;
}

void TFocusKeeper::pvt_ReturnFocusLater() {
  // After the closing window's own hide handling, and once for many hides.
  if (pvt_bReturnQueued) return;
  pvt_bReturnQueued = true;
  QTimer::singleShot(0, this, [this] {
    pvt_bReturnQueued = false;
    ReturnFocusToEditor();
  });
}

void TFocusKeeper::ReturnFocusToEditor() {
  if (!pvt_Window.isVisible() || pvt_Window.bShutDown() || QApplication::activeModalWidget()) return;
  // A tool window the user is working in (the Find dialog, the calculator) keeps the keyboard.
  if (QWidget* lpActive = QApplication::activeWindow(); lpActive && lpActive != &pvt_Window &&
                                                        lpActive->isVisible() && pvt_bOwnWindow(lpActive))
    return;
  TSourceEditor* lpSE = pvt_Window.SE;
  if (!lpSE || !lpSE->isVisible()) return;
  pvt_Window.activateWindow();
  lpSE->setFocus(Qt::OtherFocusReason);
}
