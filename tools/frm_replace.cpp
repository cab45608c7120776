/*
 * Extends the shared search dialog with a replace row and two buttons. The replace text is stored
 * as bytes and is refreshed from the box only when the user edits it. Both buttons emit the same
 * Replace signal after setting the flag that bReplaceAll reports.
 */
#include "tools/frm_replace.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmReplace::TfrmReplace(QWidget *p_lpParent) : TfrmSearchDialog(p_lpParent) {
  setObjectName(QStringLiteral("RD"));
  setWindowTitle(QStringLiteral("Replace"));

  edtReplace = new QLineEdit(this);
  edtReplace->setObjectName(QStringLiteral("edtReplace"));
  auto *lpReplaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
  lpReplaceLabel->setBuddy(edtReplace);
  pvt_lpFields->addWidget(lpReplaceLabel, 1, 0);
  pvt_lpFields->addWidget(edtReplace, 1, 1);

  btnReplace = new QPushButton(QStringLiteral("&Replace"), this);
  btnReplace->setObjectName(QStringLiteral("btnReplace"));
  btnReplaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
  btnReplaceAll->setObjectName(QStringLiteral("btnReplaceAll"));
  // Below Find, above Cancel.
  pvt_lpButtons->insertWidget(1, btnReplace);
  pvt_lpButtons->insertWidget(2, btnReplaceAll);
  setTabOrder(edtFind, edtReplace);

  connect(edtReplace, &QLineEdit::textEdited, this, [this](const QString &p_sText) {
    const QByteArray utf8 = p_sText.toUtf8();
    pvt_saReplaceText.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  });
  connect(btnReplace, &QPushButton::clicked, this, [this] {
    pvt_bReplaceAll = false;
    emit Replace();
  });
  connect(btnReplaceAll, &QPushButton::clicked, this, [this] {
    pvt_bReplaceAll = true;
    emit Replace();
  });
}

void TfrmReplace::SetReplaceText(const std::string &p_saText) {
  // setText does not fire textEdited, so the stored bytes stay exact even when the box shows a
  // decoded form of them.
  pvt_saReplaceText = p_saText;
  edtReplace->setText(QString::fromUtf8(p_saText.data(), static_cast<qsizetype>(p_saText.size())));
}
