// TfrmAbout: the about box with the program's picture, its shadowed title,
// the version line and the way to the maker's web site.
#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;

class TfrmAbout : public QDialog {
  Q_OBJECT

public:
  explicit TfrmAbout(QWidget* p_lpParent = nullptr);

  // Put into the version line when the box is shown.
  std::int32_t iVersion = 0;
  std::int32_t iRevision = 0;

  QLabel* imgPicture;
  QLabel* lblTitleShadow;  // black, under the title
  QLabel* lblTitle;
  QLabel* lblText;         // first line "v[@VERSION@].[@REVISION@]", then the credits
  QPushButton* btnClose;
  QPushButton* btnVisit;

  // "Visit us online...": the web site in the browser, not waited for.
  void btnVisitClick();

protected:
  void showEvent(QShowEvent* p_lpEvent) override;
};

// The about box's picture, drawn for the program (216 x 307).
QPixmap AboutPicture();
