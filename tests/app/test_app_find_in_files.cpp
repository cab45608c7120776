// Edit > Find in Files in the real main window: Ctrl+Shift+F and the menu
// item open the dialog with the selection or the find dialog's text and the
// document's folder; Find fills the output pane; an invalid pattern stays
// in the dialog.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "tests/app/app_test_support.h"
#include "tools/editing_tools.h"
#include "tools/find_in_files_tool.h"
#include "tools/find_replace.h"
#include "tools/frm_find.h"
#include "tools/frm_find_in_files.h"
#include "windows/frm_yes_no.h"

using namespace app_test;

namespace {

// Each test builds its files under the fixture's folder with MakeFile and Path, and the pane texts
// the tests expect are counted from the tree OpenTree writes.
class AppFindInFiles : public AppWindowTest {
protected:
  // A shown window holding doc.c of a small tree, the editor focused.
  TfrmEditor& OpenTree() {
    // The expected counts follow from this tree: doc.c and sub/other.h are searched, image.bin is
    // the one binary file skipped, and the alpha in .git/config never shows in any result.
    MakeFile("doc.c", "int alpha;\nint beta;\n");
    std::filesystem::create_directories(Path("sub"));
    std::filesystem::create_directories(Path(".git"));
    MakeFile("sub/other.h", "/* \xC3\xA9t\xC3\xA9 */ alpha beta\r\n");
    MakeFile(".git/config", "alpha\n");
    // The length 6 keeps the NUL byte, which a plain literal would cut off.
    MakeFile("image.bin", std::string("alpha\0", 6));
    TfrmEditor& W = NewWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&W));
    W.OpenCommandLineDocument({QString::fromStdString(Path("doc.c"))});
    W.activateWindow();
    W.SE->setFocus();
    return W;
  }

  TfrmFindInFiles* FIF() const { return Window->FindInFiles()->FIF(); }
};

TEST_F(AppFindInFiles, KeyOpensTheDialogWithTheSelectionAndFindWritesThePane) {
  TfrmEditor& W = OpenTree();
  // Positions start at 1 and the end is one past the last character: "int " fills 1 to 4.
  W.SE->SetSelStart(5);
  W.SE->SetSelEnd(10);  // "alpha"
  QTest::keyClick(W.windowHandle(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(FIF()->isVisible());
  EXPECT_EQ(FIF()->edtFind->text(), QStringLiteral("alpha"));
  EXPECT_EQ(FIF()->saFolder(), saDir);
  EXPECT_FALSE(W.SECO->isVisible());

  // Any message box the search opened would be recorded here and fail the test with its text.
  auto Unexpected = CatchUnexpectedBox();
  QTest::mouseClick(FIF()->btnFind, Qt::LeftButton);
  DropPendingAnswers();
  EXPECT_FALSE(Unexpected->bShown) << Unexpected->sText.toStdString();
  EXPECT_TRUE(W.SECO->isVisible());
  EXPECT_FALSE(FIF()->isVisible());
  // The header names the pattern and the folder; each hit is path:line:column: text, then a
  // summary with the counts.
  EXPECT_EQ(W.SECO->saText(), "Find in Files: \"alpha\" in " + saDir + "\n" +
                                  saDir + "/doc.c:1:5: int alpha;\n" +
                                  saDir + "/sub/other.h:1:11: /* \xC3\xA9t\xC3\xA9 */ alpha beta\n" +
                                  "2 matches in 2 files (2 files searched, 1 binary file skipped).\n");
  EXPECT_EQ(W.FindInFiles()->saSearchedFolder(), saDir);
  // The dialog closed: the keyboard is the document's again.
  QApplication::processEvents();
  EXPECT_TRUE(W.SE->hasFocus());
  // The pane's text is the tool's, not the document's.
  EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());

  // Again with a filter and whole word: the dialog kept its text and folder.
  W.Action("mnuEdit_FindInFiles")->trigger();
  ASSERT_TRUE(FIF()->isVisible());
  EXPECT_EQ(FIF()->edtFind->text(), QStringLiteral("alpha"));
  EXPECT_EQ(FIF()->saFolder(), saDir);
  FIF()->edtFind->clear();
  // Match case is off, so BETA finds beta; the *.h filter leaves doc.c out, so one file is
  // searched and no binary skip is reported.
  QTest::keyClicks(FIF()->edtFind, QStringLiteral("BETA"));
  FIF()->edtFilter->setText(QStringLiteral("*.h"));
  FIF()->chkWholeWord->setChecked(true);
  QTest::keyClick(FIF()->edtFind, Qt::Key_Return);
  EXPECT_EQ(W.SECO->saText(), "Find in Files: \"BETA\" in " + saDir + " (*.h)\n" +
                                  saDir + "/sub/other.h:1:17: /* \xC3\xA9t\xC3\xA9 */ alpha beta\n" +
                                  "1 match in 1 file (1 file searched).\n");
}

TEST_F(AppFindInFiles, StartsWithTheFindDialogsTextAndShowsAnInvalidPattern) {
  TfrmEditor& W = OpenTree();
  // Regex and match case carry over from the find dialog; whole word stays off.
  TfrmFind* lpFD = W.Tools()->FindReplace().FD();
  lpFD->SetFindText("be+ta");
  lpFD->SetRegex(true);
  lpFD->SetMatchCase(true);
  W.Action("mnuEdit_FindInFiles")->trigger();
  ASSERT_TRUE(FIF()->isVisible());
  EXPECT_EQ(FIF()->saFindText(), "be+ta");
  EXPECT_TRUE(FIF()->chkRegex->isChecked());
  EXPECT_TRUE(FIF()->chkMatchCase->isChecked());
  EXPECT_FALSE(FIF()->chkWholeWord->isChecked());

  // Set before the failing search, so the check below shows that an invalid pattern leaves the
  // pane as it was.
  W.SECO->SetText("earlier output\n");
  // The text comes selected; the user types after it.
  QTest::keyClick(FIF()->edtFind, Qt::Key_End);
  QTest::keyClicks(FIF()->edtFind, QStringLiteral("(["));
  EXPECT_EQ(FIF()->saFindText(), "be+ta([");
  auto Unexpected = CatchUnexpectedBox();
  QTest::mouseClick(FIF()->btnFind, Qt::LeftButton);
  DropPendingAnswers();
  EXPECT_FALSE(Unexpected->bShown) << Unexpected->sText.toStdString();
  EXPECT_TRUE(FIF()->isVisible());
  EXPECT_TRUE(FIF()->lblMessage->isVisible());
  EXPECT_FALSE(FIF()->saMessage().empty());
  EXPECT_EQ(W.SECO->saText(), "earlier output\n");

  // Fixed, the search runs and the message goes.
  FIF()->edtFind->clear();
  QTest::keyClicks(FIF()->edtFind, QStringLiteral("be+ta;"));
  QTest::mouseClick(FIF()->btnFind, Qt::LeftButton);
  EXPECT_FALSE(FIF()->lblMessage->isVisible());
  EXPECT_EQ(W.SECO->saText(), "Find in Files: \"be+ta;\" in " + saDir + "\n" + saDir + "/doc.c:2:5: int beta;\n" +
                                  "1 match in 1 file (2 files searched, 1 binary file skipped).\n");
}

TEST_F(AppFindInFiles, TheFolderFollowsTheDocumentUntilTheUserTypesOne) {
  // Restores the process's current folder when the test ends, even after a failed ASSERT returns
  // early.
  struct TRestoreDir {
    QString s = QDir::currentPath();
    ~TRestoreDir() { QDir::setCurrent(s); }
  } RestoreDir;
  std::filesystem::create_directories(Path("here"));
  QDir::setCurrent(QString::fromStdString(Path("here")));
  TfrmEditor& W = NewWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
  // Untitled: the current folder.
  W.Action("mnuEdit_FindInFiles")->trigger();
  // An untitled document gives the process's current folder.
  EXPECT_EQ(FIF()->saFolder(), Path("here"));
  // Escape in the pattern field closes the dialog.
  QTest::keyClick(FIF()->edtFind, Qt::Key_Escape);
  EXPECT_FALSE(FIF()->isVisible());

  std::filesystem::create_directories(Path("sub"));
  MakeFile("sub/two.txt", "x\n");
  W.OpenCommandLineDocument({QString::fromStdString(Path("sub/two.txt"))});
  W.Action("mnuEdit_FindInFiles")->trigger();
  EXPECT_EQ(FIF()->saFolder(), Path("sub"));
  // Typed by the user: it stays when another document is opened.
  FIF()->edtFolder->clear();
  QTest::keyClicks(FIF()->edtFolder, QString::fromStdString(saDir));
  // Closing with Escape keeps the folder the user typed.
  QTest::keyClick(FIF()->edtFind, Qt::Key_Escape);
  MakeFile("sub/three.txt", "x\n");
  W.OpenCommandLineDocument({QString::fromStdString(Path("sub/three.txt"))});
  W.Action("mnuEdit_FindInFiles")->trigger();
  EXPECT_EQ(FIF()->saFolder(), saDir);
}

TEST_F(AppFindInFiles, EscapeOrCancelInTheProgressWindowStopsTheSearch) {
  // Ten million matches take far longer than the progress window waits.
  const std::string saLines = [] {
    std::string sa;
    for (int i = 0; i < 1000000; ++i) sa += "x\n";
    return sa;
  }();
  for (int i = 0; i < 10; ++i) MakeFile("many" + std::to_string(i) + ".txt", saLines);
  TfrmEditor& W = NewWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
  for (const bool bEscape : {true, false}) {
    SCOPED_TRACE(bEscape ? "Escape" : "Cancel");
    W.Action("mnuEdit_FindInFiles")->trigger();
    FIF()->SetFolder(saDir);
    FIF()->SetFindText("x");
    QString sProgress;
    // The click returns only when the search stops, so the progress window is found and answered
    // from this timer, which fires every 10 ms while the search runs.
    QTimer Watch;
    Watch.setInterval(10);
    QObject::connect(&Watch, &QTimer::timeout, [&] {
      for (QWidget* lpTop : QApplication::topLevelWidgets()) {
        auto* lpWindow = qobject_cast<TfrmYesNo*>(lpTop);
        if (!lpWindow || lpWindow->objectName() != QStringLiteral("frmFindInFilesProgress") || !lpWindow->isVisible())
          continue;
        // Stopped first, so a later tick cannot press the window a second time.
        Watch.stop();
        sProgress = lpWindow->Label1->text();
        if (bEscape) QTest::keyClick(lpWindow, Qt::Key_Escape);
        else QTest::mouseClick(lpWindow->bbtnNo, Qt::LeftButton);
        return;
      }
    });
    Watch.start();
    QTest::mouseClick(FIF()->btnFind, Qt::LeftButton);
    Watch.stop();
    EXPECT_TRUE(sProgress.startsWith(QStringLiteral("Files searched: "))) << sProgress.toStdString();
    EXPECT_TRUE(W.FindInFiles()->LastResult().bCancelled);
    // The search stopped before it counted all ten million matches.
    EXPECT_LT(W.FindInFiles()->LastResult().u8Matches, 10000000u);
    const std::string saPane = W.SECO->saText();
    const std::string saLast = "\n*** Search cancelled.\n";
    ASSERT_GE(saPane.size(), saLast.size());
    // The pane's last line reports the cancellation.
    EXPECT_EQ(saPane.substr(saPane.size() - saLast.size()), saLast);
    EXPECT_TRUE(W.SECO->isVisible());
  }
}

}  // namespace
