// FIF, the Find in Files dialog: find text, folder, file-name filter and the
// find dialog's options (no direction, no wrap). It stays open beside the
// editor like the find dialog and keeps its values for the whole run; Find
// asks for the search, which reports an invalid pattern in the dialog.
#pragma once

#include <QDialog>

#include <string>

#include "tools/pattern_search.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmFindInFiles : public QDialog {
  Q_OBJECT

public:
  explicit TfrmFindInFiles(QWidget *p_lpParent);

  // The find text as bytes: a text taken from the editor or the find dialog
  // keeps its exact bytes until the user edits it.
  const std::string &saFindText() const { return pvt_saFindText; }
  void SetFindText(const std::string &p_saText);
  std::string saFolder() const;
  void SetFolder(const std::string &p_saFolder);
  std::string saFilter() const;
  void SetFilter(const std::string &p_saFilter);
  // Match case, regular expression and whole word.
  TSearchOptions Options() const;
  void SetOptions(const TSearchOptions &p_Options);
  // A line under the fields, e.g. why a pattern is invalid; empty hides it.
  void SetMessage(const std::string &p_saText);
  std::string saMessage() const;

  QLineEdit *edtFind = nullptr;
  QLineEdit *edtFolder = nullptr;
  QPushButton *btnBrowse = nullptr;
  QLineEdit *edtFilter = nullptr;
  QCheckBox *chkMatchCase = nullptr;
  QCheckBox *chkRegex = nullptr;
  QCheckBox *chkWholeWord = nullptr;
  QLabel *lblMessage = nullptr;
  QPushButton *btnFind = nullptr;
  QPushButton *btnCancel = nullptr;

signals:
  void Find();

private:
  void pvt_ChooseFolder();

  std::string pvt_saFindText;
};
