// Crash recovery with real processes and real files: a copy of this test
// program opens a document in a real window, types, waits past the
// recovery flush and is killed with SIGKILL; a new window then starts on
// that document and the question is answered each way.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/frm_editor.h"
#include "foundation/u01g_journal.h"
#include "platform/source_editor.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

namespace fs = std::filesystem;

constexpr char kChildVar[] = "TAVIX_RECOVERY_CHILD";
// Long enough past the window's own flush (about a second after an edit).
constexpr int kPastFlushMs = 2000;

std::string saEnv(const char* p_lpName) {
  const char* lp = std::getenv(p_lpName);
  return lp != nullptr ? lp : "";
}

// Keys as typed: '\b' Backspace, '\x7f' Delete, '\n' Return, '\x01' Home;
// anything else is typed as it is.
void PressKeys(TSourceEditor& p_Editor, const std::string& p_saKeys) {
  for (const char ch : p_saKeys) {
    switch (ch) {
      case '\b': QTest::keyClick(&p_Editor, Qt::Key_Backspace); break;
      case '\x7f': QTest::keyClick(&p_Editor, Qt::Key_Delete); break;
      case '\n': QTest::keyClick(&p_Editor, Qt::Key_Return); break;
      case '\x01': QTest::keyClick(&p_Editor, Qt::Key_Home); break;
      default: QTest::keyClicks(&p_Editor, QString(QChar(ch)));
    }
  }
}

std::vector<std::string> SplitPhases(const std::string& p_saKeys) {
  std::vector<std::string> Phases{{}};
  for (const char ch : p_saKeys)
    if (ch == '|') Phases.emplace_back();
    else Phases.back() += ch;
  return Phases;
}

// ------------------------------------------------------ the program that dies

// Run only in the copy the tests start: opens TAVIX_RECOVERY_DOC (none when
// empty), types each phase of TAVIX_RECOVERY_KEYS, and after each waits past
// the flush and reports the text it has; then waits to be killed.
class TDyingProgram : public ::testing::Test {
public:
  void TestBody() override {
    const std::string saDoc = saEnv("TAVIX_RECOVERY_DOC");
    const std::string saReport = saEnv("TAVIX_RECOVERY_REPORT");
    TfrmEditor W;
    W.show();
    // Whatever else the window asks while it waits (a file changed on disk)
    // is declined: the keys are what counts here.
    QTimer Dismiss;
    QObject::connect(&Dismiss, &QTimer::timeout, [] {
      if (QWidget* lpBox = QApplication::activeModalWidget()) lpBox->close();
    });
    Dismiss.start(50);
    W.OpenCommandLineDocument(saDoc.empty() ? QStringList() : QStringList{QString::fromStdString(saDoc)});
    ASSERT_EQ(W.ARXEDIT->saFileName, saDoc);
    // Another program changes the file after it was read.
    if (std::getenv("TAVIX_RECOVERY_CHANGE") != nullptr) WriteBytes(saDoc, saEnv("TAVIX_RECOVERY_CHANGE"));
    W.SE->setFocus();
    int i4Phase = 0;
    for (const std::string& saKeys : SplitPhases(saEnv("TAVIX_RECOVERY_KEYS"))) {
      PressKeys(*W.SE, saKeys);
      // Nothing here asks for the record: the window writes it by itself.
      QTest::qWait(kPastFlushMs);
      const std::string saFile = saReport + "." + std::to_string(++i4Phase);
      WriteBytes(saFile + ".part", W.SE->saText());
      fs::rename(saFile + ".part", saFile);
    }
    QTest::qWait(120000);
    ADD_FAILURE() << "nobody killed this program";
  }
};

[[maybe_unused]] const bool g_bDyingProgram = [] {
  if (std::getenv(kChildVar) == nullptr) return false;
  ::testing::RegisterTest("RecoveryChild", "TypesThenIsKilled", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> ::testing::Test* { return new TDyingProgram; });
  return true;
}();

// ------------------------------------------------------------------ fixture

class AppRecoveryTest : public AppWindowTest {
protected:
  // Runs the dying program on p_saDoc ("": untitled) and kills it; the text
  // it had after each phase of p_saKeys.
  // p_WhileAlive runs once it has typed, before it is killed.
  std::vector<std::string> TypeInAProgramThatDies(const std::string& p_saDoc, const std::string& p_saKeys,
                                                  const char* p_lpChangeFileTo = nullptr,
                                                  const std::function<void()>& p_WhileAlive = {}) {
    // A report of its own for each run: one left from an earlier run would end this one at once.
    static int s_i4Run = 0;
    const std::string saReport = saDir + "/report" + std::to_string(++s_i4Run);
    QProcess Child;
    Child.setProgram(QCoreApplication::applicationFilePath());
    Child.setArguments({QStringLiteral("--gtest_filter=RecoveryChild.*")});
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(kChildVar, QStringLiteral("1"));
    Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(saConfigDir));
    Env.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(saStateDir));
    Env.insert(QStringLiteral("TAVIX_RECOVERY_DOC"), QString::fromStdString(p_saDoc));
    Env.insert(QStringLiteral("TAVIX_RECOVERY_KEYS"), QString::fromStdString(p_saKeys));
    Env.insert(QStringLiteral("TAVIX_RECOVERY_REPORT"), QString::fromStdString(saReport));
    if (p_lpChangeFileTo != nullptr) Env.insert(QStringLiteral("TAVIX_RECOVERY_CHANGE"), p_lpChangeFileTo);
    Child.setProcessEnvironment(Env);
    // A relative name is taken from the document folder, as typed in a shell there.
    Child.setWorkingDirectory(QString::fromStdString(saDir));
    Child.setProcessChannelMode(QProcess::ForwardedChannels);
    Child.start();
    if (!Child.waitForStarted(30000)) {
      ADD_FAILURE() << "the program did not start";
      return {};
    }
    const std::size_t uPhases = SplitPhases(p_saKeys).size();
    const std::string saLast = saReport + "." + std::to_string(uPhases);
    QElapsedTimer Clock;
    Clock.start();
    while (!fs::exists(saLast) && Clock.elapsed() < 120000 && !Child.waitForFinished(50)) {
    }
    const bool bReady = fs::exists(saLast);
    if (bReady && p_WhileAlive) p_WhileAlive();
    ::kill(static_cast<pid_t>(Child.processId()), SIGKILL);
    Child.waitForFinished(30000);
    EXPECT_TRUE(bReady) << "the program did not get through its keys";
    EXPECT_EQ(Child.exitStatus(), QProcess::CrashExit);
    std::vector<std::string> Texts;
    for (std::size_t u = 1; u <= uPhases; ++u) Texts.push_back(saReadBytes(saReport + "." + std::to_string(u)));
    return Texts;
  }

  std::string saRecoveryDir() const { return saStateDir + "/tavixedit/recovery"; }
  std::string saKeptDir() const { return saStateDir + "/tavixedit/kept"; }

  static std::vector<std::string> FilesIn(const std::string& p_saFolder) {
    std::vector<std::string> Files;
    std::error_code Ec;
    for (const auto& Entry : fs::directory_iterator(p_saFolder, Ec)) Files.push_back(Entry.path().string());
    std::sort(Files.begin(), Files.end());
    return Files;
  }

  // The records as they are now, to be put back for the next answer.
  void KeepRecords() {
    fs::remove_all(saDir + "/records");
    fs::copy(saRecoveryDir(), saDir + "/records");
  }
  void PutRecordsBack() {
    fs::remove_all(saRecoveryDir());
    fs::remove_all(saKeptDir());
    fs::copy(saDir + "/records", saRecoveryDir());
  }

  // Opening the document again asks nothing.
  void ExpectNoQuestionOpening(const std::string& p_saDoc) {
    TfrmEditor W;
    auto Unexpected = CatchUnexpectedBox();
    W.OpenCommandLineDocument(p_saDoc.empty() ? QStringList() : QStringList{QString::fromStdString(p_saDoc)});
    EXPECT_FALSE(Unexpected->bShown) << Unexpected->sTitle.toStdString() << ": " << Unexpected->sText.toStdString();
    DropPendingAnswers();
  }

  static std::shared_ptr<TModalSeen> AnswerByReturn() {
    return AnswerNextModal([](QWidget* p_lpBox) { QTest::keyClick(p_lpBox, Qt::Key_Return); });
  }
};

QStringList Args(const std::string& p_saDoc) {
  return p_saDoc.empty() ? QStringList() : QStringList{QString::fromStdString(p_saDoc)};
}

TEST_F(AppRecoveryTest, AnsweringTheQuestionAfterTheProgramDied) {
  enum class TAnswer { Return, NoThenDiscard, NoThenKeepAside };
  struct {
    const char* lpName;
    bool bNamed;
    std::string saKeys;
  } const Docs[] = {
      {"named document", true, "Hello \x7f\x7f world\nli\bne"},
      {"untitled document", false, "draft one\b\b\bTWO\nmore"},
  };
  const std::string saOnDisk = "Once upon a time.\nThe end.\n";
  for (const auto& Doc : Docs) {
    SCOPED_TRACE(Doc.lpName);
    const std::string saDoc = Doc.bNamed ? MakeFile("story.txt", saOnDisk) : "";
    // Named the way a shell in its folder names it: the next run may start elsewhere.
    const std::vector<std::string> Texts = TypeInAProgramThatDies(Doc.bNamed ? "story.txt" : "", Doc.saKeys);
    ASSERT_EQ(Texts.size(), 1u);
    const std::string saTyped = Texts[0];
    ASSERT_NE(saTyped, Doc.bNamed ? saOnDisk : "");
    ASSERT_EQ(FilesIn(saRecoveryDir()).size(), 1u);
    KeepRecords();
    for (const TAnswer Answer : {TAnswer::Return, TAnswer::NoThenDiscard, TAnswer::NoThenKeepAside}) {
      SCOPED_TRACE(static_cast<int>(Answer));
      PutRecordsBack();
      // The same bytes the record was made against (a save may have changed them).
      if (Doc.bNamed) WriteBytes(saDoc, saOnDisk);
      TfrmEditor& W = NewWindow();
      const auto First = Answer == TAnswer::Return ? AnswerByReturn() : AnswerNextModalByClicking("&No");
      const auto Second =
          Answer == TAnswer::Return ? nullptr
                                    : AnswerNextModalByClicking(Answer == TAnswer::NoThenDiscard ? "&Yes" : "&No");
      W.OpenCommandLineDocument(Args(saDoc));
      DropPendingAnswers();

      ASSERT_TRUE(First->bShown);
      EXPECT_EQ(First->sTitle.toStdString(), "Recover unsaved changes?");
      EXPECT_TRUE(First->sText.contains(Doc.bNamed ? QString::fromStdString(saDoc) : QStringLiteral("untitled")))
          << First->sText.toStdString();
      if (Doc.bNamed) {
        EXPECT_EQ(saReadBytes(saDoc), saOnDisk);
      }
      if (Answer == TAnswer::Return) {
        EXPECT_EQ(W.SE->saText(), saTyped);
        EXPECT_TRUE(W.bFileChanged());
        EXPECT_TRUE(bSaveEnabled());
        // Saved, the record is gone and nothing is offered again.
        if (Doc.bNamed) {
          ASSERT_TRUE(W.bEditor_FileSave());
        } else {
          AnswerFileDialog(Path("draft.txt"));
          ASSERT_TRUE(W.bEditor_FileSaveAs());
          DropPendingAnswers();
        }
        EXPECT_EQ(saReadBytes(Doc.bNamed ? saDoc : Path("draft.txt")), saTyped);
        EXPECT_TRUE(FilesIn(saRecoveryDir()).empty());
        Window.reset();
        ExpectNoQuestionOpening(saDoc);
        continue;
      }
      ASSERT_TRUE(Second && Second->bShown);
      EXPECT_EQ(Second->sTitle.toStdString(), "Discard unsaved changes?");
      EXPECT_TRUE(Second->sText.contains(QString::fromStdString(saKeptDir()))) << Second->sText.toStdString();
      EXPECT_EQ(W.SE->saText(), Doc.bNamed ? saOnDisk : "");
      EXPECT_FALSE(W.bFileChanged());
      EXPECT_TRUE(FilesIn(saRecoveryDir()).empty());
      const std::vector<std::string> Kept = FilesIn(saKeptDir());
      if (Answer == TAnswer::NoThenDiscard) {
        EXPECT_TRUE(Kept.empty());
      } else {
        ASSERT_EQ(Kept.size(), 1u);
        EXPECT_EQ(saReadBytes(Kept[0]), saTyped);
      }
      Window.reset();
      ExpectNoQuestionOpening(saDoc);
    }
  }
}

TEST_F(AppRecoveryTest, FileChangedOnDiskIsNeverReplayedOnto) {
  const std::string saOriginal = "alpha\nbeta\ngamma\n";
  const std::string saChanged = "ALPHA\nbeta\ngamma\n";  // same size
  struct {
    const char* lpName;
    bool bChangedBeforeTheEdits;
  } const Cases[] = {
      // The record holds edits against the old bytes: they cannot be applied.
      {"changed after the program died", false},
      // The record took a snapshot: that text is offered, whatever the disk holds.
      {"changed while the program had it open", true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    fs::remove_all(saRecoveryDir());
    fs::remove_all(saKeptDir());
    const std::string saDoc = MakeFile("greek.txt", saOriginal);
    const std::vector<std::string> Texts =
        TypeInAProgramThatDies(saDoc, "\x01new first line\n", Case.bChangedBeforeTheEdits ? saChanged.c_str() : nullptr);
    ASSERT_EQ(Texts.size(), 1u);
    ASSERT_EQ(Texts[0], "new first line\n" + saOriginal);
    if (!Case.bChangedBeforeTheEdits) WriteBytes(saDoc, saChanged);
    ASSERT_EQ(saReadBytes(saDoc), saChanged);

    TfrmEditor& W = NewWindow();
    const auto Question = Case.bChangedBeforeTheEdits ? AnswerByReturn() : AnswerNextModalByClicking("&No");
    W.OpenCommandLineDocument(Args(saDoc));
    DropPendingAnswers();
    ASSERT_TRUE(Question->bShown);
    if (Case.bChangedBeforeTheEdits) {
      EXPECT_EQ(Question->sTitle.toStdString(), "Recover unsaved changes?");
      EXPECT_EQ(W.SE->saText(), Texts[0]);
      EXPECT_TRUE(W.bFileChanged());
    } else {
      EXPECT_EQ(Question->sTitle.toStdString(), "Unsaved changes cannot be recovered");
      EXPECT_TRUE(Question->sText.contains(QStringLiteral("changed"))) << Question->sText.toStdString();
      EXPECT_EQ(W.SE->saText(), saChanged);
      EXPECT_FALSE(W.bFileChanged());
      // Kept aside as it was, not offered again.
      EXPECT_TRUE(FilesIn(saRecoveryDir()).empty());
      EXPECT_EQ(FilesIn(saKeptDir()).size(), 1u);
    }
    EXPECT_EQ(saReadBytes(saDoc), saChanged);
    Window.reset();
  }
}

TEST_F(AppRecoveryTest, TornTailIsIgnoredAndTheRecordGoesOn) {
  const std::string saDoc = MakeFile("log.txt", "start\n");
  const std::vector<std::string> Texts = TypeInAProgramThatDies(saDoc, "first |second");
  ASSERT_EQ(Texts.size(), 2u);
  const std::vector<std::string> Records = FilesIn(saRecoveryDir());
  ASSERT_EQ(Records.size(), 1u);
  // The last write torn off partway, as a crash in the middle of it leaves it.
  fs::resize_file(Records[0], fs::file_size(Records[0]) - 5);
  TfrmEditor& W = NewWindow();
  AnswerByReturn();
  W.OpenCommandLineDocument(Args(saDoc));
  DropPendingAnswers();
  EXPECT_EQ(W.SE->saText(), Texts[0]);
  // Recovered, the document goes on being recorded in the same record,
  // after its last whole entry.
  W.SE->setFocus();
  QTest::keyClicks(W.SE, "third");
  QTest::qWait(kPastFlushMs);
  EXPECT_EQ(FilesIn(saRecoveryDir()), Records);
  TJournalContent Content;
  std::string saText;
  ASSERT_TRUE(bReadJournal(saReadBytes(Records[0]), Content));
  EXPECT_FALSE(Content.bTornTail);
  ASSERT_EQ(ReplayJournal(Content, saReadBytes(saDoc), saText), TJournalReplay::Ok);
  EXPECT_EQ(saText, "thirdfirst start\n");
  EXPECT_EQ(saReadBytes(saDoc), "start\n");
}

TEST_F(AppRecoveryTest, NoToSavingRemovesTheRecord) {
  enum class TCommand { Close, New, Open };
  const std::string saOther = MakeFile("other.txt", "other\n");
  for (const TCommand Command : {TCommand::Close, TCommand::New, TCommand::Open}) {
    SCOPED_TRACE(static_cast<int>(Command));
    const std::string saDoc = MakeFile("doc.txt", "text\n");
    TfrmEditor& W = NewWindow();
    W.OpenCommandLineDocument(Args(saDoc));
    W.SE->setFocus();
    QTest::keyClicks(W.SE, "unsaved ");
    QTest::qWait(kPastFlushMs);
    ASSERT_EQ(FilesIn(saRecoveryDir()).size(), 1u);
    const auto Question = AnswerNextModalByClicking("&No");
    if (Command == TCommand::Open) AnswerFileDialog(saOther);
    switch (Command) {
      case TCommand::Close: EXPECT_TRUE(W.close()); break;
      case TCommand::New: EXPECT_TRUE(W.bEditor_FileNew()); break;
      case TCommand::Open: W.Action("mnuFile_Open")->trigger(); break;
    }
    DropPendingAnswers();
    ASSERT_TRUE(Question->bShown);
    EXPECT_EQ(Question->sTitle.toStdString(), "Save Changes?");
    EXPECT_TRUE(FilesIn(saRecoveryDir()).empty());
    EXPECT_EQ(saReadBytes(saDoc), "text\n");
    Window.reset();
    ExpectNoQuestionOpening(saDoc);
  }
}

TEST_F(AppRecoveryTest, ARecordIsOfferedOnlyOnceItsProgramHasEnded) {
  const std::string saDoc = MakeFile("shared.txt", "shared\n");
  // A second program on the same file while the first still runs.
  TypeInAProgramThatDies(saDoc, "mine ", nullptr, [&] {
    ASSERT_EQ(FilesIn(saRecoveryDir()).size(), 1u);
    ExpectNoQuestionOpening(saDoc);
  });
  // Killed, its record is offered.
  TfrmEditor& Later = NewWindow();
  const auto Question = AnswerByReturn();
  Later.OpenCommandLineDocument(Args(saDoc));
  DropPendingAnswers();
  ASSERT_TRUE(Question->bShown);
  EXPECT_EQ(Later.SE->saText(), "mine shared\n");
  // A window of this program that goes away without its document saved
  // keeps the record, for the next run: not offered in this one.
  Window.reset();
  EXPECT_EQ(FilesIn(saRecoveryDir()).size(), 1u);
  ExpectNoQuestionOpening(saDoc);
}

TEST_F(AppRecoveryTest, ARecordThatCannotBeWrittenIsToldOnceAndTypingGoesOn) {
  // A file stands where the state folder would be made.
  WriteBytes(saStateDir + "/tavixedit", "not a folder");
  const std::string saDoc = MakeFile("doc.txt", "text\n");
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument(Args(saDoc));
  W.SE->setFocus();
  const auto Told = AnswerNextModalByClicking("Ok");
  QTest::keyClicks(W.SE, "one ");
  QTest::qWait(kPastFlushMs);
  ASSERT_TRUE(Told->bShown);
  EXPECT_EQ(Told->sTitle.toStdString(), "Unsaved changes are not being kept");
  DropPendingAnswers();
  const auto Again = CatchUnexpectedBox();
  W.SE->setFocus();
  QTest::keyClicks(W.SE, "two ");
  QTest::qWait(kPastFlushMs);
  EXPECT_FALSE(Again->bShown);
  DropPendingAnswers();
  EXPECT_EQ(W.SE->saText(), "one two text\n");
  EXPECT_TRUE(W.bEditor_FileSave());
  EXPECT_EQ(saReadBytes(saDoc), "one two text\n");
}

}  // namespace

namespace {

// A document chosen from File > Recent Files opens the way File > Open
// opens it: the changes a program that died left for it are offered.
TEST_F(AppRecoveryTest, ARecentFileOffersTheChangesAProgramThatDiedLeft) {
  const std::string saDoc = MakeFile("recent story.txt", "on disk\n");
  const std::vector<std::string> Texts = TypeInAProgramThatDies(saDoc, "typed ");
  ASSERT_EQ(Texts, std::vector<std::string>{"typed on disk\n"});

  TfrmEditor W;
  W.show();
  emit W.Menu("mnuFile_Recent")->aboutToShow();
  QAction* lpItem = W.Action("mnuFile_Recent01");
  ASSERT_TRUE(lpItem->isVisible());
  EXPECT_TRUE(lpItem->text().endsWith(QString::fromStdString(" " + saDoc))) << lpItem->text().toStdString();
  const auto Offered = AnswerNextModalByClicking("&Yes");
  lpItem->trigger();
  DropPendingAnswers();
  EXPECT_EQ(Offered->sTitle.toStdString(), "Recover unsaved changes?");
  EXPECT_EQ(W.ARXEDIT->saFileName, saDoc);
  EXPECT_EQ(W.SE->saText(), "typed on disk\n");
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
}

}  // namespace
