#include "tools/key_preview.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "platform/editor_keystrokes.h"
#include "tools/editor_host.h"
#include "tools/find_replace.h"
#include "tools/status_labels.h"
#include "tools/text_commands.h"
#include "tools/tool_guard.h"

namespace {

constexpr std::uint16_t u2VkF3 = 114;
constexpr std::uint16_t u2VkF9 = 120;

}  // namespace

TKeyPreview::TKeyPreview(TEditorHost &p_Host, TFindReplace &p_FindReplace, TTextCommands &p_TextCommands)
    : pvt_Host(p_Host), pvt_FindReplace(p_FindReplace), pvt_TextCommands(p_TextCommands) {}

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
  if (!pvt_lpWindow->windowHandle()) (void)pvt_lpWindow->winId();
  QWindow *lpHandle = pvt_lpWindow->windowHandle();
  if (lpHandle == pvt_lpWindowHandle) return;
  if (pvt_lpWindowHandle) pvt_lpWindowHandle->removeEventFilter(this);
  pvt_lpWindowHandle = lpHandle;
  if (lpHandle) lpHandle->installEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject *p_lpWatched, QEvent *p_lpEvent) {
  if (p_lpWatched == pvt_lpWindowHandle && p_lpEvent->type() == QEvent::KeyPress) return pvt_bKeyEvent(p_lpEvent);
  if (p_lpWatched == pvt_lpWindow) {
    if (p_lpEvent->type() == QEvent::WinIdChange) {
      ToolGuarded(pvt_lpWindow, [this] { pvt_AttachWindowHandle(); });
    } else {
      pvt_MouseEvent(p_lpEvent);
    }
  }
  return false;
}

bool TKeyPreview::pvt_bKeyEvent(QEvent *p_lpEvent) {
  auto *lpKey = static_cast<QKeyEvent *>(p_lpEvent);
  bool bSpent = false;
  ToolGuarded(pvt_lpWindow, [&] {
    const std::uint16_t u2Key = u2VirtualKey(lpKey->key(), lpKey->modifiers());
    bSpent = FormKeyDown(u2Key, ShiftStateOf(lpKey->modifiers(), QGuiApplication::mouseButtons()));
    const QString sText = lpKey->text();
    if (!bSpent && !sText.isEmpty()) {
      const QByteArray utf8 = sText.toUtf8();
      FormKeyPress(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                   sText.toUcs4().value(0));
    }
  });
  return bSpent;
}

bool TKeyPreview::FormKeyDown(std::uint16_t p_u2Key, TShiftState p_Shift) {
  SetStatusLabel(pvt_Host, "lblKeyValue", std::to_string(p_u2Key));
  ShowShiftStateLabel(pvt_Host, p_Shift);
  return pvt_bRunShortcut(p_u2Key, p_Shift);
}

bool TKeyPreview::pvt_bRunShortcut(std::uint16_t p_u2Key, TShiftState p_Shift) {
  const bool bShift = (p_Shift & ssShift) != 0;
  const bool bCtrl = (p_Shift & ssCtrl) != 0;
  if (p_u2Key == u2VkF3) {  // Ctrl and Alt do not matter
    if (bShift) pvt_FindReplace.mnuEdit_FindPreviousClick();
    else pvt_FindReplace.mnuEdit_FindNextClick();
    return true;
  }
  if (p_u2Key == u2VkF9 && !bCtrl && pvt_Host.bHasLanguageOptions()) {
    if (bShift) pvt_Host.bEditor_Compile();
    else pvt_Host.bEditor_RunCompiled();
    return true;
  }
  // Ctrl with Shift or Alt belongs to the editor (Ctrl+Shift+R records a
  // macro, Ctrl+Shift+U unindents, ...), so those rows want Ctrl alone.
  if (!bCtrl || (p_Shift & (ssShift | ssAlt))) return false;
  switch (p_u2Key) {
    case 'B': pvt_Host.bEditor_BrowserView(); return true;
    case 'F': pvt_FindReplace.Editor_Find(); return true;
    case 'G': pvt_TextCommands.mnuEdit_GotoLineClick(); return true;
    case 'H': pvt_FindReplace.Editor_Replace(); return true;
    case 'I': pvt_Host.mnuEdit_InsertFileClick(); return true;
    case 'L': pvt_TextCommands.mnuEdit_LoCaseClick(); return true;
    case 'N': pvt_Host.bEditor_FileNew(); return true;
    case 'O': pvt_Host.Editor_Open(); return true;
    case 'P': pvt_Host.bEditor_Print(); return true;
    case 'R': pvt_TextCommands.mnuEdit_RedoClick(); return true;
    case 'S': pvt_Host.Editor_Save(); return true;
    case 'U': pvt_TextCommands.mnuEdit_UpCaseClick(); return true;
    default: return false;
  }
}

void TKeyPreview::FormKeyPress(const std::string &p_saChar, std::uint32_t p_u4Code) {
  SetStatusLabel(pvt_Host, "lblKeyPressValue", p_saChar + "(" + std::to_string(p_u4Code) + ")");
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
  SetStatusLabel(pvt_Host, "lblMouseValue",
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
      ToolGuarded(pvt_lpWindow, [&] {
        if (p_lpEvent->type() == QEvent::MouseButtonPress) {
          pvt_bPressedOnWindow = lpMouse->button() == Qt::LeftButton;
          FormMouseDown(Shift, At.x(), At.y());
        } else if (p_lpEvent->type() == QEvent::MouseButtonRelease) {
          FormMouseUp(Shift, At.x(), At.y());
          if (pvt_bPressedOnWindow && lpMouse->button() == Qt::LeftButton) FormClick();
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
      ToolGuarded(pvt_lpWindow, [&] {
        FormMouseWheel(ShiftStateOf(lpWheel->modifiers(), lpWheel->buttons()), At.x(), At.y(),
                       lpWheel->angleDelta().y());
      });
      break;
    }
    default:
      break;
  }
}
