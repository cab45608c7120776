/*
 * Builds the shared non-modal find dialog: a find row in a grid, option check boxes beside an
 * Up/Down group, a hidden message label, and a button column on the right. The grid and the button
 * column are protected members, so a subclass adds rows and buttons after this constructor has
 * run. The find text is stored as bytes; SetFindText sets it, and it is overwritten only when the
 * user edits the box. The option getters read the widgets directly, and Options gathers them into
 * one TSearchOptions.
 */
#include "tools/frm_search_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmSearchDialog::TfrmSearchDialog(QWidget *p_lpParent) : QDialog(p_lpParent) {
  setModal(false);

  edtFind = new QLineEdit(this);
  edtFind->setObjectName(QStringLiteral("edtFind"));
  chkMatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
  chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
  chkRegex = new QCheckBox(QStringLiteral("Re&gular expression"), this);
  chkRegex->setObjectName(QStringLiteral("chkRegex"));
  chkWholeWord = new QCheckBox(QStringLiteral("Whole w&ord"), this);
  chkWholeWord->setObjectName(QStringLiteral("chkWholeWord"));
  chkWrap = new QCheckBox(QStringLiteral("&Wrap around"), this);
  chkWrap->setObjectName(QStringLiteral("chkWrap"));
  lblMessage = new QLabel(this);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  lblMessage->setWordWrap(true);
  // Plain text, so a pattern error that holds '<' or '&' shows exactly as written and is not read
  // as markup.
  lblMessage->setTextFormat(Qt::PlainText);
  // Hidden until SetMessage gets a non-empty text, so the empty label takes no room in the layout.
  lblMessage->hide();

  auto *lpDirection = new QGroupBox(QStringLiteral("Direction"), this);
  rbUp = new QRadioButton(QStringLiteral("&Up"), lpDirection);
  rbUp->setObjectName(QStringLiteral("rbUp"));
  rbDown = new QRadioButton(QStringLiteral("&Down"), lpDirection);
  rbDown->setObjectName(QStringLiteral("rbDown"));
  rbDown->setChecked(true);
  auto *lpDirectionRow = new QHBoxLayout(lpDirection);
  lpDirectionRow->addWidget(rbUp);
  lpDirectionRow->addWidget(rbDown);

  btnFind = new QPushButton(QStringLiteral("&Find"), this);
  btnFind->setObjectName(QStringLiteral("btnFind"));
  // As the default button, Find is pressed by Enter in the find box.
  btnFind->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));

  // Created without a parent and placed into lpLeft below. Row 0 is the find row; a subclass adds
  // its own rows from 1 on.
  pvt_lpFields = new QGridLayout;
  auto *lpFindLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
  lpFindLabel->setBuddy(edtFind);
  pvt_lpFields->addWidget(lpFindLabel, 0, 0);
  pvt_lpFields->addWidget(edtFind, 0, 1);

  auto *lpLeft = new QVBoxLayout;
  lpLeft->addLayout(pvt_lpFields);
  auto *lpOptions = new QHBoxLayout;
  auto *lpChecks = new QVBoxLayout;
  for (QCheckBox *lpBox : {chkMatchCase, chkRegex, chkWholeWord, chkWrap}) lpChecks->addWidget(lpBox);
  lpOptions->addLayout(lpChecks);
  lpOptions->addWidget(lpDirection, 0, Qt::AlignTop);
  lpLeft->addLayout(lpOptions);
  lpLeft->addWidget(lblMessage);
  lpLeft->addStretch();

  pvt_lpButtons = new QVBoxLayout;
  pvt_lpButtons->addWidget(btnFind);
  pvt_lpButtons->addWidget(btnCancel);
  // The stretch keeps the buttons at the top. A subclass that inserts buttons must use an index
  // before the stretch.
  pvt_lpButtons->addStretch();

  auto *lpMain = new QHBoxLayout(this);
  lpMain->addLayout(lpLeft, 1);
  lpMain->addLayout(pvt_lpButtons);

  // textEdited fires only for the user's edits and not for setText, so bytes set by SetFindText
  // survive until the user types.
  connect(edtFind, &QLineEdit::textEdited, this, [this](const QString &p_sText) {
    const QByteArray utf8 = p_sText.toUtf8();
    pvt_saFindText.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  });
  connect(btnFind, &QPushButton::clicked, this, &TfrmSearchDialog::Find);
  // reject only hides the dialog, so its widgets and values remain for the next time it is shown.
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSearchDialog::SetFindText(const std::string &p_saText) {
  pvt_saFindText = p_saText;
  // fromUtf8 substitutes invalid bytes for display only; pvt_saFindText keeps the original bytes.
  edtFind->setText(QString::fromUtf8(p_saText.data(), static_cast<qsizetype>(p_saText.size())));
}

bool TfrmSearchDialog::bMatchCase() const { return chkMatchCase->isChecked(); }

void TfrmSearchDialog::SetMatchCase(bool p_bOn) { chkMatchCase->setChecked(p_bOn); }

bool TfrmSearchDialog::bDown() const { return rbDown->isChecked(); }

void TfrmSearchDialog::SetDown(bool p_bDown) {
  if (p_bDown) rbDown->setChecked(true);
  else rbUp->setChecked(true);
}

bool TfrmSearchDialog::bRegex() const { return chkRegex->isChecked(); }

void TfrmSearchDialog::SetRegex(bool p_bOn) { chkRegex->setChecked(p_bOn); }

bool TfrmSearchDialog::bWholeWord() const { return chkWholeWord->isChecked(); }

void TfrmSearchDialog::SetWholeWord(bool p_bOn) { chkWholeWord->setChecked(p_bOn); }

bool TfrmSearchDialog::bWrap() const { return chkWrap->isChecked(); }

void TfrmSearchDialog::SetWrap(bool p_bOn) { chkWrap->setChecked(p_bOn); }

TSearchOptions TfrmSearchDialog::Options() const {
  TSearchOptions Options;
  Options.bMatchCase = bMatchCase();
  Options.bRegex = bRegex();
  Options.bWholeWord = bWholeWord();
  Options.bWrap = bWrap();
  return Options;
}

void TfrmSearchDialog::SetMessage(const std::string &p_saText) {
  lblMessage->setText(QString::fromStdString(p_saText));
  lblMessage->setVisible(!p_saText.empty());
}

std::string TfrmSearchDialog::saMessage() const { return lblMessage->text().toStdString(); }
