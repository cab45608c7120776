// Large-file mode in the real window: the threshold from the state file
// (lowered so a few kilobytes count), the mode told in the status bar and in
// Document Info, finding, replacing, column blocks, macros, undo and a
// byte-exact save as for any document, and a file the engine could not hold
// refused with one box before it is read.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/editor_buffer.h"
#include "platform/macro_recorder.h"
#include "platform/source_editor.h"
#include "tests/app/app_test_support.h"
#include "tools/editing_tools.h"
#include "tools/find_replace.h"
#include "tools/frm_find.h"
#include "tools/frm_replace.h"

using namespace app_test;

namespace {

constexpr int kThreshold = 8192;
const QString kLargePart = QStringLiteral("Large file: no highlighting or folding");

// Numbered lines of C with one "needle" near the end.
std::string saCode(std::size_t p_uBytes) {
  std::string sa;
  for (int i = 0; sa.size() < p_uBytes; ++i) sa += "int f" + std::to_string(i) + "(void) { return cat; } /* dog */\n";
  sa += "int needle;\nint last;\n";
  return sa;
}

std::string saReplaced(std::string p_sa, const std::string& p_saFrom, const std::string& p_saTo) {
  for (std::size_t u = p_sa.find(p_saFrom); u != std::string::npos; u = p_sa.find(p_saFrom, u + p_saTo.size()))
    p_sa.replace(u, p_saFrom.size(), p_saTo);
  return p_sa;
}

class AppLargeFile : public AppWindowTest {
protected:
  TfrmEditor& OpenWithThreshold(int p_i4Bytes) {
    std::filesystem::create_directories(saStateDir + "/tavixedit");
    WriteBytes(saStateDir + "/tavixedit/state.ini", "file.large_file_bytes=" + std::to_string(p_i4Bytes) + "\n");
    return OpenWindow();
  }
  void Open(const std::string& p_saPath) { Window->OpenCommandLineDocument({QString::fromStdString(p_saPath)}); }
  TSourceEditor& SE() { return *Window->SE; }
  TFindReplace& FR() { return Window->Tools()->FindReplace(); }

  QString Part() {
    QTest::qWait(20);  // the refresh that follows the event
    auto* lpLabel = Window->statusBar()->findChild<QLabel*>(QStringLiteral("stbLargeFile"));
    return lpLabel ? lpLabel->text() : QStringLiteral("(missing)");
  }
  std::string saDocInfo() {
    auto Box = AnswerNextModalByClicking(QStringLiteral("&Yes"));
    Window->Editor_DocInfo();
    DropPendingAnswers();
    return Box->sText.toStdString();
  }
};

TEST_F(AppLargeFile, TheStateFileSetsTheThresholdAndTheModeIsToldUntilASmallFileComes) {
  const std::string saLarge = saCode(5 * kThreshold);
  const std::string saLargePath = MakeFile("large.c", saLarge);
  const std::string saSmallPath = MakeFile("small.c", saCode(kThreshold / 4));
  const std::string saInfoLine = "Large file: highlighting and folding are off\n";

  TfrmEditor& W = OpenWithThreshold(kThreshold);
  Open(saLargePath);
  ASSERT_EQ(W.SE, W.SECPP);
  ASSERT_TRUE(W.SE->saText() == saLarge);
  EXPECT_TRUE(W.SE->bLargeFile());
  EXPECT_EQ(W.SE->lexer(), nullptr);
  EXPECT_EQ(Part(), kLargePart);
  EXPECT_EQ(saDocInfo(), "Filename: " + saLargePath + "\nCharacters: " + std::to_string(saLarge.size()) + "\n" +
                             saInfoLine);

  Open(saSmallPath);
  ASSERT_EQ(W.SE, W.SECPP);
  EXPECT_FALSE(W.SE->bLargeFile());
  EXPECT_NE(W.SE->lexer(), nullptr);
  EXPECT_EQ(Part(), QString());
  EXPECT_EQ(saDocInfo().find(saInfoLine), std::string::npos);
}

TEST_F(AppLargeFile, WithoutTheKeyTheDefaultKeepsSmallFilesHighlighted) {
  const std::string saPath = MakeFile("large.c", saCode(5 * kThreshold));
  TfrmEditor& W = OpenWindow();
  Open(saPath);
  ASSERT_EQ(W.SE, W.SECPP);
  EXPECT_FALSE(W.SE->bLargeFile());
  EXPECT_EQ(W.SE->u8LargeFileBytes(), 64u * 1024 * 1024);
  EXPECT_EQ(Part(), QString());
}

// Save As under another language's name moves the text into that
// language's editor: the document stays in the mode.
TEST_F(AppLargeFile, SaveAsUnderAnotherLanguageKeepsTheMode) {
  const std::string saText = saCode(3 * kThreshold);
  TfrmEditor& W = OpenWithThreshold(kThreshold);
  Open(MakeFile("large.c", saText));
  ASSERT_EQ(W.SE, W.SECPP);
  AnswerFileDialog(Path("large.sh"));
  ASSERT_TRUE(W.bEditor_FileSaveAs());
  DropPendingAnswers();
  ASSERT_EQ(W.SE, W.SESH);
  EXPECT_TRUE(W.SE->bLargeFile());
  EXPECT_EQ(W.SE->lexer(), nullptr);
  EXPECT_TRUE(saReadBytes(Path("large.sh")) == saText);
  EXPECT_EQ(Part(), kLargePart);
}

// Driven by keys and the dialogs' buttons, as a user would.
TEST_F(AppLargeFile, FindReplaceColumnMacroUndoAndSaveWorkAsForAnyDocument) {
  const std::string saText = saCode(4 * kThreshold);
  const std::string saPath = MakeFile("large.c", saText);
  TfrmEditor& W = OpenWithThreshold(kThreshold);
  Open(saPath);
  ASSERT_TRUE(W.SE->bLargeFile());
  FocusEditor();

  Press(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(FR().FD()->isVisible());
  QTest::keyClicks(FR().FD()->edtFind, QStringLiteral("needle"));
  FR().FD()->btnFind->click();
  EXPECT_EQ(SE().i8SelStart(), static_cast<std::int64_t>(saText.find("needle")) + 1);
  EXPECT_EQ(SE().saSelText(), "needle");
  FR().FD()->close();

  SE().SetSelStart(1);
  Press(Qt::Key_H, Qt::ControlModifier);
  ASSERT_TRUE(FR().RD()->isVisible());
  FR().RD()->SetFindText("cat");
  FR().RD()->btnFind->click();  // Replace All starts at the selected match
  ASSERT_EQ(SE().saSelText(), "cat");
  QTest::keyClicks(FR().RD()->edtReplace, QStringLiteral("owl"));
  FR().RD()->btnReplaceAll->click();
  FR().RD()->close();
  const std::string saOwls = SE().saText();
  EXPECT_TRUE(saOwls == saReplaced(saText, "cat", "owl"))
      << saOwls.size() << " " << saOwls.substr(0, 100) << " ... " << saOwls.substr(saOwls.size() - 100);
  FocusEditor();
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SE().saText() == saText);

  // A column block over lines 1 to 3, two wide, dragged with Alt and typed over.
  W.EditorOptions->Options.AltSetsColumnMode = true;
  W.ApplyOptions();
  FocusEditor();
  SE().SetSelStart(1);  // the first lines in view
  QApplication::processEvents();
  auto PointOf = [&](int p_i4Line, int p_i4Column) {
    const TViewPoint At = EditorPointOf(SE(), i8EditorColumnOffset(SE(), p_i4Line, p_i4Column));
    return QPoint(At.i4X + 1, At.i4Y + 2);
  };
  QWidget* lpView = SE().viewport();
  const QPoint From = PointOf(0, 4), To = PointOf(2, 4);
  AltDrag(lpView, From, To);
  Press(Qt::Key_Q);
  EXPECT_EQ(SE().saLine(0), "int qf0(void) { return cat; } /* dog */");
  EXPECT_EQ(SE().saLine(2), "int qf2(void) { return cat; } /* dog */");
  EXPECT_EQ(SE().saLine(3), "int f3(void) { return cat; } /* dog */");

  // A macro recorded at the end and replayed.
  SE().SetSelStart(SE().i8TextLength() + 1);
  Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(SE().MacroRecorder()->State(), TMacroState::Recording);
  Press(Qt::Key_A);
  Press(Qt::Key_B);
  W.Action("tbStopRecord")->trigger();
  Press(Qt::Key_F5, Qt::ShiftModifier);
  const std::string saEdited = SE().saText();
  ASSERT_EQ(saEdited.substr(saEdited.size() - 4), "abab");

  ASSERT_TRUE(W.bEditor_FileSave());
  EXPECT_TRUE(saReadBytes(saPath) == saEdited);
  EXPECT_TRUE(W.SE->bLargeFile());

  // Shrunk to one byte and saved: still in the mode until opened again.
  SE().SetSelStart(1);
  SE().SetSelEnd(SE().i8TextLength() + 1);
  Press(Qt::Key_X);
  EXPECT_EQ(SE().saText(), "x");
  EXPECT_TRUE(W.SE->bLargeFile());
  EXPECT_EQ(Part(), kLargePart);
  ASSERT_TRUE(W.bEditor_FileSave());
  EXPECT_EQ(saReadBytes(saPath), "x");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SE().saText() == saEdited);
  SE().Redo();
  EXPECT_EQ(SE().saText(), "x");

  Open(saPath);
  EXPECT_FALSE(W.SE->bLargeFile());
  EXPECT_NE(W.SE->lexer(), nullptr);
  EXPECT_EQ(Part(), QString());
}

// A sparse file just over the limit, opened from the command line and from
// the Open dialog: one clear box each, the document, its name and its
// changes as they were.
TEST_F(AppLargeFile, AFileTheEngineCannotHoldIsRefusedWithOneBox) {
  const std::string saHuge = MakeFile("huge.log", "");
  std::filesystem::resize_file(saHuge, TSourceEditor::kMaxFileBytes + 1);
  const std::string saPath = MakeFile("doc.c", "int x;\n");
  TfrmEditor& W = OpenWindow();
  Open(saPath);
  W.SE->SetSelText("// mine\n");
  const std::string saBefore = W.SE->saText();

  struct TWay {
    const char* lpName;
    bool bDialog;
    std::function<void()> Run;
  };
  const TWay kWays[] = {
      {"command line", false, [&] { Open(saHuge); }},
      {"Open dialog", true, [&] { EXPECT_FALSE(W.bEditor_FileLoad()); }},
  };
  for (const TWay& Way : kWays) {
    SCOPED_TRACE(Way.lpName);
    if (Way.bDialog) AnswerFileDialog(saHuge);
    auto Box = AnswerNextModalByClosing();
    auto Second = AnswerNextModalByClosing();
    Way.Run();
    DropPendingAnswers();
    ASSERT_TRUE(Box->bShown);
    EXPECT_EQ(Box->sTitle.toStdString(), "File too large");
    EXPECT_NE(Box->sText.toStdString().find(saHuge + " is " + std::to_string(TSourceEditor::kMaxFileBytes + 1) +
                                            " bytes."),
              std::string::npos)
        << Box->sText.toStdString();
    EXPECT_NE(Box->sText.toStdString().find("was not read"), std::string::npos);
    EXPECT_FALSE(Second->bShown) << Second->sTitle.toStdString();
    EXPECT_EQ(W.SE, W.SECPP);
    EXPECT_EQ(W.SE->saText(), saBefore);
    EXPECT_EQ(W.ARXEDIT->saFileName, saPath);
    EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  }
}

}  // namespace
