// What the find and the replace dialog share: the find text, the search
// options, the direction and the Find button. Both stay open beside the
// editor (not modal) and keep their values for the whole run.
#pragma once

#include <QDialog>

#include <string>

#include "tools/pattern_search.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

class TfrmSearchDialog : public QDialog {
  Q_OBJECT

public:
  explicit TfrmSearchDialog(QWidget *p_lpParent);

  // The find text as bytes: a text taken from the editor keeps its exact
  // bytes until the user edits it.
  const std::string &saFindText() const { return pvt_saFindText; }
  void SetFindText(const std::string &p_saText);
  bool bMatchCase() const;
  void SetMatchCase(bool p_bOn);
  // Direction down (true) or up.
  bool bDown() const;
  void SetDown(bool p_bDown);
  bool bRegex() const;
  void SetRegex(bool p_bOn);
  bool bWholeWord() const;
  void SetWholeWord(bool p_bOn);
  bool bWrap() const;
  void SetWrap(bool p_bOn);
  // Match case, regular expression, whole word and wrap around together.
  TSearchOptions Options() const;
  // A line under the fields, e.g. why a pattern is invalid; empty hides it.
  void SetMessage(const std::string &p_saText);
  std::string saMessage() const;

  QLineEdit *edtFind = nullptr;
  QCheckBox *chkMatchCase = nullptr;
  QCheckBox *chkRegex = nullptr;
  QCheckBox *chkWholeWord = nullptr;
  QCheckBox *chkWrap = nullptr;
  QLabel *lblMessage = nullptr;
  QRadioButton *rbUp = nullptr;
  QRadioButton *rbDown = nullptr;
  QPushButton *btnFind = nullptr;
  QPushButton *btnCancel = nullptr;

signals:
  void Find();

protected:
  // Rows of labelled text boxes and the column of buttons, for the replace dialog.
  QGridLayout *pvt_lpFields = nullptr;
  QVBoxLayout *pvt_lpButtons = nullptr;

private:
  std::string pvt_saFindText;
};
