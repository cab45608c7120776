// What the windows that talk to the web site share: while an exchange waits
// for the site, the window cannot be closed (Escape, the close box or its
// own Cancel), and it opens centred on the window that owns it.
#pragma once

#include <QDialog>

class TSiteDialog : public QDialog {
public:
  // A fixed dialog: a title and the close box, no other title-bar buttons.
  explicit TSiteDialog(QWidget* p_lpParent);

  // An exchange is waiting for the site.
  bool bBusy() const { return pvt_bBusy; }

  void reject() override;

protected:
  void closeEvent(QCloseEvent* p_lpEvent) override;
  // Centres the window on its owner's window, if it has one.
  void CentreOnOwner();

  bool pvt_bBusy = false;
};
