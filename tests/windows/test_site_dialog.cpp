// What the update window and the feedback form share while they wait for
// the site: the user can stop the wait, the time limit says so, and debug
// boxes show a bounded part of the reply.
#include "windows/site_dialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/loopback_server.h"
#include "tests/support/modal_answer.h"
#include "windows/frm_feed_back.h"
#include "windows/frm_updates.h"

namespace {

using tavix_test::TRawHttpServer;

// One of the two windows, driven the way a user drives it.
struct TSiteWindow {
  const char* lpName;
  std::function<std::unique_ptr<TSiteDialog>(QWidget* p_lpOwner, const std::string& p_saSite)> Make;
  // The button that starts the exchange.
  std::function<QPushButton*(TSiteDialog&)> Start;
  std::function<QPushButton*(TSiteDialog&)> Cancel;
  // What the user sees of the window, to compare before and after a wait.
  std::function<std::string(TSiteDialog&)> Looks;
  // How the time-limit message ends, after the site's name.
  std::string saTimedOutTail;
};

const std::vector<TSiteWindow>& SiteWindows() {
  static const std::vector<TSiteWindow> Windows = {
      {"Updates",
       [](QWidget* p_lpOwner, const std::string& p_saSite) -> std::unique_ptr<TSiteDialog> {
         return std::make_unique<TfrmUpdates>(p_lpOwner, p_saSite);
       },
       [](TSiteDialog& p_W) { return static_cast<TfrmUpdates&>(p_W).bbtnCheckForUpdates; },
       [](TSiteDialog& p_W) { return static_cast<TfrmUpdates&>(p_W).bbtnCancel; },
       [](TSiteDialog& p_W) {
         auto& W = static_cast<TfrmUpdates&>(p_W);
         return QStringList{W.lblMsg->text(), W.bbtnCancel->text(),
                            W.bbtnCheckForUpdates->isHidden() ? "check hidden" : "check shown",
                            W.bbtnCheckForUpdates->isEnabled() ? "check enabled" : "check disabled"}
             .join(" | ")
             .toStdString();
       },
       " did not answer in time.\r\n\r\nPlease try again later."},
      {"FeedBack",
       [](QWidget* p_lpOwner, const std::string& p_saSite) -> std::unique_ptr<TSiteDialog> {
         auto lpForm = std::make_unique<TfrmFeedBack>(p_lpOwner, p_saSite);
         lpForm->saCaption = "Submit Bug Report to Tavix, LLC";
         lpForm->EditName->setText("Ann");
         lpForm->EditEmail->setText("ann@example.org");
         lpForm->EditCity->setText("Rome");
         lpForm->EditState->setText("RM");
         lpForm->EditZip->setText("00100");
         lpForm->Memo->setPlainText("It broke.");
         return lpForm;
       },
       [](TSiteDialog& p_W) { return static_cast<TfrmFeedBack&>(p_W).bbtnSubmit; },
       [](TSiteDialog& p_W) { return static_cast<TfrmFeedBack&>(p_W).bbtnCancel; },
       [](TSiteDialog& p_W) {
         auto& W = static_cast<TfrmFeedBack&>(p_W);
         return QStringList{W.EditName->text(), W.EditCity->text(), W.Memo->toPlainText(), W.bbtnCancel->text(),
                            W.bbtnSubmit->isEnabled() ? "submit enabled" : "submit disabled"}
             .join(" | ")
             .toStdString();
       },
       " did not answer in time.\r\n\r\nYou can try again with the information you have in the editor."},
  };
  return Windows;
}

// Closes and records any box that comes up where none should.
class TBoxWatch {
public:
  TBoxWatch() {
    QObject::connect(&pvt_Timer, &QTimer::timeout, [this] {
      if (QWidget* lpBox = QApplication::activeModalWidget()) {
        asSeen << tavix_test::sBoxText(lpBox);
        lpBox->close();
      }
    });
    pvt_Timer.start(20);
  }
  QStringList asSeen;

private:
  QTimer pvt_Timer;
};

class SiteDialogTest : public ::testing::Test {
protected:
  void TearDown() override { tavix_test::PendingAnswers().clear(); }
  QWidget Owner;
};

// The site takes the request and never answers. Each way out ends the wait
// at once: nothing is reported (no box), and the window is as it was before
// the exchange, ready for another try; the close box also closes it.
TEST_F(SiteDialogTest, EachWayOutEndsAWaitAtOnceAndReportsNothing) {
  struct TWayOut {
    const char* lpName;
    std::function<void(TSiteDialog&, QPushButton* p_lpCancel)> Act;
    bool bCloses;
  };
  const std::vector<TWayOut> WaysOut = {
      {"CancelButton", [](TSiteDialog&, QPushButton* p_lpCancel) { QTest::mouseClick(p_lpCancel, Qt::LeftButton); },
       false},
      {"CancelsAccessKey",
       [](TSiteDialog& p_W, QPushButton*) { QTest::keyClick(&p_W, Qt::Key_C, Qt::AltModifier); }, false},
      {"Escape",
       [](TSiteDialog& p_W, QPushButton*) {
         QWidget* lpFocus = p_W.focusWidget();
         QTest::keyClick(lpFocus ? lpFocus : &p_W, Qt::Key_Escape);
       },
       false},
      {"CloseBox", [](TSiteDialog& p_W, QPushButton*) { p_W.windowHandle()->close(); }, true},
  };
  for (const TSiteWindow& Kind : SiteWindows()) {
    for (const TWayOut& WayOut : WaysOut) {
      SCOPED_TRACE(std::string(Kind.lpName) + "." + WayOut.lpName);
      TRawHttpServer Server("", true);
      ASSERT_TRUE(Server.bStart());
      std::unique_ptr<TSiteDialog> lpWindow = Kind.Make(&Owner, Server.saBase());
      lpWindow->show();
      QApplication::setActiveWindow(lpWindow.get());
      ASSERT_TRUE(QTest::qWaitForWindowActive(lpWindow.get()));
      const std::string saBefore = Kind.Looks(*lpWindow);
      QPushButton* lpCancel = Kind.Cancel(*lpWindow);

      TBoxWatch Boxes;
      bool bBusyWhenActing = false;
      QElapsedTimer SinceAct;
      QTimer Poll;
      QObject::connect(&Poll, &QTimer::timeout, [&] {
        if (Server.asaRequests().empty()) return;
        Poll.stop();
        bBusyWhenActing = lpWindow->bBusy();
        SinceAct.start();
        WayOut.Act(*lpWindow, lpCancel);
      });
      Poll.start(10);
      QTest::mouseClick(Kind.Start(*lpWindow), Qt::LeftButton);
      ASSERT_TRUE(SinceAct.isValid()) << "the request never arrived";
      EXPECT_LT(SinceAct.elapsed(), 1000);
      EXPECT_TRUE(bBusyWhenActing);
      EXPECT_FALSE(lpWindow->bBusy());
      QTest::qWait(100);
      EXPECT_EQ(Boxes.asSeen.join(" | ").toStdString(), "");
      EXPECT_EQ(lpWindow->isVisible(), !WayOut.bCloses);
      EXPECT_EQ(Kind.Looks(*lpWindow), saBefore);
      EXPECT_EQ(Server.asaRequests().size(), 1u);
    }
  }
}

TEST_F(SiteDialogTest, TheTimeLimitEndsAWaitWithItsOwnMessage) {
  for (const TSiteWindow& Kind : SiteWindows()) {
    SCOPED_TRACE(Kind.lpName);
    TRawHttpServer Server("", true);
    ASSERT_TRUE(Server.bStart());
    std::unique_ptr<TSiteDialog> lpWindow = Kind.Make(&Owner, Server.saBase());
    lpWindow->HTTPOptions.iTotalTimeoutMs = 300;
    lpWindow->show();
    const std::string saBefore = Kind.Looks(*lpWindow);
    auto Seen = AnswerNextModalByClicking("Ok");
    QElapsedTimer Clock;
    Clock.start();
    QTest::mouseClick(Kind.Start(*lpWindow), Qt::LeftButton);
    EXPECT_LT(Clock.elapsed(), 30000);
    ASSERT_TRUE(Seen->bShown);
    EXPECT_EQ(Seen->sText.toStdString(), "127.0.0.1:" + std::to_string(Server.iPort()) + Kind.saTimedOutTail);
    EXPECT_TRUE(lpWindow->isVisible());
    EXPECT_EQ(Kind.Looks(*lpWindow), saBefore);
  }
}

TEST_F(SiteDialogTest, DebugRepliesAreCutAfterTheirFirstFourKilobytes) {
  const std::string saE = "\xC3\xA9";  // two bytes
  struct TCase {
    const char* lpName;
    std::string saReply;
    std::string saShown;
  };
  const std::vector<TCase> Cases = {
      {"Empty", "", ""},
      {"ExactlyTheMost", std::string(4096, 'a'), std::string(4096, 'a')},
      {"OneByteOver", std::string(4097, 'b'), std::string(4096, 'b') + "\r\n[... 1 more bytes left out]"},
      {"Large", std::string(1 << 20, 'c'), std::string(4096, 'c') + "\r\n[... 1044480 more bytes left out]"},
      // A character across the cut is left out whole.
      {"CharacterAcrossTheCut", std::string(4095, 'd') + saE + "z",
       std::string(4095, 'd') + "\r\n[... 3 more bytes left out]"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    EXPECT_EQ(TSiteDialog::saDebugReply(Case.saReply), Case.saShown);
  }

  // The debug box of each window after a large reply.
  const std::string saLarge(100000, 'x');
  const std::string saShown = std::string(4096, 'x') + "\r\n[... 95904 more bytes left out]";
  for (const TSiteWindow& Kind : SiteWindows()) {
    SCOPED_TRACE(Kind.lpName);
    TRawHttpServer Server("HTTP/1.0 404 Not Found\r\nContent-Length: " + std::to_string(saLarge.size()) + "\r\n\r\n" +
                          saLarge);
    ASSERT_TRUE(Server.bStart());
    std::unique_ptr<TSiteDialog> lpWindow = Kind.Make(&Owner, Server.saBase());
    lpWindow->bDebug = true;
    lpWindow->show();
    auto Debug = AnswerNextModalByClicking("Ok");
    // The updates window goes on with the failure's reason and the sorry
    // box, the form with its outcome: answered as they come.
    std::vector<std::shared_ptr<TModalSeen>> aRest;
    for (int i = 0; i < (std::string(Kind.lpName) == "Updates" ? 2 : 1); ++i)
      aRest.push_back(AnswerNextModalByClicking("Ok"));
    QTest::mouseClick(Kind.Start(*lpWindow), Qt::LeftButton);
    ASSERT_TRUE(Debug->bShown);
    // A box that is too narrow for a long word breaks it after its dots.
    const std::string saText = QString(Debug->sText).remove(QChar(0x200B)).toStdString();
    ASSERT_GE(saText.size(), saShown.size());
    EXPECT_EQ(saText.substr(saText.size() - saShown.size()), saShown);
    EXPECT_LT(saText.size(), saShown.size() + 40);
    for (const auto& lpSeen : aRest) EXPECT_TRUE(lpSeen->bShown);
  }
}

}  // namespace
