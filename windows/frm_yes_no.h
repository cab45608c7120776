// The small two-button modal box used for yes/no questions and, with "&No"
// hidden and "&Yes" recaptioned, as the information and error box.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

class TfrmYesNo : public QDialog {
  Q_OBJECT

public:
  explicit TfrmYesNo(QWidget* p_lpParent = nullptr);

  // Runs the modal loop: 1 after "&Yes", 0 after "&No", -1 when closed any other way.
  int32_t ShowModal();

  QLabel* Label1;
  QPushButton* bbtnYes;
  QPushButton* bbtnNo;
  int32_t iResult;

protected:
  void showEvent(QShowEvent* p_lpEvent) override;

private:
  void pvt_Answer(int32_t p_iResult);
  void pvt_CentreOnScreen();
  void pvt_FitMessage();
  int pvt_iButtonTop = 112;
};

// Information box: caption = title, "&No" hidden, "&Yes" recaptioned, message in the label.
void ShowInfoBox(QWidget* p_lpParent, const std::string& p_saTitle, const std::string& p_saMessage,
                 const std::string& p_saButton = "Ok");

// Question box with the given caption and text: 1 yes, 0 no, -1 closed.
// With p_bNoIsDefault, Enter answers "&No": for questions whose "&Yes" loses work.
int32_t iAskYesNo(QWidget* p_lpParent, const std::string& p_saTitle, const std::string& p_saQuestion,
                  bool p_bNoIsDefault = false);
