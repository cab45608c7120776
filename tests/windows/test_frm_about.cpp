/*
 * Drives the About dialog on screen. Showing it, either through exec() or show(), fills the
 * version placeholders in lblText from iVersion and iRevision. Other tests check the picture, the
 * title drawn over a black copy offset by two pixels, and the "Visit us online" button. That
 * button hands the site address to the platform's HTTP open command, watched through TFakeBrowser,
 * or reports in a message box when no command is set. AnswerNextModal and
 * AnswerNextModalByClicking hook the next modal window so checks can run while it is open and a
 * button can close it.
 */
#include "windows/frm_about.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/browser_launch.h"
#include "platform/editor_colors.h"
#include "platform/site_address.h"
#include "tests/support/fake_browser.h"
#include "tests/support/modal_answer.h"

namespace {

// The version line is the first line of lblText.
QString FirstLine(const QLabel* p_lpLabel) { return p_lpLabel->text().section(QLatin1Char('\n'), 0, 0); }

TEST(FrmAbout, EachFreshBoxShowsTheVersionLine) {
  // A new dialog is used on each pass, so the placeholders must be filled on every fresh box and
  // not only on the first. Before it is shown, the raw placeholders are still there.
  for (int iShowing = 1; iShowing <= 2; ++iShowing) {
    SCOPED_TRACE(iShowing);
    QPointer<TfrmAbout> lpAbout = new TfrmAbout;
    lpAbout->iVersion = 0;
    lpAbout->iRevision = 5;
    EXPECT_EQ(FirstLine(lpAbout->lblText), "v[@VERSION@].[@REVISION@]");
    // The callback runs while exec() is blocking, the only point at which the filled text can be
    // seen on the open box.
    auto Seen = AnswerNextModal([&](QWidget* p_lpBox) {
      EXPECT_EQ(FirstLine(lpAbout->lblText), "v0.5");
      EXPECT_FALSE(lpAbout->lblText->text().contains("[@"));
      ClickButtonNamed(p_lpBox, "Close");
    });
    lpAbout->exec();
    EXPECT_TRUE(Seen->bShown);
    EXPECT_EQ(Seen->sTitle, "About...");
    EXPECT_EQ(Seen->asButtons, QStringList({"Close", "Visit us online..."}));
    EXPECT_FALSE(lpAbout->isVisible());
    delete lpAbout.data();
  }
}

// Showing with show() fills the placeholders as well, and the numbers are printed as they are,
// negative ones included.
TEST(FrmAbout, PlaceholdersTakeAnyNumber) {
  TfrmAbout About;
  About.iVersion = 12;
  About.iRevision = -3;
  About.show();
  EXPECT_EQ(FirstLine(About.lblText), "v12.-3");
}

TEST(FrmAbout, PictureAndShadowedTitle) {
  TfrmAbout About;
  About.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&About));
  EXPECT_EQ(About.size(), QSize(525, 306));
  const QPixmap Picture = About.imgPicture->pixmap();
  ASSERT_FALSE(Picture.isNull());
  EXPECT_EQ(Picture.size(), QSize(216, 307));
  // A drawn picture, not one flat colour.
  const QImage Image = Picture.toImage();
  EXPECT_NE(Image.pixel(5, 5), Image.pixel(108, 150));
  EXPECT_EQ(About.lblTitle->text(), "Tavix Edit");
  EXPECT_EQ(About.lblTitleShadow->text(), "Tavix Edit");
  EXPECT_EQ(About.lblTitleShadow->pos(), About.lblTitle->pos() + QPoint(2, 2));
  EXPECT_EQ(About.lblTitle->font().pixelSize(), 40);
  EXPECT_TRUE(About.lblTitle->font().bold());
  EXPECT_TRUE(About.lblTitle->font().fixedPitch());
  EXPECT_EQ(i4ColorOf(About.lblTitle->palette().color(QPalette::WindowText)), 2097813);
  EXPECT_EQ(About.lblTitleShadow->palette().color(QPalette::WindowText), QColor(Qt::black));
  // The dark-red copy lies over the black one.
  EXPECT_GT(About.children().indexOf(About.lblTitle), About.children().indexOf(About.lblTitleShadow));
  EXPECT_TRUE(About.btnVisit->isVisible());
}

TEST(FrmAbout, VisitUsOnlineOpensTheSiteWithoutAShell) {
  TFakeBrowser Browser;
  TfrmAbout About;
  About.show();
  QTest::mouseClick(About.btnVisit, Qt::LeftButton);
  // The browser receives the site address as its only argument, with no command line built around
  // it.
  EXPECT_EQ(Browser.Arguments(), TFakeBrowser::TWords({tavix::kSiteAddress}));
  EXPECT_TRUE(About.isVisible());
}

TEST(FrmAbout, VisitUsOnlineWithoutBrowserCommandSaysSo) {
  // With the open command set empty, clicking must bring up a message box. The command is cleared
  // again before the assertions, so a failure here does not carry over to later tests.
  SetHttpOpenCommandForTesting("");
  TfrmAbout About;
  About.show();
  auto Seen = AnswerNextModalByClicking("OK");
  About.btnVisit->click();
  ClearHttpOpenCommandForTesting();
  ASSERT_TRUE(Seen->bShown);
  EXPECT_EQ(Seen->sClass, "QMessageBox");
  EXPECT_TRUE(Seen->sText.contains("No command is registered")) << Seen->sText.toStdString();
}

}  // namespace
