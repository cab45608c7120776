// What the windows that talk to the web site share: while an exchange waits
// for the site, the window cannot be closed (Escape, the close box or its
// own Cancel), and it opens centred on the window that owns it.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class TSiteDialog : public QDialog {
public:
  // A fixed dialog: a title and the close box, no other title-bar buttons.
  // p_saSiteAddress: scheme and host of the web site, no path.
  TSiteDialog(QWidget* p_lpParent, std::string p_saSiteAddress);

  // Set by the caller before showing.
  bool bDebug = false;
  int32_t iTavixEditVersion = 0;
  int32_t iTavixEditRevision = 0;

  int ShowModal() { return exec(); }
  const std::string& saSiteAddress() const { return pvt_saSiteAddress; }

  // An exchange is waiting for the site.
  bool bBusy() const { return pvt_bBusy; }

  void reject() override;

protected:
  void closeEvent(QCloseEvent* p_lpEvent) override;
  // Centres the window on its owner's window, if it has one.
  void CentreOnOwner();

  const std::string pvt_saSiteAddress;
  bool pvt_bBusy = false;
};
