/*
 * Stores the document's changed flag and enables the Save menu item and the Save button exactly
 * while it is true; either control may be null.
 */
#include "app/tarx_edit.h"

#include <QAction>

TARXEdit::TARXEdit(QAction* p_lpSaveItem, QAction* p_lpSaveButton)
    : pvt_lpSaveItem(p_lpSaveItem), pvt_lpSaveButton(p_lpSaveButton) {}

TARXEdit::~TARXEdit() = default;

void TARXEdit::pvt_Write_pvt_bFileChanged(bool p_bValue) {
  pvt_bFileChanged = p_bValue;
  if (pvt_lpSaveItem) pvt_lpSaveItem->setEnabled(p_bValue);
  if (pvt_lpSaveButton) pvt_lpSaveButton->setEnabled(p_bValue);
}
