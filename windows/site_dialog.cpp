#include "windows/site_dialog.h"

#include <QCloseEvent>

#include <utility>

TSiteDialog::TSiteDialog(QWidget* p_lpParent, std::string p_saSiteAddress)
    : QDialog(p_lpParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      pvt_saSiteAddress(std::move(p_saSiteAddress)) {}

void TSiteDialog::reject() {
  // The exchange owns the window until the site has answered.
  if (pvt_bBusy) return;
  QDialog::reject();
}

void TSiteDialog::closeEvent(QCloseEvent* p_lpEvent) {
  if (pvt_bBusy) {
    p_lpEvent->ignore();
    return;
  }
  QDialog::closeEvent(p_lpEvent);
}

void TSiteDialog::CentreOnOwner() {
  const QWidget* lpOwner = parentWidget() ? parentWidget()->window() : nullptr;
  if (!lpOwner) return;
  const QRect Frame = frameGeometry();
  const QPoint Centre = lpOwner->frameGeometry().center();
  move(Centre.x() - Frame.width() / 2, Centre.y() - Frame.height() / 2);
}
