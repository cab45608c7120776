/*
 * Builds FIF, a non-modal dialog with find, folder and file name fields, a Browse button, three
 * option boxes, a hidden message line and Find and Cancel buttons. Find only forwards to the
 * dialog's Find signal; the receiver reads the fields through the getters, which convert the
 * boxes' text to UTF-8 bytes on each call. The find text alone is also kept in pvt_saFindText,
 * updated by user edits and by SetFindText.
 */
#include "tools/frm_find_in_files.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt_text.h"

namespace {


}  // namespace

TfrmFindInFiles::TfrmFindInFiles(QWidget *p_lpParent) : QDialog(p_lpParent) {
  setObjectName(QStringLiteral("FIF"));
  setWindowTitle(QStringLiteral("Find in Files"));
  // Non-modal, so the other windows keep taking input while FIF is shown.
  setModal(false);

  auto NewEdit = [this](const char *p_lpName) {
    auto *lpEdit = new QLineEdit(this);
    lpEdit->setObjectName(QString::fromLatin1(p_lpName));
    return lpEdit;
  };
  auto NewCheck = [this](const char *p_lpCaption, const char *p_lpName) {
    auto *lpBox = new QCheckBox(QString::fromUtf8(p_lpCaption), this);
    lpBox->setObjectName(QString::fromLatin1(p_lpName));
    return lpBox;
  };
  edtFind = NewEdit("edtFind");
  edtFolder = NewEdit("edtFolder");
  edtFilter = NewEdit("edtFilter");
  edtFilter->setPlaceholderText(QStringLiteral("*.c;*.h (empty: all files)"));
  btnBrowse = new QPushButton(QStringLiteral("B&rowse..."), this);
  btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
  // Browse and Cancel never become the default when focused, so Enter in any field goes to Find.
  btnBrowse->setAutoDefault(false);
  chkMatchCase = NewCheck("Match &case", "chkMatchCase");
  chkRegex = NewCheck("Re&gular expression", "chkRegex");
  chkWholeWord = NewCheck("Whole w&ord", "chkWholeWord");
  lblMessage = new QLabel(this);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  lblMessage->setWordWrap(true);
  // Messages are shown as plain text, never read as markup.
  lblMessage->setTextFormat(Qt::PlainText);
  // Hidden until SetMessage gives it text.
  lblMessage->hide();

  btnFind = new QPushButton(QStringLiteral("&Find"), this);
  btnFind->setObjectName(QStringLiteral("btnFind"));
  btnFind->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);

  auto *lpFields = new QGridLayout;
  auto AddRow = [&](int p_i4Row, const char *p_lpCaption, QLineEdit *p_lpEdit) {
    auto *lpLabel = new QLabel(QString::fromUtf8(p_lpCaption), this);
    // The buddy makes the caption's & shortcut move focus to its field.
    lpLabel->setBuddy(p_lpEdit);
    lpFields->addWidget(lpLabel, p_i4Row, 0);
    lpFields->addWidget(p_lpEdit, p_i4Row, 1);
  };
  AddRow(0, "Fi&nd what:", edtFind);
  AddRow(1, "In fol&der:", edtFolder);
  lpFields->addWidget(btnBrowse, 1, 2);
  AddRow(2, "F&ile names:", edtFilter);

  auto *lpLeft = new QVBoxLayout;
  lpLeft->addLayout(lpFields);
  for (QCheckBox *lpBox : {chkMatchCase, chkRegex, chkWholeWord}) lpLeft->addWidget(lpBox);
  lpLeft->addWidget(lblMessage);
  lpLeft->addStretch();

  auto *lpButtons = new QVBoxLayout;
  lpButtons->addWidget(btnFind);
  lpButtons->addWidget(btnCancel);
  lpButtons->addStretch();

  auto *lpMain = new QHBoxLayout(this);
  lpMain->addLayout(lpLeft, 1);
  lpMain->addLayout(lpButtons);
  // 520 wide, with the height the layout asks for.
  resize(520, sizeHint().height());

  // textEdited fires only on the user's edits, not on setText, which is why SetFindText stores the
  // bytes itself.
  connect(edtFind, &QLineEdit::textEdited, this,
          [this](const QString &p_sText) { pvt_saFindText = saUtf8Bytes(p_sText); });
  connect(btnBrowse, &QPushButton::clicked, this, &TfrmFindInFiles::pvt_ChooseFolder);
  // The dialog neither searches nor closes here; that is left to the receiver of Find.
  connect(btnFind, &QPushButton::clicked, this, &TfrmFindInFiles::Find);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFindInFiles::pvt_ChooseFolder() {
  // The dialog may go while the folder box runs (the window closing).
  const QPointer<TfrmFindInFiles> lpSelf(this);
  const QString sChosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Search in Folder"), edtFolder->text());
  // An empty result means the folder box was cancelled, and the folder already typed stays.
  if (lpSelf && !sChosen.isEmpty()) edtFolder->setText(sChosen);
}

void TfrmFindInFiles::SetFindText(const std::string &p_saText) {
  pvt_saFindText = p_saText;
  edtFind->setText(sFromUtf8Bytes(p_saText));
}

std::string TfrmFindInFiles::saFolder() const { return saUtf8Bytes(edtFolder->text()); }

void TfrmFindInFiles::SetFolder(const std::string &p_saFolder) { edtFolder->setText(sFromUtf8Bytes(p_saFolder)); }

std::string TfrmFindInFiles::saFilter() const { return saUtf8Bytes(edtFilter->text()); }

void TfrmFindInFiles::SetFilter(const std::string &p_saFilter) { edtFilter->setText(sFromUtf8Bytes(p_saFilter)); }

TSearchOptions TfrmFindInFiles::Options() const {
  TSearchOptions Options;
  Options.bMatchCase = chkMatchCase->isChecked();
  Options.bRegex = chkRegex->isChecked();
  Options.bWholeWord = chkWholeWord->isChecked();
  return Options;
}

void TfrmFindInFiles::SetOptions(const TSearchOptions &p_Options) {
  chkMatchCase->setChecked(p_Options.bMatchCase);
  chkRegex->setChecked(p_Options.bRegex);
  chkWholeWord->setChecked(p_Options.bWholeWord);
}

void TfrmFindInFiles::SetMessage(const std::string &p_saText) {
  lblMessage->setText(sFromUtf8Bytes(p_saText));
  // Empty text hides the line, so the layout closes up.
  lblMessage->setVisible(!p_saText.empty());
}

std::string TfrmFindInFiles::saMessage() const { return saUtf8Bytes(lblMessage->text()); }
