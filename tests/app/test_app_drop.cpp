// Files dropped on the real window: with the option on they open as File >
// Open opens them (the unsaved-changes question first) and the drop is a
// copy; with it off the drop is refused.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

enum class TBefore { Clean, UnsavedAnswerNo, UnsavedAnswerClose };

struct TDropCase {
  const char* lpName;
  bool bOption;
  TBefore Before;
  bool bOpens;     // the dropped file is the document afterwards
  bool bQuestion;  // the unsaved-changes question was asked
};

}  // namespace

TEST_F(AppWindowTest, AFileDroppedOnTheWindowOpensAsOpenDoesOnlyWithTheOption) {
  const std::string saDropped = MakeFile("dropped.py", "print('dropped')\n");
  const std::vector<TDropCase> Cases = {
      {"option off", false, TBefore::Clean, false, false},
      {"option off, unsaved text", false, TBefore::UnsavedAnswerNo, false, false},
      {"option on", true, TBefore::Clean, true, false},
      {"option on, unsaved text, not saved", true, TBefore::UnsavedAnswerNo, true, true},
      {"option on, unsaved text, question closed", true, TBefore::UnsavedAnswerClose, false, true},
  };
  for (const TDropCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditor& W = NewWindow();
    W.EditorOptions->Options.DropFiles = Case.bOption;
    W.ApplyOptions();
    if (Case.Before != TBefore::Clean) W.SE->SetSelText("unsaved");
    const std::string saBefore = W.SE->saText();

    std::shared_ptr<TModalSeen> Seen;
    if (Case.Before == TBefore::UnsavedAnswerNo) Seen = AnswerNextModalByClicking(QStringLiteral("&No"));
    else if (Case.Before == TBefore::UnsavedAnswerClose) Seen = AnswerNextModalByClosing();
    else Seen = CatchUnexpectedBox();

    // As a file manager offers it: copy or move, move proposed.
    QMimeData Mime;
    Mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(saDropped))});
    const QPoint At(80, 20);
    QDragEnterEvent Enter(At, Qt::CopyAction | Qt::MoveAction, &Mime, Qt::LeftButton, Qt::NoModifier);
    Enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(W.SE->viewport(), &Enter);
    EXPECT_EQ(Enter.isAccepted(), Case.bOption);
    QDropEvent Drop(QPointF(At), Qt::CopyAction | Qt::MoveAction, &Mime, Qt::LeftButton, Qt::NoModifier);
    Drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(W.SE->viewport(), &Drop);
    EXPECT_EQ(Drop.isAccepted(), Case.bOption);
    if (Case.bOption) {
      // Never a move: the file manager would delete the original.
      EXPECT_EQ(Enter.dropAction(), Qt::CopyAction);
      EXPECT_EQ(Drop.dropAction(), Qt::CopyAction);
    }
    // The opening comes once the drop is done with.
    QCoreApplication::processEvents();
    DropPendingAnswers();

    EXPECT_EQ(Seen->bShown, Case.bQuestion);
    if (Case.bQuestion) {
      EXPECT_EQ(Seen->sTitle.toStdString(), "Save Changes?");
    }
    EXPECT_EQ(W.ARXEDIT->saFileName, Case.bOpens ? saDropped : "");
    EXPECT_EQ(W.SE->saText(), Case.bOpens ? "print('dropped')\n" : saBefore);
    if (Case.bOpens) {
      EXPECT_EQ(W.SE->objectName().toStdString(), "SEPY");
      EXPECT_EQ(W.windowTitle().toStdString(), "dropped.py");
    }
    EXPECT_EQ(saReadBytes(saDropped), "print('dropped')\n");
  }
}
