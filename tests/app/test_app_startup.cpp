// Start-up: the command-line document, the configuration path and file, the
// menu and toolbar as the window opens, and closing the program.
#include <sys/stat.h>

#include <QAction>
#include <QMenu>

#include "app/frm_editor.h"
#include "foundation/u01g_common.h"
#include "platform/macro_recorder.h"
#include "platform/app_title.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

// The kinds of command-line argument a start-up case hands to the window.
enum class TArg { None, Existing, Missing, Unreadable, Pipe, Device, Folder };

struct TStartCase {
  const char* lpName;
  TArg Arg;
  std::string saCaption;     // empty: the file's own name
  const char* lpSlot;
  std::string saText;
  bool bBox;                 // the "Unable to open file." box
  // Only read when bBox is true.
  std::uint16_t u2Code = 0;  // the I/O code it shows
};

}  // namespace

TEST_F(AppWindowTest, StartUpWithCommandLineDocument) {
  const std::string saC = "#include <stdio.h>\nint main(void) { return 0; }\n";
  const std::vector<TStartCase> Cases = {
      {"no argument", TArg::None, "Tavix Text Editor", "SEANY", "", false},
      {"existing C file", TArg::Existing, "some.c", "SECPP", saC, false},
      // A new document of that name, empty and unchanged.
      {"missing file", TArg::Missing, "nothing_here.c", "SECPP", "", false},
      {"unreadable file", TArg::Unreadable, "Tavix Text Editor", "SEANY", "", true, 5},
      // Neither may be read: a pipe waits for a writer, /dev/zero never ends.
      {"pipe", TArg::Pipe, "Tavix Text Editor", "SEANY", "", true, kIOResultPipe},
      {"endless device", TArg::Device, "Tavix Text Editor", "SEANY", "", true, kIOResultDevice},
      {"folder", TArg::Folder, "Tavix Text Editor", "SEANY", "", true, kIOResultFolder},
  };
  for (const TStartCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // Opening a document changes the application title, and every case runs in the same process,
    // so the title is reset at the start of each one.
    SetApplicationTitle(QStringLiteral("Tavix Edit"));
    std::string saArg;
    if (Case.Arg == TArg::Existing) saArg = MakeFile("some.c", saC);
    if (Case.Arg == TArg::Missing) saArg = Path("nothing_here.c");
    if (Case.Arg == TArg::Unreadable) saArg = MakeUnreadableFile("locked.c");
    if (Case.Arg == TArg::Pipe) {
      saArg = Path("pipe.c");
      // A named pipe in the test folder, made fresh for this case.
      ASSERT_EQ(::mkfifo(saArg.c_str(), 0600), 0);
    }
    if (Case.Arg == TArg::Device) saArg = "/dev/zero";
    if (Case.Arg == TArg::Folder) {
      saArg = Path("a_folder");
      ASSERT_EQ(::mkdir(saArg.c_str(), 0755), 0);
    }
    QStringList asArgs;
    // With no argument the list stays empty, rather than holding an empty string.
    if (Case.Arg != TArg::None) asArgs << QString::fromStdString(saArg);

    TfrmEditor& W = NewWindow();
    // Set up before the open call, so any box the open raises is recorded here instead of waiting
    // for a user.
    auto Seen = CatchUnexpectedBox();
    {
      // Kept to the opening call alone, so it has ended before the checks and before the next
      // case.
      TUnprivilegedFiles Unprivileged;
      W.OpenCommandLineDocument(asArgs);
    }
    // Clears the catcher if no box used it, so it cannot answer a box from a later case.
    DropPendingAnswers();

    EXPECT_EQ(Seen->bShown, Case.bBox);
    if (Case.bBox) {
      EXPECT_EQ(Seen->sTitle.toStdString(), "Unable to open file.");
      // Built from the I/O code's text and the path: "IOError: " + saIOResult(code) + CRLF +
      // "Error loading: " + path.
      EXPECT_EQ(Seen->sText.toStdString(), "IOError: " + saIOResult(Case.u2Code) + "\r\nError loading: " + saArg);
      EXPECT_EQ(Seen->asButtons, QStringList{QStringLiteral("Ok")});
    }
    EXPECT_EQ(W.windowTitle().toStdString(), Case.saCaption);
    // The application title follows the document's name only when a document was actually opened
    // (existing or missing); otherwise it keeps the value set above.
    const std::string saAppTitle = Case.Arg == TArg::Existing   ? "some.c"
                                   : Case.Arg == TArg::Missing ? "nothing_here.c"
                                                               : "Tavix Edit";
    EXPECT_EQ(ApplicationTitle().toStdString(), saAppTitle);
    // Nothing is appended to the titles of windows and boxes.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(W.SE->objectName().toStdString(), Case.lpSlot);
    EXPECT_TRUE(W.SE->isVisibleTo(W.Client()));
    EXPECT_EQ(W.SE->saText(), Case.saText);
    // Only a document that was opened keeps its path; failed opens leave the name empty.
    EXPECT_EQ(W.ARXEDIT->saFileName, Case.Arg == TArg::Existing || Case.Arg == TArg::Missing ? saArg : "");
    EXPECT_FALSE(bSaveEnabled());
    // Exactly one slot shows, and the others hold nothing (if made at all).
    for (TSourceEditor* lpSlot : W.Slots()) {
      // Slots that were never made are null, and the shown slot is checked above.
      if (!lpSlot || lpSlot == W.SE) continue;
      EXPECT_TRUE(lpSlot->isHidden()) << lpSlot->objectName().toStdString();
      EXPECT_EQ(lpSlot->saText(), "") << lpSlot->objectName().toStdString();
    }
  }
}

TEST_F(AppWindowTest, TypingInTheVisibleSlotEnablesSaveAHiddenOneNever) {
  TfrmEditor& W = NewWindow();
  TSourceEditor* lpShown = W.SE;
  for (int i = 0; i < TfrmEditor::i4SlotCount; ++i) {
    TSourceEditor* lpSlot = W.SlotEditor(i);
    SCOPED_TRACE(lpSlot->objectName().toStdString());
    for (bool bVisible : {true, false}) {
      // In the hidden pass, W.SE is pointed at another editor (the first shown one, or SEPAS when
      // this slot is the first shown one), so the slot under test is never the visible one.
      W.SE = bVisible ? lpSlot : (lpSlot == lpShown ? W.SEPAS : lpShown);
      // The changed flag is reset before each typing, so the result depends only on this pass.
      W.ARXEDIT->pvt_Write_pvt_bFileChanged(false);
      ASSERT_FALSE(bSaveEnabled());
      QTest::keyClicks(lpSlot, QStringLiteral("x"));
      EXPECT_EQ(lpSlot->saText(), "x");
      // Only typing in W.SE marks the document changed and enables Save.
      EXPECT_EQ(bSaveEnabled(), bVisible);
      EXPECT_EQ(W.ARXEDIT->pvt_Read_pvt_bFileChanged(), bVisible);
      // Emptied so that the next pass types into a blank editor again.
      lpSlot->ClearText();
    }
  }
  W.SE = lpShown;
  // A write of false disables Save even when the flag already was false.
  W.ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  // Save is switched on by hand so that the second write of false has something to switch off.
  W.Action("mnuFile_Save")->setEnabled(true);
  W.Action("tbSave")->setEnabled(true);
  W.ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  EXPECT_FALSE(bSaveEnabled());
}

TEST_F(AppWindowTest, ConfigurationPath) {
  struct TCase {
    const char* lpName;
    std::string saFolder;
    std::string saExpected;
  };
  const std::vector<TCase> Cases = {
      {"folder without separator", "/home/ann/.config", "/home/ann/.config/tavixeditor.cfg"},
      {"folder with separator", "/home/ann/.config/", "/home/ann/.config/tavixeditor.cfg"},
      {"no folder", "", "tavixeditor.cfg"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // Folder and name are joined with a single separator; an empty folder gives the bare name,
    // relative to the current directory.
    EXPECT_EQ(TfrmEditor::saConfigFileIn(Case.saFolder), Case.saExpected);
  }
  // The per-user folder is the configuration home, however it is written.
  ::setenv("XDG_CONFIG_HOME", (saConfigDir + "/").c_str(), 1);
  EXPECT_EQ(TfrmEditor::saConfigFilePath(), saConfigDir + "/tavixeditor.cfg");
  ::setenv("XDG_CONFIG_HOME", saConfigDir.c_str(), 1);
  EXPECT_EQ(TfrmEditor::saConfigFilePath(), saConfigDir + "/tavixeditor.cfg");
}

TEST_F(AppWindowTest, StartUpReadsTheConfigurationFile) {
  {
    TWDEditorOptions Options;
    Options.LoadDefaults();
    Options.saDefaultLang = "CPP";
    Options.TabWidth = 3;
    // With no error box given, a failed save can only show up as false.
    ASSERT_TRUE(Options.bSaveEditorOptionsToFile(nullptr, saConfigDir + "/tavixeditor.cfg"));
  }
  TfrmEditor& W = NewWindow();
  EXPECT_EQ(W.EditorOptions->saDefaultLang, "CPP");
  // A default language of CPP makes the C++ slot the one shown at start-up.
  EXPECT_EQ(W.SE, W.SECPP);
  EXPECT_EQ(W.SE->tabWidth(), 3);
}

TEST_F(AppWindowTest, UnreadableConfigurationFileFallsBackToBuiltInSettings) {
  const std::string saConfig = saConfigDir + "/tavixeditor.cfg";
  // If this file were read, the tab width would be 3; the expected 8 below shows that it was not.
  WriteBytes(saConfig, "global.TabWidth=3\n");
  ::chmod(saConfig.c_str(), 0);
  auto Seen = CatchUnexpectedBox();
  {
    TUnprivilegedFiles Unprivileged;
    NewWindow();
  }
  DropPendingAnswers();
  // The reader reports through the question box; the built-in settings stay.
  EXPECT_TRUE(Seen->bShown);
  // The read failure is reported in the question box class, not in the plain "Ok" box.
  EXPECT_EQ(Seen->sClass.toStdString(), "TfrmYesNo");
  EXPECT_EQ(Window->EditorOptions->saDefaultLang, "TEXT");
  EXPECT_EQ(Window->SE, Window->SEANY);
  EXPECT_EQ(Window->SE->tabWidth(), 8);
}

TEST_F(AppWindowTest, MenuAndToolbarAsTheWindowOpens) {
  TfrmEditor& W = NewWindow();
  struct TCase {
    const char* lpName;
    const char* lpCaption;
    bool bVisible;
    bool bEnabled;
  };
  const std::vector<TCase> Cases = {
      {"mnuFile_New", "&New (Cntl+N)", true, true},
      {"mnuFile_Save", "&Save (Cntl+S)", true, false},
      {"mnuFile_Print", "&Print... (Cntl+P)", true, true},
      {"mnuFile_ExportPdf", "&Export to PDF...", true, true},
      {"mnuFile_Sep04", "", true, true},
      {"mnuEdit_FindPrevious", "Find &Previous... (Shift+F3)", true, true},
      {"mnuEdit_InsertFile", "&Insert File (Cntl+I)", true, true},
      {"mnuTools_Macros", "&Macros", false, true},
      {"mnuTools_Beautify", "&Beautify...", false, true},
      {"mnuRun", "&Run", true, true},
      {"mnuRun_Compile", "&Compile (Shift+F9)", true, true},
      {"tbSave", "tbSave", true, false},
      {"tbStopRecord", "tbStopRecord", true, false},
      {"tbUser3", "User 3", true, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    QAction* lpAction = W.Action(Case.lpName);
    ASSERT_NE(lpAction, nullptr);
    EXPECT_EQ(lpAction->text().toStdString(), Case.lpCaption);
    EXPECT_EQ(lpAction->isVisible(), Case.bVisible);
    // Enabled state is checked only for visible items.
    if (Case.bVisible) {
      EXPECT_EQ(lpAction->isEnabled(), Case.bEnabled);
    }
  }
  // Keys belong to the window's own key handling: no menu item may also fire on one.
  const QList<QAction*> alpItems = W.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
  // The lower bound makes sure the search found the window's actions, so the loop below cannot
  // pass on an empty list.
  EXPECT_GE(alpItems.size(), 70);
  for (QAction* lpAction : alpItems)
    EXPECT_TRUE(lpAction->shortcut().isEmpty()) << lpAction->objectName().toStdString();
  EXPECT_EQ(W.Action("tbSave")->toolTip().toStdString(), "Save");
  EXPECT_FALSE(W.Action("tbNew")->icon().isNull());
  EXPECT_FALSE(W.windowIcon().availableSizes().isEmpty());
}

TEST_F(AppWindowTest, StopButtonFollowsMacroRecording) {
  TfrmEditor& W = NewWindow();
  QAction* lpStop = W.Action("tbStopRecord");
  ASSERT_FALSE(lpStop->isEnabled());
  // Starting the recorder directly, without any key, is enough to enable the stop button.
  W.SE->MacroRecorder()->RecordMacro();
  EXPECT_TRUE(lpStop->isEnabled());
  // Triggering the button stops the recording and disables the button again.
  lpStop->trigger();
  EXPECT_EQ(W.SE->MacroRecorder()->State(), TMacroState::Stopped);
  EXPECT_FALSE(lpStop->isEnabled());
}

namespace {

enum class TClose { Exit, TitleBar };

}  // namespace

TEST_F(AppWindowTest, ClosingWithoutChangesEndsAtOnce) {
  for (TClose How : {TClose::Exit, TClose::TitleBar}) {
    SCOPED_TRACE(How == TClose::Exit ? "Exit" : "title bar");
    TfrmEditor& W = NewWindow();
    int i4Terminated = 0;
    // The signal is counted to show that closing emits it exactly once, by either way.
    QObject::connect(&W, &TfrmEditor::Terminated, [&] { ++i4Terminated; });
    auto Seen = CatchUnexpectedBox();
    if (How == TClose::Exit) {
      W.Action("mnuFile_Exit")->trigger();
    } else {
      // close() returns true only when the window accepted being closed.
      EXPECT_TRUE(W.close());
    }
    DropPendingAnswers();
    EXPECT_FALSE(Seen->bShown);
    EXPECT_EQ(i4Terminated, 1);
    EXPECT_TRUE(W.bShutDown());
    EXPECT_FALSE(W.isVisible());
    // After shutdown the window has released its document object and its options, so both read as
    // null.
    EXPECT_EQ(W.ARXEDIT, nullptr);
    EXPECT_EQ(W.EditorOptions, nullptr);
  }
}
