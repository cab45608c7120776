// Changes made on disk by another program while the document is open: the
// questions asked, the text shown afterwards and the bytes left on disk.
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "tests/app/app_test_support.h"
#include "tests/support/process_probe.h"

using namespace app_test;

namespace {

class AppDiskChanges : public AppWindowTest {
protected:
  TfrmEditor& OpenOn(const std::string& p_saPath) {
    TfrmEditor& W = NewWindow();
    W.OpenCommandLineDocument({QString::fromStdString(p_saPath)});
    EXPECT_EQ(W.ARXEDIT->saFileName, p_saPath);
    return W;
  }
  // Another program replaces the file by rename, as many editors and tools save.
  void ReplaceByRename(const std::string& p_saPath, const std::string& p_saBytes) {
    const std::string saTemp = p_saPath + ".new";
    WriteBytes(saTemp, p_saBytes);
    ASSERT_EQ(std::rename(saTemp.c_str(), p_saPath.c_str()), 0);
  }
};

enum class TDisk { Rewritten, Renamed, Deleted };
enum class TAnswer { Yes, No, Enter, None };

struct TDiskCase {
  const char* lpName;
  bool bChangedHere;
  TDisk Disk;
  TAnswer Answer;
  const char* lpTitle;     // of the box; "" when none may show
  std::string saText;      // the document afterwards
  bool bChangedAfter;
};

TEST_F(AppDiskChanges, ACheckAsksOnceAndDoesWhatTheAnswerSays) {
  const std::vector<TDiskCase> Cases = {
      {"unchanged here, reloaded", false, TDisk::Rewritten, TAnswer::Yes, "File changed on disk", "theirs\n", false},
      {"unchanged here, kept", false, TDisk::Rewritten, TAnswer::No, "File changed on disk", "mine\n", false},
      {"replaced by rename, reloaded", false, TDisk::Renamed, TAnswer::Yes, "File changed on disk", "theirs\n",
       false},
      {"changed here, Enter keeps the changes", true, TDisk::Rewritten, TAnswer::Enter, "File changed on disk",
       "typed mine\n", true},
      {"changed here, reloaded on request", true, TDisk::Rewritten, TAnswer::Yes, "File changed on disk",
       "theirs\n", false},
      {"deleted", false, TDisk::Deleted, TAnswer::Enter, "File deleted", "mine\n", true},
  };
  for (const TDiskCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saPath = MakeFile("doc.txt", "mine\n");
    TfrmEditor& W = OpenOn(saPath);
    if (Case.bChangedHere) W.SE->SetSelText("typed ");
    if (Case.Disk == TDisk::Rewritten) WriteBytes(saPath, "theirs\n");
    if (Case.Disk == TDisk::Renamed) ReplaceByRename(saPath, "theirs\n");
    if (Case.Disk == TDisk::Deleted) std::filesystem::remove(saPath);

    auto Seen = AnswerNextModal([&](QWidget* p_lpBox) {
      if (Case.Answer == TAnswer::Yes) ClickButtonNamed(p_lpBox, "&Yes");
      if (Case.Answer == TAnswer::No) ClickButtonNamed(p_lpBox, "&No");
      if (Case.Answer == TAnswer::Enter) QTest::keyClick(p_lpBox, Qt::Key_Return);
    });
    W.CheckDiskFile();
    EXPECT_TRUE(Seen->bShown);
    EXPECT_EQ(Seen->sTitle.toStdString(), Case.lpTitle);
    EXPECT_EQ(W.SE->saText(), Case.saText);
    EXPECT_EQ(W.ARXEDIT->pvt_Read_pvt_bFileChanged(), Case.bChangedAfter);

    // Once per change: the same state on disk is not asked about again.
    auto Again = CatchUnexpectedBox();
    W.CheckDiskFile();
    QApplication::processEvents();
    EXPECT_FALSE(Again->bShown) << Again->sTitle.toStdString();
    DropPendingAnswers();
    if (Case.Disk == TDisk::Deleted) {
      // Save writes the document back.
      EXPECT_TRUE(W.bEditor_FileSave());
      EXPECT_EQ(saReadBytes(saPath), "mine\n");
    }
    Window.reset();
    std::filesystem::remove(saPath);
  }
}

// The watch notices a change without being asked, and the window asks.
TEST_F(AppDiskChanges, TheWatchNoticesAChangeOnItsOwn) {
  const std::string saPath = MakeFile("watched.c", "int a;\n");
  TfrmEditor& W = OpenOn(saPath);
  auto Seen = AnswerNextModalByClicking("&Yes");
  WriteBytes(saPath, "int b;\n");
  EXPECT_TRUE(tavix_test::bWaitFor([&] { return W.SE->saText() == "int b;\n"; }, 10000));
  EXPECT_EQ(Seen->sTitle.toStdString(), "File changed on disk");
}

struct TSaveCase {
  const char* lpName;
  TAnswer Answer;          // to the question before the save; None: no question may show
  bool bChangeOnDisk;
  bool bSaved;
  std::string saOnDisk;
};

// A save over a file changed on disk since it was opened asks first, and
// "No" (also Enter) writes nothing; the program's own saves never ask.
TEST_F(AppDiskChanges, SaveOverAChangeOnDiskAsksFirst) {
  const std::vector<TSaveCase> Cases = {
      {"No keeps their bytes", TAnswer::No, true, false, "theirs\n"},
      {"Enter keeps their bytes", TAnswer::Enter, true, false, "theirs\n"},
      {"Yes overwrites", TAnswer::Yes, true, true, "typed mine\n"},
      {"no change on disk, no question", TAnswer::None, false, true, "typed mine\n"},
  };
  for (const TSaveCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saPath = MakeFile("save.txt", "mine\n");
    TfrmEditor& W = OpenOn(saPath);
    W.SE->SetSelText("typed ");
    if (Case.bChangeOnDisk) WriteBytes(saPath, "theirs\n");
    auto Answer = [&](QWidget* p_lpBox) {
      if (Case.Answer == TAnswer::Yes) ClickButtonNamed(p_lpBox, "&Yes");
      if (Case.Answer == TAnswer::No) ClickButtonNamed(p_lpBox, "&No");
      if (Case.Answer == TAnswer::Enter) QTest::keyClick(p_lpBox, Qt::Key_Return);
    };
    std::shared_ptr<TModalSeen> Seen = Case.Answer == TAnswer::None ? CatchUnexpectedBox() : AnswerNextModal(Answer);
    EXPECT_EQ(W.bEditor_FileSave(), Case.bSaved);
    DropPendingAnswers();
    EXPECT_EQ(Seen->bShown, Case.Answer != TAnswer::None);
    if (Seen->bShown) {
      EXPECT_EQ(Seen->sTitle.toStdString(), "File changed on disk");
    }
    EXPECT_EQ(saReadBytes(saPath), Case.saOnDisk);
    EXPECT_EQ(W.ARXEDIT->pvt_Read_pvt_bFileChanged(), !Case.bSaved);

    // A save of our own is no change on disk, whatever the watch reports.
    if (Case.bSaved) {
      W.SE->SetSelText("more ");
      auto NoBox = CatchUnexpectedBox();
      EXPECT_TRUE(W.bEditor_FileSave());
      QTest::qWait(200);
      W.CheckDiskFile();
      DropPendingAnswers();
      EXPECT_FALSE(NoBox->bShown) << NoBox->sTitle.toStdString();
    }
    Window.reset();
    std::filesystem::remove(saPath);
  }
}

// Save As to another name writes a file the document never came from.
TEST_F(AppDiskChanges, SaveAsToAnotherNameNeverAsksAboutTheOldFile) {
  const std::string saPath = MakeFile("old.txt", "mine\n");
  TfrmEditor& W = OpenOn(saPath);
  WriteBytes(saPath, "theirs\n");
  AnswerFileDialog(Path("new.txt"));
  auto NoBox = CatchUnexpectedBox();
  EXPECT_TRUE(W.bEditor_FileSaveAs());
  DropPendingAnswers();
  EXPECT_FALSE(NoBox->bShown) << NoBox->sTitle.toStdString();
  EXPECT_EQ(saReadBytes(Path("new.txt")), "mine\n");
  EXPECT_EQ(saReadBytes(saPath), "theirs\n");
}

}  // namespace
