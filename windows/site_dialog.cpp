/*
 * Implements the shared base of the windows that talk to the site. bSend runs one request with a
 * wait object tied to the cancel button and keeps it in pvt_lpWait while the request waits, so
 * reject and closeEvent can stop it. While pvt_bBusy is true, Escape only stops the exchange, and
 * the close box stops it and holds the close back until EndBusy clears the flag.
 */
#include "windows/site_dialog.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>

#include <utility>

TSiteDialog::TSiteDialog(QWidget* p_lpParent, std::string p_saSiteAddress)
    : QDialog(p_lpParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      pvt_saSiteAddress(std::move(p_saSiteAddress)) {}

void TSiteDialog::reject() {
  if (pvt_bBusy) {
    CancelExchange();
    return;
  }
  QDialog::reject();
}

void TSiteDialog::closeEvent(QCloseEvent* p_lpEvent) {
  if (pvt_bBusy) {
    // The exchange still owns the window's state: it closes once that has unwound.
    pvt_bCloseWhenDone = true;
    CancelExchange();
    p_lpEvent->ignore();
    return;
  }
  QDialog::closeEvent(p_lpEvent);
}

void TSiteDialog::CentreOnOwner() {
  const QWidget* lpOwner = parentWidget() ? parentWidget()->window() : nullptr;
  if (!lpOwner) return;
  const QRect Frame = frameGeometry();
  const QPoint Centre = lpOwner->frameGeometry().center();
  move(Centre.x() - Frame.width() / 2, Centre.y() - Frame.height() / 2);
}

std::string TSiteDialog::saSiteName() const {
  const size_t uScheme = pvt_saSiteAddress.find("://");
  std::string saName = uScheme == std::string::npos ? pvt_saSiteAddress : pvt_saSiteAddress.substr(uScheme + 3);
  while (!saName.empty() && saName.back() == '/') saName.pop_back();
  return saName;
}

std::string TSiteDialog::saNoAnswerInTime() const { return saSiteName() + " did not answer in time."; }

std::string TSiteDialog::saDebugReply(const std::string& p_saReply) {
  if (p_saReply.size() <= kDebugReplyMax) return p_saReply;
  // Cut before a UTF-8 sequence, not inside one.
  std::size_t uShown = kDebugReplyMax;
  while (uShown > 0 && (static_cast<unsigned char>(p_saReply[uShown]) & 0xC0) == 0x80) --uShown;
  return p_saReply.substr(0, uShown) + "\r\n[... " + std::to_string(p_saReply.size() - uShown) +
         " more bytes left out]";
}

bool TSiteDialog::bSend(const std::string& p_saFile, bool p_bPost, const std::string& p_saData,
                        std::string& p_saReply, int32_t& p_iResultCode, THTTPEnd& p_End) {
  QPointer<TSiteDialog> lpSelf(this);
  THTTPWait Wait(pvt_lpCancelButton);
  pvt_lpWait = &Wait;
  std::string saReply =
      SaHTTP_Send(pvt_saSiteAddress, p_saFile, p_bPost, p_saData, p_iResultCode, HTTPOptions, this, &Wait);
  // The window was destroyed during the wait: none of its members may be touched.
  if (!lpSelf) return false;
  // Cleared only after the wait, so a cancel arriving during it still reaches the wait object.
  pvt_lpWait = nullptr;
  p_saReply = std::move(saReply);
  p_End = Wait.End();
  return true;
}

void TSiteDialog::CancelExchange() {
  if (pvt_lpWait) pvt_lpWait->Cancel();
}

void TSiteDialog::EndBusy() {
  pvt_bBusy = false;
  if (!pvt_bCloseWhenDone) return;
  pvt_bCloseWhenDone = false;
  close();
}
