/*
 * FD is the shared search dialog with only its object name and title set.
 */
#include "tools/frm_find.h"

TfrmFind::TfrmFind(QWidget *p_lpParent) : TfrmSearchDialog(p_lpParent) {
  setObjectName(QStringLiteral("FD"));
  setWindowTitle(QStringLiteral("Find..."));
}
