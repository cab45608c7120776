// The update window: asks the maker's web site whether a newer release of
// the program exists and offers the product page when one does. The main
// window creates it once and keeps it, so the last answer stays visible.
#pragma once


#include <string>

#include "platform/site_address.h"
#include "windows/site_dialog.h"

class QLabel;
class QPushButton;

class TfrmUpdates : public TSiteDialog {
  Q_OBJECT

public:
  // p_saSiteAddress: scheme and host of the web site, no path.
  explicit TfrmUpdates(QWidget* p_lpParent = nullptr, std::string p_saSiteAddress = tavix::kSiteAddress);

  QLabel* lblMsg;
  QPushButton* bbtnCheckForUpdates;
  QPushButton* bbtnGetNew;
  QPushButton* bbtnCancel;

  void bbtnCheckForUpdatesClick();
  void bbtnGetNewClick();
  void bbtnCancelClick();

  // The message of every failed check.
  static const char* const kSorryMessage;

protected:
  void showEvent(QShowEvent* p_lpEvent) override;

private:
  // The check itself; false when the window went away meanwhile.
  bool pvt_bCheck();
  // A diagnostic box of debug mode.
  void pvt_Debug(const std::string& p_saText);
  void pvt_SetBusy(bool p_bBusy);
};
