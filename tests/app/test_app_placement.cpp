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

// The last window's place comes back in the next run, clamped to the screen
// when the remembered one no longer fits (a smaller monitor, a hand edit).
TEST_F(AppWindowTest, TheLastWindowsPlaceAndSizeComeBackClampedToTheScreen) {
  QRect Closed;
  {
    TfrmEditor& W = OpenWindow();
    W.move(40, 30);
    W.resize(500, 400);
    QCoreApplication::processEvents();
    Closed = W.geometry();
    ASSERT_TRUE(W.close());
  }
  Window.reset();
  const std::string saState = saReadBytes(saStateDir + "/tavixedit/state.ini");
  EXPECT_NE(saState.find("window.width=500\n"), std::string::npos) << saState;
  {
    TfrmEditor& W = OpenWindow();
    // Exactly where it was: run after run, it does not creep by a frame.
    EXPECT_EQ(W.geometry(), Closed);
    EXPECT_FALSE(W.isMaximized());
  }
  Window.reset();

  struct TCase {
    const char* lpName;
    const char* lpState;
    QSize Expected;
  };
  const std::vector<TCase> Cases = {
      {"far right of a monitor that is gone", "window.left=3000\nwindow.top=2000\nwindow.width=500\nwindow.height=400\n",
       QSize(500, 400)},
      {"larger than the screen", "window.left=0\nwindow.top=0\nwindow.width=4000\nwindow.height=3000\n", QSize()},
      {"too small to work in", "window.left=10\nwindow.top=10\nwindow.width=3\nwindow.height=2\n", QSize(240, 160)},
      {"negative place, none remembered size", "window.left=-900\nwindow.top=-900\n", QSize(664, 0)},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    WriteBytes(saStateDir + "/tavixedit/state.ini", Case.lpState);
    TfrmEditor& W = OpenWindow();
    const QRect Available = W.screen()->availableGeometry();
    EXPECT_TRUE(Available.contains(W.frameGeometry()))
        << W.frameGeometry().x() << "," << W.frameGeometry().y() << " " << W.frameGeometry().width() << "x"
        << W.frameGeometry().height();
    if (Case.Expected.height() > 0) {
      EXPECT_EQ(W.size(), Case.Expected);
    } else if (Case.Expected.width() > 0) {
      EXPECT_EQ(W.width(), Case.Expected.width());
    }
    Window.reset();
  }
}

TEST_F(AppWindowTest, AMaximizedWindowComesBackMaximizedAndKeepsItsNormalSize) {
  {
    TfrmEditor& W = OpenWindow();
    W.resize(520, 380);
    QCoreApplication::processEvents();
    W.showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(W.isMaximized());
    ASSERT_TRUE(W.close());
  }
  Window.reset();
  const std::string saState = saReadBytes(saStateDir + "/tavixedit/state.ini");
  EXPECT_NE(saState.find("window.maximized=1\n"), std::string::npos) << saState;
  EXPECT_NE(saState.find("window.width=520\n"), std::string::npos) << saState;
  TfrmEditor& W = OpenWindow();
  EXPECT_TRUE(W.isMaximized());
  // What un-maximizing goes back to (the headless screen's own window state
  // handling is not the desktop's, so the place itself is what is checked).
  EXPECT_EQ(W.normalGeometry().size(), QSize(520, 380));
}
