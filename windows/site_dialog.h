// What the windows that talk to the web site share: one exchange at a time
// that the user can stop while it waits (the window's cancel button or
// Escape; the close box stops it and then closes the window), and a window
// that opens centred on the window that owns it.
#pragma once

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/http_client.h"

class QPushButton;

class TSiteDialog : public QDialog {
public:
  // A fixed dialog: a title and the close box, no other title-bar buttons.
  // p_saSiteAddress: scheme and host of the web site, no path.
  TSiteDialog(QWidget* p_lpParent, std::string p_saSiteAddress);

  // Set by the caller before showing.
  bool bDebug = false;
  int32_t iTavixEditVersion = 0;
  int32_t iTavixEditRevision = 0;
  // Time limits of the exchanges.
  THTTPOptions HTTPOptions;

  int ShowModal() { return exec(); }
  const std::string& saSiteAddress() const { return pvt_saSiteAddress; }

  // An exchange is waiting for the site.
  bool bBusy() const { return pvt_bBusy; }

  // While an exchange waits: stops it, and the window stays.
  void reject() override;

  // The most of a reply a debug box shows.
  static constexpr std::size_t kDebugReplyMax = 4096;
  // A reply as a debug box shows it: at most its first kDebugReplyMax bytes,
  // then a line telling how many were left out.
  static std::string saDebugReply(const std::string& p_saReply);

protected:
  void closeEvent(QCloseEvent* p_lpEvent) override;
  // Centres the window on its owner's window, if it has one.
  void CentreOnOwner();
  // The site as the user knows it: the address without its scheme.
  std::string saSiteName() const;
  // The first words of the message for an exchange the time limit ended.
  std::string saNoAnswerInTime() const;

  // One request to the site; pvt_lpCancelButton stops it while it waits.
  // p_End tells how it ended. False when the window went away meanwhile:
  // then nothing of it may be touched.
  bool bSend(const std::string& p_saFile, bool p_bPost, const std::string& p_saData, std::string& p_saReply,
             int32_t& p_iResultCode, THTTPEnd& p_End);
  // Stops the waiting exchange at once; nothing when none waits.
  void CancelExchange();
  // Ends the busy state; closes the window when its close box was used
  // during the wait.
  void EndBusy();

  // Set by each window: its button that closes it, and stops a waiting exchange.
  QPushButton* pvt_lpCancelButton = nullptr;
  const std::string pvt_saSiteAddress;
  bool pvt_bBusy = false;

private:
  THTTPWait* pvt_lpWait = nullptr;
  bool pvt_bCloseWhenDone = false;
};
