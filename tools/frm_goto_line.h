// TfrmGotoLine: "Goto Line...", a text box for a line number; Enter takes it,
// Escape cancels. No buttons.
#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;

class TfrmGotoLine : public QDialog {
  Q_OBJECT

public:
  explicit TfrmGotoLine(QWidget *p_lpOwner);

  // Runs the dialog and returns iResult: the number entered, 0 for none
  // (Escape, a text that is not a whole number, or the owner went away).
  std::int32_t ShowModal();

  std::int32_t iResult = 0;
  QLineEdit *Edit1 = nullptr;

protected:
  void showEvent(QShowEvent *p_lpEvent) override;
  bool eventFilter(QObject *p_lpWatched, QEvent *p_lpEvent) override;
};
