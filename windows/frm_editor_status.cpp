/*
 * Builds a fixed-size dialog of six captioned rows and fills them from a TEditorStatusInfo record.
 * The constructor lays out a caption/value grid above a right-aligned Close button, then calls
 * SetStatus with a default record so no row starts blank. Callers call SetStatus with real data
 * and read the user's debug choice back through bDebugChecked once the dialog closes. showEvent
 * centres the dialog over its owner's window whenever code shows it.
 */
#include "windows/frm_editor_status.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/u01g_common.h"
#include "platform/qt_text.h"

// CustomizeWindowHint with only the title and close hints leaves the frame without minimise,
// maximise or help buttons.
TfrmEditorStatus::TfrmEditorStatus(QWidget* p_lpParent)
    : QDialog(p_lpParent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblCurrentLang(new QLabel(this)),
      lblCurrentSyntaxEditor(new QLabel(this)),
      editFilename(new QLineEdit(this)),
      chkDebug(new QCheckBox(QStringLiteral("Toggle Debug Mode"), this)),
      lblChanges(new QLabel(this)),
      lblCompileExitStatus(new QLabel(this)),
      btnClose(new QPushButton(QStringLiteral("Close"), this)) {
  setObjectName(QStringLiteral("frmEditorStatus"));
  setWindowTitle(QStringLiteral("Status"));
  lblCurrentLang->setObjectName(QStringLiteral("lblCurrentLang"));
  lblCurrentSyntaxEditor->setObjectName(QStringLiteral("lblCurrentSyntaxEditor"));
  editFilename->setObjectName(QStringLiteral("editFilename"));
  editFilename->setReadOnly(true);
  editFilename->setMinimumWidth(320);
  chkDebug->setObjectName(QStringLiteral("chkDebug"));
  lblChanges->setObjectName(QStringLiteral("lblChanges"));
  lblCompileExitStatus->setObjectName(QStringLiteral("lblCompileExitStatus"));
  btnClose->setObjectName(QStringLiteral("btnClose"));
  // Language codes and file names are shown as they are, never as markup.
  for (QLabel* lpValue : {lblCurrentLang, lblCurrentSyntaxEditor, lblChanges, lblCompileExitStatus})
    lpValue->setTextFormat(Qt::PlainText);

  // Captions go right-aligned in column 0 and controls in column 1, so adding a row takes only a
  // new entry in Rows.
  auto* lpRows = new QGridLayout;
  const struct {
    const char* lpCaption;
    QWidget* lpControl;
  } Rows[] = {
      {"Current Language:", lblCurrentLang},
      {"Current Syntax Editor:", lblCurrentSyntaxEditor},
      {"Filename:", editFilename},
      {"Debug Mode:", chkDebug},
      {"File Has Changes:", lblChanges},
      {"Compile Exit status code:", lblCompileExitStatus},
  };
  int iRow = 0;
  for (const auto& Row : Rows) {
    auto* lpCaption = new QLabel(QString::fromLatin1(Row.lpCaption), this);
    lpCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lpRows->addWidget(lpCaption, iRow, 0);
    lpRows->addWidget(Row.lpControl, iRow, 1);
    ++iRow;
  }
  auto* lpButtons = new QHBoxLayout;
  lpButtons->addStretch();
  lpButtons->addWidget(btnClose);
  auto* lpMain = new QVBoxLayout(this);
  lpMain->addLayout(lpRows);
  lpMain->addSpacing(8);
  lpMain->addLayout(lpButtons);
  // The dialog keeps the layout's size and cannot be resized; editFilename's minimum width of 320
  // sets the value column, and longer names scroll inside it.
  lpMain->setSizeConstraint(QLayout::SetFixedSize);

  btnClose->setDefault(true);
  // Closing only accepts; the dialog applies nothing itself, and the caller reads the check box
  // through bDebugChecked.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  // A default record shows empty language and editor, "New Document", unchecked debug, the false
  // text for changes and "None" for the exit status.
  SetStatus(TEditorStatusInfo());
}

void TfrmEditorStatus::SetStatus(const TEditorStatusInfo& p_Info) {
  lblCurrentLang->setText(sFromUtf8Bytes(p_Info.saCurrentLang));
  lblCurrentSyntaxEditor->setText(sFromUtf8Bytes(p_Info.saSyntaxEditor));
  editFilename->setText(p_Info.saFileName.empty() ? QStringLiteral("New Document")
                                                  : sFromUtf8Bytes(p_Info.saFileName));
  // setText leaves the cursor at the end, which would scroll a long path so that only its tail
  // shows; position 0 brings its start into view.
  editFilename->setCursorPosition(0);
  chkDebug->setChecked(p_Info.bDebug);
  lblChanges->setText(sFromUtf8Bytes(saTrueFalse(p_Info.bFileChanged)));
  // Only -1 means nothing compiled; any other value, including 0 and other negatives, is shown as
  // a number.
  lblCompileExitStatus->setText(p_Info.iCompileExitStatus == -1 ? QStringLiteral("None")
                                                                : QString::number(p_Info.iCompileExitStatus));
}

bool TfrmEditorStatus::bDebugChecked() const { return chkDebug->isChecked(); }

void TfrmEditorStatus::showEvent(QShowEvent* p_lpEvent) {
  // Centred on the window that opened it.
  if (!p_lpEvent->spontaneous()) {
    if (QWidget* lpOwner = parentWidget()) {
      // Sizing first makes width() and height() the laid-out size on the first show.
      adjustSize();
      // Uses the owner's top-level frame, so a child widget as parent still centres on its window.
      // Example: a frame at (100,100) of 800x600 has centre (500,400); a 400x240 dialog moves to
      // (300,280).
      const QRect Owner = lpOwner->window()->frameGeometry();
      move(Owner.center() - QPoint(width() / 2, height() / 2));
    }
  }
  QDialog::showEvent(p_lpEvent);
}
