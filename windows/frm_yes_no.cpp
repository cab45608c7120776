#include "windows/frm_yes_no.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace {

constexpr int iClientWidth = 327;
constexpr int iClientHeight = 162;
constexpr int iButtonWidth = 90;
constexpr int iButtonHeight = 30;
constexpr int iButtonGap = 20;
constexpr int iButtonTop = 112;
constexpr int iLabelWidth = 275;
constexpr int iLabelHeight = 63;

QString pvt_sFromBytes(const std::string& p_saText) {
  return QString::fromUtf8(p_saText.data(), static_cast<qsizetype>(p_saText.size()));
}

}  // namespace

TfrmYesNo::TfrmYesNo(QWidget* p_lpParent)
    : QDialog(p_lpParent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Label1(new QLabel(this)),
      bbtnYes(new QPushButton(this)),
      bbtnNo(new QPushButton(this)),
      iResult(-1) {
  setObjectName(QStringLiteral("frmYesNo"));
  setWindowTitle(QStringLiteral("Save Changes?"));
  setFixedSize(iClientWidth, iClientHeight);
  QIcon Icon = QApplication::windowIcon();
  if (Icon.isNull()) Icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion);
  setWindowIcon(Icon);

  Label1->setObjectName(QStringLiteral("Label1"));
  // Messages carry file names and parser errors: never read them as markup.
  Label1->setTextFormat(Qt::PlainText);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setGeometry((iClientWidth - iLabelWidth) / 2, 24, iLabelWidth, iLabelHeight);
  Label1->setText(QStringLiteral("Save Changes?"));

  bbtnYes->setObjectName(QStringLiteral("bbtnYes"));
  bbtnYes->setText(QStringLiteral("&Yes"));
  bbtnNo->setObjectName(QStringLiteral("bbtnNo"));
  bbtnNo->setText(QStringLiteral("&No"));
  bbtnYes->setDefault(true);

  connect(bbtnYes, &QPushButton::clicked, this, [this] { pvt_Answer(1); });
  connect(bbtnNo, &QPushButton::clicked, this, [this] { pvt_Answer(0); });
}

int32_t TfrmYesNo::ShowModal() {
  iResult = -1;
  // The owner may be torn down while the box waits; then the box went with it.
  QPointer<TfrmYesNo> lpSelf(this);
  exec();
  if (!lpSelf) return -1;
  return iResult;
}

void TfrmYesNo::pvt_Answer(int32_t p_iResult) {
  iResult = p_iResult;
  accept();
}

void TfrmYesNo::showEvent(QShowEvent* p_lpEvent) {
  // A message longer than the label grows the box downwards instead of being
  // cut off, as far as the screen allows.
  const int iLabelNeeds = Label1->heightForWidth(iLabelWidth);
  int iLabelMax = iLabelHeight;
  if (const QScreen* lpScreen = screen())
    iLabelMax = std::max(iLabelHeight, lpScreen->availableGeometry().height() - (iClientHeight - iLabelHeight) - 80);
  const int iExtra = std::clamp(iLabelNeeds, iLabelHeight, iLabelMax) - iLabelHeight;
  Label1->resize(iLabelWidth, iLabelHeight + iExtra);
  setFixedSize(iClientWidth, iClientHeight + iExtra);
  // Callers hide a button before showing: centre whatever buttons remain.
  std::vector<QPushButton*> alpButtons;
  for (QPushButton* lpButton : {bbtnYes, bbtnNo})
    if (!lpButton->isHidden()) alpButtons.push_back(lpButton);
  const int iCount = static_cast<int>(alpButtons.size());
  int iLeft = (iClientWidth - iCount * iButtonWidth - (iCount > 0 ? (iCount - 1) * iButtonGap : 0)) / 2;
  for (QPushButton* lpButton : alpButtons) {
    lpButton->setGeometry(iLeft, iButtonTop + iExtra, iButtonWidth, iButtonHeight);
    iLeft += iButtonWidth + iButtonGap;
  }
  if (!p_lpEvent->spontaneous()) pvt_CentreOnScreen();
  QDialog::showEvent(p_lpEvent);
}

void TfrmYesNo::pvt_CentreOnScreen() {
  QScreen* lpScreen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!lpScreen) return;
  const QRect Area = lpScreen->availableGeometry();
  // The frame is not known before the first showing; the client size is close enough.
  const QSize Frame = frameGeometry().size().expandedTo(size());
  move(Area.x() + (Area.width() - Frame.width()) / 2, Area.y() + (Area.height() - Frame.height()) / 2);
}

void ShowInfoBox(QWidget* p_lpParent, const std::string& p_saTitle, const std::string& p_saMessage,
                 const std::string& p_saButton) {
  QPointer<TfrmYesNo> lpBox = new TfrmYesNo(p_lpParent);
  lpBox->setWindowTitle(pvt_sFromBytes(p_saTitle));
  lpBox->Label1->setText(pvt_sFromBytes(p_saMessage));
  lpBox->bbtnYes->setText(pvt_sFromBytes(p_saButton));
  lpBox->bbtnNo->hide();
  lpBox->ShowModal();
  delete lpBox.data();
}

int32_t iAskYesNo(QWidget* p_lpParent, const std::string& p_saTitle, const std::string& p_saQuestion) {
  QPointer<TfrmYesNo> lpBox = new TfrmYesNo(p_lpParent);
  lpBox->setWindowTitle(pvt_sFromBytes(p_saTitle));
  lpBox->Label1->setText(pvt_sFromBytes(p_saQuestion));
  const int32_t iAnswer = lpBox->ShowModal();
  delete lpBox.data();
  return iAnswer;
}
