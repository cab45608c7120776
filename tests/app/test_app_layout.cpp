// FormResize: where the editor, the output pane and the diagnostic labels go.
#include <QAction>
#include <QLabel>

#include "app/frm_editor.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

TEST_F(AppWindowTest, FormResizeArithmetic) {
  struct TCase {
    const char* lpName;
    int i4Width, i4Height;
    bool bDebug, bPane;
    QRect Editor;
    int i4PaneTop, i4PaneHeight;  // checked only with the pane shown
    int i4FirstLabelRow;          // top of the row stored at 48
  };
  const std::vector<TCase> Cases = {
      {"stored size", 664, 614, false, false, QRect(0, 32, 664, 561), 0, 0, 48},
      {"output pane", 664, 614, false, true, QRect(0, 32, 664, 374), 407, 186, 48},
      {"debug mode", 664, 614, true, false, QRect(0, 32, 664, 421), 0, 0, 437},
      {"debug mode and output pane", 664, 614, true, true, QRect(0, 32, 664, 281), 314, 279, 437},
      {"pane, height not divisible by three", 800, 500, false, true, QRect(0, 32, 800, 298), 331, 148, 48},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditor& W = NewWindow();
    W.ARXEDIT->bDebug = Case.bDebug;
    if (Case.bPane) W.tbCompilerWindowToggleClick();
    W.resize(Case.i4Width, Case.i4Height);
    ASSERT_EQ(W.size(), QSize(Case.i4Width, Case.i4Height));
    W.FormResize();
    EXPECT_EQ(W.SE->geometry(), Case.Editor);
    EXPECT_EQ(W.SECO->isHidden(), !Case.bPane);
    if (Case.bPane) {
      EXPECT_EQ(W.SECO->geometry(), QRect(0, Case.i4PaneTop, Case.i4Width, Case.i4PaneHeight));
    }
    // The three label rows stay 16 pixels apart; their left positions never change.
    EXPECT_EQ(W.Label("Label4")->y(), Case.i4FirstLabelRow);
    EXPECT_EQ(W.Label("lblMouseValue")->y(), Case.i4FirstLabelRow);
    EXPECT_EQ(W.Label("Label5")->y(), Case.i4FirstLabelRow + 16);
    EXPECT_EQ(W.Label("lblShiftStateValue")->y(), Case.i4FirstLabelRow + 32);
    EXPECT_EQ(W.Label("lblcolumnmodevalue")->x(), 102);
    EXPECT_EQ(W.Label("lblMouseValue")->x(), 584);
  }
}

TEST_F(AppWindowTest, OutputPaneToggleEmptiesAndRelays) {
  TfrmEditor& W = NewWindow();
  W.SECO->SetText("compiler said something");
  W.tbCompilerWindowToggleClick();
  EXPECT_FALSE(W.SECO->isHidden());
  EXPECT_EQ(W.SECO->saText(), "");
  EXPECT_LT(W.SE->height(), W.height() - 53);
  W.SECO->SetText("more");
  W.Action("tbCompilerWindowToggle")->trigger();
  EXPECT_TRUE(W.SECO->isHidden());
  EXPECT_EQ(W.SECO->saText(), "");
  EXPECT_EQ(W.SE->height(), W.height() - 53);
}
