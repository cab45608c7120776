/*
 * Tests the update-check window against a local server that serves a test-chosen XML document. A
 * check fetches it, finds the first program entry with the expected name, and compares its version
 * and revision with 0.5. On a newer release the window swaps the check button for a product-page
 * button; on no newer release it shows a notice. Any unusable answer produces a single-button
 * sorry box and restores the starting state. Debug mode adds one box per step, and a stubbed
 * browser command captures the product URL.
 */
#include "windows/frm_updates.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/browser_launch.h"
#include "tests/support/loopback_server.h"
#include "tests/support/modal_answer.h"

namespace {

using tavix_test::TLoopbackServer;

const QString kPleaseWait = "Please wait...";
const QString kFirewallNote =
    "Note: Your firewall software might pop up a window mentioning that this software is trying to go on the "
    "internet. If it does, you have to allow it to do so in order for this process to work correctly.";
const QString kNewVersion =
    "There is a NEW VERSION!\r\n\r\nIf you want the new version, click the button provided above to go to the "
    "product page.";
const QString kNoNewVersion =
    "Nope.. no new version yet.\r\n\r\nHowever... if you think it is time for a new version, send us some "
    "feedback so we know people are using the program and are interested in it being maintained!";
const QString kSorry =
    "We're sorry...\r\n\r\nTavix Edit had a problem communicating with the server...\r\n\r\nPlease try again "
    "later.\r\n\r\nIf this problem persists and you have a minute, we would appreciate it if you could report "
    "the issue to us.";

// Builds the well-formed update document the window expects, with version and revision as raw
// strings so tests can serve negative or large values.
std::string saUpdateDocument(const std::string& p_saVersion, const std::string& p_saRevision) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<xml>\n  <updates>\n"
         "    <program name=\"tavixedit\">\n      <version>" + p_saVersion + "</version>\n      <revision>" +
         p_saRevision + "</revision>\n    </program>\n  </updates>\n</xml>\n";
}

// The site: serves whatever the test put up as the update document.
class TUpdateSite {
public:
  TUpdateSite() {
    // Requests are counted so a test can prove a second check sent nothing while one was in
    // flight.
    pvt_Server.Server().Get("/tavixsoftwareupdates.xml", [this](const httplib::Request&, httplib::Response& p_Res) {
      std::lock_guard<std::mutex> Lock(pvt_Mutex);
      ++pvt_iRequests;
      if (pvt_iDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pvt_iDelayMs));
      p_Res.status = pvt_iStatus;
      p_Res.set_content(pvt_saBody, "text/xml");
    });
    pvt_bStarted = pvt_Server.bStart();
  }
  bool bStarted() const { return pvt_bStarted; }
  std::string saBase() const { return pvt_Server.saBase(); }
  // Sets status, body and delay together for every later request; the delay resets to 0 unless
  // given.
  void Serve(int p_iStatus, const std::string& p_saBody, int p_iDelayMs = 0) {
    std::lock_guard<std::mutex> Lock(pvt_Mutex);
    pvt_iStatus = p_iStatus;
    pvt_saBody = p_saBody;
    pvt_iDelayMs = p_iDelayMs;
  }
  int iRequests() {
    std::lock_guard<std::mutex> Lock(pvt_Mutex);
    return pvt_iRequests;
  }

private:
  TLoopbackServer pvt_Server;
  std::mutex pvt_Mutex;
  int pvt_iStatus = 200;
  std::string pvt_saBody;
  int pvt_iDelayMs = 0;
  int pvt_iRequests = 0;
  bool pvt_bStarted = false;
};

class FrmUpdatesTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(Site.bStarted()); }

  // A window for this program's version 0, revision 5, as the main window sets it.
  std::unique_ptr<TfrmUpdates> NewWindow(const std::string& p_saSite) {
    auto lpWindow = std::make_unique<TfrmUpdates>(&Owner, p_saSite);
    lpWindow->iTavixEditVersion = 0;
    lpWindow->iTavixEditRevision = 5;
    lpWindow->show();
    return lpWindow;
  }

  QWidget Owner;
  TUpdateSite Site;
};

TEST_F(FrmUpdatesTest, StartsWithTheFirewallNoteAndTheCheckButtonNamingTheSite) {
  // Constructed without show(), so only construction-time state is checked.
  TfrmUpdates Window(&Owner, "https://www.example.com");
  EXPECT_EQ(Window.windowTitle(), "Tavix Edit Updates");
  EXPECT_EQ(Window.size(), QSize(289, 220));
  // Equal minimum and maximum sizes make the window fixed-size.
  EXPECT_EQ(Window.minimumSize(), Window.maximumSize());
  // A fixed window offers the close box only: a window manager shows every
  // button for a window that names none.
  EXPECT_TRUE(Window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(Window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(Window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(Window.lblMsg->text(), kFirewallNote);
  EXPECT_TRUE(Window.lblMsg->wordWrap());
  EXPECT_TRUE(Window.bbtnCheckForUpdates->text().contains("www.example.com"));
  EXPECT_EQ(Window.bbtnGetNew->text(), "&Go to Product Web Page");
  EXPECT_TRUE(Window.bbtnGetNew->isHidden());
  // The product-page button sits exactly where the check button is, so swapping their visibility
  // replaces one with the other in place.
  EXPECT_EQ(Window.bbtnGetNew->geometry(), Window.bbtnCheckForUpdates->geometry());
  EXPECT_EQ(Window.bbtnCancel->text(), "&Close");
  // By default the window talks to the site the build names.
  EXPECT_EQ(TfrmUpdates().saSiteAddress(), tavix::kSiteAddress);
}

TEST_F(FrmUpdatesTest, TellsWhetherTheSiteHasANewerRelease) {
  // Only the first entry with the right name counts. Its revision 6 beats 5, so the later revision
  // 1 entry cannot make the answer "no".
  const std::string saTwoPrograms =
      "<xml><updates><program name=\"other\"><version>9</version><revision>9</revision></program>"
      "<program name=\"tavixedit\"><version>0</version><revision>6</revision></program>"
      "<program name=\"tavixedit\"><version>0</version><revision>1</revision></program></updates></xml>";
  // Element and attribute names match in any letter case here, but the cases in the next test show
  // the program element and the name value must be lowercase.
  const std::string saAnyCase =
      "<XML><Updates><program NAME=\"tavixedit\"><Version>0</Version><REVISION>6</REVISION></program>"
      "</Updates></XML>";
  struct TCase {
    const char* lpName;
    int iStatus;
    std::string saBody;
    bool bNewer;
  };
  // Version is compared before revision: 1.0 beats 0.5, while -1.99 loses despite the higher
  // revision.
  const std::vector<TCase> Cases = {
      {"NewerRevision", 200, saUpdateDocument("0", "6"), true},
      {"SameRevision", 200, saUpdateDocument("0", "5"), false},
      {"NewerVersion", 200, saUpdateDocument("1", "0"), true},
      {"OlderVersionHigherRevision", 200, saUpdateDocument("-1", "99"), false},
      {"OlderRevision", 200, saUpdateDocument("0", "4"), false},
      {"FirstEntryForThisProgramCounts", 200, saTwoPrograms, true},
      {"NamesInAnyLetterCase", 200, saAnyCase, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Site.Serve(Case.iStatus, Case.saBody);
    auto lpWindow = NewWindow(Site.saBase());
    QTest::mouseClick(lpWindow->bbtnCheckForUpdates, Qt::LeftButton);
    EXPECT_EQ(lpWindow->lblMsg->text(), Case.bNewer ? kNewVersion : kNoNewVersion);
    EXPECT_EQ(lpWindow->bbtnGetNew->isVisible(), Case.bNewer);
    EXPECT_EQ(lpWindow->bbtnCheckForUpdates->isVisible(), !Case.bNewer);
    // The check button stays enabled even while hidden, so restoring it needs only a visibility
    // change.
    EXPECT_TRUE(lpWindow->bbtnCheckForUpdates->isEnabled());
    EXPECT_TRUE(lpWindow->bbtnCancel->isEnabled());
  }
}

TEST_F(FrmUpdatesTest, EveryUnusableAnswerEndsInTheSorryBox) {
  struct TCase {
    const char* lpName;
    int iStatus;
    std::string saBody;
  };
  const std::vector<TCase> Cases = {
      {"NotFoundWithAnUpdateDocument", 404, saUpdateDocument("0", "6")},
      {"ProgramWithACapital",
       200, "<xml><updates><Program name=\"tavixedit\"><version>0</version><revision>6</revision></Program>"
            "</updates></xml>"},
      {"NameValueWithACapital",
       200, "<xml><updates><program name=\"TavixEdit\"><version>0</version><revision>6</revision></program>"
            "</updates></xml>"},
      {"MissingRevision",
       200, "<xml><updates><program name=\"tavixedit\"><version>1</version></program></updates></xml>"},
      {"MissingVersion",
       200, "<xml><updates><program name=\"tavixedit\"><revision>9</revision></program></updates></xml>"},
      {"EntryWithoutChildren", 200, "<xml><updates><program name=\"tavixedit\" /></updates></xml>"},
      {"MalformedXml", 200, "<xml><updates><program name=\"tavixedit\"><version>1</version>"},
      {"NoXmlElement", 200, "<root><updates /></root>"},
      {"NoUpdatesElement", 200, "<xml><news>1</news></xml>"},
      {"EmptyUpdates", 200, "<xml><updates></updates></xml>"},
      {"EmptyBody", 200, ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Site.Serve(Case.iStatus, Case.saBody);
    auto lpWindow = NewWindow(Site.saBase());
    QString sDuringBox;
    // The label is sampled while the sorry box is open. It still reads "Please wait...", so the
    // reset to the firewall note happens only after the box closes.
    auto Seen = AnswerNextModal([&](QWidget* p_lpBox) {
      sDuringBox = lpWindow->lblMsg->text();
      ClickButtonNamed(p_lpBox, "Ok");
    });
    QTest::mouseClick(lpWindow->bbtnCheckForUpdates, Qt::LeftButton);
    ASSERT_TRUE(Seen->bShown);
    EXPECT_EQ(Seen->sClass, "TfrmYesNo");
    EXPECT_EQ(Seen->sText, kSorry);
    EXPECT_EQ(Seen->asButtons, QStringList({"Ok"}));
    EXPECT_EQ(sDuringBox, kPleaseWait);
    // Afterwards the window no longer claims to be waiting and can be used again.
    EXPECT_EQ(lpWindow->lblMsg->text(), kFirewallNote);
    EXPECT_TRUE(lpWindow->bbtnCheckForUpdates->isVisible());
    EXPECT_TRUE(lpWindow->bbtnCheckForUpdates->isEnabled());
    EXPECT_TRUE(lpWindow->bbtnCancel->isEnabled());
    EXPECT_FALSE(lpWindow->bbtnGetNew->isVisible());
  }
}

TEST_F(FrmUpdatesTest, AnUnreachableSiteEndsInTheSorryBoxAndTheWindowStaysUsable) {
  // A port with no listener makes the request fail at connection time rather than with an HTTP
  // status.
  auto lpWindow = NewWindow("http://127.0.0.1:" + std::to_string(tavix_test::iClosedLoopbackPort()));
  auto Seen = AnswerNextModalByClicking("Ok");
  QTest::mouseClick(lpWindow->bbtnCheckForUpdates, Qt::LeftButton);
  EXPECT_EQ(Seen->sText, kSorry);
  EXPECT_TRUE(lpWindow->isVisible());
  EXPECT_TRUE(lpWindow->bbtnCheckForUpdates->isEnabled());
  QTest::mouseClick(lpWindow->bbtnCancel, Qt::LeftButton);
  EXPECT_FALSE(lpWindow->isVisible());
}

TEST_F(FrmUpdatesTest, DebugModeShowsEachStepsDiagnostics) {
  const std::string saNotFound = "<html>gone</html>";
  const std::string saNewer = saUpdateDocument("0", "6");
  // The walk skips the news element, then stops at the first program entry (revision 2, not newer
  // than 5) and never reaches revision 9.
  const std::string saTwo =
      "<xml><updates><news>x</news><program name=\"tavixedit\"><version>0</version><revision>2</revision>"
      "</program><program name=\"tavixedit\"><version>0</version><revision>9</revision></program></updates></xml>";
  struct TCase {
    const char* lpName;
    int iStatus;
    std::string saBody;
    QStringList asBoxes;
    QString sMessage;  // lblMsg afterwards
  };
  // Each case lists every box in order. The result code box comes first with the raw body; a
  // failure adds a step-specific message before the sorry box, while a success adds one box per
  // element visited.
  const std::vector<TCase> Cases = {
      {"NotFound", 404, saNotFound,
       {QString::fromStdString("Resultcode:404\r\n" + saNotFound), "Resultcode causes error condition:404\r\n", kSorry},
       kFirewallNote},
      {"Malformed", 200, "<xml>", {"Resultcode:200\r\n<xml>", "xml.bParseXML failed", kSorry}, kFirewallNote},
      {"NoXml", 200, "<a>1</a>", {"Resultcode:200\r\n<a>1</a>", "unable to locate xml node", kSorry}, kFirewallNote},
      {"NoUpdates", 200, "<xml><b>1</b></xml>",
       {"Resultcode:200\r\n<xml><b>1</b></xml>", "unable to locate updates node", kSorry}, kFirewallNote},
      {"ZeroNodes", 200, "<xml><updates>1</updates></xml>",
       {"Resultcode:200\r\n<xml><updates>1</updates></xml>", "zero nodes in node2 (updates)", kSorry}, kFirewallNote},
      {"WalkStopsAtTheEntry", 200, saTwo,
       {QString::fromStdString("Resultcode:200\r\n" + saTwo), "node2.item_saname:news", "node2.item_saname:program"},
       kNoNewVersion},
      {"NewerRelease", 200, saNewer,
       {QString::fromStdString("Resultcode:200\r\n" + saNewer), "node2.item_saname:program"}, kNewVersion},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Site.Serve(Case.iStatus, Case.saBody);
    auto lpWindow = NewWindow(Site.saBase());
    lpWindow->bDebug = true;
    std::vector<std::shared_ptr<TModalSeen>> aSeen;
    // One answer is queued per expected box. A missing or extra box makes the shown list differ
    // from the expected one.
    for (qsizetype i = 0; i < Case.asBoxes.size(); ++i) aSeen.push_back(AnswerNextModalByClicking("Ok"));
    QTest::mouseClick(lpWindow->bbtnCheckForUpdates, Qt::LeftButton);
    QStringList asShown;
    for (const auto& lpSeen : aSeen) asShown << lpSeen->sText;
    EXPECT_EQ(asShown, Case.asBoxes);
    EXPECT_EQ(lpWindow->lblMsg->text(), Case.sMessage);
  }
}

// Stopping the wait (Cancel, Escape, the close box) is tested in test_site_dialog.cpp.
TEST_F(FrmUpdatesTest, WhileWaitingTheWindowPaintsButCannotCheckAgainAndCloseBecomesCancel) {
  // An 800 ms reply leaves the 200 ms sample inside the wait.
  Site.Serve(200, saUpdateDocument("0", "5"), 800);
  auto lpWindow = NewWindow(Site.saBase());
  bool bSampled = false;
  bool bCheckEnabled = true;
  bool bCancelEnabled = false;
  QString sCancelCaption;
  QString sDuring;
  // While waiting, Close turns into Cancel, and the re-entrant click is expected to be refused,
  // which the request count of 1 confirms.
  QTimer::singleShot(200, lpWindow.get(), [&] {
    bSampled = true;
    bCheckEnabled = lpWindow->bbtnCheckForUpdates->isEnabled();
    bCancelEnabled = lpWindow->bbtnCancel->isEnabled();
    sCancelCaption = lpWindow->bbtnCancel->text();
    sDuring = lpWindow->lblMsg->text();
    lpWindow->bbtnCheckForUpdatesClick();
  });
  QTest::mouseClick(lpWindow->bbtnCheckForUpdates, Qt::LeftButton);
  ASSERT_TRUE(bSampled);
  EXPECT_FALSE(bCheckEnabled);
  EXPECT_TRUE(bCancelEnabled);
  EXPECT_EQ(sCancelCaption, "&Cancel");
  EXPECT_EQ(sDuring, kPleaseWait);
  EXPECT_EQ(Site.iRequests(), 1);
  EXPECT_EQ(lpWindow->lblMsg->text(), kNoNewVersion);
  EXPECT_EQ(lpWindow->bbtnCancel->text(), "&Close");
  EXPECT_TRUE(lpWindow->bbtnCancel->isEnabled());
  EXPECT_TRUE(lpWindow->isVisible());
}

TEST_F(FrmUpdatesTest, TheProductPageOpensInTheBrowser) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString sScript = Dir.filePath("browser.sh");
  const QString sOut = Dir.filePath("page.txt");
  {
    QFile Script(sScript);
    ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
    // The script writes its first argument to a temporary file and then renames it, so the polling
    // loop never reads a half-written file.
    Script.write(QString("#!/bin/sh\nprintf '%s' \"$1\" > \"%1.tmp\" && mv \"%1.tmp\" \"%1\"\n").arg(sOut).toUtf8());
  }
  QFile::setPermissions(sScript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // %1 in the command is replaced with the URL to open.
  SetHttpOpenCommandForTesting("\"" + sScript.toStdString() + "\" \"%1\"");

  Site.Serve(200, saUpdateDocument("0", "6"));
  auto lpWindow = NewWindow(Site.saBase());
  QTest::mouseClick(lpWindow->bbtnCheckForUpdates, Qt::LeftButton);
  ASSERT_TRUE(lpWindow->bbtnGetNew->isVisible());
  QTest::mouseClick(lpWindow->bbtnGetNew, Qt::LeftButton);
  QElapsedTimer Clock;
  Clock.start();
  while (!QFile::exists(sOut) && Clock.elapsed() < 30000) QTest::qWait(20);
  ASSERT_TRUE(QFile::exists(sOut));
  QFile Out(sOut);
  ASSERT_TRUE(Out.open(QIODevice::ReadOnly));
  // The product page is the site base with "/tavixedit/" appended.
  EXPECT_EQ(Out.readAll().toStdString(), Site.saBase() + "/tavixedit/");
  ClearHttpOpenCommandForTesting();
}

}  // namespace
