/*
 * A fixed-layout contact form that checks its required fields while they are edited and posts all
 * fields as one URL-encoded body through the TSiteDialog base. Each edit of a required field runs
 * UpdateForm, which colours failing captions maroon and enables Submit only when all of them pass.
 * bbtnSubmitClick wraps pvt_bSubmit, which builds the body with saFormBody, sends it with bSend
 * and reports the outcome in a box. QPointer checks after each send or box stop the work if the
 * window was destroyed meanwhile, and pvt_bBusy, shared with the base, blocks a second submit and
 * turns Cancel into stopping the exchange.
 */
#include "windows/frm_feed_back.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

#include <exception>
#include <utility>

#include "foundation/u01g_common.h"
#include "platform/http_client.h"
#include "platform/qt_text.h"
#include "windows/frm_yes_no.h"

namespace {

// Pixel geometry for a client area of fixed size; the edits start right of the captions at
// kEditLeft = 12 + 110 + 4 = 126.
constexpr int kClientWidth = 625;
constexpr int kClientHeight = 448;
constexpr int kMargin = 12;
constexpr int kLabelWidth = 110;
constexpr int kEditLeft = kMargin + kLabelWidth + 4;
constexpr int kEditWidth = 200;
constexpr int kRowTop = 88;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 24;
// Colour value 128: red in the low byte.
const QColor kMaroon(128, 0, 0);

constexpr const char* kNote =
    "Field names in Bold are required fields.\r\n\r\nNOTE: This message is not being sent encrypted, therefore "
    "please do not send sensitive information like credit card numbers, your social security # or passwords "
    "to any of your systems. Be smart about it.";
// After a time-out the form may or may not have arrived.
constexpr const char* kTryAgain =
    "\r\n\r\nYou can try again with the information you have in the editor.";
constexpr const char* kThankYou = "Thank you! Your message was sent successfully.";
constexpr const char* kProblem =
    "Unfortunately there was a problem submitting your message. You can try again with the information you "
    "have in the editor or you can start again from scratch later.";

// Trimmed of surrounding blanks and other control characters, as a user
// reads "empty": a field of only blanks or line breaks is not filled in.
bool pvt_bFilled(const QString& p_s) {
  // Any character above the space counts as content: "  \r\n" is not filled, " a " is, and so is a
  // lone non-breaking space.
  for (const QChar ch : p_s)
    if (ch.unicode() > ' ') return true;
  return false;
}

// Bold marks a required field, which kNote tells the user; plain text keeps captions from being
// read as markup.
QLabel* pvt_lpLabel(QWidget* p_lpParent, const char* p_lpName, const char* p_lpText, bool p_bRequired) {
  auto* lpLabel = new QLabel(QString::fromLatin1(p_lpText), p_lpParent);
  lpLabel->setObjectName(QString::fromLatin1(p_lpName));
  lpLabel->setTextFormat(Qt::PlainText);
  if (p_bRequired) {
    QFont Font = lpLabel->font();
    Font.setBold(true);
    lpLabel->setFont(Font);
  }
  return lpLabel;
}

QLineEdit* pvt_lpEdit(QWidget* p_lpParent, const char* p_lpName) {
  auto* lpEdit = new QLineEdit(p_lpParent);
  lpEdit->setObjectName(QString::fromLatin1(p_lpName));
  return lpEdit;
}

}  // namespace

TfrmFeedBack::TfrmFeedBack(QWidget* p_lpParent, std::string p_saSiteAddress)
    : TSiteDialog(p_lpParent, std::move(p_saSiteAddress)),
      lblMsg(new QLabel(this)),
      lblNote(new QLabel(this)),
      lblName(pvt_lpLabel(this, "lblName", "Name:", true)),
      lblEmail(pvt_lpLabel(this, "lblEmail", "Email:", true)),
      lblPhone1(pvt_lpLabel(this, "lblPhone1", "Phone1:", false)),
      lblPhone2(pvt_lpLabel(this, "lblPhone2", "Phone2:", false)),
      lblAddress1(pvt_lpLabel(this, "lblAddress1", "Address1:", false)),
      lblAddress2(pvt_lpLabel(this, "lblAddress2", "Address2:", false)),
      lblCityStateZip(pvt_lpLabel(this, "lblCityStateZip", "City, State, Zip:", true)),
      lblMessage(pvt_lpLabel(this, "lblMessage", "Enter your message below", true)),
      EditName(pvt_lpEdit(this, "EditName")),
      EditEmail(pvt_lpEdit(this, "EditEmail")),
      EditPhone1(pvt_lpEdit(this, "EditPhone1")),
      EditPhone2(pvt_lpEdit(this, "EditPhone2")),
      EditAddress1(pvt_lpEdit(this, "EditAddress1")),
      EditAddress2(pvt_lpEdit(this, "EditAddress2")),
      EditCity(pvt_lpEdit(this, "EditCity")),
      EditState(pvt_lpEdit(this, "EditState")),
      EditZip(pvt_lpEdit(this, "EditZip")),
      Memo(new QPlainTextEdit(this)),
      bbtnSubmit(new QPushButton(QStringLiteral("Submit..."), this)),
      bbtnCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      pvt_DefaultLabelPalette(lblName->palette()) {
  setObjectName(QStringLiteral("frmFeedBack"));
  // Every child below is placed by absolute geometry, so changing kClientWidth or kClientHeight
  // moves the buttons and resizes the note and Memo.
  setFixedSize(kClientWidth, kClientHeight);

  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setTextFormat(Qt::PlainText);
  lblMsg->setWordWrap(true);
  lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The top text gets the band above the rows: 76 pixels high, from y 8 to 84.
  lblMsg->setGeometry(kMargin, 8, kClientWidth - 2 * kMargin, kRowTop - 12);

  // Fields in the left column, one row each; city, state and zip share a row.
  const std::pair<QLabel*, QLineEdit*> aRows[] = {
      {lblName, EditName},         {lblEmail, EditEmail},       {lblPhone1, EditPhone1},
      {lblPhone2, EditPhone2},     {lblAddress1, EditAddress1}, {lblAddress2, EditAddress2},
  };
  // Six rows from y 88 in steps of 28; the last starts at 228, and the loop leaves iTop at 256 for
  // the city row.
  int iTop = kRowTop;
  for (const auto& [lpLabel, lpEdit] : aRows) {
    lpLabel->setGeometry(kMargin, iTop, kLabelWidth, kRowHeight);
    lpEdit->setGeometry(kEditLeft, iTop, kEditWidth, kRowHeight);
    iTop += kRowStep;
  }
  lblCityStateZip->setGeometry(kMargin, iTop, kLabelWidth, kRowHeight);
  // City takes 104 pixels, state starts 108 in and is 36 wide, zip starts 148 in and is 200 - 148
  // = 52 wide, so all three end at x 326 like the edits above.
  EditCity->setGeometry(kEditLeft, iTop, 104, kRowHeight);
  EditState->setGeometry(kEditLeft + 108, iTop, 36, kRowHeight);
  EditZip->setGeometry(kEditLeft + 148, iTop, kEditWidth - 148, kRowHeight);

  lblNote->setObjectName(QStringLiteral("lblNote"));
  lblNote->setTextFormat(Qt::PlainText);
  lblNote->setWordWrap(true);
  lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The note sits right of the edits: left 126 + 200 + 24 = 350, width 625 - 12 - 350 = 263, as
  // tall as the six rows (168).
  const int iNoteLeft = kEditLeft + kEditWidth + 24;
  lblNote->setGeometry(iNoteLeft, kRowTop, kClientWidth - kMargin - iNoteLeft, 6 * kRowStep);
  lblNote->setText(QString::fromLatin1(kNote));

  // The message caption goes to y 288 and Memo to 310, which leaves Memo 448 - 48 - 310 = 90
  // pixels and stops it 48 above the bottom edge, clear of the buttons.
  iTop += kRowStep + 4;
  lblMessage->setGeometry(kMargin, iTop, kClientWidth - 2 * kMargin, 20);
  iTop += 22;
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setGeometry(kMargin, iTop, kClientWidth - 2 * kMargin, kClientHeight - 48 - iTop);

  bbtnSubmit->setObjectName(QStringLiteral("bbtnSubmit"));
  bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));
  // Both buttons sit at y 408; Cancel at x 517 and Submit 8 pixels to its left at 413.
  bbtnCancel->setGeometry(kClientWidth - kMargin - 96, kClientHeight - 40, 96, 30);
  bbtnSubmit->setGeometry(kClientWidth - kMargin - 2 * 96 - 8, kClientHeight - 40, 96, 30);
  // Enter in a field must not post the form.
  bbtnSubmit->setAutoDefault(false);
  bbtnCancel->setAutoDefault(false);
  // Hands the Cancel button to the TSiteDialog base.
  pvt_lpCancelButton = bbtnCancel;

  // Only required fields are watched; the phone and address fields never change what UpdateForm
  // decides.
  for (QLineEdit* lpEdit : {EditName, EditEmail, EditCity, EditState, EditZip})
    connect(lpEdit, &QLineEdit::textChanged, this, [this] { UpdateForm(); });
  connect(Memo, &QPlainTextEdit::textChanged, this, [this] { UpdateForm(); });
  connect(bbtnSubmit, &QPushButton::clicked, this, [this] { bbtnSubmitClick(); });
  // While a send runs, Cancel stops the exchange instead of closing the window.
  connect(bbtnCancel, &QPushButton::clicked, this, [this] {
    if (pvt_bBusy) CancelExchange();
    else close();
  });
  // Run once on the empty form, so Submit starts disabled and the required captions start maroon.
  UpdateForm();
}

// saCaption and saMsg are read only here, at show time, so the caller must set them before showing
// the window.
void TfrmFeedBack::FormShow() {
  setWindowTitle(sFromUtf8Bytes(saCaption));
  lblMsg->setText(sFromUtf8Bytes(saMsg));
  UpdateForm();
}

// Going back to the palette copied from lblName before any marking restores the style's own
// colours rather than setting black.
void TfrmFeedBack::pvt_MarkLabel(QLabel* p_lpLabel, bool p_bPasses) {
  if (p_bPasses) {
    p_lpLabel->setPalette(pvt_DefaultLabelPalette);
    return;
  }
  QPalette Palette = pvt_DefaultLabelPalette;
  Palette.setColor(QPalette::WindowText, kMaroon);
  p_lpLabel->setPalette(Palette);
}

void TfrmFeedBack::UpdateForm() {
  const bool bName = pvt_bFilled(EditName->text());
  // The email test only asks for content and an '@' anywhere; "a@" and even "@" pass.
  const bool bEmail = pvt_bFilled(EditEmail->text()) && EditEmail->text().contains(QLatin1Char('@'));
  // The city row has a single caption, so it turns maroon while any one of the three parts is
  // empty.
  const bool bPlace = pvt_bFilled(EditCity->text()) && pvt_bFilled(EditState->text()) && pvt_bFilled(EditZip->text());
  const bool bMessage = pvt_bFilled(Memo->toPlainText());
  pvt_MarkLabel(lblName, bName);
  pvt_MarkLabel(lblEmail, bEmail);
  pvt_MarkLabel(lblCityStateZip, bPlace);
  pvt_MarkLabel(lblMessage, bMessage);
  // pvt_bBusy keeps Submit disabled during a send even when an edit would otherwise re-enable it.
  bbtnSubmit->setEnabled(!pvt_bBusy && bName && bEmail && bPlace && bMessage);
}

std::string TfrmFeedBack::saFormBody() const {
  // The message field's line breaks go out as CR LF, like the lines around it.
  std::string saMemo = saUtf8Bytes(Memo->toPlainText());
  // Each LF gains a CR before it, so "a\nb" goes out as "a\r\nb".
  std::string saMemoCrLf;
  saMemoCrLf.reserve(saMemo.size());
  for (char ch : saMemo) {
    if (ch == '\n') saMemoCrLf += '\r';
    saMemoCrLf += ch;
  }
  // The message is CR LF, the program's version and revision joined by a dot, the window title, a
  // blank line and then the memo.
  const std::string saMessage = "\r\nTavix Edit v" + saStr(iTavixEditVersion) + "." + saStr(iTavixEditRevision) +
                                "\r\n" + saUtf8Bytes(windowTitle()) + "\r\n\r\n" + saMemoCrLf;
  // The posted key order is the order of this array.
  const std::pair<const char*, std::string> aFields[] = {
      {"iname", saUtf8Bytes(EditName->text())},         {"iemail", saUtf8Bytes(EditEmail->text())},
      {"iphone1", saUtf8Bytes(EditPhone1->text())},     {"iphone2", saUtf8Bytes(EditPhone2->text())},
      {"iaddress1", saUtf8Bytes(EditAddress1->text())}, {"iaddress2", saUtf8Bytes(EditAddress2->text())},
      {"icity", saUtf8Bytes(EditCity->text())},         {"istate", saUtf8Bytes(EditState->text())},
      {"izip", saUtf8Bytes(EditZip->text())},           {"tamessage", saMessage},
  };
  // Pairs are joined by '&' with no leading one; keys go out as written and only values pass
  // through saEncodeURI.
  std::string saBody;
  for (const auto& [lpKey, saValue] : aFields) {
    if (!saBody.empty()) saBody += '&';
    saBody += lpKey;
    saBody += '=';
    saBody += saEncodeURI(saValue);
  }
  return saBody;
}

void TfrmFeedBack::bbtnSubmitClick() {
  // A click while a send is already running, or with Submit disabled, starts nothing.
  if (pvt_bBusy || !bbtnSubmit->isEnabled()) return;
  // The QPointer turns null if the window is destroyed during the send or a box, so no member is
  // touched after that.
  QPointer<TfrmFeedBack> lpSelf(this);
  bool bAlive = true;
  try {
    bAlive = pvt_bSubmit();
  } catch (const std::exception& e) {
    if (!lpSelf) return;
    ShowInfoBox(this, "Error", std::string("ERROR: 202406011200 - TfrmFeedBack.bbtnSubmitClick failed: ") + e.what());
  } catch (...) {
    if (!lpSelf) return;
    ShowInfoBox(this, "Error", "ERROR: 202406011200 - TfrmFeedBack.bbtnSubmitClick failed");
  }
  if (!bAlive || !lpSelf) return;
  // EndBusy clears the base's busy state; UpdateForm then re-enables Submit as the fields allow.
  EndBusy();
  if (lpSelf) UpdateForm();
}

bool TfrmFeedBack::pvt_bSubmit() {
  QPointer<TfrmFeedBack> lpSelf(this);
  const std::string saBody = saFormBody();
  // Busy is set before sending so the fields' UpdateForm calls during the send keep Submit
  // disabled.
  pvt_bBusy = true;
  bbtnSubmit->setEnabled(false);

  int32_t iCode = kHTTP_NoResponse;
  std::string saReply;
  THTTPEnd End = THTTPEnd::Failed;
  // A false from bSend is passed up unchanged; the caller then skips EndBusy and UpdateForm.
  if (!bSend("/contact.php", true, saBody, saReply, iCode, End)) return false;
  // Stopped by the user: the form stays as it was, nothing is claimed.
  if (End == THTTPEnd::Cancelled) return true;
  const std::string saTitle = saUtf8Bytes(windowTitle());
  if (bDebug) {
    // Debug mode shows the status code and reply before the outcome box.
    ShowInfoBox(this, "Information", "iResultCode: " + saStr(iCode) + "\r\n\r\n" + saDebugReply(saReply), "Ok");
    if (!lpSelf) return false;
  }
  // The site answers an accepted form with a redirect.
  std::string saOutcome = iCode == 302 ? kThankYou : kProblem;
  // A time-out replaces either text, since the post may or may not have arrived.
  if (End == THTTPEnd::TimedOut) saOutcome = saNoAnswerInTime() + kTryAgain;
  ShowInfoBox(this, saTitle, saOutcome, "Ok");
  // The outcome box is modal, so this reports whether the window outlived it.
  return static_cast<bool>(lpSelf);
}

void TfrmFeedBack::showEvent(QShowEvent* p_lpEvent) {
  // Only a show from code refreshes the texts and re-centres; restoring from the window system
  // leaves both.
  if (!p_lpEvent->spontaneous()) {
    FormShow();
    CentreOnOwner();
  }
  TSiteDialog::showEvent(p_lpEvent);
}
