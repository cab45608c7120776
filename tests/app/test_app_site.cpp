// The Help menu's update check and contact forms on the real main window,
// against a web site on 127.0.0.1.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "tests/app/app_test_support.h"
#include "tests/support/loopback_server.h"
#include "windows/frm_feed_back.h"
#include "windows/frm_updates.h"

namespace {

using app_test::AppWindowTest;

// The whole text of the box the update check shows when the server cannot be reached; it is
// compared exactly, so every \r\n pair must match.
const QString kSorry =
    "We're sorry...\r\n\r\nTavix Edit had a problem communicating with the server...\r\n\r\nPlease try again "
    "later.\r\n\r\nIf this problem persists and you have a minute, we would appreciate it if you could report "
    "the issue to us.";

// Builds the update document the window reads, with version and revision as the only parts that
// vary; (0, 6) gives <version>0</version><revision>6</revision>. The posted contact message names
// the build as v0.5, so revision 6 reads as newer and 4 as older.
std::string saUpdateDocument(int p_iVersion, int p_iRevision) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<xml>\n<updates>\n<program name=\"tavixedit\"><version>" +
         std::to_string(p_iVersion) + "</version><revision>" + std::to_string(p_iRevision) +
         "</revision></program>\n</updates>\n</xml>\n";
}

// The web site: the update document and the contact page.
class TSite {
public:
  // Routes are registered before the server starts. The handlers run apart from the test's thread
  // while the test reads and changes the same members, so every access to them takes pvt_Mutex.
  TSite() {
    // Serves whatever ServeUpdates last stored; before any call the body is empty.
    pvt_Server.Server().Get("/tavixsoftwareupdates.xml", [this](const httplib::Request&, httplib::Response& p_Res) {
      std::lock_guard<std::mutex> Lock(pvt_Mutex);
      p_Res.set_content(pvt_saUpdates, "text/xml");
    });
    // Keeps each form body raw and unparsed, in arrival order, and answers with a redirect rather
    // than a page.
    pvt_Server.Server().Post("/contact.php", [this](const httplib::Request& p_Req, httplib::Response& p_Res) {
      std::lock_guard<std::mutex> Lock(pvt_Mutex);
      pvt_asaPosts.push_back(p_Req.body);
      p_Res.status = 302;
      p_Res.set_header("Location", "/thanks.html");
    });
    // A failed start is not thrown but recorded; SetUp asserts on it so that no test runs against
    // a dead server.
    pvt_bStarted = pvt_Server.bStart();
  }
  bool bStarted() const { return pvt_bStarted; }
  std::string saBase() const { return pvt_Server.saBase(); }
  // Lets a test change the document between cases without restarting the server.
  void ServeUpdates(const std::string& p_sa) {
    std::lock_guard<std::mutex> Lock(pvt_Mutex);
    pvt_saUpdates = p_sa;
  }
  // Returns a copy taken under the lock, so the caller can read it while the server keeps
  // appending.
  std::vector<std::string> asaPosts() {
    std::lock_guard<std::mutex> Lock(pvt_Mutex);
    return pvt_asaPosts;
  }

private:
  tavix_test::TLoopbackServer pvt_Server;
  std::mutex pvt_Mutex;
  std::string pvt_saUpdates;
  std::vector<std::string> pvt_asaPosts;
  bool pvt_bStarted = false;
};

// What the update window showed after its check button was pressed.
struct TUpdateSeen {
  // Stays false when the modal that opened was not the update window.
  bool bShown = false;
  QString sTitle;
  QString sMessage;
  bool bProductButton = false;
  bool bCheckEnabled = false;
  // Compared across two checks to show that the same window is reused.
  TfrmUpdates* lpWindow = nullptr;
  // Filled in the order the boxes appeared; its size shows how many boxes were answered.
  std::vector<std::shared_ptr<TModalSeen>> aBoxes;  // the boxes the check showed
};

// Each test owns its own TSite, so every test gets a fresh server with no posts and an empty
// update document.
class AppSiteTest : public AppWindowTest {
protected:
  void SetUp() override {
    AppWindowTest::SetUp();
    ASSERT_TRUE(Site.bStarted());
  }

  // Points a new window at a base address; the tests pass the loopback server's base or a closed
  // port.
  TfrmEditor& SiteWindow(const std::string& p_saSite) {
    TfrmEditor& W = NewWindow();
    W.saSiteAddress = p_saSite;
    return W;
  }

  // Chooses Help > "&Updates...", presses the check button in the window that
  // opens (answering the boxes the check shows with "Ok"), then closes it
  // with "&Close".
  std::shared_ptr<TUpdateSeen> CheckForUpdates(TfrmEditor& p_Window, bool p_bPressCheck = true, int p_iBoxes = 0) {
    // Shared so that the struct outlives this frame no matter when the modal answer runs; the
    // answer fills it while trigger() below is still running.
    auto Seen = std::make_shared<TUpdateSeen>();
    AnswerNextModal([Seen, p_bPressCheck, p_iBoxes](QWidget* p_lpBox) {
      auto* lpUpdates = qobject_cast<TfrmUpdates*>(p_lpBox);
      if (!lpUpdates) {
        ADD_FAILURE() << "expected the update window, got " << p_lpBox->metaObject()->className();
        p_lpBox->close();
        return;
      }
      Seen->bShown = true;
      Seen->lpWindow = lpUpdates;
      Seen->sTitle = lpUpdates->windowTitle();
      // The box answers are queued before the click, since the boxes open during it and would
      // otherwise wait for a user.
      for (int i = 0; i < p_iBoxes; ++i) Seen->aBoxes.push_back(AnswerNextModalByClicking("Ok"));
      // Skipping the press shows what the kept window still displays without a new check.
      if (p_bPressCheck) QTest::mouseClick(lpUpdates->bbtnCheckForUpdates, Qt::LeftButton);
      // Read after the click returns, when any boxes it raised have already been answered.
      Seen->sMessage = lpUpdates->lblMsg->text();
      Seen->bProductButton = lpUpdates->bbtnGetNew->isVisible();
      Seen->bCheckEnabled = lpUpdates->bbtnCheckForUpdates->isEnabled();
      // Closing ends the window's modal run, which lets trigger() below return.
      QTest::mouseClick(lpUpdates->bbtnCancel, Qt::LeftButton);
    });
    // Returns only once the window has been closed, so Seen is complete at this point.
    p_Window.Action("mnuHelp_Update")->trigger();
    return Seen;
  }

  TSite Site;
};

TEST_F(AppSiteTest, TheHelpMenuOffersTheSiteWindows) {
  TfrmEditor& W = NewWindow();
  EXPECT_EQ(W.Action("mnuHelp_Update")->text(), "&Updates...");
  EXPECT_EQ(W.Action("mnuHelp_Feedback")->text(), "Send us &feedback...");
  EXPECT_EQ(W.Action("mnuHelp_BugReport")->text(), "Submit a &Bug Report...");
  // Without being told otherwise the window talks to the site the build names.
  EXPECT_EQ(W.saSiteAddress, tavix::kSiteAddress);
}

// Each case serves its document first and then uses a fresh window, so no answer carries over from
// the case before.
TEST_F(AppSiteTest, UpdatesSaysWhetherThereIsANewVersion) {
  struct TCase {
    const char* lpName;
    std::string saDocument;
    QString sMessage;
    bool bProductButton;
  };
  const std::vector<TCase> Cases = {
      {"Newer", saUpdateDocument(0, 6),
       "There is a NEW VERSION!\r\n\r\nIf you want the new version, click the button provided above to go to the "
       "product page.",
       true},
      {"Older", saUpdateDocument(0, 4),
       "Nope.. no new version yet.\r\n\r\nHowever... if you think it is time for a new version, send us some "
       "feedback so we know people are using the program and are interested in it being maintained!",
       false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Site.ServeUpdates(Case.saDocument);
    TfrmEditor& W = SiteWindow(Site.saBase());
    auto Seen = CheckForUpdates(W);
    ASSERT_TRUE(Seen->bShown);
    EXPECT_EQ(Seen->sTitle, "Tavix Edit Updates");
    EXPECT_EQ(Seen->sMessage, Case.sMessage);
    EXPECT_EQ(Seen->bProductButton, Case.bProductButton);
    // The window is kept: shown again, it still shows the last answer.
    auto Again = CheckForUpdates(W, false);
    EXPECT_EQ(Again->lpWindow, Seen->lpWindow);
    EXPECT_EQ(Again->sMessage, Case.sMessage);
    EXPECT_EQ(Again->bProductButton, Case.bProductButton);
  }
}

TEST_F(AppSiteTest, UpdatesWithTheSiteDownShowsTheSorryBoxAndStaysUsable) {
  // A port nothing listens on makes the connection fail, which must raise exactly one sorry box.
  TfrmEditor& W = SiteWindow("http://127.0.0.1:" + std::to_string(tavix_test::iClosedLoopbackPort()));
  auto Seen = CheckForUpdates(W, true, 1);
  ASSERT_TRUE(Seen->bShown);
  ASSERT_EQ(Seen->aBoxes.size(), 1u);
  EXPECT_EQ(Seen->aBoxes[0]->sText, kSorry);
  // After a failed check the button is enabled again, so the user can retry.
  EXPECT_TRUE(Seen->bCheckEnabled);
  EXPECT_FALSE(Seen->bProductButton);
}

TEST_F(AppSiteTest, UpdatesCarriesTheDebugFlag) {
  const std::string saDocument = saUpdateDocument(0, 5);
  Site.ServeUpdates(saDocument);
  TfrmEditor& W = SiteWindow(Site.saBase());
  // With the debug flag set the check shows two extra boxes: the result code with the raw body,
  // then the name of the node it parsed.
  W.ARXEDIT->bDebug = true;
  auto Seen = CheckForUpdates(W, true, 2);
  ASSERT_TRUE(Seen->bShown);
  ASSERT_EQ(Seen->aBoxes.size(), 2u);
  EXPECT_EQ(Seen->aBoxes[0]->sText.toStdString(), "Resultcode:200\r\n" + saDocument);
  EXPECT_EQ(Seen->aBoxes[1]->sText, "node2.item_saname:program");
}

TEST_F(AppSiteTest, FeedbackAndBugReportPostTheFormAUserFilledIn) {
  struct TCase {
    const char* lpName;
    const char* lpAction;
    QString sCaption;
    QString sMsg;
    std::string saEncodedCaption;
  };
  const std::vector<TCase> Cases = {
      {"Feedback", "mnuHelp_Feedback", "Send feedback to Tavix, LLC about Tavix Edit...",
       "Tell what you think! We'd love to hear from you. ",
       "Send+feedback+to+Tavix%2C+LLC+about+Tavix+Edit%2E%2E%2E"},
      {"BugReport", "mnuHelp_BugReport", "Submit Bug Report to Tavix, LLC",
       "Please include any and all relevant information about your bug, the file you were editing, your "
       "operating system, how to reproduce the error or problem and any thoughts you might have about how to "
       "remedy the problem: You never know what will be helpful! The more information you send us, the easier it "
       "will likely be for us to troubleshoot and hopefully get your problem resolved.",
       "Submit+Bug+Report+to+Tavix%2C+LLC"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditor& W = SiteWindow(Site.saBase());
    QString sTitle;
    QString sMsg;
    // Starts true so that the expectation below fails if the form callback never ran.
    bool bSubmitBefore = true;
    AnswerNextModal([&](QWidget* p_lpBox) {
      auto* lpForm = qobject_cast<TfrmFeedBack*>(p_lpBox);
      if (!lpForm) {
        ADD_FAILURE() << "expected the contact form, got " << p_lpBox->metaObject()->className();
        p_lpBox->close();
        return;
      }
      sTitle = lpForm->windowTitle();
      sMsg = lpForm->lblMsg->text();
      // Read before anything is typed: Submit starts disabled on an empty form.
      bSubmitBefore = lpForm->bbtnSubmit->isEnabled();
      QTest::keyClicks(lpForm->EditName, "Jo Ann");
      QTest::keyClicks(lpForm->EditEmail, "jo@example.org");
      QTest::keyClicks(lpForm->EditCity, "Oslo");
      QTest::keyClicks(lpForm->EditState, "O");
      QTest::keyClicks(lpForm->EditZip, "0150");
      // The & and = in the message must come out percent-escaped in the body, so they cannot split
      // the form fields.
      QTest::keyClicks(lpForm->Memo, "A & B = C");
      QTest::mouseClick(lpForm->bbtnSubmit, Qt::LeftButton);
      QTest::mouseClick(lpForm->bbtnCancel, Qt::LeftButton);
    });
    // Queued after the form's answer because the thanks box opens during the Submit click, after
    // the form itself has opened.
    auto Thanks = AnswerNextModalByClicking("Ok");
    W.Action(Case.lpAction)->trigger();
    EXPECT_EQ(sTitle, Case.sCaption);
    EXPECT_EQ(sMsg, Case.sMsg);
    EXPECT_FALSE(bSubmitBefore);
    EXPECT_EQ(Thanks->sText, "Thank you! Your message was sent successfully.");
    const std::vector<std::string> asaPosts = Site.asaPosts();
    ASSERT_FALSE(asaPosts.empty());
    // Fields go in a fixed order, and empty phone and address fields are still sent. The message
    // is a blank line, the program and version, the caption, another blank line, then the user's
    // text; spaces become + and punctuation is escaped, so "A & B = C" becomes "A+%26+B+%3D+C".
    EXPECT_EQ(asaPosts.back(),
              "iname=Jo+Ann&iemail=jo%40example%2Eorg&iphone1=&iphone2=&iaddress1=&iaddress2=&icity=Oslo&istate=O"
              "&izip=0150&tamessage=%0D%0ATavix+Edit+v0%2E5%0D%0A" +
                  Case.saEncodedCaption + "%0D%0A%0D%0AA+%26+B+%3D+C");
    // Each use gets a new form, gone once it is closed.
    QApplication::processEvents();
    // Pending events are processed first, so a removal still queued when the form closed has
    // happened before the search.
    EXPECT_TRUE(W.findChildren<TfrmFeedBack*>().isEmpty());
  }
}

}  // namespace
