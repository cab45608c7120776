// TEditRecorder: keeps a recovery record of the document's unsaved edits, so
// that they survive the program's death.
//
// It listens to the editors it watches: each insert and delete Scintilla
// reports is collected, and about a second after the first edit not yet
// written, the edits go to a writing thread that appends them to the record
// and syncs it. The record's base is the file as it was read (its digest is
// taken at the first edit, from the editor's bytes, which are the file's
// then), or a snapshot of the text where there is no file or it cannot be
// trusted: an untitled document, a file changed on disk since it was read, a
// text replaced as a whole, or a record grown larger than the document.
//
// Only the document's editor counts: one that is hidden (a language slot
// being filled or emptied) is not it. When the edits come from another
// editor or another Scintilla document than before, the text came there
// some other way than by editing, and the record starts again from a
// snapshot.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/u01g_journal.h"
#include "platform/recovery_files.h"

class TSourceEditor;

class TEditRecorder : public QObject {
  Q_OBJECT

public:
  static constexpr int i4FlushDelayMs = 1000;

  // p_DocumentEditor names the editor that shows the document now.
  explicit TEditRecorder(std::function<TSourceEditor*()> p_DocumentEditor, QObject* p_lpParent = nullptr);
  // Writes what is pending; the record stays for the next run to offer.
  ~TEditRecorder() override;

  void Watch(TSourceEditor& p_Editor);

  // A new document is in the document editor: the file p_saPath as just
  // read, or an untitled text for "". The record kept so far is removed;
  // none is written before the first edit.
  void NewDocument(const std::string& p_saPath);
  // The document was saved as p_saPath: its record goes, that file is the new base.
  void Saved(const std::string& p_saPath) { NewDocument(p_saPath); }
  // Goes on writing a record an earlier run left for p_saPath, whose text
  // the document editor holds now; p_Content is what was read from it.
  void Adopt(const TRecoveryRecord& p_Record, const TJournalContent& p_Content);

  // Hands what is pending to the writer now; with p_bWait, until it is on disk.
  void Flush(bool p_bWait = false);
  // The record being written; empty while there is none.
  const std::string& saRecordFile() const { return pvt_saRecordFile; }

signals:
  // Writing the record failed; told once. Editing goes on, and the record
  // is tried again, whole, a little later.
  void WriteFailed(const QString& p_sMessage);

private:
  enum class TState {
    Clean,     // no edit since the base; no record
    Journal,   // edits are collected against the record's base
    Snapshot,  // the next flush writes the whole text anew
  };
  void pvt_OnModified(TSourceEditor* p_lpEditor, int p_i4Pos, int p_i4Type, const char* p_lpText, int p_i4Length);
  void pvt_OnSavePoint(TSourceEditor* p_lpEditor);
  void pvt_TakeInsert();
  bool pvt_bStartRecord(TSourceEditor& p_Editor, int p_i4Pos, int p_i4Type, const char* p_lpText, int p_i4Length);
  void pvt_Track(TSourceEditor* p_lpEditor);
  void pvt_NeedSnapshot();
  void pvt_Arm();
  void pvt_WriteSnapshot();
  void pvt_CheckFailure();
  void pvt_ForgetRecord();

  std::function<TSourceEditor*()> pvt_DocumentEditor;
  TRecoveryWriter pvt_Writer;
  QTimer pvt_Timer;
  TState pvt_State = TState::Clean;
  QPointer<TSourceEditor> pvt_lpEditor;
  void* pvt_lpDoc = nullptr;
  std::string pvt_saPath;
  TFileIdentity pvt_BaseFile;
  TJournalEdits pvt_Edits;
  // An insert reported before it happened (-1: none).
  std::int64_t pvt_i8InsertPos = -1;
  std::int64_t pvt_i8InsertLength = 0;
  // The header (and base) of a record not yet created.
  std::string pvt_saHead;
  std::string pvt_saRecordFile;
  bool pvt_bRecordMade = false;
  // Edit bytes in the record, against the document's length.
  std::uint64_t pvt_u8RecordEdits = 0;
  bool pvt_bFailureTold = false;
  std::int64_t pvt_i8RetryAfterMs = 0;
};
