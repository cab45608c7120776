/*
 * Drives the feedback form against a local HTTP server that records every posted body. Fill types
 * the fields, and bMaroon reads whether a required label is flagged as missing. AnswerNextModal…
 * queues a reply for each message box the form opens, so the box must be queued before the click
 * that opens it. The tests cover required-field validation, the exact url-encoded body, 302 as the
 * only success, debug output, re-entry while a post is running, and closing through Cancel or
 * Escape.
 */
#include "windows/frm_feed_back.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopback_server.h"
#include "tests/support/modal_answer.h"

namespace {

using tavix_test::TLoopbackServer;

const QString kThankYou = "Thank you! Your message was sent successfully.";
const QString kProblem =
    "Unfortunately there was a problem submitting your message. You can try again with the information you "
    "have in the editor or you can start again from scratch later.";
const QColor kMaroon(128, 0, 0);

// The contact page: keeps every posted body and answers with a set status.
class TContactSite {
public:
  // The handler runs on the server's own thread while the test runs on the GUI thread, so every
  // member it touches is read and written under pvt_Mutex.
  TContactSite() {
    pvt_Server.Server().Post("/contact.php", [this](const httplib::Request& p_Req, httplib::Response& p_Res) {
      std::lock_guard<std::mutex> Lock(pvt_Mutex);
      pvt_asaBodies.push_back(p_Req.body);
      pvt_saContentType = p_Req.get_header_value("Content-Type");
      // The delay blocks the reply so a test can look at the form while a post is still in flight.
      if (pvt_iDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pvt_iDelayMs));
      p_Res.status = pvt_iStatus;
      // The form counts only a 302 as success, so the default reply is a redirect with a Location,
      // like a real contact page answering a form post.
      if (pvt_iStatus == 302) p_Res.set_header("Location", "/thanks.html");
      p_Res.set_content("reply page", "text/html");
    });
    // Failing to start is recorded instead of thrown, and the fixture's SetUp asserts on it.
    pvt_bStarted = pvt_Server.bStart();
  }
  bool bStarted() const { return pvt_bStarted; }
  std::string saBase() const { return pvt_Server.saBase(); }
  // Sets the reply for later posts. The delay defaults to 0 so an earlier slow setting does not
  // carry over.
  void Answer(int p_iStatus, int p_iDelayMs = 0) {
    std::lock_guard<std::mutex> Lock(pvt_Mutex);
    pvt_iStatus = p_iStatus;
    pvt_iDelayMs = p_iDelayMs;
  }
  std::vector<std::string> asaBodies() {
    std::lock_guard<std::mutex> Lock(pvt_Mutex);
    return pvt_asaBodies;
  }
  std::string saContentType() {
    std::lock_guard<std::mutex> Lock(pvt_Mutex);
    return pvt_saContentType;
  }

private:
  TLoopbackServer pvt_Server;
  std::mutex pvt_Mutex;
  int pvt_iStatus = 302;
  int pvt_iDelayMs = 0;
  std::vector<std::string> pvt_asaBodies;
  std::string pvt_saContentType;
  bool pvt_bStarted = false;
};

// Required fields are name, email, city, state, zip and message. The phones and addresses are
// optional.
struct TFields {
  QString sName, sEmail, sPhone1, sPhone2, sAddress1, sAddress2, sCity, sState, sZip, sMessage;
};

// Every field is overwritten, including with empty strings, so one form can be reused across cases
// without leftovers.
void Fill(TfrmFeedBack& p_Form, const TFields& p_Fields) {
  p_Form.EditName->setText(p_Fields.sName);
  p_Form.EditEmail->setText(p_Fields.sEmail);
  p_Form.EditPhone1->setText(p_Fields.sPhone1);
  p_Form.EditPhone2->setText(p_Fields.sPhone2);
  p_Form.EditAddress1->setText(p_Fields.sAddress1);
  p_Form.EditAddress2->setText(p_Fields.sAddress2);
  p_Form.EditCity->setText(p_Fields.sCity);
  p_Form.EditState->setText(p_Fields.sState);
  p_Form.EditZip->setText(p_Fields.sZip);
  p_Form.Memo->setPlainText(p_Fields.sMessage);
}

// A maroon window-text colour is how the form marks a required label whose field does not yet
// pass.
bool bMaroon(const QLabel* p_lpLabel) { return p_lpLabel->palette().color(QPalette::WindowText) == kMaroon; }

class FrmFeedBackTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(Site.bStarted()); }

  // Caption, message and version are set before show(). Version 0 and revision 5 appear in the
  // posted message as "v0.5".
  std::unique_ptr<TfrmFeedBack> NewForm(const std::string& p_saSite, const std::string& p_saCaption =
                                                                         "Send feedback to Tavix, LLC about Tavix Edit...") {
    auto lpForm = std::make_unique<TfrmFeedBack>(&Owner, p_saSite);
    lpForm->saCaption = p_saCaption;
    lpForm->saMsg = "Tell what you think! We'd love to hear from you. ";
    lpForm->iTavixEditVersion = 0;
    lpForm->iTavixEditRevision = 5;
    lpForm->show();
    return lpForm;
  }

  // Declared before Site, so the parent widget outlives nothing it needs and exists when NewForm
  // parents the form to it.
  QWidget Owner;
  TContactSite Site;
};

TEST_F(FrmFeedBackTest, ShowsTheCallersCaptionMessageAndTheFieldsWithRequiredOnesBold) {
  auto lpForm = NewForm(Site.saBase());
  EXPECT_EQ(lpForm->windowTitle(), "Send feedback to Tavix, LLC about Tavix Edit...");
  EXPECT_EQ(lpForm->lblMsg->text(), "Tell what you think! We'd love to hear from you. ");
  // The form keeps a fixed 625x448 size.
  EXPECT_EQ(lpForm->size(), QSize(625, 448));
  EXPECT_EQ(lpForm->lblNote->text(),
            "Field names in Bold are required fields.\r\n\r\nNOTE: This message is not being sent encrypted, "
            "therefore please do not send sensitive information like credit card numbers, your social security # "
            "or passwords to any of your systems. Be smart about it.");
  struct TLabel {
    QLabel* lpLabel;
    const char* lpText;
    bool bBold;
  };
  const std::vector<TLabel> Labels = {
      {lpForm->lblName, "Name:", true},          {lpForm->lblEmail, "Email:", true},
      {lpForm->lblPhone1, "Phone1:", false},     {lpForm->lblPhone2, "Phone2:", false},
      {lpForm->lblAddress1, "Address1:", false}, {lpForm->lblAddress2, "Address2:", false},
      {lpForm->lblCityStateZip, "City, State, Zip:", true},
      {lpForm->lblMessage, "Enter your message below", true},
  };
  for (const TLabel& Label : Labels) {
    SCOPED_TRACE(Label.lpText);
    EXPECT_EQ(Label.lpLabel->text(), Label.lpText);
    EXPECT_EQ(Label.lpLabel->font().bold(), Label.bBold);
  }
  EXPECT_EQ(lpForm->bbtnSubmit->text(), "Submit...");
  EXPECT_EQ(lpForm->bbtnCancel->text(), "&Cancel");
  // A default-constructed form posts to the site address the build defines.
  EXPECT_EQ(TfrmFeedBack().saSiteAddress(), tavix::kSiteAddress);
}

TEST_F(FrmFeedBackTest, SubmitIsEnabledOnlyWhenTheRequiredFieldsAreFilled) {
  const TFields Full{"Ann", "ann@example.org", "", "", "", "", "Springfield", "IL", "62701", "Hello"};
  struct TCase {
    const char* lpName;
    TFields Fields;
    bool bName, bEmail, bPlace, bMessage;  // which labels pass
  };
  auto With = [&Full](auto p_Change) {
    TFields Fields = Full;
    p_Change(Fields);
    return Fields;
  };
  // Blank-only text counts as empty. The email only needs an '@', so even "@" alone passes. City,
  // state and zip share one label, so any one missing flags it.
  const std::vector<TCase> Cases = {
      {"AllEmpty", TFields{}, false, false, false, false},
      {"AllRequiredFilled", Full, true, true, true, true},
      {"EmailWithoutAt", With([](TFields& f) { f.sEmail = "ann.example.org"; }), true, false, true, true},
      {"EmailOnlyAt", With([](TFields& f) { f.sEmail = "@"; }), true, true, true, true},
      {"ZipMissing", With([](TFields& f) { f.sZip = ""; }), true, true, false, true},
      {"StateOnlyBlanks", With([](TFields& f) { f.sState = "   "; }), true, true, false, true},
      {"NameOnlyBlanks", With([](TFields& f) { f.sName = "  "; }), false, true, true, true},
      {"MessageOnlyLineBreaks", With([](TFields& f) { f.sMessage = " \n\n "; }), true, true, true, false},
      {"PhonesAndAddressesDoNotMatter",
       With([](TFields& f) { f.sPhone1 = f.sPhone2 = f.sAddress1 = f.sAddress2 = ""; }), true, true, true, true},
  };
  auto lpForm = NewForm(Site.saBase());
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Fill(*lpForm, Case.Fields);
    EXPECT_EQ(bMaroon(lpForm->lblName), !Case.bName);
    EXPECT_EQ(bMaroon(lpForm->lblEmail), !Case.bEmail);
    EXPECT_EQ(bMaroon(lpForm->lblCityStateZip), !Case.bPlace);
    EXPECT_EQ(bMaroon(lpForm->lblMessage), !Case.bMessage);
    EXPECT_FALSE(bMaroon(lpForm->lblPhone1));
    // Submit is enabled exactly when all four required labels pass; the optional phone label is
    // never flagged.
    EXPECT_EQ(lpForm->bbtnSubmit->isEnabled(), Case.bName && Case.bEmail && Case.bPlace && Case.bMessage);
  }
  // Typing the missing "@" as a user would turns the label back and enables Submit.
  Fill(*lpForm, With([](TFields& f) { f.sEmail = "ann"; }));
  ASSERT_FALSE(lpForm->bbtnSubmit->isEnabled());
  lpForm->EditEmail->setFocus();
  // end(false) moves the cursor to the end without selecting, so the typed text is appended to
  // "ann" rather than replacing it.
  lpForm->EditEmail->end(false);
  QTest::keyClicks(lpForm->EditEmail, "@example.org");
  EXPECT_FALSE(bMaroon(lpForm->lblEmail));
  // Once valid, the label returns to the same colour an optional label uses, not just to some
  // non-maroon colour.
  EXPECT_EQ(lpForm->lblEmail->palette().color(QPalette::WindowText),
            lpForm->lblPhone1->palette().color(QPalette::WindowText));
  EXPECT_TRUE(lpForm->bbtnSubmit->isEnabled());
}

TEST_F(FrmFeedBackTest, TheSiteReceivesExactlyTheEncodedFormAndA302IsSuccess) {
  auto lpForm = NewForm(Site.saBase());
  const TFields Fields{"Ann & Bob", " ann=bob@example.org ", "", "+1 555", "", "Flat 2",
                       QString::fromUtf8("K\xC3\xB6ln"), "NRW", "50667", "Fish & chips = good\nSecond line"};
  Fill(*lpForm, Fields);
  ASSERT_TRUE(lpForm->bbtnSubmit->isEnabled());
  // The thank-you box is modal and opens inside the click, so its answer must be queued first or
  // the click would never return.
  auto Seen = AnswerNextModalByClicking("Ok");
  QTest::mouseClick(lpForm->bbtnSubmit, Qt::LeftButton);
  ASSERT_TRUE(Seen->bShown);
  EXPECT_EQ(Seen->sText, kThankYou);
  EXPECT_EQ(Seen->sTitle, "Send feedback to Tavix, LLC about Tavix Edit...");

  const std::vector<std::string> asaBodies = Site.asaBodies();
  ASSERT_EQ(asaBodies.size(), 1u);
  // Fields follow a fixed order from iname to tamessage. Spaces become '+', and '&', '=', '@',
  // '.', '+' and ',' are percent-encoded. The email's outer spaces are kept. The message starts
  // with CRLF, then the version line, the caption, a blank line, and the memo with '\n' turned
  // into CRLF.
  EXPECT_EQ(asaBodies[0],
            "iname=Ann+%26+Bob&iemail=+ann%3Dbob%40example%2Eorg+&iphone1=&iphone2=%2B1+555&iaddress1="
            "&iaddress2=Flat+2&icity=K%C3%B6ln&istate=NRW&izip=50667"
            "&tamessage=%0D%0ATavix+Edit+v0%2E5%0D%0ASend+feedback+to+Tavix%2C+LLC+about+Tavix+Edit%2E%2E%2E"
            "%0D%0A%0D%0AFish+%26+chips+%3D+good%0D%0ASecond+line");
  EXPECT_EQ(Site.saContentType(), "application/x-www-form-urlencoded");
  // The form stays open with everything the user typed.
  EXPECT_TRUE(lpForm->isVisible());
  EXPECT_EQ(lpForm->EditName->text(), "Ann & Bob");
  EXPECT_EQ(lpForm->Memo->toPlainText(), "Fish & chips = good\nSecond line");
  EXPECT_TRUE(lpForm->bbtnSubmit->isEnabled());
  EXPECT_TRUE(lpForm->bbtnCancel->isEnabled());
}

TEST_F(FrmFeedBackTest, AnythingButA302IsAFailureAndTheFieldsStay) {
  struct TCase {
    const char* lpName;
    int iStatus;
    bool bReachable;
  };
  // A 200 is treated as failure like a 404. For the unreachable case the status is irrelevant,
  // because the form posts to a port nothing listens on.
  const std::vector<TCase> Cases = {
      {"Ok200", 200, true},
      {"NotFound", 404, true},
      {"Unreachable", 0, false},
  };
  const TFields Fields{"Ann", "ann@example.org", "", "", "", "", "Rome", "RM", "00100", "Hi"};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Site.Answer(Case.iStatus);
    auto lpForm = NewForm(Case.bReachable ? Site.saBase()
                                          : "http://127.0.0.1:" + std::to_string(tavix_test::iClosedLoopbackPort()));
    Fill(*lpForm, Fields);
    auto Seen = AnswerNextModalByClicking("Ok");
    QTest::mouseClick(lpForm->bbtnSubmit, Qt::LeftButton);
    EXPECT_EQ(Seen->sText, kProblem);
    EXPECT_TRUE(lpForm->isVisible());
    EXPECT_EQ(lpForm->EditCity->text(), "Rome");
    EXPECT_EQ(lpForm->Memo->toPlainText(), "Hi");
    EXPECT_TRUE(lpForm->bbtnSubmit->isEnabled());
  }
}

TEST_F(FrmFeedBackTest, BugReportsCarryTheirCaptionAndTheSameVersionLine) {
  auto lpForm = NewForm(Site.saBase(), "Submit Bug Report to Tavix, LLC");
  Fill(*lpForm, TFields{"A", "a@b", "", "", "", "", "C", "S", "Z", "crash"});
  AnswerNextModalByClicking("Ok");
  QTest::mouseClick(lpForm->bbtnSubmit, Qt::LeftButton);
  const std::vector<std::string> asaBodies = Site.asaBodies();
  ASSERT_EQ(asaBodies.size(), 1u);
  // Only the message part is compared; the other fields follow the same encoding as in the test
  // above.
  EXPECT_EQ(asaBodies[0].substr(asaBodies[0].find("&tamessage=")),
            "&tamessage=%0D%0ATavix+Edit+v0%2E5%0D%0ASubmit+Bug+Report+to+Tavix%2C+LLC%0D%0A%0D%0Acrash");
}

TEST_F(FrmFeedBackTest, DebugModeShowsTheResultCodeAndReplyFirst) {
  auto lpForm = NewForm(Site.saBase());
  lpForm->bDebug = true;
  Fill(*lpForm, TFields{"A", "a@b", "", "", "", "", "C", "S", "Z", "m"});
  // The two answers are consumed in the order the boxes open: first the debug box with the result
  // code and reply body, then the thank-you box.
  auto Debug = AnswerNextModalByClicking("Ok");
  auto Result = AnswerNextModalByClicking("Ok");
  QTest::mouseClick(lpForm->bbtnSubmit, Qt::LeftButton);
  EXPECT_EQ(Debug->sText, "iResultCode: 302\r\n\r\nreply page");
  EXPECT_EQ(Result->sText, kThankYou);
}

// Stopping the wait (Cancel, Escape, the close box) is tested in test_site_dialog.cpp.
TEST_F(FrmFeedBackTest, WhilePostingSubmitCannotActAgainButCancelCan) {
  // The 800 ms reply leaves room for the 200 ms timer below to fire while the post is still
  // pending.
  Site.Answer(302, 800);
  auto lpForm = NewForm(Site.saBase());
  Fill(*lpForm, TFields{"A", "a@b", "", "", "", "", "C", "S", "Z", "m"});
  bool bSampled = false;
  bool bSubmitEnabled = true;
  bool bCancelEnabled = false;
  // The timer can only fire if the form keeps processing events while it waits. Calling
  // bbtnSubmitClick directly bypasses the disabled button, to show that a second submit is
  // refused.
  QTimer::singleShot(200, lpForm.get(), [&] {
    bSampled = true;
    bSubmitEnabled = lpForm->bbtnSubmit->isEnabled();
    bCancelEnabled = lpForm->bbtnCancel->isEnabled();
    lpForm->bbtnSubmitClick();
  });
  auto Seen = AnswerNextModalByClicking("Ok");
  QTest::mouseClick(lpForm->bbtnSubmit, Qt::LeftButton);
  ASSERT_TRUE(bSampled);
  EXPECT_FALSE(bSubmitEnabled);
  EXPECT_TRUE(bCancelEnabled);
  EXPECT_TRUE(lpForm->isVisible());
  EXPECT_EQ(Seen->sText, kThankYou);
  // Only one body arrives, so the re-entrant call sent nothing.
  EXPECT_EQ(Site.asaBodies().size(), 1u);
}

TEST_F(FrmFeedBackTest, CancelAndEscapeCloseTheForm) {
  struct TCase {
    const char* lpName;
    std::function<void(QWidget*)> Answer;
  };
  const std::vector<TCase> Cases = {
      {"Cancel", [](QWidget* p_lpForm) { ClickButtonNamed(p_lpForm, "&Cancel"); }},
      {"Escape",
       [](QWidget* p_lpForm) {
         // Escape is sent to the focused child, as a real key press would be, falling back to the
         // form itself.
         QWidget* lpFocus = p_lpForm->focusWidget();
         QTest::keyClick(lpFocus ? lpFocus : p_lpForm, Qt::Key_Escape);
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmFeedBack Form(&Owner, Site.saBase());
    Form.saCaption = "Submit Bug Report to Tavix, LLC";
    auto Seen = AnswerNextModal(Case.Answer);
    // ShowModal blocks until the queued answer closes the form, and either way of closing yields
    // Rejected.
    EXPECT_EQ(Form.ShowModal(), QDialog::Rejected);
    EXPECT_EQ(Seen->sTitle, "Submit Bug Report to Tavix, LLC");
    EXPECT_FALSE(Form.isVisible());
  }
  // Neither closing path posts anything.
  EXPECT_TRUE(Site.asaBodies().empty());
}

}  // namespace
