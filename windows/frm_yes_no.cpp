/*
 * Builds and runs the small modal box that shows a message with up to two buttons. ShowInfoBox and
 * iAskYesNo create a box, set caption, text and buttons, run ShowModal, then delete it. On each
 * showing, showEvent sizes the box to the message, places the buttons still visible in the row
 * under it and centres the box on the screen. A click stores 1 or 0 through pvt_Answer and ends
 * the modal loop. Closing by Escape or the close box leaves -1.
 */
#include "windows/frm_yes_no.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QFontMetrics>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <vector>

#include "platform/qt_text.h"

namespace {

constexpr int iClientWidth = 327;
constexpr int iClientHeight = 162;
constexpr int iButtonWidth = 90;
constexpr int iButtonHeight = 30;
constexpr int iButtonGap = 20;
constexpr int iButtonTop = 112;
constexpr int iLabelWidth = 275;
constexpr int iLabelHeight = 63;
constexpr int iLabelTop = 24;
// The label is centred in the design width: (327 - 275) / 2 = 26 on each side.
constexpr int iLabelLeft = (iClientWidth - iLabelWidth) / 2;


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
  // Falls back to the standard question icon when the application has none.
  if (Icon.isNull()) Icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion);
  setWindowIcon(Icon);

  Label1->setObjectName(QStringLiteral("Label1"));
  // Messages carry file names and parser errors: never read them as markup.
  Label1->setTextFormat(Qt::PlainText);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setGeometry(iLabelLeft, iLabelTop, iLabelWidth, iLabelHeight);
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
  // Reset on every run, so an earlier answer never stands for a box that was closed without a
  // click.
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

void TfrmYesNo::pvt_FitMessage() {
  // The design size is the least the box takes; a longer message makes it
  // wider (for a long word such as a path) and taller, never cut off.
  const QFontMetrics Metrics(Label1->font());
  int iWidest = 0;
  // Zero-width spaces count as breaks, so a path that was already split below is measured by its
  // pieces on later showings.
  for (const QString& sWord : Label1->text().split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]+")), Qt::SkipEmptyParts))
    iWidest = std::max(iWidest, Metrics.horizontalAdvance(sWord));
  // When a screen is known, the cap is its usable width less both label margins and 40, never
  // below 275: a screen 1920 wide gives 1920 - 52 - 40 = 1828.
  int iMaxLabelWidth = 900;
  if (QScreen* lpScreen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
    iMaxLabelWidth = std::max(iLabelWidth, lpScreen->availableGeometry().width() - 2 * iLabelLeft - 40);
  if (iWidest + 4 > iMaxLabelWidth) {
    // A path wider than the screen: let it wrap after its separators.
    QString sText = Label1->text();
    // The lookahead skips separators that already have a zero-width space, so showing the box
    // again adds none twice.
    static const QRegularExpression Separators(QStringLiteral("([/\\\\._-])(?!\\x{200B})"));
    sText.replace(Separators, QStringLiteral("\\1") + QChar(0x200B));
    Label1->setText(sText);
    // The label then takes the full cap and wraps at the inserted points.
    iWidest = iMaxLabelWidth;
  }
  // Four pixels of slack: a word 400 wide gives a label 404 wide and a box max(327, 404 + 52) =
  // 456 wide.
  const int iLabelW = std::clamp(iWidest + 4, iLabelWidth, iMaxLabelWidth);
  const int iLabelH = std::max(iLabelHeight, Label1->heightForWidth(iLabelW));
  const int iWidth = std::max(iClientWidth, iLabelW + 2 * iLabelLeft);
  Label1->setGeometry((iWidth - iLabelW) / 2, iLabelTop, iLabelW, iLabelH);
  // Extra label height moves the buttons and the box bottom down by the same amount: a label
  // needing 90 instead of 63 puts the buttons at 139 and makes the box 189 tall.
  pvt_iButtonTop = iButtonTop + (iLabelH - iLabelHeight);
  setFixedSize(iWidth, iClientHeight + (iLabelH - iLabelHeight));
}

void TfrmYesNo::showEvent(QShowEvent* p_lpEvent) {
  pvt_FitMessage();
  // Callers hide a button before showing: centre whatever buttons remain.
  std::vector<QPushButton*> alpButtons;
  for (QPushButton* lpButton : {bbtnYes, bbtnNo})
    if (!lpButton->isHidden()) alpButtons.push_back(lpButton);
  const int iCount = static_cast<int>(alpButtons.size());
  // Two buttons in the design width start at (327 - 180 - 20) / 2 = 63 and 173; one alone starts
  // at (327 - 90) / 2 = 118.
  int iLeft = (width() - iCount * iButtonWidth - (iCount > 0 ? (iCount - 1) * iButtonGap : 0)) / 2;
  for (QPushButton* lpButton : alpButtons) {
    lpButton->setGeometry(iLeft, pvt_iButtonTop, iButtonWidth, iButtonHeight);
    iLeft += iButtonWidth + iButtonGap;
  }
  // Window-system shows, such as a restore, keep the place the user gave the box.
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
  lpBox->setWindowTitle(sFromUtf8Bytes(p_saTitle));
  lpBox->Label1->setText(sFromUtf8Bytes(p_saMessage));
  lpBox->bbtnYes->setText(sFromUtf8Bytes(p_saButton));
  lpBox->bbtnNo->hide();
  lpBox->ShowModal();
  // If the box was destroyed with its owner, the pointer is null and the delete does nothing.
  delete lpBox.data();
}

int32_t iAskYesNo(QWidget* p_lpParent, const std::string& p_saTitle, const std::string& p_saQuestion,
                  bool p_bNoIsDefault) {
  QPointer<TfrmYesNo> lpBox = new TfrmYesNo(p_lpParent);
  lpBox->setWindowTitle(sFromUtf8Bytes(p_saTitle));
  lpBox->Label1->setText(sFromUtf8Bytes(p_saQuestion));
  // Enter then answers "&No", and the focus starts there.
  if (p_bNoIsDefault) {
    lpBox->bbtnNo->setDefault(true);
    lpBox->bbtnNo->setFocus();
  }
  const int32_t iAnswer = lpBox->ShowModal();
  delete lpBox.data();
  return iAnswer;
}
