#include "platform/edit_recorder.h"

#include <QDateTime>

#include <ctime>
#include <exception>

#include "platform/editor_buffer.h"
#include "platform/sci_call.h"
#include "platform/source_editor.h"

namespace {

using B = QsciScintillaBase;

constexpr int kInserts = B::SC_MOD_INSERTTEXT | B::SC_MOD_BEFOREINSERT;
constexpr int kDeletes = B::SC_MOD_DELETETEXT | B::SC_MOD_BEFOREDELETE;
constexpr int kBefore = B::SC_MOD_BEFOREINSERT | B::SC_MOD_BEFOREDELETE;
// The record is written anew once its edits outgrow the document by this much.
constexpr std::uint64_t kRecordSlack = 4096;
// After a failed write, the next whole record is tried this much later.
constexpr std::int64_t kRetryMs = 30000;
// What an edit record costs beyond its bytes: kind, length, offset, count, digest.
constexpr std::uint64_t kEditOverhead = 1 + 8 + 8 + 8 + 8;

void* lpDocOf(const TSourceEditor& p_Editor) { return p_Editor.SendScintillaPtrResult(B::SCI_GETDOCPOINTER); }

// Hidden on purpose: a language slot that does not hold the document.
bool bSetAside(const TSourceEditor& p_Editor) {
  return p_Editor.testAttribute(Qt::WA_WState_ExplicitShowHide) && p_Editor.testAttribute(Qt::WA_WState_Hidden);
}

// [p_i8From, p_i8To) in its pieces before and after the buffer's gap, so
// reading them does not move the gap (and the text behind it).
template <typename TFn>
void ForEachPiece(const TSourceEditor& p_Editor, std::int64_t p_i8From, std::int64_t p_i8To, TFn p_Fn) {
  const std::int64_t i8Gap = SciCall(p_Editor, B::SCI_GETGAPPOSITION);
  if (p_i8From < i8Gap) p_Fn(svEditorBytes(p_Editor, p_i8From, std::min(p_i8To, i8Gap) - p_i8From));
  const std::int64_t i8After = std::max(p_i8From, i8Gap);
  if (i8After < p_i8To) p_Fn(svEditorBytes(p_Editor, i8After, p_i8To - i8After));
}

void DigestRange(const TSourceEditor& p_Editor, TDigest64& p_Digest, std::int64_t p_i8From, std::int64_t p_i8To) {
  ForEachPiece(p_Editor, p_i8From, p_i8To, [&](std::string_view p_sv) { p_Digest.Update(p_sv); });
}

std::int64_t i8NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

TEditRecorder::TEditRecorder(std::function<TSourceEditor*()> p_DocumentEditor, QObject* p_lpParent)
    : QObject(p_lpParent), pvt_DocumentEditor(std::move(p_DocumentEditor)) {
  pvt_Timer.setSingleShot(true);
  connect(&pvt_Timer, &QTimer::timeout, this, [this] { Flush(); });
  // Told as soon as it happens, not at the next edit.
  pvt_Writer.OnFailure([this] {
    QMetaObject::invokeMethod(this, [this] { Flush(); }, Qt::QueuedConnection);
  });
  pvt_Track(pvt_DocumentEditor());
}

TEditRecorder::~TEditRecorder() { Flush(); }

void TEditRecorder::Watch(TSourceEditor& p_Editor) {
  TSourceEditor* lpEditor = &p_Editor;
  connect(lpEditor, &B::SCN_MODIFIED, this,
          [this, lpEditor](int p_i4Pos, int p_i4Type, const char* p_lpText, int p_i4Length, int, int, int, int, int,
                           int) { pvt_OnModified(lpEditor, p_i4Pos, p_i4Type, p_lpText, p_i4Length); });
  connect(lpEditor, &B::SCN_SAVEPOINTREACHED, this, [this, lpEditor] { pvt_OnSavePoint(lpEditor); });
}

void TEditRecorder::pvt_Track(TSourceEditor* p_lpEditor) {
  pvt_lpEditor = p_lpEditor;
  pvt_lpDoc = p_lpEditor ? lpDocOf(*p_lpEditor) : nullptr;
}

void TEditRecorder::pvt_Arm() {
  // Not restarted by later edits: the record is never more than about a
  // second behind, however long the typing goes on.
  if (!pvt_Timer.isActive()) pvt_Timer.start(i4FlushDelayMs);
}

void TEditRecorder::pvt_NeedSnapshot() {
  pvt_i8InsertPos = -1;
  pvt_Edits.Clear();
  pvt_saHead.clear();
  pvt_State = TState::Snapshot;
  pvt_Arm();
}

void TEditRecorder::pvt_OnModified(TSourceEditor* p_lpEditor, int p_i4Pos, int p_i4Type, const char* p_lpText,
                                   int p_i4Length) {
  if (!(p_i4Type & (kInserts | kDeletes)) || p_i4Length <= 0) return;
  // Reached from Scintilla in the middle of an edit: nothing may leave here.
  try {
    // Whatever comes now, the insert reported before has happened.
    pvt_TakeInsert();
    if (bSetAside(*p_lpEditor)) return;
    if (p_lpEditor != pvt_lpEditor || lpDocOf(*p_lpEditor) != pvt_lpDoc) {
      // The text came here by other means than editing (moved to another
      // slot, or replaced as a whole).
      pvt_Track(p_lpEditor);
      pvt_NeedSnapshot();
      return;
    }
    if (pvt_State == TState::Snapshot) return;
    if (pvt_State == TState::Clean) {
      if (!pvt_bStartRecord(*p_lpEditor, p_i4Pos, p_i4Type, p_lpText, p_i4Length)) {
        pvt_NeedSnapshot();
        return;
      }
      pvt_State = TState::Journal;
    }
    if (p_i4Type & B::SC_MOD_INSERTTEXT) {
      // Reported after the fact: the bytes are in place.
      const std::string_view svBytes = p_lpText != nullptr
                                           ? std::string_view(p_lpText, static_cast<std::size_t>(p_i4Length))
                                           : svEditorBytes(*p_lpEditor, p_i4Pos, p_i4Length);
      if (svBytes.size() != static_cast<std::size_t>(p_i4Length)) {
        pvt_NeedSnapshot();
        return;
      }
      pvt_Edits.Insert(static_cast<std::uint64_t>(p_i4Pos), svBytes);
    } else if (p_i4Type & B::SC_MOD_BEFOREINSERT) {
      // The report comes without the bytes; they are read once they are in.
      pvt_i8InsertPos = p_i4Pos;
      pvt_i8InsertLength = p_i4Length;
    } else {
      pvt_Edits.Delete(static_cast<std::uint64_t>(p_i4Pos), static_cast<std::uint64_t>(p_i4Length));
    }
    pvt_Arm();
  } catch (const std::exception& e) {
    qWarning("recovery record: %s", e.what());
    pvt_NeedSnapshot();
  } catch (...) {
    pvt_NeedSnapshot();
  }
}

void TEditRecorder::pvt_TakeInsert() {
  if (pvt_i8InsertPos < 0) return;
  const std::int64_t i8Pos = std::exchange(pvt_i8InsertPos, -1);
  if (pvt_lpEditor == nullptr || lpDocOf(*pvt_lpEditor) != pvt_lpDoc) {
    pvt_NeedSnapshot();
    return;
  }
  const std::string_view svBytes = svEditorBytes(*pvt_lpEditor, i8Pos, pvt_i8InsertLength);
  if (svBytes.size() != static_cast<std::size_t>(pvt_i8InsertLength)) {
    pvt_NeedSnapshot();
    return;
  }
  pvt_Edits.Insert(static_cast<std::uint64_t>(i8Pos), svBytes);
}

void TEditRecorder::pvt_OnSavePoint(TSourceEditor* p_lpEditor) {
  try {
    pvt_TakeInsert();
    // Every whole new text (a load, SetText) ends at a save point, in a new
    // Scintilla document.
    if (p_lpEditor != pvt_lpEditor || lpDocOf(*p_lpEditor) == pvt_lpDoc) return;
    pvt_Track(p_lpEditor);
    pvt_NeedSnapshot();
  } catch (...) {
    pvt_State = TState::Snapshot;
  }
}

bool TEditRecorder::pvt_bStartRecord(TSourceEditor& p_Editor, int p_i4Pos, int p_i4Type, const char* p_lpText,
                                     int p_i4Length) {
  if (pvt_saPath.empty()) return false;
  // The file must still be the one read, or the editor's bytes say nothing about it.
  const TFileIdentity Now = FileIdentityOf(pvt_saPath);
  if (!Now.bThere || !(Now == pvt_BaseFile)) return false;
  // The text before this edit: the editor's bytes, less what it put in or
  // plus what it took out when it is reported after the fact.
  TDigest64 Digest;
  const std::int64_t i8Length = p_Editor.i8TextLength();
  std::int64_t i8Before = i8Length;
  if (p_i4Type & kBefore) {
    DigestRange(p_Editor, Digest, 0, i8Length);
  } else if (p_i4Type & B::SC_MOD_INSERTTEXT) {
    DigestRange(p_Editor, Digest, 0, p_i4Pos);
    DigestRange(p_Editor, Digest, p_i4Pos + p_i4Length, i8Length);
    i8Before -= p_i4Length;
  } else {
    if (p_lpText == nullptr) return false;
    DigestRange(p_Editor, Digest, 0, p_i4Pos);
    Digest.Update(std::string_view(p_lpText, static_cast<std::size_t>(p_i4Length)));
    DigestRange(p_Editor, Digest, p_i4Pos, i8Length);
    i8Before += p_i4Length;
  }
  if (static_cast<std::uint64_t>(i8Before) != Now.u8Size) return false;
  TJournalHeader Header;
  Header.saPath = pvt_saPath;
  Header.i8Created = static_cast<std::int64_t>(std::time(nullptr));
  Header.bSnapshot = false;
  Header.u8BaseSize = Now.u8Size;
  Header.u8BaseDigest = Digest.u8Value();
  Header.i8BaseMTimeSec = Now.i8MTimeSec;
  Header.i8BaseMTimeNSec = Now.i8MTimeNSec;
  Header.u8BaseDevice = Now.u8Device;
  Header.u8BaseInode = Now.u8Inode;
  pvt_saHead.clear();
  AppendJournalHeader(pvt_saHead, Header);
  return true;
}

void TEditRecorder::pvt_CheckFailure() {
  std::string saMessage;
  if (!pvt_Writer.bTakeFailure(saMessage)) return;
  // Whatever was written after the failure is lost: the next record is whole.
  pvt_i8RetryAfterMs = i8NowMs() + kRetryMs;
  pvt_NeedSnapshot();
  if (std::exchange(pvt_bFailureTold, true)) return;
  emit WriteFailed(QString::fromStdString(saMessage));
}

void TEditRecorder::Flush(bool p_bWait) {
  try {
    pvt_Timer.stop();
    pvt_TakeInsert();
    pvt_CheckFailure();
    if (pvt_State == TState::Snapshot) {
      pvt_WriteSnapshot();
    } else if (pvt_State == TState::Journal) {
      if (pvt_saRecordFile.empty()) pvt_saRecordFile = saNewRecoveryRecordPath(pvt_saPath);
      std::string saBytes = std::exchange(pvt_saHead, std::string());
      const std::size_t uHead = saBytes.size();
      pvt_Edits.TakeEncoded(saBytes);
      pvt_u8RecordEdits += saBytes.size() - uHead;
      if (!pvt_bRecordMade) {
        pvt_Writer.Create(pvt_saRecordFile, std::move(saBytes));
        pvt_bRecordMade = true;
      } else if (!saBytes.empty()) {
        pvt_Writer.Append(std::move(saBytes));
      }
      // Never more than the document: past it, the text itself is shorter.
      const TSourceEditor* lpEditor = pvt_lpEditor.data();
      if (lpEditor != nullptr &&
          pvt_u8RecordEdits > static_cast<std::uint64_t>(lpEditor->i8TextLength()) + kRecordSlack) {
        pvt_NeedSnapshot();
      }
    }
    if (p_bWait) {
      pvt_Writer.WaitIdle();
      pvt_CheckFailure();
    }
  } catch (const std::exception& e) {
    qWarning("recovery record: %s", e.what());
    pvt_Edits.Clear();
    pvt_State = TState::Snapshot;
  } catch (...) {
    pvt_Edits.Clear();
    pvt_State = TState::Snapshot;
  }
}

void TEditRecorder::pvt_WriteSnapshot() {
  TSourceEditor* lpEditor = pvt_DocumentEditor();
  if (lpEditor == nullptr) return;
  const std::int64_t i8Wait = pvt_i8RetryAfterMs - i8NowMs();
  if (i8Wait > 0) {
    pvt_Timer.start(static_cast<int>(std::min<std::int64_t>(i8Wait, kRetryMs)));
    return;
  }
  pvt_Track(lpEditor);
  pvt_i8InsertPos = -1;
  if (pvt_saRecordFile.empty()) pvt_saRecordFile = saNewRecoveryRecordPath(pvt_saPath);
  TJournalHeader Header;
  Header.saPath = pvt_saPath;
  Header.i8Created = static_cast<std::int64_t>(std::time(nullptr));
  Header.bSnapshot = true;
  std::string saBytes;
  AppendJournalHeader(saBytes, Header);
  std::string_view aPieces[2];
  int i4Pieces = 0;
  ForEachPiece(*lpEditor, 0, lpEditor->i8TextLength(), [&](std::string_view p_sv) { aPieces[i4Pieces++] = p_sv; });
  AppendJournalSnapshot(saBytes, aPieces[0], aPieces[1]);
  pvt_Writer.Create(pvt_saRecordFile, std::move(saBytes));
  pvt_bRecordMade = true;
  pvt_Edits.Clear();
  pvt_saHead.clear();
  pvt_u8RecordEdits = 0;
  pvt_State = TState::Journal;
}

void TEditRecorder::pvt_ForgetRecord() {
  pvt_Timer.stop();
  pvt_i8InsertPos = -1;
  pvt_Edits.Clear();
  pvt_saHead.clear();
  if (pvt_bRecordMade) pvt_Writer.Remove();
  // Gone from disk before the command that dropped it goes on.
  pvt_Writer.WaitIdle();
  std::string saIgnored;
  pvt_Writer.bTakeFailure(saIgnored);
  pvt_saRecordFile.clear();
  pvt_bRecordMade = false;
  pvt_u8RecordEdits = 0;
}

void TEditRecorder::NewDocument(const std::string& p_saPath) {
  pvt_ForgetRecord();
  pvt_saPath = p_saPath;
  pvt_BaseFile = FileIdentityOf(p_saPath);
  pvt_State = TState::Clean;
  pvt_i8RetryAfterMs = 0;
  pvt_Track(pvt_DocumentEditor());
}

void TEditRecorder::Adopt(const TRecoveryRecord& p_Record, const TJournalContent& p_Content) {
  NewDocument(p_Record.Header.saPath);
  pvt_Writer.Adopt(p_Record.saFile, p_Content.uValidLength);
  pvt_Writer.WaitIdle();
  std::string saMessage;
  if (pvt_Writer.bTakeFailure(saMessage)) {
    // Not to be had: the text goes into a record of its own.
    pvt_NeedSnapshot();
    return;
  }
  pvt_saRecordFile = p_Record.saFile;
  pvt_bRecordMade = true;
  pvt_u8RecordEdits = 0;
  for (const TJournalEdit& Edit : p_Content.Edits) pvt_u8RecordEdits += kEditOverhead + Edit.saInserted.size();
  pvt_State = TState::Journal;
}
