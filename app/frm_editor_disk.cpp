// Changes made on disk by other programs: the document's file is watched
// while it is open, a change is asked about once, and a save never
// overwrites a change on disk without the user's consent.
#include "app/frm_editor.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>

#include "app/doc_names.h"
#include "foundation/u01g_common.h"
#include "platform/editor_buffer.h"
#include "platform/source_editor.h"
#include "windows/frm_yes_no.h"

namespace {

QString pvt_sPath(const std::string& p_saPath) { return QFile::decodeName(QByteArray::fromStdString(p_saPath)); }

}  // namespace

void TfrmEditor::pvt_RememberDiskFile() {
  if (!ARXEDIT) return;
  pvt_saDiskFile = ARXEDIT->saFileName;
  pvt_DiskState = FileIdentityOf(pvt_saDiskFile);
  pvt_DiskStateTold = pvt_DiskState;
  if (!pvt_lpDiskWatcher) {
    pvt_lpDiskWatcher = new QFileSystemWatcher(this);
    connect(pvt_lpDiskWatcher, &QFileSystemWatcher::fileChanged, this, [this] { pvt_CheckDiskFileLater(); });
    // A file replaced by rename leaves the file watch; its folder still sees it.
    connect(pvt_lpDiskWatcher, &QFileSystemWatcher::directoryChanged, this, [this] { pvt_CheckDiskFileLater(); });
  }
  const QStringList asWatched = pvt_lpDiskWatcher->files() + pvt_lpDiskWatcher->directories();
  if (!asWatched.isEmpty()) pvt_lpDiskWatcher->removePaths(asWatched);
  if (pvt_saDiskFile.empty()) return;
  pvt_lpDiskWatcher->addPath(pvt_sPath(pvt_saDiskFile));
  const std::string saFolder = saExtractFilePath(pvt_saDiskFile);
  pvt_lpDiskWatcher->addPath(pvt_sPath(saFolder.empty() ? std::string(".") : saFolder));
}

void TfrmEditor::pvt_ForgetDiskFile() {
  if (ARXEDIT) ARXEDIT->saFileName.clear();
  pvt_RememberDiskFile();
}

void TfrmEditor::changeEvent(QEvent* p_lpEvent) {
  QMainWindow::changeEvent(p_lpEvent);
  // Coming back to the window is when a user expects to hear about changes
  // made elsewhere meanwhile.
  if (p_lpEvent->type() == QEvent::ActivationChange && isActiveWindow()) pvt_CheckDiskFileLater();
}

void TfrmEditor::pvt_CheckDiskFileLater() {
  // Never from inside the event that noticed it, and once for a burst.
  if (pvt_bDiskCheckQueued) return;
  pvt_bDiskCheckQueued = true;
  QTimer::singleShot(0, this, [this] {
    pvt_bDiskCheckQueued = false;
    pvt_Guarded([this] { CheckDiskFile(); });
  });
}

void TfrmEditor::CheckDiskFile() {
  if (!ARXEDIT || pvt_bShutDown || pvt_bDiskCheckRunning || pvt_saDiskFile.empty()) return;
  if (ARXEDIT->saFileName != pvt_saDiskFile || !pvt_DiskState.bThere) return;
  // A box of ours is up (a save in progress, another question): the check
  // comes again when the window is active once more.
  if (QApplication::activeModalWidget()) return;
  const TFileIdentity Now = FileIdentityOf(pvt_saDiskFile);
  if (Now == pvt_DiskState || Now == pvt_DiskStateTold) return;
  pvt_DiskStateTold = Now;
  pvt_bDiskCheckRunning = true;
  struct TDone {
    bool& b;
    ~TDone() { b = false; }
  } Done{pvt_bDiskCheckRunning};

  const std::string& saName = pvt_saDiskFile;
  if (!Now.bThere) {
    // Kept as changed, so that Save writes it back.
    ARXEDIT->pvt_Write_pvt_bFileChanged(true);
    ShowInformation("File deleted", saName + " was deleted or moved away on disk.\r\nSave writes it back.");
    return;
  }
  if (!ARXEDIT->pvt_Read_pvt_bFileChanged()) {
    if (iAskYesNo(this, "File changed on disk", saName + " was changed on disk by another program.\r\nReload it?") == 1)
      pvt_ReloadFromDisk();
    return;
  }
  // Yes would lose the changes made here: Enter keeps them.
  if (iAskYesNo(this, "File changed on disk",
                saName + " was changed on disk by another program.\r\nReload it and lose the changes made here?",
                true) == 1)
    pvt_ReloadFromDisk();
}

void TfrmEditor::pvt_ReloadFromDisk() {
  const std::int32_t i4Line = SE->CaretXY().i4Y - 1;
  std::uint16_t u2IOResult = 0;
  TTextEncoding Encoding{FallbackEncoding(), false};
  if (!pvt_bReadDocumentFile(*SE, pvt_saDiskFile, u2IOResult, Encoding, true)) {
    if (u2IOResult != TSourceEditor::kIOResultTooLarge)
      ShowInformation("Unable to open file.",
                      "IOError: " + saIOResult(u2IOResult) + "\r\n" + "Error loading: " + pvt_saDiskFile);
    return;
  }
  ARXEDIT->Encoding = Encoding;
  ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  SE->MarkSaved();
  pvt_RememberDiskFile();
  // The text on disk is the new base of the recovery record.
  pvt_RecoveryNewDocument(pvt_saDiskFile, false);
  // The caret stays on its line where the new text still has it.
  SE->SetSelStart(i8EditorColumnOffset(*SE, std::min(i4Line, SE->i4LineCount() - 1), 0) + 1);
}

bool TfrmEditor::pvt_bMayOverwriteDiskFile() {
  // Save As to another name writes a file the document never came from.
  if (!ARXEDIT || ARXEDIT->saFileName != pvt_saDiskFile || !pvt_DiskState.bThere) return true;
  const TFileIdentity Now = FileIdentityOf(pvt_saDiskFile);
  if (Now == pvt_DiskState) return true;
  // The save itself tells the user about this state: no later notice.
  pvt_DiskStateTold = Now;
  // Gone meanwhile: writing it back is what the user asks for.
  if (!Now.bThere) return true;
  return iAskYesNo(this, "File changed on disk",
                   pvt_saDiskFile +
                       " was changed on disk by another program since it was opened or saved here.\r\n"
                       "Overwrite it with the text here?",
                   true) == 1;
}
