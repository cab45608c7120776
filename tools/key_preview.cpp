/*
 * Filters the host window's events. Key presses come from the window's native QWindow, so each
 * arrives once and before any widget sees it; mouse and wheel events come from the host widget. A
 * key becomes a virtual-key code and a shift state, is shown in the readouts, and is offered to
 * the shortcut table in order. It is consumed only when a row's Run returns true; otherwise its
 * text is shown as a key press. Each handled event runs inside RunGuarded with the host window,
 * and the filter follows the native handle whenever the window id changes.
 */
#include "tools/key_preview.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "platform/editor_keystrokes.h"
#include "tools/editor_host.h"
#include "tools/status_labels.h"
#include "platform/event_guard.h"

TKeyPreview::TKeyPreview(TEditorHost &p_Host) : pvt_Host(p_Host) {}

void TKeyPreview::Install() {
  pvt_lpWindow = pvt_Host.HostWindow();
  if (!pvt_lpWindow) return;
  pvt_lpWindow->installEventFilter(this);
  pvt_AttachWindowHandle();
}

void TKeyPreview::pvt_AttachWindowHandle() {
  // Keys reach the window's native window before any of its widgets, once
  // each, whichever widget has the focus.
  if (!pvt_lpWindow) return;
  // winId creates the native window if it has none yet, so the top-level widget gets its QWindow.
  if (!pvt_lpWindow->windowHandle()) (void)pvt_lpWindow->winId();
  QWindow *lpHandle = pvt_lpWindow->windowHandle();
  if (lpHandle == pvt_lpWindowHandle) return;
  // Takes the filter off the old handle so that keys are not caught from two handles.
  if (pvt_lpWindowHandle) pvt_lpWindowHandle->removeEventFilter(this);
  pvt_lpWindowHandle = lpHandle;
  if (lpHandle) lpHandle->installEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject *p_lpWatched, QEvent *p_lpEvent) {
  // A true result stops the key before any widget sees it; key releases and other events on the
  // handle fall through.
  if (p_lpWatched == pvt_lpWindowHandle && p_lpEvent->type() == QEvent::KeyPress) return pvt_bKeyEvent(p_lpEvent);
  if (p_lpWatched == pvt_lpWindow) {
    if (p_lpEvent->type() == QEvent::WinIdChange) {
      RunGuarded(pvt_lpWindow, [this] { pvt_AttachWindowHandle(); });
    } else {
      pvt_MouseEvent(p_lpEvent);
    }
  }
  // Mouse events and all other window events always go on; the preview only reports them.
  return false;
}

bool TKeyPreview::pvt_bKeyEvent(QEvent *p_lpEvent) {
  auto *lpKey = static_cast<QKeyEvent *>(p_lpEvent);
  bool bSpent = false;
  RunGuarded(pvt_lpWindow, [&] {
    // A key event carries no mouse buttons, so the buttons held now are queried from the
    // application for the shift state.
    const std::uint16_t u2Key = u2VirtualKey(lpKey->key(), lpKey->modifiers());
    bSpent = FormKeyDown(u2Key, ShiftStateOf(lpKey->modifiers(), QGuiApplication::mouseButtons()));
    const QString sText = lpKey->text();
    // Only an unspent key with text is shown as a key press. A shortcut whose Run succeeds shows
    // Key but no KeyPress, and keys such as arrows have no text.
    if (!bSpent && !sText.isEmpty()) {
      const QByteArray utf8 = sText.toUtf8();
      FormKeyPress(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                   sText.toUcs4().value(0));
    }
  });
  return bSpent;
}

bool TKeyPreview::FormKeyDown(std::uint16_t p_u2Key, TShiftState p_Shift) {
  SetReadout(pvt_Host.Readouts().lpKey, std::to_string(p_u2Key));
  ShowShiftStateLabel(pvt_Host, p_Shift);
  return pvt_bRunShortcut(p_u2Key, p_Shift);
}

bool TKeyPreview::pvt_bRunShortcut(std::uint16_t p_u2Key, TShiftState p_Shift) {
  // Table order decides. The first row that matches and whose Run returns true ends the search. A
  // row without Run, or one whose Run declines, lets later rows try the same key: with two rows
  // for Ctrl+F, the second runs when the first returns false.
  for (const TPreviewKey &Key : pvt_Keys)
    if (Key.bMatches(p_u2Key, p_Shift) && Key.Run && Key.Run()) return true;
  return false;
}

void TKeyPreview::FormKeyPress(const std::string &p_saChar, std::uint32_t p_u4Code) {
  SetReadout(pvt_Host.Readouts().lpKeyPress, p_saChar + "(" + std::to_string(p_u4Code) + ")");
}

void TKeyPreview::FormClick() { ShowSelectionLabels(pvt_Host); }

void TKeyPreview::FormDblClick() { ShowSelectionLabels(pvt_Host); }

void TKeyPreview::FormMouseDown(TShiftState p_Shift, int p_i4X, int p_i4Y) {
  ShowSelectionLabels(pvt_Host);
  ShowShiftStateLabel(pvt_Host, p_Shift);
  ShowMouseLabel(pvt_Host, p_i4X, p_i4Y);
}

void TKeyPreview::FormMouseMove(TShiftState p_Shift, int p_i4X, int p_i4Y) { FormMouseDown(p_Shift, p_i4X, p_i4Y); }

void TKeyPreview::FormMouseUp(TShiftState p_Shift, int p_i4X, int p_i4Y) { FormMouseDown(p_Shift, p_i4X, p_i4Y); }

void TKeyPreview::FormMouseWheel(TShiftState p_Shift, int p_i4X, int p_i4Y, int p_i4Delta) {
  ShowSelectionLabels(pvt_Host);
  ShowShiftStateLabel(pvt_Host, p_Shift);
  // The wheel readout adds the vertical delta, so one notch at (10,20) reads '10,20 120'.
  SetReadout(pvt_Host.Readouts().lpMouse,
             std::to_string(p_i4X) + "," + std::to_string(p_i4Y) + " " + std::to_string(p_i4Delta));
}

void TKeyPreview::pvt_MouseEvent(QEvent *p_lpEvent) {
  switch (p_lpEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      auto *lpMouse = static_cast<QMouseEvent *>(p_lpEvent);
      const QPoint At = lpMouse->position().toPoint();
      const TShiftState Shift = ShiftStateOf(lpMouse->modifiers(), lpMouse->buttons());
      RunGuarded(pvt_lpWindow, [&] {
        if (p_lpEvent->type() == QEvent::MouseButtonPress) {
          // Remembered so that a release counts as a click only after a left press on the window
          // itself.
          pvt_bPressedOnWindow = lpMouse->button() == Qt::LeftButton;
          FormMouseDown(Shift, At.x(), At.y());
        } else if (p_lpEvent->type() == QEvent::MouseButtonRelease) {
          FormMouseUp(Shift, At.x(), At.y());
          if (pvt_bPressedOnWindow && lpMouse->button() == Qt::LeftButton) FormClick();
          // Reset on every release, so a later release with no press here makes no click.
          pvt_bPressedOnWindow = false;
        } else if (p_lpEvent->type() == QEvent::MouseButtonDblClick) {
          FormDblClick();
        } else {
          FormMouseMove(Shift, At.x(), At.y());
        }
      });
      break;
    }
    case QEvent::Wheel: {
      auto *lpWheel = static_cast<QWheelEvent *>(p_lpEvent);
      const QPoint At = lpWheel->position().toPoint();
      RunGuarded(pvt_lpWindow, [&] {
        FormMouseWheel(ShiftStateOf(lpWheel->modifiers(), lpWheel->buttons()), At.x(), At.y(),
                       lpWheel->angleDelta().y());
      });
      break;
    }
    default:
      break;
  }
}
