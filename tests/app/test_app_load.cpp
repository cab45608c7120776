// Loading and saving whole documents: the caption follows the text, a read
// that fails half-way changes nothing, a save writes the editor's bytes.
#include <QAction>

#include <string>
#include <vector>

#include "app/frm_editor.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

// Opens, then fails on its first read: the read fails after the editor has
// started taking the file.
constexpr char kFailsWhenRead[] = "/proc/self/mem";

// Some megabytes of C, so the file comes in many reads.
std::string saBigSource() {
  std::string sa;
  for (int i = 0; sa.size() < (std::size_t{3} << 20); ++i)
    sa += "static int f" + std::to_string(i) + "(int a) { return a + " + std::to_string(i % 97) + "; }\r\n";
  return sa;
}

}  // namespace

TEST_F(AppWindowTest, CaptionNamesTheFileOnlyOnceItsTextIsIn) {
  const std::string saText = saBigSource();
  const std::string saPath = MakeFile("big.c", saText);
  TfrmEditor& W = NewWindow();
  struct TSeen {
    std::string saCaption;
    std::int64_t i8Length;
    bool bInCppSlot;
  };
  std::vector<TSeen> Seen;
  QObject::connect(&W, &QWidget::windowTitleChanged, &W, [&](const QString& p_sCaption) {
    Seen.push_back({p_sCaption.toStdString(), W.SE->i8TextLength(), W.SE == W.SECPP});
  });
  W.OpenCommandLineDocument({QString::fromStdString(saPath)});
  ASSERT_FALSE(Seen.empty());
  for (const TSeen& s : Seen) {
    if (s.saCaption != "big.c") continue;
    EXPECT_EQ(s.i8Length, static_cast<std::int64_t>(saText.size()));
    EXPECT_TRUE(s.bInCppSlot);
  }
  EXPECT_EQ(Seen.back().saCaption, "big.c");
  EXPECT_TRUE(W.SE->saText() == saText);
}

TEST_F(AppWindowTest, OpenFailingHalfWayKeepsDocumentSlotAndName) {
  const std::string saPath = MakeFile("doc.c", "int x;\n");
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(saPath)});
  ASSERT_EQ(W.SE, W.SECPP);
  W.SE->SetSelText("// mine\n");
  const std::string saBefore = W.SE->saText();

  // The failing file has no extension: it would go to the plain-text slot.
  AnswerFileDialog(kFailsWhenRead);
  auto Box = CatchUnexpectedBox();
  EXPECT_FALSE(W.bEditor_FileLoad());
  DropPendingAnswers();
  EXPECT_FALSE(Box->bShown);
  EXPECT_EQ(W.SE, W.SECPP);
  EXPECT_FALSE(W.SE->isHidden());
  EXPECT_TRUE(W.SEANY->isHidden());
  EXPECT_EQ(W.SEANY->saText(), "");
  EXPECT_EQ(W.SE->saText(), saBefore);
  EXPECT_EQ(W.ARXEDIT->saFileName, saPath);
  EXPECT_EQ(W.windowTitle().toStdString(), "doc.c");
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  EXPECT_TRUE(bSaveEnabled());
  ASSERT_TRUE(W.SE->bCanUndo());
  W.SE->Undo();
  EXPECT_EQ(W.SE->saText(), "int x;\n");
}

TEST_F(AppWindowTest, RevertFailingHalfWayKeepsTheEdits) {
  const std::string saPath = MakeFile("doc.sh", "echo one\n");
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(saPath)});
  W.SE->SetSelText("# mine\n");
  const std::string saBefore = W.SE->saText();
  // The document's file turns into one that cannot be read to the end.
  W.ARXEDIT->saFileName = kFailsWhenRead;
  AnswerNextModalByClicking(QStringLiteral("&Yes"));
  EXPECT_FALSE(W.bEditor_FileRevert());
  DropPendingAnswers();
  EXPECT_EQ(W.SE, W.SESH);
  EXPECT_EQ(W.SE->saText(), saBefore);
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  ASSERT_TRUE(W.SE->bCanUndo());
  W.SE->Undo();
  EXPECT_EQ(W.SE->saText(), "echo one\n");
}

TEST_F(AppWindowTest, SaveAfterEditsInTheMiddleWritesTheWholeText) {
  const std::string saText = saBigSource();
  const std::string saPath = MakeFile("big.c", saText);
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(saPath)});
  // Edits far from the end leave Scintilla's gap inside the text.
  W.SE->SetSelStart(1000);
  W.SE->SetSelText("/* one */");
  W.SE->SetSelStart(static_cast<std::int64_t>(saText.size() / 2));
  W.SE->SetSelText("/* two */");
  const std::string saExpected = W.SE->saText();
  ASSERT_EQ(saExpected.size(), saText.size() + 18);
  ASSERT_TRUE(W.bEditor_FileSave());
  EXPECT_TRUE(saReadBytes(saPath) == saExpected);
  EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
}
