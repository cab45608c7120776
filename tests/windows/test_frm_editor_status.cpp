/*
 * Checks the editor status dialog. Each case feeds one status record through SetStatus and
 * compares every row widget with the text it should show. A second test pins the order of the row
 * captions. A third checks that the debug check box state can still be read after the modal dialog
 * closes, whether through its Close button or the window's own close path.
 */
#include "windows/frm_editor_status.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/modal_answer.h"

namespace {

TEST(FrmEditorStatus, RowsShowTheDocument) {
  struct TCase {
    const char* lpName;
    TEditorStatusInfo Info;
    QString sFileName;
    QString sChanges;
    QString sExitStatus;
  };
  // The expected columns show how SetStatus renders values: an empty file name reads "New
  // Document", booleans become "TRUE"/"FALSE", and an exit status of -1 reads "None" while 0, 1 or
  // 137 appear as digits. A name with markup characters is shown literally.
  const std::vector<TCase> Cases = {
      {"UnnamedNeverCompiled", {"TEXT", "SEANY", "", false, false, -1}, "New Document", "FALSE", "None"},
      {"NamedChangedCompiledOk", {"CPP", "SECPP", "/tmp/work/main.c", true, true, 0}, "/tmp/work/main.c", "TRUE",
       "0"},
      {"FailedCompile", {"FPC", "SEFPC", "prog.pas", false, false, 1}, "prog.pas", "FALSE", "1"},
      {"KilledCompile", {"JAVA", "SEJAVA", "A <b>.java", false, true, 137}, "A <b>.java", "TRUE", "137"},
  };
  // Each case builds a fresh dialog, so no state from an earlier case can leak into the next.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditorStatus Status;
    Status.SetStatus(Case.Info);
    EXPECT_EQ(Status.windowTitle(), "Status");
    EXPECT_EQ(Status.lblCurrentLang->text().toStdString(), Case.Info.saCurrentLang);
    EXPECT_EQ(Status.lblCurrentSyntaxEditor->text().toStdString(), Case.Info.saSyntaxEditor);
    EXPECT_EQ(Status.editFilename->text(), Case.sFileName);
    EXPECT_TRUE(Status.editFilename->isReadOnly());
    EXPECT_EQ(Status.chkDebug->isChecked(), Case.Info.bDebug);
    EXPECT_EQ(Status.chkDebug->text(), "Toggle Debug Mode");
    EXPECT_EQ(Status.lblChanges->text(), Case.sChanges);
    EXPECT_EQ(Status.lblCompileExitStatus->text(), Case.sExitStatus);
  }
}

TEST(FrmEditorStatus, RowCaptionsInOrder) {
  TfrmEditorStatus Status;
  QStringList asCaptions;
  for (QLabel* lpLabel : Status.findChildren<QLabel*>())
    if (lpLabel->text().endsWith(':')) asCaptions << lpLabel->text();
  // The expected order relies on findChildren yielding the captions in the order the dialog lays
  // out its rows.
  EXPECT_EQ(asCaptions, QStringList({"Current Language:", "Current Syntax Editor:", "Filename:", "Debug Mode:",
                                     "File Has Changes:", "Compile Exit status code:"}));
}

TEST(FrmEditorStatus, DebugSwitchReadBackAfterEitherWayOfClosing) {
  for (const bool bCloseButton : {true, false}) {
    SCOPED_TRACE(bCloseButton ? "Close button" : "title bar");
    // The QPointer makes lpStatus null if the dialog deletes itself on close. The explicit delete
    // below then works on the pointer it still holds.
    QPointer<TfrmEditorStatus> lpStatus = new TfrmEditorStatus;
    TEditorStatusInfo Info;
    Info.bDebug = true;
    lpStatus->SetStatus(Info);
    // The answer runs once exec() has shown the dialog modally. Starting from bDebug true, one
    // click unchecks the box before the dialog is closed.
    auto Seen = AnswerNextModal([&](QWidget* p_lpBox) {
      // On the box itself: the check box is wider than its caption.
      QTest::mouseClick(lpStatus->chkDebug, Qt::LeftButton, Qt::NoModifier,
                        QPoint(8, lpStatus->chkDebug->height() / 2));
      if (bCloseButton) ClickButtonNamed(p_lpBox, "Close");
      else CloseModal(p_lpBox);
    });
    lpStatus->exec();
    EXPECT_TRUE(Seen->bShown);
    // bDebugChecked must report the unchecked state after either way of closing, not the value
    // passed in through SetStatus.
    EXPECT_FALSE(lpStatus->bDebugChecked());
    delete lpStatus.data();
  }
}

}  // namespace
