/*
 * Fetches an XML update list from the site and tells the user whether a newer release exists.
 * bbtnCheckForUpdatesClick wraps pvt_bCheck, which downloads the list through TSiteDialog::bSend,
 * walks the xml and updates nodes to this program's program entry, and compares its version and
 * revision with the running build. A newer entry swaps the check button for one that opens the
 * product page in a browser. pvt_SetBusy keeps the check button, the Close/Cancel caption and the
 * shared busy flag in step, and QPointer checks after each send or box stop work if the window was
 * destroyed.
 */
#include "windows/frm_updates.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

#include <exception>
#include <utility>

#include "foundation/u01g_common.h"
#include "foundation/u01g_vox_xml.h"
#include "platform/browser_launch.h"
#include "platform/http_client.h"
#include "platform/qt_text.h"
#include "windows/frm_yes_no.h"

namespace {

constexpr int kClientWidth = 289;
constexpr int kClientHeight = 220;
constexpr const char* kCaption = "Tavix Edit Updates";
constexpr const char* kDebugCaption = "Information";
constexpr const char* kCloseCaption = "&Close";
// The close button while a check waits: it stops the check, the window stays.
constexpr const char* kCancelCaption = "&Cancel";
constexpr const char* kTryLater = "\r\n\r\nPlease try again later.";
constexpr const char* kFirewallNote =
    "Note: Your firewall software might pop up a window mentioning that this software is trying to go on the "
    "internet. If it does, you have to allow it to do so in order for this process to work correctly.";
constexpr const char* kNewVersion =
    "There is a NEW VERSION!\r\n\r\nIf you want the new version, click the button provided above to go to the "
    "product page.";
constexpr const char* kNoNewVersion =
    "Nope.. no new version yet.\r\n\r\nHowever... if you think it is time for a new version, send us some "
    "feedback so we know people are using the program and are interested in it being maintained!";

// The text of the child element p_saName (any letter case) of the current
// item of p_lpList; false when there is no such child.
bool pvt_bChildValue(VOX_XML* p_lpChildren, const std::string& p_saName, std::string& p_saValue) {
  if (!p_lpChildren || !p_lpChildren->FoundItem_saName(p_saName)) return false;
  p_saValue = p_lpChildren->Item_saValue();
  return true;
}

}  // namespace

// Shown for every failed check except a time-out.
const char* const TfrmUpdates::kSorryMessage =
    "We're sorry...\r\n\r\nTavix Edit had a problem communicating with the server...\r\n\r\nPlease try again "
    "later.\r\n\r\nIf this problem persists and you have a minute, we would appreciate it if you could report "
    "the issue to us.";

TfrmUpdates::TfrmUpdates(QWidget* p_lpParent, std::string p_saSiteAddress)
    : TSiteDialog(p_lpParent, std::move(p_saSiteAddress)),
      lblMsg(new QLabel(this)),
      bbtnCheckForUpdates(new QPushButton(this)),
      bbtnGetNew(new QPushButton(this)),
      bbtnCancel(new QPushButton(this)) {
  setObjectName(QStringLiteral("frmUpdates"));
  setWindowTitle(QString::fromLatin1(kCaption));
  setFixedSize(kClientWidth, kClientHeight);

  bbtnCheckForUpdates->setObjectName(QStringLiteral("bbtnCheckForUpdates"));
  // Alt+C belongs to Close.
  bbtnCheckForUpdates->setText(sFromUtf8Bytes("Check " + saSiteName() + " for &Updates"));
  bbtnCheckForUpdates->setGeometry(12, 12, kClientWidth - 24, 32);
  bbtnCheckForUpdates->setDefault(true);

  bbtnGetNew->setObjectName(QStringLiteral("bbtnGetNew"));
  bbtnGetNew->setText(QStringLiteral("&Go to Product Web Page"));
  // The product-page button takes the same rectangle and stays hidden until a newer version is
  // found, so the two buttons swap in place.
  bbtnGetNew->setGeometry(bbtnCheckForUpdates->geometry());
  bbtnGetNew->hide();

  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setTextFormat(Qt::PlainText);
  lblMsg->setWordWrap(true);
  lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblMsg->setGeometry(12, 56, kClientWidth - 24, 114);
  lblMsg->setText(QString::fromLatin1(kFirewallNote));

  bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));
  bbtnCancel->setText(QString::fromLatin1(kCloseCaption));
  bbtnCancel->setGeometry(kClientWidth - 12 - 90, kClientHeight - 12 - 30, 90, 30);
  // Hands the Close/Cancel button to the TSiteDialog base.
  pvt_lpCancelButton = bbtnCancel;

  connect(bbtnCheckForUpdates, &QPushButton::clicked, this, [this] { bbtnCheckForUpdatesClick(); });
  connect(bbtnGetNew, &QPushButton::clicked, this, [this] { bbtnGetNewClick(); });
  connect(bbtnCancel, &QPushButton::clicked, this, [this] { bbtnCancelClick(); });
}

void TfrmUpdates::bbtnCheckForUpdatesClick() {
  if (pvt_bBusy) return;
  QPointer<TfrmUpdates> lpSelf(this);
  // Kept so a check that ends with the label still waiting can put the previous text back.
  const QString sBefore = lblMsg->text();
  bool bAlive = true;
  try {
    bAlive = pvt_bCheck();
  } catch (const std::exception& e) {
    if (!lpSelf) return;
    ShowInfoBox(this, "Error",
                std::string("ERROR: 202406011200 - TfrmUpdates.bbtnCheckForUpdatesClick failed: ") + e.what());
  } catch (...) {
    if (!lpSelf) return;
    ShowInfoBox(this, "Error", "ERROR: 202406011200 - TfrmUpdates.bbtnCheckForUpdatesClick failed");
  }
  // A false result means the window may be gone, so nothing more is touched.
  if (!bAlive || !lpSelf) return;
  // A failed check leaves the window as it was, not waiting.
  if (lblMsg->text() == QStringLiteral("Please wait...")) lblMsg->setText(sBefore);
  pvt_SetBusy(false);
}

bool TfrmUpdates::pvt_bCheck() {
  QPointer<TfrmUpdates> lpSelf(this);
  lblMsg->setText(QStringLiteral("Please wait..."));
  // While busy the check button is disabled and Close reads Cancel.
  pvt_SetBusy(true);

  int32_t iCode = kHTTP_NoResponse;
  std::string saBody;
  THTTPEnd End = THTTPEnd::Failed;
  if (!bSend("/tavixsoftwareupdates.xml", false, "", saBody, iCode, End)) return false;
  // Stopped by the user: nothing to tell.
  if (End == THTTPEnd::Cancelled) return true;
  if (bDebug) {
    pvt_Debug("Resultcode:" + saStr(iCode) + "\r\n" + saDebugReply(saBody));
    if (!lpSelf) return false;
  }
  activateWindow();

  // Each failure shows its reason only in debug mode; the user gets one box.
  auto Fail = [&](const char* p_lpReason) {
    if (bDebug) pvt_Debug(p_lpReason);
    return false;
  };
  // Only 200 is accepted; any other code skips parsing, since each later step is guarded by bOk.
  bool bOk = iCode == 200;
  if (!bOk && bDebug) pvt_Debug("Resultcode causes error condition:" + saStr(iCode) + "\r\n");
  if (!lpSelf) return false;

  VOX_XML Xml;
  bool bFound = false;
  int32_t iVersion = 0;
  int32_t iRevision = 0;
  if (bOk && !Xml.bParseXML(saBody)) bOk = Fail("xml.bParseXML failed");
  VOX_XML* lpNode1 = nullptr;
  VOX_XML* lpNode2 = nullptr;
  if (bOk) {
    if (!Xml.FoundItem_saName("xml")) bOk = Fail("unable to locate xml node");
    else lpNode1 = Xml.Item_lpChildXML();
  }
  if (bOk) {
    if (!lpNode1 || !lpNode1->FoundItem_saName("updates")) bOk = Fail("unable to locate updates node");
    else lpNode2 = lpNode1->Item_lpChildXML();
  }
  // An updates node with no items fails like a missing one.
  if (bOk && (!lpNode2 || lpNode2->iItems == 0)) bOk = Fail("zero nodes in node2 (updates)");
  if (bOk) {
    lpNode2->MoveFirst();
    // continue in this do-while jumps to the MoveNext condition, so skipped items still advance;
    // the first matching program entry ends the loop through break, with or without its numbers.
    do {
      if (bDebug) pvt_Debug("node2.item_saname:" + lpNode2->Item_saName());
      if (!lpSelf) return false;
      VOX_XMLITEM* lpProgram = lpNode2->lpXMLItem();
      if (lpProgram->saName != "program") continue;
      if (!lpProgram->AttrXDL.FoundItem_saName("name") || lpProgram->AttrXDL.Item_saValue() != "tavixedit")
        continue;
      bFound = true;
      // An entry without both numbers cannot be compared.
      std::string saVersion;
      std::string saRevision;
      VOX_XML* lpChildren = lpNode2->Item_lpChildXML();
      if (!pvt_bChildValue(lpChildren, "version", saVersion) ||
          !pvt_bChildValue(lpChildren, "revision", saRevision)) {
        bOk = Fail("version or revision missing in the tavixedit entry");
      } else {
        iVersion = static_cast<int32_t>(iVal(saVersion));
        iRevision = static_cast<int32_t>(iVal(saRevision));
      }
      break;
    } while (lpNode2->MoveNext());
  }
  if (!lpSelf) return false;
  // A valid list without this program's entry is as unusable as a broken one.
  if (bOk && !bFound) bOk = Fail("no tavixedit entry in the updates node");
  if (!lpSelf) return false;

  if (!bOk) {
    // A time-out gets the no-answer text and a try-later line; every other failure gets
    // kSorryMessage.
    ShowInfoBox(this, kCaption, End == THTTPEnd::TimedOut ? saNoAnswerInTime() + kTryLater : kSorryMessage, "Ok");
    return static_cast<bool>(lpSelf);
  }
  // Version decides first, revision only when versions match: against a running 2.5, entries 2.6
  // and 3.0 are newer, while 2.5 and 1.9 are not.
  const bool bNewer =
      iVersion > iTavixEditVersion || (iVersion == iTavixEditVersion && iRevision > iTavixEditRevision);
  if (bNewer) {
    lblMsg->setText(QString::fromLatin1(kNewVersion));
    bbtnGetNew->show();
    bbtnCheckForUpdates->hide();
  } else {
    lblMsg->setText(QString::fromLatin1(kNoNewVersion));
  }
  return true;
}

void TfrmUpdates::pvt_Debug(const std::string& p_saText) { ShowInfoBox(this, kDebugCaption, p_saText, "Ok"); }

// Leaving the busy state goes through the base's EndBusy rather than clearing pvt_bBusy here.
void TfrmUpdates::pvt_SetBusy(bool p_bBusy) {
  bbtnCheckForUpdates->setEnabled(!p_bBusy);
  bbtnCancel->setText(QString::fromLatin1(p_bBusy ? kCancelCaption : kCloseCaption));
  if (p_bBusy) pvt_bBusy = true;
  else EndBusy();
}

void TfrmUpdates::bbtnGetNewClick() { RunBrowser(pvt_saSiteAddress + "/tavixedit/", this); }

// While a check waits, the button stops the exchange; otherwise it closes the window.
void TfrmUpdates::bbtnCancelClick() {
  if (pvt_bBusy) CancelExchange();
  else close();
}

void TfrmUpdates::showEvent(QShowEvent* p_lpEvent) {
  // A show from code only re-centres; the message and buttons keep their state from the last
  // check.
  if (!p_lpEvent->spontaneous()) {
    CentreOnOwner();
  }
  TSiteDialog::showEvent(p_lpEvent);
}
