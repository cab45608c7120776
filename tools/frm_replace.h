// RD, the replace dialog: the find dialog's fields plus the replace text and
// the Replace and Replace All buttons. The replace-all flag tells which of
// the two was pressed last.
#pragma once

#include <string>

#include "tools/frm_search_dialog.h"

class TfrmReplace : public TfrmSearchDialog {
  Q_OBJECT

public:
  explicit TfrmReplace(QWidget *p_lpParent);

  const std::string &saReplaceText() const { return pvt_saReplaceText; }
  void SetReplaceText(const std::string &p_saText);
  bool bReplaceAll() const { return pvt_bReplaceAll; }

  QLineEdit *edtReplace = nullptr;
  QPushButton *btnReplace = nullptr;
  QPushButton *btnReplaceAll = nullptr;

signals:
  // Replace or Replace All; bReplaceAll() says which.
  void Replace();

private:
  std::string pvt_saReplaceText;
  bool pvt_bReplaceAll = false;
};
