/*
 * A modal dialog that asks for a line number and has no buttons. It filters key presses on itself
 * and on its text box: Enter parses the text into iResult and accepts, and Escape zeroes iResult
 * and rejects. ShowModal runs exec and reads iResult only if the dialog still exists afterwards.
 */
#include "tools/frm_goto_line.h"

#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <string>

#include "foundation/u01g_misc.h"

TfrmGotoLine::TfrmGotoLine(QWidget *p_lpOwner)
    : QDialog(p_lpOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmGotoLine"));
  setWindowTitle(QStringLiteral("Goto Line..."));
  auto *lpLayout = new QVBoxLayout(this);
  lpLayout->addWidget(new QLabel(QStringLiteral("Enter line number and press enter."), this));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  lpLayout->addWidget(Edit1);
  lpLayout->addWidget(new QLabel(QStringLiteral("ESC key cancels."), this));
  // The dialog sees the keys before its text box.
  Edit1->installEventFilter(this);
  installEventFilter(this);
}

std::int32_t TfrmGotoLine::ShowModal() {
  // The owner may go while the dialog runs, and takes the dialog with it.
  const QPointer<TfrmGotoLine> lpSelf(this);
  exec();
  return lpSelf ? iResult : 0;
}

void TfrmGotoLine::showEvent(QShowEvent *p_lpEvent) {
  // Reset on every show, so a reused dialog starts at 0 and closing it by the title bar's button
  // returns 0.
  iResult = 0;
  if (QWidget *lpOwner = parentWidget()) {
    const QRect Owner = lpOwner->frameGeometry();
    // Centres the dialog on its owner's frame: an owner centred at (400,300) and a dialog rect
    // centred at (100,40) put the top-left at (300,260).
    move(Owner.center() - rect().center());
  }
  Edit1->setFocus();
  QDialog::showEvent(p_lpEvent);
}

bool TfrmGotoLine::eventFilter(QObject *p_lpWatched, QEvent *p_lpEvent) {
  if (p_lpEvent->type() == QEvent::KeyPress) {
    const int i4Key = static_cast<QKeyEvent *>(p_lpEvent)->key();
    if (i4Key == Qt::Key_Escape) {
      iResult = 0;
      reject();
      return true;
    }
    if (i4Key == Qt::Key_Return || i4Key == Qt::Key_Enter) {
      const QByteArray utf8 = Edit1->text().toUtf8();
      iResult = u01g_misc::iVal(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())));
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(p_lpWatched, p_lpEvent);
}
