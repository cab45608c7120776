// TfrmCalc: the scientific calculator tool window. It binds its buttons and
// the keys typed into it to a TCalcEngine and shows the engine's texts.
#pragma once

#include <QWidget>

#include <map>
#include <string>

#include "windows/calc_engine.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmCalc : public QWidget {
  Q_OBJECT

public:
  explicit TfrmCalc(QWidget* p_lpParent = nullptr);

  TCalcEngine& Calc() { return pvt_Calc; }
  // A button by its caption ("7", "sqrt", "CE"); null if there is none.
  QPushButton* Button(const std::string& p_saCaption) const;

  QLineEdit* editDisplay;
  QLineEdit* editDisplayHex;
  // Below the visible client area.
  QLabel* lblWarning;
  QLineEdit* editCurrent;   // mirrors Op1
  QLineEdit* editOperator;  // never written; has the focus when the window opens
  QLineEdit* editLast;      // mirrors Op2

protected:
  void showEvent(QShowEvent* p_lpEvent) override;
  bool eventFilter(QObject* p_lpWatched, QEvent* p_lpEvent) override;

private:
  QPushButton* pvt_AddButton(const std::string& p_saCaption, const char* p_lpHint, int p_iLeft, int p_iTop,
                             int p_iWidth, int p_iHeight);
  void pvt_BuildButtons();
  // Runs one engine action and shows its outcome.
  template <typename TAction>
  void pvt_Do(TAction&& p_Action);
  // Copies the engine's texts into the fields.
  void pvt_ShowState();
  void pvt_RefreshHex();
  // Lays the display out so that its whole text shows.
  void pvt_FitDisplay();

  TCalcEngine pvt_Calc;
  std::map<std::string, QPushButton*> pvt_Buttons;
};
