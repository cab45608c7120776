// The file commands of the main window, with their questions and boxes.
#include <QAction>
#include <QDir>

#include "app/frm_editor.h"
#include "foundation/u01g_common.h"
#include "platform/app_title.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

// The four ways of leaving the current document, and the four ways of answering the
// unsaved-changes question; each pair is tested.
enum class TCommand { New, Open, Exit, TitleBarClose };
// YesThenCancelSave says Yes on an unnamed document and then cancels the Save As dialog.
// YesOnNamedDocument says Yes when a file name exists, so the save needs no dialog.
enum class TAnswer { YesThenCancelSave, YesOnNamedDocument, No, Closed };

// Labels for SCOPED_TRACE. The switch has no default, so the final return covers any value outside
// the enum.
const char* pvt_lpCommandName(TCommand p_Command) {
  switch (p_Command) {
    case TCommand::New: return "New";
    case TCommand::Open: return "Open";
    case TCommand::Exit: return "Exit";
    case TCommand::TitleBarClose: return "title-bar close";
  }
  return "";
}

const char* pvt_lpAnswerName(TAnswer p_Answer) {
  switch (p_Answer) {
    case TAnswer::YesThenCancelSave: return "Yes, then the save cancelled";
    case TAnswer::YesOnNamedDocument: return "Yes on a named document";
    case TAnswer::No: return "No";
    case TAnswer::Closed: return "closed";
  }
  return "";
}

}  // namespace

// All 16 pairs of command and answer. Every pair starts with a new window and named.txt rewritten
// as "old\n", so no pair sees an earlier pair's save.
TEST_F(AppWindowTest, UnsavedChangesQuestion) {
  const std::string saOther = MakeFile("other.py", "print(1)\n");
  for (TCommand Command : {TCommand::New, TCommand::Open, TCommand::Exit, TCommand::TitleBarClose}) {
    for (TAnswer Answer : {TAnswer::YesThenCancelSave, TAnswer::YesOnNamedDocument, TAnswer::No, TAnswer::Closed}) {
      SCOPED_TRACE(std::string(pvt_lpCommandName(Command)) + ", " + pvt_lpAnswerName(Answer));
      const std::string saNamed = MakeFile("named.txt", "old\n");
      TfrmEditor& W = NewWindow();
      // Only this answer opens named.txt; with the others the document stays unnamed, so a Yes
      // leads to Save As.
      if (Answer == TAnswer::YesOnNamedDocument) W.OpenCommandLineDocument({QString::fromStdString(saNamed)});
      W.SE->SetSelText("unsaved ");
      const std::string saText = W.SE->saText();
      int i4Terminated = 0;
      // Counts Terminated signals: the exit paths must emit it exactly once, and every other path
      // never.
      QObject::connect(&W, &TfrmEditor::Terminated, [&] { ++i4Terminated; });

      std::shared_ptr<TModalSeen> Question;
      // Every answer is armed before the command runs, because the question is modal.
      if (Answer == TAnswer::Closed) Question = AnswerNextModalByClosing();
      else if (Answer == TAnswer::No) Question = AnswerNextModalByClicking(QStringLiteral("&No"));
      else Question = AnswerNextModalByClicking(QStringLiteral("&Yes"));
      // An empty choice cancels the Save As dialog that a Yes on an unnamed document opens, so the
      // command stops.
      if (Answer == TAnswer::YesThenCancelSave) AnswerFileDialog("");
      // The command goes on after No, or after a Yes whose save succeeded. Closing the question,
      // or cancelling the save, stops it.
      const bool bGoesOn = Answer == TAnswer::No || Answer == TAnswer::YesOnNamedDocument;
      // When Open goes on it shows its own file dialog, and that dialog is answered with other.py.
      if (bGoesOn && Command == TCommand::Open) AnswerFileDialog(saOther);

      switch (Command) {
        // New and close return whether they went on. Open and Exit run as actions, so for them
        // only the state afterwards is checked.
        case TCommand::New: EXPECT_EQ(W.bEditor_FileNew(), bGoesOn); break;
        case TCommand::Open: W.Action("mnuFile_Open")->trigger(); break;
        case TCommand::Exit: W.Action("mnuFile_Exit")->trigger(); break;
        case TCommand::TitleBarClose: EXPECT_EQ(W.close(), bGoesOn); break;
      }
      DropPendingAnswers();

      ASSERT_TRUE(Question->bShown);
      EXPECT_EQ(Question->sTitle.toStdString(), "Save Changes?");
      // Open asks with a capital C; New, Exit and close use "Save changes?".
      EXPECT_EQ(Question->sText.toStdString(), Command == TCommand::Open ? "Save Changes?" : "Save changes?");
      // Only the Yes on a named document writes it.
      EXPECT_EQ(saReadBytes(saNamed), Answer == TAnswer::YesOnNamedDocument ? saText : "old\n");

      if (!bGoesOn) {
        // Nothing happened: the text, its unsaved state and the window stay.
        EXPECT_EQ(W.SE->saText(), saText);
        EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
        EXPECT_TRUE(bSaveEnabled());
        EXPECT_TRUE(W.isVisible());
        EXPECT_EQ(i4Terminated, 0);
        // A window that shut down has released EditorOptions, as the exit branch below shows, so a
        // non-null value means it is still alive.
        EXPECT_NE(W.EditorOptions, nullptr);
        continue;
      }
      switch (Command) {
        case TCommand::New:
          EXPECT_EQ(W.SE->saText(), "");
          EXPECT_EQ(W.windowTitle().toStdString(), "No Name");
          EXPECT_EQ(ApplicationTitle().toStdString(), "No Name");
          EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
          EXPECT_EQ(W.ARXEDIT->saFileName, "");
          // New falls back to SEANY, the slot an unnamed document lives in.
          EXPECT_EQ(W.SE, W.SEANY);
          EXPECT_FALSE(bSaveEnabled());
          break;
        case TCommand::Open:
          EXPECT_EQ(W.SE->saText(), "print(1)\n");
          EXPECT_EQ(W.SE, W.SEPY);
          EXPECT_EQ(W.windowTitle().toStdString(), "other.py");
          EXPECT_FALSE(bSaveEnabled());
          break;
        case TCommand::Exit:
        case TCommand::TitleBarClose:
          // Exit and close both run the same shutdown: Terminated is emitted once, the window is
          // hidden, and EditorOptions and ARXEDIT are released.
          EXPECT_EQ(i4Terminated, 1);
          EXPECT_TRUE(W.bShutDown());
          EXPECT_FALSE(W.isVisible());
          EXPECT_EQ(W.EditorOptions, nullptr);
          EXPECT_EQ(W.ARXEDIT, nullptr);
          break;
      }
    }
  }
}

// A file is loaded only when the dialog gives an existing file. A missing file shows the IO Error
// box, and a cancelled dialog shows nothing. Either failure leaves the document unnamed in SEANY.
TEST_F(AppWindowTest, OpenChoosingAFile) {
  struct TCase {
    const char* lpName;
    std::string saChoice;  // empty: the dialog is cancelled
    bool bLoaded;
    bool bIOErrorBox;
  };
  const std::string saJava = MakeFile("Main.java", "class Main {}\n");
  const std::vector<TCase> Cases = {
      {"existing file", saJava, true, false},
      {"missing file", Path("gone.java"), false, true},
      {"cancelled", "", false, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditor& W = NewWindow();
    AnswerFileDialog(Case.saChoice);
    auto Box = CatchUnexpectedBox();
    EXPECT_EQ(W.bEditor_FileLoad(), Case.bLoaded);
    DropPendingAnswers();
    EXPECT_EQ(Box->bShown, Case.bIOErrorBox);
    if (Case.bIOErrorBox) {
      EXPECT_EQ(Box->sTitle.toStdString(), "IO Error");
      // The box text must equal what saIOResult gives for code 2.
      EXPECT_EQ(Box->sText.toStdString(), saIOResult(2));
    }
    EXPECT_EQ(W.SE->saText(), Case.bLoaded ? "class Main {}\n" : "");
    EXPECT_EQ(W.SE, Case.bLoaded ? W.SEJAVA : W.SEANY);
    EXPECT_EQ(W.ARXEDIT->saFileName, Case.bLoaded ? saJava : "");
  }
}

// The file holds all 256 byte values, mixed CR, LF and CRLF breaks, invalid UTF-8 and embedded
// NULs. Opening it and saving it must give back exactly the same bytes.
TEST_F(AppWindowTest, OpenedAndSavedUnchangedKeepsEveryByte) {
  std::string saBytes;
  for (int i = 0; i < 256; ++i) saBytes += static_cast<char>(i);
  saBytes += "\r\nmixed\rbreaks\n\xC3\x28 invalid \xFF\xFE UTF-8\r\n";
  saBytes += std::string("\0\0tail", 6);
  const std::string saPath = MakeFile("bytes.c", saBytes);
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(saPath)});
  // The .c extension puts the document in SECPP.
  ASSERT_EQ(W.SE, W.SECPP);
  EXPECT_TRUE(W.SE->saText() == saBytes);
  ASSERT_TRUE(W.bEditor_FileSave());
  EXPECT_TRUE(saReadBytes(saPath) == saBytes);
  // Saved under a new name of another language: moved to that slot, same bytes.
  const std::string saCopy = Path("copy.txt");
  AnswerFileDialog(saCopy);
  // Saving as .txt moves the text to SEANY, and the bytes still come through unchanged.
  ASSERT_TRUE(W.bEditor_FileSaveAs());
  EXPECT_EQ(W.SE, W.SEANY);
  EXPECT_TRUE(saReadBytes(saCopy) == saBytes);
}

// Saying No to the overwrite question makes Save As fail as a whole: the target keeps its bytes,
// the document stays unnamed, and it is still marked changed.
TEST_F(AppWindowTest, SaveAsOntoAnExistingFileAnsweredNo) {
  const std::string saTarget = MakeFile("target.c", "keep me\n");
  TfrmEditor& W = WindowWithUnsavedText("new text\n");
  AnswerFileDialog(saTarget);
  auto Question = AnswerNextModalByClicking(QStringLiteral("&No"));
  EXPECT_FALSE(W.bEditor_FileSaveAs());
  DropPendingAnswers();
  EXPECT_EQ(Question->sTitle.toStdString(), "File exists. Overwrite?");
  EXPECT_EQ(Question->sText.toStdString(), saTarget + " exists. Overwrite?");
  EXPECT_EQ(saReadBytes(saTarget), "keep me\n");
  EXPECT_EQ(W.ARXEDIT->saFileName, "");
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  // The changes are still pending, so New still asks.
  auto Again = AnswerNextModalByClosing();
  EXPECT_FALSE(W.bEditor_FileNew());
  DropPendingAnswers();
  EXPECT_EQ(Again->sText.toStdString(), "Save changes?");
}

// Renaming script.txt to script.py moves the text from SEANY to SEPY. SEANY is then left empty and
// hidden, and the old file on disk keeps its old text.
TEST_F(AppWindowTest, SaveAsAnotherExtensionSwitchesTheSlot) {
  const std::string saOld = MakeFile("script.txt", "print('x')\n");
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(saOld)});
  ASSERT_EQ(W.SE, W.SEANY);
  W.SE->SetSelText("# edited\n");
  const std::string saText = W.SE->saText();
  const std::string saNew = Path("script.py");
  AnswerFileDialog(saNew);
  EXPECT_TRUE(W.bEditor_FileSaveAs());
  DropPendingAnswers();
  EXPECT_EQ(saReadBytes(saNew), saText);
  EXPECT_EQ(saReadBytes(saOld), "print('x')\n");
  EXPECT_EQ(W.SE, W.SEPY);
  EXPECT_EQ(W.SE->saText(), saText);
  EXPECT_EQ(W.SEANY->saText(), "");
  EXPECT_TRUE(W.SEANY->isHidden());
  EXPECT_EQ(W.ARXEDIT->saFileName, saNew);
  EXPECT_EQ(W.windowTitle().toStdString(), "script.py");
  EXPECT_FALSE(bSaveEnabled());
}

TEST_F(AppWindowTest, SaveFailureKeepsTheDocumentChanged) {
  TfrmEditor& W = WindowWithUnsavedText("text\n");
  // A name inside a folder that does not exist cannot be written.
  const std::string saBad = Path("no_such_folder/file.c");
  AnswerFileDialog(saBad);
  auto Box = AnswerNextModalByClicking(QStringLiteral("Ok"));
  EXPECT_FALSE(W.bEditor_FileSaveAs());
  DropPendingAnswers();
  // The failure is told, naming the file and the reason.
  ASSERT_TRUE(Box->bShown);
  EXPECT_EQ(Box->sTitle.toStdString(), "Unable to save file.");
  EXPECT_TRUE(Box->sText.startsWith(QStringLiteral("IOError: "))) << Box->sText.toStdString();
  EXPECT_TRUE(Box->sText.endsWith(QString::fromStdString("\r\nError saving: " + saBad))) << Box->sText.toStdString();
  // The new name is kept even though the write failed, while the changed flag and the Save item
  // stay on.
  EXPECT_EQ(W.ARXEDIT->saFileName, saBad);
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  EXPECT_TRUE(bSaveEnabled());
}

// Revert only runs on a named file. With no pending edits it reloads without asking; with pending
// edits it asks, and only Yes reloads. An unnamed document returns false and no box is shown.
TEST_F(AppWindowTest, Revert) {
  struct TCase {
    const char* lpName;
    bool bNamed;
    bool bPending;
    const char* lpAnswer;  // the "Revert?" question; null when none is expected
    bool bReloaded;
  };
  const std::vector<TCase> Cases = {
      {"unnamed document", false, true, nullptr, false},
      {"no pending changes", true, false, nullptr, true},
      {"pending changes, Yes", true, true, "&Yes", true},
      {"pending changes, No", true, true, "&No", false},
      {"pending changes, closed", true, true, "", false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saPath = MakeFile("doc.sh", "echo one\n");
    TfrmEditor& W = NewWindow();
    if (Case.bNamed) W.OpenCommandLineDocument({QString::fromStdString(saPath)});
    // The file changes on disk meanwhile.
    WriteBytes(saPath, "echo two\n");
    if (Case.bPending) W.SE->SetSelText("# mine\n");
    const std::string saBefore = W.SE->saText();

    std::shared_ptr<TModalSeen> Question;
    if (!Case.lpAnswer) Question = CatchUnexpectedBox();
    else if (!*Case.lpAnswer) Question = AnswerNextModalByClosing();
    else Question = AnswerNextModalByClicking(QString::fromLatin1(Case.lpAnswer));
    EXPECT_EQ(W.bEditor_FileRevert(), Case.bReloaded);
    DropPendingAnswers();

    EXPECT_EQ(Question->bShown, Case.lpAnswer != nullptr);
    if (Case.lpAnswer) {
      EXPECT_EQ(Question->sTitle.toStdString(), "Revert?");
      EXPECT_EQ(Question->sText.toStdString(),
                "You have changes pending. Are you sure you wish to reload the current file from disk?");
    }
    EXPECT_EQ(W.SE->saText(), Case.bReloaded ? "echo two\n" : saBefore);
    // A reload clears the changed flag; otherwise the flag stays as the case set it.
    EXPECT_EQ(W.ARXEDIT->pvt_Read_pvt_bFileChanged(), Case.bReloaded ? false : Case.bPending);
    if (Case.bNamed) {
      EXPECT_EQ(W.SE, W.SESH);
    }
  }
}

// lpDirSeen receives the folder the file dialog was opened in, which must be the absolute path of
// the current file's folder. The unsaved text is asked about first.
TEST_F(AppWindowTest, OpenFromSameFolder) {
  std::filesystem::create_directory(Path("sub"));
  const std::string saFirst = MakeFile("sub/first.c", "int a;\n");
  const std::string saSecond = MakeFile("sub/second.xml", "<a/>\n");
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(saFirst)});
  W.SE->SetSelText("unsaved ");
  auto lpDirSeen = std::make_shared<QString>();
  // The unsaved text is asked about first, as Open asks; No replaces it.
  auto Question = AnswerNextModalByClicking(QStringLiteral("&No"));
  AnswerFileDialog(saSecond, lpDirSeen);
  EXPECT_TRUE(W.bEditor_FileOpenSameDir());
  DropPendingAnswers();
  EXPECT_TRUE(Question->bShown);
  EXPECT_EQ(lpDirSeen->toStdString(), QDir(QString::fromStdString(Path("sub"))).absolutePath().toStdString());
  EXPECT_EQ(W.SE, W.SEXML);
  EXPECT_EQ(W.SE->saText(), "<a/>\n");
  EXPECT_EQ(W.ARXEDIT->saFileName, saSecond);
  EXPECT_EQ(W.windowTitle().toStdString(), "second.xml");
  EXPECT_FALSE(bSaveEnabled());
  // Once the document moves to SEXML, the C++ slot it left holds no text.
  EXPECT_EQ(W.SECPP->saText(), "");
}

// i4File picks the file: 0 is part.txt, 1 is a path that was never created, and 2 is a file made
// unreadable. A missing or unreadable file shows a message and leaves both the text and the
// changed flag as they were.
TEST_F(AppWindowTest, InsertFile) {
  struct TCase {
    const char* lpName;
    int i4File;           // 0 readable, 1 missing, 2 unreadable
    bool bSelection;
    std::string saText;   // the document afterwards
    std::string saMessage;  // the plain message shown, if any
  };
  const std::string saPart = MakeFile("part.txt", "XYZ");
  const std::string saMissing = Path("missing.txt");
  const std::string saLocked = MakeUnreadableFile("locked.txt");
  const std::vector<TCase> Cases = {
      {"at the caret", 0, false, "abXYZcdef", ""},
      {"over the selection", 0, true, "abXYZef", ""},
      {"missing file", 1, false, "abcdef", "File does not exist or denied via system permissions: " + saMissing},
      {"unreadable file", 2, true, "abcdef", "IO Error encountered inserting file: " + saIOResult(5)},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditor& W = NewWindow();
    W.SE->SetText("abcdef");
    // The flag is cleared after SetText, so afterwards it shows whether the insertion itself
    // marked the document changed.
    W.ARXEDIT->pvt_Write_pvt_bFileChanged(false);
    W.SE->SetSelStart(3);
    if (Case.bSelection) W.SE->SetSelEnd(5);
    AnswerFileDialog(Case.i4File == 0 ? saPart : Case.i4File == 1 ? saMissing : saLocked);
    auto Box = CatchUnexpectedBox();
    {
      // Held only while the action runs, and released before any check.
      TUnprivilegedFiles Unprivileged;
      W.Action("mnuEdit_InsertFile")->trigger();
    }
    DropPendingAnswers();
    EXPECT_EQ(W.SE->saText(), Case.saText);
    EXPECT_EQ(Box->bShown, !Case.saMessage.empty());
    if (!Case.saMessage.empty()) {
      EXPECT_EQ(Box->sClass.toStdString(), "QMessageBox");
      EXPECT_EQ(Box->sText.toStdString(), Case.saMessage);
    }
    EXPECT_EQ(W.ARXEDIT->pvt_Read_pvt_bFileChanged(), Case.saMessage.empty());
    if (Case.saMessage.empty()) {
      // One edit: a single undo takes it back.
      W.SE->Undo();
      EXPECT_EQ(W.SE->saText(), "abcdef");
    }
  }
}

// An unnamed, empty document leaves the title ending in ": ", and the box offers only a Yes
// button.
TEST_F(AppWindowTest, DocumentInfoOnAnEmptyDocument) {
  TfrmEditor& W = NewWindow();
  auto Box = AnswerNextModalByClicking(QStringLiteral("&Yes"));
  W.Action("mnuFile_DocInfo")->trigger();
  DropPendingAnswers();
  ASSERT_TRUE(Box->bShown);
  EXPECT_EQ(Box->sTitle.toStdString(), "Document Info: ");
  EXPECT_EQ(Box->sText.toStdString(), "Filename: \nCharacters: 0\n");
  EXPECT_EQ(Box->asButtons, QStringList{QStringLiteral("&Yes")});
}

// "ab\r\ncd\n" counts as 2 + 2 + 2 + 1 = 7, because each line break counts as the bytes it is
// stored as.
TEST_F(AppWindowTest, DocumentInfoCountsBytesWithLineBreaks) {
  const std::string saPath = MakeFile("two.txt", "ab\r\ncd\n");
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(saPath)});
  auto Box = AnswerNextModalByClicking(QStringLiteral("&Yes"));
  W.Editor_DocInfo();
  DropPendingAnswers();
  EXPECT_EQ(Box->sText.toStdString(), "Filename: " + saPath + "\nCharacters: 7\n");
}

// With no config file the item only shows a message naming the path it would use, and nothing is
// opened. Once the file exists, it opens in SEANY with its exact bytes, after the usual
// unsaved-changes question.
TEST_F(AppWindowTest, OpenConfigFile) {
  const std::string saConfig = saConfigDir + "/tavixeditor.cfg";
  {
    SCOPED_TRACE("missing");
    TfrmEditor& W = NewWindow();
    auto Box = AnswerNextModalByClicking(QStringLiteral("OK"));
    W.Action("mnuTool_OpenConfig")->trigger();
    DropPendingAnswers();
    ASSERT_TRUE(Box->bShown);
    EXPECT_EQ(Box->sClass.toStdString(), "QMessageBox");
    EXPECT_EQ(Box->sText.toStdString(),
              "Configuration file doesn't exist. This isn't necessarily a problem. In the Options dialog window, "
              "you can save your configuration at any time by clicking SAVE versus just clicking APPLY. Here is "
              "the file that will be used by TavixEdit: " + saConfig);
    EXPECT_EQ(W.ARXEDIT->saFileName, "");
  }
  {
    SCOPED_TRACE("present");
    TWDEditorOptions Options;
    Options.LoadDefaults();
    // The default options are written first, so that the file exists and its bytes can be compared
    // after it is opened.
    ASSERT_TRUE(Options.bSaveEditorOptionsToFile(nullptr, saConfig));
    const std::string saBytes = saReadBytes(saConfig);
    TfrmEditor& W = WindowWithUnsavedText("draft");
    auto Question = AnswerNextModalByClicking(QStringLiteral("&No"));
    W.mnuTool_OpenConfigClick();
    DropPendingAnswers();
    EXPECT_EQ(Question->sText.toStdString(), "Save Changes?");
    EXPECT_EQ(W.ARXEDIT->saFileName, saConfig);
    EXPECT_TRUE(W.SE->saText() == saBytes);
    EXPECT_EQ(W.SE, W.SEANY);
    EXPECT_EQ(W.windowTitle().toStdString(), "tavixeditor.cfg");
    EXPECT_FALSE(bSaveEnabled());
  }
}
