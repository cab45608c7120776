// What a user meets around the document on the real window, keys sent as a
// keyboard sends them: where typing goes after the language changes, what
// undo and a failed save do to the changed state, the question before Open
// from same folder replaces the text, the file dialog's typed path, and the
// debug read-outs.
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <filesystem>
#include <functional>
#include <vector>

#include "foundation/u01g_common.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

class AppDocumentState : public AppWindowTest {
protected:
  // A shown, active window, optionally started on a document, with the
  // keyboard in its editor as after a click into the text.
  TfrmEditor& OpenWindow(const std::string& p_saPath = {}) {
    TfrmEditor& W = NewWindow();
    if (!p_saPath.empty()) W.OpenCommandLineDocument({QString::fromStdString(p_saPath)});
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&W));
    W.activateWindow();
    W.SE->setFocus();
    return W;
  }

  void Type(const char* p_lpText) {
    for (const char* p = p_lpText; *p; ++p) QTest::keyClick(Window->windowHandle(), *p);
  }
};

// ------------------------------------------------ keys after a slot switch

struct TSwitchCase {
  const char* lpName;
  const char* lpStartFile;  // "" for an unnamed document
  const char* lpOpenFile;   // opened with Ctrl+O; "" for New (Ctrl+N); "cfg" for Open Config File
  const char* lpSlot;
};

TEST_F(AppDocumentState, TypingAfterALanguageSwitchReachesTheVisibleEditor) {
  const std::vector<TSwitchCase> Cases = {
      {"New after a C file", "hello.c", "", "SEANY"},
      {"Open C then HTML", "hello.c", "page.html", "SEHTML"},
      {"Open C then Python", "hello.c", "tool.py", "SEPY"},
      {"Open text then SQL", "notes.txt", "query.sql", "SESQL"},
      {"Open Python then shell", "tool.py", "run.sh", "SESH"},
      {"Open from no name to C", "", "hello.c", "SECPP"},
      {"Open Config File after a C file", "hello.c", "cfg", "SEANY"},
  };
  const std::vector<std::string> Files = {"hello.c", "page.html", "tool.py", "notes.txt", "query.sql", "run.sh"};
  for (const std::string& saName : Files) MakeFile(saName, "");
  for (const TSwitchCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditor& W = OpenWindow(*Case.lpStartFile ? Path(Case.lpStartFile) : std::string());
    const std::string saOpen = Case.lpOpenFile;
    if (saOpen.empty()) {
      Press(Qt::Key_N, Qt::ControlModifier);
    } else if (saOpen == "cfg") {
      // Written after start-up read the defaults, so only the command reads it.
      WriteBytes(saConfigDir + "/tavixeditor.cfg", "[test]\n");
      W.Action("mnuTool_OpenConfig")->trigger();
    } else {
      AnswerFileDialog(Path(saOpen));
      Press(Qt::Key_O, Qt::ControlModifier);
      DropPendingAnswers();
    }
    ASSERT_EQ(W.SE->objectName().toStdString(), Case.lpSlot);
    const std::string saBefore = W.SE->saText();
    Type("GHOST");
    EXPECT_EQ(W.SE->saText().substr(0, 5), "GHOST");
    EXPECT_EQ(W.SE->saText().size(), saBefore.size() + 5);
    EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
    for (TSourceEditor* lpSlot : W.Slots()) {
      if (!lpSlot || lpSlot == W.SE) continue;
      EXPECT_EQ(lpSlot->saText(), "") << lpSlot->objectName().toStdString();
    }
    // The next New asks about exactly that text.
    auto Question = AnswerNextModalByClicking(QStringLiteral("&No"));
    Press(Qt::Key_N, Qt::ControlModifier);
    DropPendingAnswers();
    EXPECT_TRUE(Question->bShown);
    Window.reset();
  }
}

// ---------------------------------------------------- undo and saved state

TEST_F(AppDocumentState, UndoBackToTheSavedTextLeavesTheDocumentUnchanged) {
  const std::string saPath = MakeFile("hello.c", "int x;\n");
  TfrmEditor& W = OpenWindow(saPath);
  Type("abc");
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(W.SE->saText(), "int x;\n");
  EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  EXPECT_FALSE(bSaveEnabled());

  Type("q");
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saReadBytes(saPath), "qint x;\n");
  Type(" more");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(W.SE->saText(), "qint x;\n");
  EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  // One step further back is before the save: changed again.
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(W.SE->saText(), "int x;\n");
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
}

TEST_F(AppDocumentState, TextMovedWithUnsavedChangesStaysChangedThroughUndo) {
  TfrmEditor& W = OpenWindow();
  Type("draft");
  // Saved under a C name: the text moves to the C editor, saved.
  AnswerFileDialog(Path("draft.c"));
  W.Action("mnuFile_SaveAs")->trigger();
  DropPendingAnswers();
  ASSERT_EQ(W.SE, W.SECPP);
  EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  // New text typed; then the document turns into Python while it is unsaved,
  // and its text moves to the Python editor.
  Type("X");
  W.ARXEDIT->saFileName = Path("draft.py");
  W.ApplyOptions();
  ASSERT_EQ(W.SE, W.SEPY);
  Type("Y");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
}

// ------------------------------------------------------------ failed save

TEST_F(AppDocumentState, AFailedSaveIsToldAndTheDocumentStaysChanged) {
  const std::string saFolder = Path("gone");
  std::filesystem::create_directory(saFolder);
  const std::string saPath = saFolder + "/work.txt";
  WriteBytes(saPath, "old\n");
  TfrmEditor& W = OpenWindow(saPath);
  Type("new ");
  std::filesystem::remove_all(saFolder);

  auto Box = AnswerNextModalByClicking(QStringLiteral("Ok"));
  Press(Qt::Key_S, Qt::ControlModifier);
  DropPendingAnswers();
  ASSERT_TRUE(Box->bShown);
  EXPECT_EQ(Box->sTitle.toStdString(), "Unable to save file.");
  EXPECT_EQ(Box->sText.toStdString(), "IOError: " + saIOResult(3) + "\r\nError saving: " + saPath);
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  EXPECT_TRUE(bSaveEnabled());

  // Closing and answering Yes: told again, and the window stays.
  auto Question = AnswerNextModalByClicking(QStringLiteral("&Yes"));
  auto Again = AnswerNextModalByClicking(QStringLiteral("Ok"));
  EXPECT_FALSE(W.close());
  DropPendingAnswers();
  EXPECT_TRUE(Question->bShown);
  EXPECT_TRUE(Again->bShown);
  EXPECT_EQ(Again->sTitle.toStdString(), "Unable to save file.");
  EXPECT_TRUE(W.isVisible());
  EXPECT_EQ(W.SE->saText(), "new old\n");
}

// --------------------------------------------------- open from same folder

TEST_F(AppDocumentState, OpenFromSameFolderAsksBeforeReplacingUnsavedText) {
  const std::string saFirst = MakeFile("first.txt", "first\n");
  const std::string saSecond = MakeFile("second.txt", "second\n");
  struct TCase {
    const char* lpName;
    const char* lpAnswer;  // caption clicked, "" to close the question
    bool bReplaced;
  };
  const std::vector<TCase> Cases = {
      {"closed", "", false},
      {"No", "&No", true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditor& W = OpenWindow(saFirst);
    Type("edit ");
    auto Question = *Case.lpAnswer ? AnswerNextModalByClicking(QString::fromLatin1(Case.lpAnswer))
                                   : AnswerNextModalByClosing();
    if (Case.bReplaced) AnswerFileDialog(saSecond);
    W.Action("mnuFile_OpenSameDir")->trigger();
    DropPendingAnswers();
    ASSERT_TRUE(Question->bShown);
    EXPECT_EQ(Question->sTitle.toStdString(), "Save Changes?");
    EXPECT_EQ(W.SE->saText(), Case.bReplaced ? "second\n" : "edit first\n");
    EXPECT_EQ(W.ARXEDIT->pvt_Read_pvt_bFileChanged(), !Case.bReplaced);
    EXPECT_EQ(saReadBytes(saFirst), "first\n");
    Window.reset();
  }
}

// ------------------------------------------------- the file dialog's name

TEST_F(AppDocumentState, ATypedPathReplacesTheNameTheDialogKept) {
  const std::string saOrig = MakeFile("orig_crlf.txt", "a\r\nb\r\n");
  const std::string saMissing = Path("nonexist.txt");
  TfrmEditor& W = OpenWindow();
  AnswerFileDialog(saOrig);
  W.Action("mnuFile_Open")->trigger();
  DropPendingAnswers();
  ASSERT_EQ(W.ARXEDIT->saFileName, saOrig);
  // Twice, typed key by key into the name box as a user types.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    AnswerNextModal([&](QWidget* p_lpDialog) {
      auto* lpNameBox = p_lpDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(lpNameBox, nullptr);
      QTest::keyClicks(lpNameBox, QString::fromStdString(saMissing));
      EXPECT_EQ(lpNameBox->text().toStdString(), saMissing);
      // Accepted as the Open button does (a Return could go to the name box's
      // completion list). While the dialog still reads a folder the typed path
      // passed through it may refuse once, as a user pressing Open would see.
      auto* lpDialog = static_cast<QDialog*>(p_lpDialog);
      QElapsedTimer Clock;
      Clock.start();
      lpDialog->accept();
      while (lpDialog->isVisible() && Clock.elapsed() < 3000) {
        QTest::qWait(20);
        lpDialog->accept();
      }
    });
    auto Message = AnswerNextModalByClosing();
    W.Action("mnuEdit_InsertFile")->trigger();
    DropPendingAnswers();
    ASSERT_TRUE(Message->bShown);
    EXPECT_EQ(Message->sText.toStdString(), "File does not exist or denied via system permissions: " + saMissing);
  }
}

// ------------------------------------------------------ debug read-outs

TEST_F(AppDocumentState, EveryDebugReadOutShowsItsWholeValue) {
  std::string saText;
  for (int i = 0; i < 20000; ++i) saText += "some line of text\n";
  TfrmEditor& W = OpenWindow(MakeFile("long.txt", saText));
  W.ARXEDIT->bDebug = true;
  W.FormResize();
  W.SE->SetSelStart(300001);
  W.SE->SetSelEnd(300011);
  Press(Qt::Key_Right, Qt::ShiftModifier);
  Type("a");
  QTest::mouseMove(W.SE->viewport(), QPoint(40, 30));
  QApplication::processEvents();
  const std::vector<std::string> ValueLabels = {"lblSelStartValue", "lblSelEndValue", "lblKeyPressValue",
                                                "lblKeyValue"};
  for (const std::string& saName : ValueLabels) {
    SCOPED_TRACE(saName);
    QLabel* lpLabel = W.Label(saName);
    ASSERT_NE(lpLabel, nullptr);
    EXPECT_FALSE(lpLabel->text().isEmpty());
    EXPECT_TRUE(lpLabel->isVisible());
    EXPECT_GE(lpLabel->width(), lpLabel->sizeHint().width()) << lpLabel->text().toStdString();
  }
  EXPECT_EQ(W.Label("lblSelStartValue")->text(), QStringLiteral("300002"));
}

}  // namespace
