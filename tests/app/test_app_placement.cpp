// The first window on screens of every size: shrunk and moved onto the
// available area only where its default place and size would not fit.
#include <QScreen>

#include "app/window_placement.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

TEST(WindowPlacement, TheDefaultWindowIsKeptWhereItFitsAndPulledInWhereNot) {
  const QRect Default(200, 200, 664, 614);
  struct TCase {
    const char* lpName;
    QRect Available;
    QMargins Frame;
    QRect Expected;
  };
  const std::vector<TCase> Cases = {
      {"large screen: as it is", QRect(0, 0, 1920, 1080), QMargins(2, 30, 2, 2), Default},
      // 1366x768 less a 32-pixel panel: the bottom would be off-screen.
      {"laptop screen with a panel", QRect(0, 0, 1366, 736), QMargins(2, 30, 2, 2), QRect(200, 90, 664, 614)},
      {"small screen: shrunk", QRect(0, 0, 800, 600), QMargins(2, 30, 2, 2), QRect(132, 0, 664, 568)},
      {"a panel on the left and top", QRect(48, 24, 1000, 700), QMargins(0, 20, 0, 0), QRect(200, 90, 664, 614)},
      {"second monitor right of the first", QRect(1920, 0, 1024, 768), QMargins(2, 30, 2, 2),
       QRect(1920, 122, 664, 614)},
      {"tiny screen", QRect(0, 0, 640, 480), QMargins(4, 30, 4, 4), QRect(0, 0, 632, 446)},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const QRect Got = FitWindowRect(Default, Case.Available, Case.Frame);
    EXPECT_EQ(Got, Case.Expected);
    // The whole frame inside the available area.
    const QRect Framed(Got.topLeft(), Got.size().grownBy(Case.Frame));
    EXPECT_TRUE(Case.Available.contains(Framed));
  }
}

TEST_F(AppWindowTest, TheFirstWindowFitsTheScreensAvailableArea) {
  TfrmEditor& W = NewWindow();
  ASSERT_NE(W.screen(), nullptr);
  const QRect Available = W.screen()->availableGeometry();
  // The headless screen (800x600) is smaller than the default 664x614 at 200,200.
  ASSERT_LT(Available.height(), 200 + 614);
  EXPECT_TRUE(Available.contains(W.frameGeometry())) << W.frameGeometry().x() << "," << W.frameGeometry().y() << " "
                                                     << W.frameGeometry().width() << "x"
                                                     << W.frameGeometry().height();
  // It is shrunk no more than the screen asks.
  EXPECT_EQ(W.size(), QSize(664, 614));
}
