// Edit > Find in Files: the dialog FIF, the search on a thread of its own
// under a progress window (files searched, matches; Cancel or Escape stops
// it), and the result in the output pane, shown if hidden. The pane's lines
// read "path:line:column: text" with absolute paths, after a heading line
// naming the searched folder, so a line leads to its file whatever folder
// the pane's other tools ran in.
#pragma once

#include <QObject>
#include <QPointer>

#include <string>

#include "tools/find_in_files.h"

class TBuildHost;
class TfrmFindInFiles;
class TfrmSearchDialog;

class TFindInFilesTool : public QObject {
  Q_OBJECT

public:
  // The dialog is created here, owned by the host window.
  TFindInFilesTool(TBuildHost &p_Host, QObject *p_lpParent);
  ~TFindInFilesTool() override;

  TfrmFindInFiles *FIF() const;

  // Edit > Find in Files, Ctrl+Shift+F. The first time the dialog takes the
  // find dialog's text and options (p_lpFD may be null), else the selection;
  // the folder follows the document's folder (the current folder for an
  // untitled document) until the user types another. Then shows the dialog.
  void Editor_FindInFiles(const TfrmSearchDialog *p_lpFD);
  // FIF's Find button: searches and fills the output pane; the dialog closes
  // unless the request was refused (invalid pattern, no such folder), which
  // it then shows.
  void FIFFind_OnFind();

  // The folder of the last search, absolute; empty before the first. The
  // pane's paths are absolute already, this names where they were found.
  const std::string &saSearchedFolder() const { return pvt_saSearchedFolder; }
  // The result of the last search.
  const TFindInFilesResult &LastResult() const { return pvt_LastResult; }

private:
  // Runs the search on its own thread, with the windows painting, and
  // waits for it.
  TFindInFilesResult pvt_RunWithProgress(const TFindInFilesRequest &p_Request, TBoundedLines &p_Out);
  std::string pvt_saDocumentFolder() const;

  TBuildHost &pvt_Host;
  QPointer<TfrmFindInFiles> pvt_lpFIF;
  bool pvt_bFirstShow = true;
  bool pvt_bBusy = false;
  std::string pvt_saDefaultFolder;  // the folder last filled in for the user
  std::string pvt_saSearchedFolder;
  TFindInFilesResult pvt_LastResult;
};
