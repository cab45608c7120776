// FD, the find dialog: "Find...", find text, search options, direction, Find.
#pragma once

#include "tools/frm_search_dialog.h"

class TfrmFind : public TfrmSearchDialog {
  Q_OBJECT

public:
  explicit TfrmFind(QWidget *p_lpParent);
};
