// The contact form behind "Send us feedback..." and "Submit a Bug Report...":
// checks the required fields and posts everything as a URL-encoded form to
// the maker's web site. The window stays open with its contents after
// sending, so a failed message can be sent again.
#pragma once

#include <QPalette>

#include <string>

#include "platform/site_address.h"
#include "windows/site_dialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmFeedBack : public TSiteDialog {
  Q_OBJECT

public:
  // p_saSiteAddress: scheme and host of the web site, no path.
  explicit TfrmFeedBack(QWidget* p_lpParent = nullptr, std::string p_saSiteAddress = tavix::kSiteAddress);

  // Set by the caller before showing.
  std::string saCaption;  // window caption, also sent inside the message
  std::string saMsg;      // instruction text at the top

  QLabel* lblMsg;
  QLabel* lblNote;
  QLabel* lblName;
  QLabel* lblEmail;
  QLabel* lblPhone1;
  QLabel* lblPhone2;
  QLabel* lblAddress1;
  QLabel* lblAddress2;
  QLabel* lblCityStateZip;
  QLabel* lblMessage;
  QLineEdit* EditName;
  QLineEdit* EditEmail;
  QLineEdit* EditPhone1;
  QLineEdit* EditPhone2;
  QLineEdit* EditAddress1;
  QLineEdit* EditAddress2;
  QLineEdit* EditCity;
  QLineEdit* EditState;
  QLineEdit* EditZip;
  QPlainTextEdit* Memo;
  QPushButton* bbtnSubmit;
  QPushButton* bbtnCancel;


  void FormShow();
  // Marks failing required fields maroon and enables "Submit..." only when
  // every required field is filled.
  void UpdateForm();
  void bbtnSubmitClick();

  // The form body as posted: every value form-encoded, in the site's key order.
  std::string saFormBody() const;

protected:
  void showEvent(QShowEvent* p_lpEvent) override;

private:
  // False when the window went away meanwhile.
  bool pvt_bSubmit();
  void pvt_MarkLabel(QLabel* p_lpLabel, bool p_bPasses);

  QPalette pvt_DefaultLabelPalette;
};
