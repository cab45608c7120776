// The Tools and Help menu windows opened from the real main window.
#include <QStatusBar>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sstream>
#include <string>
#include <vector>

#include "app/frm_editor.h"
#include "platform/site_address.h"
#include "platform/source_editor.h"
#include "tests/app/app_test_support.h"
#include "tests/support/fake_browser.h"
#include "windows/frm_about.h"
#include "windows/frm_calc.h"
#include "windows/frm_editor_status.h"

using namespace app_test;

namespace {

// Splits the keys on whitespace and clicks the button each token names, so "7 + 8 =" is four
// clicks; a token with no button fails the assertion, which returns from this helper and leaves
// the rest of the keys unclicked.
void ClickCalc(TfrmCalc& p_Calc, const std::string& p_saKeys) {
  std::istringstream In(p_saKeys);
  std::string saKey;
  while (In >> saKey) {
    QPushButton* lpButton = p_Calc.Button(saKey);
    ASSERT_NE(lpButton, nullptr) << saKey;
    QTest::mouseClick(lpButton, Qt::LeftButton);
  }
}

}  // namespace

TEST_F(AppWindowTest, CalculatorMenuOpensOneModelessCalculator) {
  TfrmEditor& W = NewWindow();
  // No calculator exists until the menu item is first chosen.
  EXPECT_TRUE(W.frmCalc.isNull());
  W.Action("mnuTools_Calculator")->trigger();
  // qobject_cast yields null if the field holds some other widget type, and the assertion then
  // stops the test.
  auto* lpCalc = qobject_cast<TfrmCalc*>(W.frmCalc.data());
  ASSERT_NE(lpCalc, nullptr);
  EXPECT_TRUE(lpCalc->isVisible());
  EXPECT_FALSE(lpCalc->isModal());
  EXPECT_EQ(lpCalc->parentWidget(), &W);
  // With no active modal widget, the calculator does not block the main window.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  ClickCalc(*lpCalc, "7 + 8 =");
  EXPECT_EQ(lpCalc->editDisplay->text(), "15");
  // The hex display shows the same 15 as sixteen zero-padded hex digits, F.
  EXPECT_EQ(lpCalc->editDisplayHex->text(), "000000000000000F");
  // The editor stays usable beside it.
  W.SE->SetSelText("typed beside the calculator");
  EXPECT_EQ(W.SE->saText(), "typed beside the calculator");
  // Typing into the editor while the calculator is open still marks the document as changed.
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());

  // Chosen again while open: the same window, the sum still shown.
  W.Action("mnuTools_Calculator")->trigger();
  // Choosing the item again while the calculator is open reuses the same object and keeps its
  // state.
  EXPECT_EQ(W.frmCalc.data(), lpCalc);
  EXPECT_EQ(lpCalc->editDisplay->text(), "15");

  // Closed and chosen again: the same window, reset.
  lpCalc->close();
  EXPECT_FALSE(lpCalc->isVisible());
  W.Action("mnuTools_Calculator")->trigger();
  // Once closed, the same object is shown again, but its displays start again at "0".
  EXPECT_EQ(W.frmCalc.data(), lpCalc);
  EXPECT_TRUE(lpCalc->isVisible());
  EXPECT_EQ(lpCalc->editDisplay->text(), "0");
  EXPECT_EQ(lpCalc->editCurrent->text(), "0");
}

TEST_F(AppWindowTest, AboutMenuShowsTheVersionEachTime) {
  TfrmEditor& W = NewWindow();
  for (int iShowing = 1; iShowing <= 2; ++iShowing) {
    SCOPED_TRACE(iShowing);
    QString sVersionLine;
    bool bFieldSet = false;
    // The callback runs while the About box is modal: it records the first line of its text and
    // whether the window's field points at this box, then closes it. The loop shows the box twice
    // to check that each showing behaves the same.
    auto Seen = AnswerNextModal([&](QWidget* p_lpBox) {
      auto* lpAbout = qobject_cast<TfrmAbout*>(p_lpBox);
      ASSERT_NE(lpAbout, nullptr);
      bFieldSet = W.frmAbout.data() == lpAbout;
      sVersionLine = lpAbout->lblText->text().section(QLatin1Char('\n'), 0, 0);
      ClickButtonNamed(p_lpBox, "Close");
    });
    W.Action("mnuHelp_About")->trigger();
    ASSERT_TRUE(Seen->bShown);
    EXPECT_EQ(Seen->sTitle, "About...");
    EXPECT_EQ(sVersionLine, "v0.5");
    EXPECT_TRUE(bFieldSet);
    // After closing, the field is cleared and no TfrmAbout child remains, so the box is destroyed
    // rather than hidden.
    EXPECT_TRUE(W.frmAbout.isNull());
    EXPECT_TRUE(W.findChildren<TfrmAbout*>().isEmpty());
  }
}

TEST_F(AppWindowTest, StatusMenuShowsTheDocument) {
  struct TCase {
    const char* lpName;
    std::string saFile;  // empty: unnamed document
    bool bEdit;
    int i4ExitStatus;
    QString sLang, sEditor, sFileName, sChanges, sExitStatus;
  };
  const std::vector<TCase> Cases = {
      {"UnnamedNeverCompiled", "", false, -1, "TEXT", "SEANY", "New Document", "FALSE", "None"},
      {"NamedEditedCompiled", "main.c", true, 0, "CPP", "SECPP", "", "TRUE", "0"},
      {"NamedFailedCompile", "tool.py", false, 2, "PYTHON", "SEPY", "", "FALSE", "2"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditor& W = NewWindow();
    // For an opened file the expected name is the full path, known only at run time, so the case
    // leaves it empty and it is filled in below.
    QString sFileName = Case.sFileName;
    if (!Case.saFile.empty()) {
      const std::string saPath = MakeFile(Case.saFile, "text\n");
      W.OpenCommandLineDocument({QString::fromStdString(saPath)});
      sFileName = QString::fromStdString(saPath);
    }
    if (Case.bEdit) W.SE->SetSelText("x");
    // An exit status of -1 is shown as "None", as in the first case.
    W.ARXEDIT->iCompileExitStatus = Case.i4ExitStatus;
    QStringList asRows;
    auto Seen = AnswerNextModal([&](QWidget* p_lpBox) {
      auto* lpStatus = qobject_cast<TfrmEditorStatus*>(p_lpBox);
      ASSERT_NE(lpStatus, nullptr);
      asRows = {lpStatus->lblCurrentLang->text(), lpStatus->lblCurrentSyntaxEditor->text(),
                lpStatus->editFilename->text(), lpStatus->lblChanges->text(),
                lpStatus->lblCompileExitStatus->text()};
      CloseModal(p_lpBox);
    });
    W.Action("mnuHelp_Status")->trigger();
    ASSERT_TRUE(Seen->bShown);
    EXPECT_EQ(Seen->sTitle, "Status");
    EXPECT_EQ(asRows, QStringList({Case.sLang, Case.sEditor, sFileName, Case.sChanges, Case.sExitStatus}));
    EXPECT_TRUE(W.findChildren<TfrmEditorStatus*>().isEmpty());
  }
}

TEST_F(AppWindowTest, StatusDebugSwitchGoesBackToTheDocumentAndLayout) {
  TfrmEditor& W = NewWindow();
  W.resize(664, 614);
  W.ARXEDIT->bDebug = true;
  W.FormResize();
  const int i4Bar = W.statusBar()->sizeHint().height();
  // In debug mode the diagnostic rows take 140 more pixels, so the editor is 614 − bar − 193;
  // without them it is 614 − bar − 53.
  EXPECT_EQ(W.SE->height(), 614 - i4Bar - 53 - 140);
  for (const bool bExpected : {false, true}) {
    SCOPED_TRACE(bExpected);
    // This starts opposite to the expected value, so a callback that never ran fails the check
    // below.
    bool bShownChecked = !bExpected;
    AnswerNextModal([&](QWidget* p_lpBox) {
      auto* lpStatus = qobject_cast<TfrmEditorStatus*>(p_lpBox);
      ASSERT_NE(lpStatus, nullptr);
      bShownChecked = lpStatus->chkDebug->isChecked();
      // The click lands 8 pixels in at mid-height to hit the check box's indicator. Each click
      // flips debug: on to off first, then back on.
      QTest::mouseClick(lpStatus->chkDebug, Qt::LeftButton, Qt::NoModifier,
                        QPoint(8, lpStatus->chkDebug->height() / 2));
      ClickButtonNamed(p_lpBox, "Close");
    });
    W.Action("mnuHelp_Status")->trigger();
    EXPECT_EQ(bShownChecked, !bExpected);
    EXPECT_EQ(W.ARXEDIT->bDebug, bExpected);
    // Laid out again: the diagnostic rows come and go with debug mode.
    EXPECT_EQ(W.SE->height(), bExpected ? 614 - i4Bar - 53 - 140 : 614 - i4Bar - 53);
    if (bExpected) {
      EXPECT_GT(W.Label("Label4")->y(), W.SE->geometry().bottom());
    } else {
      EXPECT_EQ(W.Label("Label4")->y(), 48);
    }
  }
}

TEST_F(AppWindowTest, OnlineHelpOpensTheHelpPage) {
  TFakeBrowser Browser;
  TfrmEditor& W = NewWindow();
  auto Unexpected = CatchUnexpectedBox();
  W.Action("mnuHelp_Help")->trigger();
  // The fake browser records the arguments it was started with: the site address followed by the
  // help page path.
  EXPECT_EQ(Browser.Arguments(),
            TFakeBrowser::TWords({std::string(tavix::kSiteAddress) +
                                  "/index.php/tavix-products/228-tavix-edit-help.html"}));
  EXPECT_FALSE(Unexpected->bShown);
}
