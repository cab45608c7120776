// While the program waits for a tool: the windows keep painting, and user
// input (keys, mouse, closing a window) is dropped for every window except
// the one allowed, such as a progress window with its Cancel button.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class TBusyWait : public QObject {
public:
  // Starts dropping input; p_lpAllowed (may be null) still takes it.
  explicit TBusyWait(QWidget *p_lpAllowed = nullptr);
  ~TBusyWait() override;
  TBusyWait(const TBusyWait &) = delete;
  TBusyWait &operator=(const TBusyWait &) = delete;

  // Handles what is pending: painting, timers, the allowed window's input.
  void Pump();

protected:
  bool eventFilter(QObject *p_lpWatched, QEvent *p_lpEvent) override;

private:
  bool pvt_bAllowed(QObject *p_lpTarget) const;

  QPointer<QWidget> pvt_lpAllowed;
};
