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
  btnFind->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));

  pvt_lpFields = new QGridLayout;
  auto *lpFindLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
  lpFindLabel->setBuddy(edtFind);
  pvt_lpFields->addWidget(lpFindLabel, 0, 0);
  pvt_lpFields->addWidget(edtFind, 0, 1);

  auto *lpLeft = new QVBoxLayout;
  lpLeft->addLayout(pvt_lpFields);
  auto *lpOptions = new QHBoxLayout;
  lpOptions->addWidget(chkMatchCase);
  lpOptions->addWidget(lpDirection);
  lpLeft->addLayout(lpOptions);
  lpLeft->addStretch();

  pvt_lpButtons = new QVBoxLayout;
  pvt_lpButtons->addWidget(btnFind);
  pvt_lpButtons->addWidget(btnCancel);
  pvt_lpButtons->addStretch();

  auto *lpMain = new QHBoxLayout(this);
  lpMain->addLayout(lpLeft, 1);
  lpMain->addLayout(pvt_lpButtons);

  connect(edtFind, &QLineEdit::textEdited, this, [this](const QString &p_sText) {
    const QByteArray utf8 = p_sText.toUtf8();
    pvt_saFindText.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  });
  connect(btnFind, &QPushButton::clicked, this, &TfrmSearchDialog::Find);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSearchDialog::SetFindText(const std::string &p_saText) {
  pvt_saFindText = p_saText;
  edtFind->setText(QString::fromUtf8(p_saText.data(), static_cast<qsizetype>(p_saText.size())));
}

bool TfrmSearchDialog::bMatchCase() const { return chkMatchCase->isChecked(); }

void TfrmSearchDialog::SetMatchCase(bool p_bOn) { chkMatchCase->setChecked(p_bOn); }

bool TfrmSearchDialog::bDown() const { return rbDown->isChecked(); }

void TfrmSearchDialog::SetDown(bool p_bDown) {
  if (p_bDown) rbDown->setChecked(true);
  else rbUp->setChecked(true);
}
