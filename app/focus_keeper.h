// Keeps the keyboard with the document. When a dialog or box of the main
// window closes, the window is activated again and its editor takes the
// focus; a key that the window system still delivers to a window that has
// just been hidden goes on to the main window instead of vanishing into it;
// text keys typed into the read-only output pane go to the editor.
#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;
class TfrmEditor;

class TFocusKeeper : public QObject {
  Q_OBJECT

public:
  explicit TFocusKeeper(TfrmEditor& p_Window);
  ~TFocusKeeper() override;

  // Activates the main window and focuses its editor, unless another of its
  // windows (a modal box, a visible tool window) is active meanwhile.
  void ReturnFocusToEditor();

protected:
  bool eventFilter(QObject* p_lpWatched, QEvent* p_lpEvent) override;

private:
  bool pvt_bOwnWindow(const QWidget* p_lpWindow) const;
  bool pvt_bForwardStrayKey(QObject* p_lpWatched, QKeyEvent* p_lpKey);
  bool pvt_bPaneKey(QKeyEvent* p_lpKey);
  void pvt_ReturnFocusLater();

  TfrmEditor& pvt_Window;
  bool pvt_bReturnQueued = false;
};
