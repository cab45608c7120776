// The status bar under the editor: the caret's line and column, the
// selection's length in characters, the document's line breaks and
// encoding, and whether it has unsaved changes. However many changes come
// in one event-loop turn, it is refreshed once, after them, so typing and
// searching pay no more than a flag.
#pragma once

#include <QObject>

class QLabel;
class QStatusBar;
class TSourceEditor;
class TfrmEditor;

class TStatusLine : public QObject {
  Q_OBJECT

public:
  explicit TStatusLine(TfrmEditor& p_Window);

  // Caret, selection and text changes of this editor ask for a refresh.
  void Watch(TSourceEditor& p_Editor);
  void RefreshLater();
  void Refresh();
  // The height it takes from the window.
  int i4Height() const;

private:
  QLabel* pvt_lpNewPart(const char* p_saName);

  TfrmEditor& pvt_Window;
  QStatusBar* pvt_lpBar = nullptr;
  QLabel* pvt_lpPosition = nullptr;
  QLabel* pvt_lpSelection = nullptr;
  QLabel* pvt_lpLineBreak = nullptr;
  QLabel* pvt_lpEncoding = nullptr;
  QLabel* pvt_lpModified = nullptr;
  QLabel* pvt_lpLargeFile = nullptr;
  bool pvt_bQueued = false;
};
