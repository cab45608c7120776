// The main window's key preview: every key of the main window passes here
// before the focused control sees it. It shows the key and shift state and
// runs the window's shortcut table, which the window derives from its
// action table. A key for which a command ran is spent; every other key goes
// on to the editor. Also the window's own mouse events,
// which only refresh the status labels.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/editor_types.h"

class QWidget;
class QWindow;
class TEditorHost;

// One key of the shortcut table.
struct TPreviewKey {
  std::string saName;      // the action row it comes from ("mnuFile_New")
  std::uint16_t u2Key;     // virtual-key code
  TShiftState Held;        // of ssShift, ssCtrl and ssAlt: the ones that must be down
  TShiftState Ignored;     // of those: the ones whose state does not matter
  // Runs the command; false when it does not apply now, and the key goes on.
  std::function<bool()> Run;

  bool bMatches(std::uint16_t p_u2Key, TShiftState p_Shift) const {
    const TShiftState Mods = p_Shift & (ssShift | ssCtrl | ssAlt) & ~Ignored;
    return p_u2Key == u2Key && Mods == Held;
  }
};

class TKeyPreview : public QObject {
  Q_OBJECT

public:
  explicit TKeyPreview(TEditorHost &p_Host);

  // The window's shortcut table; the first matching row that runs spends the key.
  void SetShortcuts(std::vector<TPreviewKey> p_Keys) { pvt_Keys = std::move(p_Keys); }
  const std::vector<TPreviewKey> &Shortcuts() const { return pvt_Keys; }

  // Puts the preview in front of the host window's keys and mouse.
  void Install();

  // "Key:" and "Shift State:", then the shortcut table. True when a command ran.
  bool FormKeyDown(std::uint16_t p_u2Key, TShiftState p_Shift);
  // "KeyPress:" as the character and its code, 'a(97)'.
  void FormKeyPress(const std::string &p_saChar, std::uint32_t p_u4Code);
  void FormClick();
  void FormDblClick();
  void FormMouseDown(TShiftState p_Shift, int p_i4X, int p_i4Y);
  void FormMouseMove(TShiftState p_Shift, int p_i4X, int p_i4Y);
  void FormMouseUp(TShiftState p_Shift, int p_i4X, int p_i4Y);
  void FormMouseWheel(TShiftState p_Shift, int p_i4X, int p_i4Y, int p_i4Delta);

protected:
  bool eventFilter(QObject *p_lpWatched, QEvent *p_lpEvent) override;

private:
  bool pvt_bRunShortcut(std::uint16_t p_u2Key, TShiftState p_Shift);
  void pvt_AttachWindowHandle();
  bool pvt_bKeyEvent(QEvent *p_lpEvent);
  void pvt_MouseEvent(QEvent *p_lpEvent);

  TEditorHost &pvt_Host;
  std::vector<TPreviewKey> pvt_Keys;
  QPointer<QWidget> pvt_lpWindow;  // the host window, kept so its events are known without asking the host
  QPointer<QWindow> pvt_lpWindowHandle;
  bool pvt_bPressedOnWindow = false;
};
