// The recovery recorder on a real editor and real files: whatever way an
// edit reaches the editor, the record on disk replays to the editor's text;
// its base is the file as read, or a snapshot where the file cannot be
// trusted; it goes when the document starts afresh, never outgrows the
// document, and a failing disk is told once while editing goes on.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/u01g_journal.h"
#include "platform/edit_recorder.h"
#include "platform/editor_buffer.h"
#include "platform/recovery_files.h"
#include "tests/platform/editor_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string saRead(const std::string& p_saPath) {
  std::ifstream In(p_saPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

void Write(const std::string& p_saPath, const std::string& p_saBytes) {
  std::ofstream Out(p_saPath, std::ios::binary | std::ios::trunc);
  Out.write(p_saBytes.data(), static_cast<std::streamsize>(p_saBytes.size()));
}

void Type(TSourceEditor& p_Editor, const char* p_sa) { QTest::keyClicks(&p_Editor, p_sa); }
void Press(TSourceEditor& p_Editor, Qt::Key p_Key, int p_i4Times = 1) {
  for (int i = 0; i < p_i4Times; ++i) QTest::keyClick(&p_Editor, p_Key);
}

class EditRecorderTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* lpOld = std::getenv("XDG_STATE_HOME")) pvt_saOldState = lpOld;
    char acTemplate[] = "/tmp/tavix_recorder_XXXXXX";
    ASSERT_NE(::mkdtemp(acTemplate), nullptr);
    saDir = acTemplate;
    ::setenv("XDG_STATE_HOME", (saDir + "/state").c_str(), 1);
    saDoc = saDir + "/doc.c";
    Write(saDoc, "int main(void) {\n  return 0;\n}\n");
    Editor = MakeShownEditor();
    Editor->setFocus();
    Recorder = std::make_unique<TEditRecorder>([this] { return lpDocumentEditor; });
    lpDocumentEditor = Editor.get();
    Recorder->Watch(*Editor);
    Load(saDoc);
  }

  void TearDown() override {
    Recorder.reset();
    Other.reset();
    Editor.reset();
    if (pvt_saOldState) ::setenv("XDG_STATE_HOME", pvt_saOldState->c_str(), 1);
    else ::unsetenv("XDG_STATE_HOME");
    std::error_code Ec;
    fs::remove_all(saDir, Ec);
  }

  // As the window loads a document: the file into the editor, then a fresh record base.
  void Load(const std::string& p_saPath) {
    std::uint16_t u2IOResult = 0;
    ASSERT_TRUE(Editor->bLoadFile(p_saPath, u2IOResult));
    Editor->MarkSaved();
    Recorder->NewDocument(p_saPath);
  }

  // The record as written, read back.
  std::optional<TJournalContent> Record() {
    Recorder->Flush(true);
    if (Recorder->saRecordFile().empty()) return std::nullopt;
    TJournalContent Content;
    if (!bReadJournal(saRead(Recorder->saRecordFile()), Content)) return std::nullopt;
    return Content;
  }

  // What the record gives back against the file on disk now.
  std::string saReplayed() {
    const auto Content = Record();
    if (!Content) return "<no record>";
    std::string saText;
    const TJournalReplay Result = ReplayJournal(*Content, saRead(saDoc), saText);
    if (Result != TJournalReplay::Ok) return Result == TJournalReplay::BaseChanged ? "<base changed>" : "<damaged>";
    return saText;
  }

  std::vector<std::string> RecordFiles() const {
    std::vector<std::string> Names;
    std::error_code Ec;
    for (const auto& Entry : fs::directory_iterator(saDir + "/state/tavixedit/recovery", Ec))
      Names.push_back(Entry.path().filename().string());
    return Names;
  }

  std::string saDir, saDoc;
  std::unique_ptr<TSourceEditor> Editor, Other;
  TSourceEditor* lpDocumentEditor = nullptr;
  std::unique_ptr<TEditRecorder> Recorder;

private:
  std::optional<std::string> pvt_saOldState;
};

struct TEditCase {
  const char* lpName;
  std::function<void(TSourceEditor&)> Edit;
  bool bSnapshot;  // the record's base is a snapshot, not the file
};

TEST_F(EditRecorderTest, RecordReplaysToTheEditorsText) {
  const std::string saBig(200000, 'p');
  const TEditCase Cases[] = {
      {"typing", [](TSourceEditor& e) { Type(e, "abc"); }, false},
      {"typing, Enter, typing elsewhere",
       [](TSourceEditor& e) {
         Type(e, "x");
         Press(e, Qt::Key_Return);
         e.SetSelStart(20);
         Type(e, "yz");
       },
       false},
      {"Delete first, then Backspace",
       [](TSourceEditor& e) {
         Press(e, Qt::Key_Delete, 3);
         e.SetSelStart(10);
         Press(e, Qt::Key_Backspace, 2);
       },
       false},
      {"replacing a selection",
       [](TSourceEditor& e) {
         e.SetSelStart(5);
         e.SetSelEnd(9);
         e.SetSelText("REPLACED");
       },
       false},
      {"undo and redo",
       [](TSourceEditor& e) {
         Type(e, "one");
         e.SetSelStart(15);
         Type(e, "two");
         e.Undo();
         e.Undo();
         e.Redo();
       },
       false},
      {"ranges replaced in place",
       [](TSourceEditor& e) {
         ReplaceEditorBytes(e, 0, 3, "long");
         ReplaceEditorBytes(e, 10, 0, std::string("\0\xff", 2));
         ReplaceEditorBytes(e, 20, 5, "");
       },
       false},
      {"a large paste", [&saBig](TSourceEditor& e) { e.SetSelText(saBig); }, false},
      {"everything cleared", [](TSourceEditor& e) { e.ClearText(); }, false},
      {"the whole text set anew",
       [](TSourceEditor& e) {
         Type(e, "lost");
         e.SetText("a beautified text\n");
         Type(e, "!");
       },
       true},
  };
  for (const TEditCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Load(saDoc);
    Case.Edit(*Editor);
    const auto Content = Record();
    ASSERT_TRUE(Content.has_value());
    EXPECT_EQ(Content->Header.bSnapshot, Case.bSnapshot);
    EXPECT_EQ(Content->Header.saPath, saDoc);
    EXPECT_EQ(saReplayed(), Editor->saText());
    // More edits after a flush go to the end of the same record.
    const std::string saFile = Recorder->saRecordFile();
    Editor->SetSelStart(1);
    Type(*Editor, "tail");
    EXPECT_EQ(saReplayed(), Editor->saText());
    EXPECT_EQ(Recorder->saRecordFile(), saFile);
  }
}

TEST_F(EditRecorderTest, NothingIsWrittenBeforeTheFirstEdit) {
  Recorder->Flush(true);
  EXPECT_TRUE(Recorder->saRecordFile().empty());
  EXPECT_TRUE(RecordFiles().empty());
  Type(*Editor, "a");
  Recorder->Flush(true);
  EXPECT_EQ(RecordFiles().size(), 1u);
}

TEST_F(EditRecorderTest, FileChangedOnDiskBeforeTheFirstEditGivesASnapshot) {
  // The editor still holds the old bytes: edits against them must not be
  // written as edits of the file that is there now.
  Write(saDoc, "changed behind the editor's back\n");
  Type(*Editor, "Q");
  const auto Content = Record();
  ASSERT_TRUE(Content.has_value());
  EXPECT_TRUE(Content->Header.bSnapshot);
  EXPECT_EQ(saReplayed(), "Qint main(void) {\n  return 0;\n}\n");
}

TEST_F(EditRecorderTest, FileChangedAfterTheRecordIsNeverReplayedOnto) {
  Type(*Editor, "Q");
  ASSERT_EQ(saReplayed(), Editor->saText());
  struct {
    const char* lpName;
    std::string saDisk;
  } const Cases[] = {
      {"same size, one byte different", "int main(void) {\n  return 1;\n}\n"},
      {"longer", "int main(void) {\n  return 0;\n}\n\n"},
      {"empty", ""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Write(saDoc, Case.saDisk);
    EXPECT_EQ(saReplayed(), "<base changed>");
  }
}

TEST_F(EditRecorderTest, EditsInAHiddenEditorAreNotTheDocuments) {
  // As when the window empties the slot it leaves: hidden first, then cleared.
  Type(*Editor, "kept");
  const std::string saText = Editor->saText();
  Other = MakeShownEditor();
  Other->hide();
  Recorder->Watch(*Other);
  Other->SetText(svEditorText(*Editor));
  Editor->hide();
  Editor->ClearText();
  Other->show();
  lpDocumentEditor = Other.get();
  // Neither the filling nor the emptying was an edit of the document: the
  // record still holds the typed edits against the file.
  const auto Content = Record();
  ASSERT_TRUE(Content.has_value());
  EXPECT_FALSE(Content->Header.bSnapshot);
  EXPECT_EQ(saReplayed(), saText);
  // The text moved to the other editor: its edits count from there on.
  Other->setFocus();
  Other->SetSelStart(3);
  Type(*Other, "+");
  EXPECT_EQ(saReplayed(), Other->saText());
  EXPECT_NE(Other->saText(), saText);
}

TEST_F(EditRecorderTest, NewDocumentAndSaveRemoveTheRecord) {
  const std::function<void()> Steps[] = {
      [this] { Recorder->NewDocument(""); },
      [this] {
        Write(saDoc, Editor->saText());
        Recorder->Saved(saDoc);
      },
  };
  for (const auto& Step : Steps) {
    Type(*Editor, "z");
    Recorder->Flush(true);
    ASSERT_EQ(RecordFiles().size(), 1u);
    Step();
    EXPECT_TRUE(RecordFiles().empty());
    EXPECT_TRUE(Recorder->saRecordFile().empty());
  }
  // After a save the file just written is the base.
  Type(*Editor, "after");
  const auto Content = Record();
  ASSERT_TRUE(Content.has_value());
  EXPECT_FALSE(Content->Header.bSnapshot);
  EXPECT_EQ(saReplayed(), Editor->saText());
}

TEST_F(EditRecorderTest, RecordNeverGrowsMuchBeyondTheDocument) {
  // Typing and taking it back in many places keeps a small document small.
  for (int i = 0; i < 300; ++i) {
    Editor->SetSelStart(1 + (i * 7) % 20);
    Type(*Editor, "word ");
    Press(*Editor, Qt::Key_Backspace, 4);
    if (i % 20 == 0) Recorder->Flush(true);
  }
  Recorder->Flush(true);
  Recorder->Flush(true);
  const auto u8Size = fs::file_size(Recorder->saRecordFile());
  EXPECT_LE(u8Size, static_cast<std::uintmax_t>(Editor->i8TextLength()) + 4096 + 200);
  EXPECT_EQ(saReplayed(), Editor->saText());
}

TEST_F(EditRecorderTest, OnlyRecordsOfEndedProgramsAreFound) {
  Type(*Editor, "live");
  Recorder->Flush(true);
  const std::string saFile = Recorder->saRecordFile();
  EXPECT_TRUE(FindRecoveryRecords(saDoc).empty());
  // This process's own record stays its own when its recorder is gone.
  Recorder.reset();
  EXPECT_TRUE(fs::exists(saFile));
  EXPECT_TRUE(FindRecoveryRecords(saDoc).empty());
  // The same record as another program would have left it.
  const std::string saLeft = saFile.substr(0, saFile.size() - 4) + "9.tvj";
  fs::copy_file(saFile, saLeft);
  const auto Records = FindRecoveryRecords(saDoc);
  ASSERT_EQ(Records.size(), 1u);
  EXPECT_EQ(Records[0].saFile, saLeft);
  EXPECT_EQ(Records[0].Header.saPath, saDoc);
  EXPECT_TRUE(FindRecoveryRecords("").empty()) << "a named document's record is not an untitled one";
  EXPECT_TRUE(FindRecoveryRecords(saDir + "/other.c").empty());
}

TEST_F(EditRecorderTest, AFailingDiskIsToldOnceAndEditingGoesOn) {
  // The state folder cannot be made: a file stands where it would go.
  Write(saDir + "/blocked", "");
  ::setenv("XDG_STATE_HOME", (saDir + "/blocked").c_str(), 1);
  Load(saDoc);
  QSignalSpy Failed(Recorder.get(), &TEditRecorder::WriteFailed);
  for (int i = 0; i < 5; ++i) {
    Type(*Editor, "ab");
    Recorder->Flush(true);
  }
  EXPECT_EQ(Failed.count(), 1);
  EXPECT_EQ(Editor->saText(), "ababababab" + saRead(saDoc));
}

}  // namespace
