// The main window's key preview: every key of the main window passes here
// before the focused control sees it. It shows the key and shift state and
// runs the window's shortcut table. A key for which a command ran is spent;
// every other key goes on to the editor. Also the window's own mouse events,
// which only refresh the status labels.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <string>

#include "platform/editor_types.h"

class QWidget;
class QWindow;
class TEditorHost;
class TFindReplace;
class TTextCommands;

class TKeyPreview : public QObject {
  Q_OBJECT

public:
  TKeyPreview(TEditorHost &p_Host, TFindReplace &p_FindReplace, TTextCommands &p_TextCommands);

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
  TFindReplace &pvt_FindReplace;
  TTextCommands &pvt_TextCommands;
  QPointer<QWidget> pvt_lpWindow;  // the host window, kept so its events are known without asking the host
  QPointer<QWindow> pvt_lpWindowHandle;
  bool pvt_bPressedOnWindow = false;
};
