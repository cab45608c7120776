// Crash recovery: the document's unsaved edits are kept in a record under
// the state folder while it is edited; a record an earlier run left behind
// is offered back when its document is opened again (or, for an untitled
// one, when the program starts without a document).
#include "app/frm_editor.h"

#include <QDateTime>

#include <filesystem>
#include <string>

#include "app/doc_names.h"
#include "foundation/u01g_fileio.h"
#include "foundation/u01g_journal.h"
#include "platform/edit_recorder.h"
#include "platform/editor_buffer.h"
#include "platform/recovery_files.h"
#include "platform/source_editor.h"
#include "windows/frm_yes_no.h"

namespace {

// Records name their document by its absolute path: a name relative to the
// folder the program started in means another file in the next run.
std::string saRecordedPath(const std::string& p_saPath) { return saAbsolutePath(p_saPath); }

std::string saWhen(const TRecoveryRecord& p_Record) {
  return QDateTime::fromSecsSinceEpoch(p_Record.i8Written).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
}

std::string saWhat(const TRecoveryRecord& p_Record) {
  return p_Record.Header.saPath.empty() ? "an untitled document" : p_Record.Header.saPath;
}

// After the user declined the text: deleted for good, or put aside where it
// is not offered again. Never without asking.
void DiscardOrKeepAside(TfrmEditor& p_Window, const TRecoveryRecord& p_Record, const std::string* p_lpText) {
  const int32_t i4Answer =
      iAskYesNo(&p_Window, "Discard unsaved changes?",
                "Delete the unsaved changes to " + saWhat(p_Record) + " from " + saWhen(p_Record) +
                    " for good?\n\nNo keeps them aside in " + saKeptFolder() + ".");
  std::string saError, saWhere;
  if (i4Answer == 1 ? bRemoveRecoveryRecord(p_Record.saFile, saError)
                    : bKeepRecoveryRecordAside(p_Record, p_lpText, saWhere, saError))
    return;
  p_Window.ShowInformation("Unsaved changes", "The recovery record could not be changed: " + saError);
}

}  // namespace

void TfrmEditor::pvt_StartRecovery() {
  pvt_Recovery = std::make_unique<TEditRecorder>([this] { return SE; });
  for (TSourceEditor* lpEditor : pvt_Slots)
    if (lpEditor) pvt_Recovery->Watch(*lpEditor);
  // Later, from the event loop: the failure may be found while a command runs.
  connect(
      pvt_Recovery.get(), &TEditRecorder::WriteFailed, this,
      [this](const QString& p_sMessage) {
        pvt_Guarded([&] {
          ShowInformation("Unsaved changes are not being kept",
                          "The recovery record cannot be written (" + p_sMessage.toStdString() +
                              "). Editing goes on; save your work to keep it.");
        });
      },
      Qt::QueuedConnection);
  pvt_Recovery->NewDocument(saRecordedPath(ARXEDIT ? ARXEDIT->saFileName : std::string()));
}

void TfrmEditor::pvt_RecoverySaved() {
  if (pvt_Recovery && ARXEDIT) pvt_Recovery->Saved(saRecordedPath(ARXEDIT->saFileName));
}

void TfrmEditor::pvt_RecoveryNewDocument(const std::string& p_saPath, bool p_bOffer) {
  if (!pvt_Recovery || !ARXEDIT) return;
  const std::string saPath = saRecordedPath(p_saPath);
  pvt_Recovery->NewDocument(saPath);
  if (!p_bOffer) return;
  for (const TRecoveryRecord& Record : FindRecoveryRecords(saPath)) {
    std::string saBytes;
    std::uint16_t u2IOResult = 0;
    if (!bLoadTextFile(Record.saFile, saBytes, u2IOResult)) continue;
    TJournalContent Content;
    std::string saText;
    // The editor holds the file's bytes as just read: the record's edits
    // apply to them only when they are the ones it was made against.
    const TJournalReplay Result = bReadJournal(saBytes, Content)
                                      ? ReplayJournal(Content, svEditorText(*SE), saText)
                                      : TJournalReplay::Damaged;
    saBytes.clear();
    if (Result != TJournalReplay::Ok) {
      const std::string saWhy = Result == TJournalReplay::BaseChanged
                                    ? "the file has changed since, so they cannot be applied to it"
                                    : "the record of them is damaged";
      const int32_t i4Answer =
          iAskYesNo(this, "Unsaved changes cannot be recovered",
                    "Unsaved changes to " + saWhat(Record) + " from " + saWhen(Record) + " were found, but " +
                        saWhy + ".\n\nDelete them? No keeps them aside in " + saKeptFolder() + ".");
      std::string saError, saWhere;
      if (!(i4Answer == 1 ? bRemoveRecoveryRecord(Record.saFile, saError)
                          : bKeepRecoveryRecordAside(Record, nullptr, saWhere, saError)))
        ShowInformation("Unsaved changes", "The recovery record could not be changed: " + saError);
      continue;
    }
    // Edits that came to nothing: there is nothing to lose.
    if (saText == svEditorText(*SE)) {
      std::string saError;
      bRemoveRecoveryRecord(Record.saFile, saError);
      continue;
    }
    if (iAskYesNo(this, "Recover unsaved changes?",
                  "Unsaved changes to " + saWhat(Record) + " from " + saWhen(Record) +
                      " were not saved when the program last ended.\n\nRecover them?") != 1) {
      DiscardOrKeepAside(*this, Record, &saText);
      continue;
    }
    SE->SetText(saText);
    ARXEDIT->pvt_Write_pvt_bFileChanged(true);
    // The record goes on from where it ended.
    pvt_Recovery->Adopt(Record, Content);
    return;
  }
}
