// FormResize: where the editor, the output pane and the diagnostic labels go.
#include <QAccessible>
#include <QStatusBar>
#include <QAction>
#include <QLabel>

#include "app/frm_editor.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

// In debug mode every read-out lies clear of the editor, the pane, the
// window's edge and every other read-out.
void ExpectReadOutsClear(TfrmEditor& p_W) {
  const QList<QLabel*> aLabels = p_W.Client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(aLabels.size(), 22);
  for (QLabel* lpLabel : aLabels) {
    SCOPED_TRACE(lpLabel->objectName().toStdString());
    const QRect At = lpLabel->geometry();
    EXPECT_FALSE(At.intersects(p_W.SE->geometry()));
    if (!p_W.SECO->isHidden()) {
      EXPECT_FALSE(At.intersects(p_W.SECO->geometry()));
    }
    EXPECT_LE(At.right(), p_W.Client()->width());
    EXPECT_LE(At.bottom(), p_W.Client()->height());
    for (QLabel* lpOther : aLabels) {
      if (lpOther == lpLabel) continue;
      EXPECT_FALSE(At.intersects(lpOther->geometry())) << "covers " << lpOther->objectName().toStdString();
    }
  }
}

}  // namespace

TEST_F(AppWindowTest, FormResizeArithmetic) {
  struct TCase {
    const char* lpName;
    int i4Width, i4Height;
    bool bDebug, bPane;
    QRect Editor;
    int i4PaneTop, i4PaneHeight;  // checked only with the pane shown
  };
  const std::vector<TCase> Cases = {
      {"stored size", 664, 614, false, false, QRect(0, 32, 664, 561), 0, 0},
      {"output pane", 664, 614, false, true, QRect(0, 32, 664, 374), 407, 186},
      {"debug mode", 664, 614, true, false, QRect(0, 32, 664, 421), 0, 0},
      {"debug mode and output pane", 664, 614, true, true, QRect(0, 32, 664, 281), 314, 139},
      {"pane, height not divisible by three", 800, 500, false, true, QRect(0, 32, 800, 298), 331, 148},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditor& W = NewWindow();
    W.ARXEDIT->bDebug = Case.bDebug;
    if (Case.bPane) W.tbCompilerWindowToggleClick();
    // The stored layout fills the height the status bar leaves.
    const int i4Bar = W.statusBar()->sizeHint().height();
    W.resize(Case.i4Width, Case.i4Height + i4Bar);
    ASSERT_EQ(W.size(), QSize(Case.i4Width, Case.i4Height + i4Bar));
    // Values as long as a large document gives them.
    for (const char* lpName : {"lblSelStartValue", "lblSelEndValue", "lblMouseValue", "lblKeyValue"})
      W.Label(lpName)->setText(QStringLiteral("3000002"));
    W.Label("lblShiftStateValue")->setText(QStringLiteral("SHIFT CTRL LEFT "));
    for (QLabel* lpLabel : W.Client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) lpLabel->adjustSize();
    W.FormResize();
    EXPECT_EQ(W.SE->geometry(), Case.Editor);
    EXPECT_EQ(W.SECO->isHidden(), !Case.bPane);
    if (Case.bPane) {
      EXPECT_EQ(W.SECO->geometry(), QRect(0, Case.i4PaneTop, Case.i4Width, Case.i4PaneHeight));
    }
    // What assistive tools read of a read-out: its value while shown; out of
    // sight it has left their tree and keeps a fixed name.
    QLabel* lpSelStart = W.Label("lblSelStartValue");
    EXPECT_EQ(lpSelStart->accessibleName(), Case.bDebug ? QString() : QStringLiteral("lblSelStartValue"));
    if (Case.bDebug) {
      EXPECT_EQ(QAccessible::queryAccessibleInterface(lpSelStart)->text(QAccessible::Name), QStringLiteral("3000002"));
      ExpectReadOutsClear(W);
      continue;
    }
    // Hidden behind the editor, the three rows stay where they were stored.
    EXPECT_EQ(W.Label("Label4")->y(), 48);
    EXPECT_EQ(W.Label("lblMouseValue")->y(), 48);
    EXPECT_EQ(W.Label("Label5")->y(), 64);
    EXPECT_EQ(W.Label("lblShiftStateValue")->y(), 80);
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
  const int i4Bar = W.statusBar()->sizeHint().height();
  EXPECT_LT(W.SE->height(), W.height() - i4Bar - 53);
  W.SECO->SetText("more");
  W.Action("tbCompilerWindowToggle")->trigger();
  EXPECT_TRUE(W.SECO->isHidden());
  EXPECT_EQ(W.SECO->saText(), "");
  EXPECT_EQ(W.SE->height(), W.height() - i4Bar - 53);
}
