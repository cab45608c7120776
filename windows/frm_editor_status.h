// TfrmEditorStatus: shows what the main window knows about the document and
// is where the debug mode is switched.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the status window shows, taken from the document record.
struct TEditorStatusInfo {
  std::string saCurrentLang;
  std::string saSyntaxEditor;  // object name of the visible editor, e.g. "SEANY"
  std::string saFileName;      // empty for a document never saved
  bool bDebug = false;
  bool bFileChanged = false;
  std::int32_t iCompileExitStatus = -1;  // -1: nothing compiled yet
};

class TfrmEditorStatus : public QDialog {
  Q_OBJECT

public:
  explicit TfrmEditorStatus(QWidget* p_lpParent = nullptr);

  // Fills the six rows.
  void SetStatus(const TEditorStatusInfo& p_Info);
  // The debug switch as the user left it.
  bool bDebugChecked() const;

  QLabel* lblCurrentLang;
  QLabel* lblCurrentSyntaxEditor;
  QLineEdit* editFilename;
  QCheckBox* chkDebug;
  QLabel* lblChanges;
  QLabel* lblCompileExitStatus;
  QPushButton* btnClose;

protected:
  void showEvent(QShowEvent* p_lpEvent) override;
};
