// A document's encoding: read at the file's edge, kept for saving, chosen
// again from the File menu; the fallback for text that is neither marked nor
// UTF-8 kept in the state file; and Edit > "Convert Line Breaks".
#include "app/frm_editor.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>

#include "app/doc_names.h"
#include "app/status_line.h"
#include "foundation/u01g_common.h"
#include "foundation/u01g_misc.h"
#include "platform/app_state.h"
#include "platform/editor_buffer.h"
#include "platform/recovery_files.h"
#include "platform/source_editor.h"
#include "windows/frm_yes_no.h"

namespace {

// Builds the object name shared by each encoding menu item and the lookup that sets its check
// mark, so both sides must call it with the same menu prefix: prefix "mnuFile_SaveIn" with a
// BOM-marked encoding gives "mnuFile_SaveIn_" plus its key plus "-bom".
std::string pvt_saChoiceName(const char* p_saMenu, const TTextEncoding& p_Encoding) {
  return std::string(p_saMenu) + "_" + saEncodingKey(p_Encoding.eId) + (p_Encoding.bBom ? "-bom" : "");
}

}  // namespace

// Falls back to Windows1252 when there is no state, when the stored key cannot be read, or when it
// names an encoding not offered in FallbackEncodings, so an edited state file can only pick a
// listed fallback.
TEncodingId TfrmEditor::FallbackEncoding() const {
  TEncodingId eId = TEncodingId::Windows1252;
  if (!pvt_State || !bEncodingFromKey(pvt_State->Values().saFallbackEncoding, eId)) return TEncodingId::Windows1252;
  const std::vector<TEncodingId>& aAllowed = FallbackEncodings();
  return std::find(aAllowed.begin(), aAllowed.end(), eId) != aAllowed.end() ? eId : TEncodingId::Windows1252;
}

// The check marks are refreshed at once, not only on the next aboutToShow.
void TfrmEditor::mnuFile_FallbackEncodingClick(TEncodingId p_eId) {
  pvt_ChangeState([p_eId](TAppStateValues& p_Values) { p_Values.saFallbackEncoding = saEncodingKey(p_eId); });
  pvt_ShowEncodingChecks();
}

// Every document read goes through here, so the large-file limit from the state file applies to
// open, reload and reopen alike; p_bDetect false makes the editor take p_Encoding as given instead
// of detecting it.
bool TfrmEditor::pvt_bReadDocumentFile(TSourceEditor& p_Editor, const std::string& p_saPath,
                                       std::uint16_t& p_u2IOResult, TTextEncoding& p_Encoding, bool p_bDetect) {
  // Used when no state is loaded, so the limit comes from the default-constructed values.
  const TAppStateValues Defaults;
  const std::int32_t i4Large = (pvt_State ? pvt_State->Values() : Defaults).i4LargeFileBytes;
  // A zero or negative limit from the state file is passed on as 0.
  p_Editor.SetLargeFileBytes(i4Large > 0 ? static_cast<std::uint64_t>(i4Large) : 0);
  if (!p_Editor.bLoadFile(p_saPath, p_u2IOResult, p_Encoding, p_bDetect)) {
    // Told here, once, whichever command asked; the callers leave this code alone.
    if (p_u2IOResult == TSourceEditor::kIOResultTooLarge)
      ShowInformation("File too large",
                      p_saPath + " is " + std::to_string(FileIdentityOf(p_saPath).u8Size) +
                          " bytes.\r\nFiles of up to " + std::to_string(TSourceEditor::kMaxFileBytes) +
                          " bytes can be opened; this one was not read, and the document is left as it was.");
    return false;
  }
  // The status line is refreshed only after a successful read.
  if (pvt_lpStatusLine) pvt_lpStatusLine->RefreshLater();
  return true;
}

// p_bAsIs tells the caller to write the text without encoding it: true for Bytes and for the
// default TTextEncoding, in which case p_saBytes is left untouched.
bool TfrmEditor::pvt_bEncodeForSave(std::string_view p_svText, std::string& p_saBytes, bool& p_bAsIs,
                                    TTextEncoding& p_Encoding) {
  p_bAsIs = p_Encoding.eId == TEncodingId::Bytes || p_Encoding == TTextEncoding{};
  if (p_bAsIs) return true;
  std::size_t uBad = 0;
  if (bEncodeText(p_svText, p_Encoding, p_saBytes, uBad)) return true;
  p_saBytes.clear();
  // Never replaced silently: the user sees where, and chooses.
  const std::int64_t i8Bad = static_cast<std::int64_t>(uBad);
  const std::int32_t i4Line = i4EditorLineOf(*SE, i8Bad);
  const std::int64_t i8Column = i8EditorCharCount(*SE, i8EditorLineStart(*SE, i4Line), i8Bad);
  const std::string saName = saEncodingName(p_Encoding);
  if (iAskYesNo(this, "Save as UTF-8?",
                "Line " + std::to_string(i4Line + 1) + ", column " + std::to_string(i8Column + 1) +
                    " holds a character that " + saName + " cannot hold.\r\n\r\nSave the file as UTF-8 instead? "
                    "No cancels the save.") != 1)
    return false;
  // Yes switches the caller's encoding to the default one, which is written as is; the caller then
  // saves in it, and any other answer returns false to cancel the save.
  p_Encoding = TTextEncoding{};
  p_bAsIs = true;
  return true;
}

// Rereads the file in a chosen encoding without detection, after unsaved changes are resolved; on
// success it resets the same state a reload from disk does.
bool TfrmEditor::bEditor_ReopenWithEncoding(TEncodingId p_eId) {
  if (!ARXEDIT) return false;
  const TTextEncoding Wanted{p_eId, false};
  if (ARXEDIT->saFileName.empty() || !bFileThere(ARXEDIT->saFileName)) {
    ShowInformation("Reopen with Encoding", "The document has no file on disk to read again.");
    return false;
  }
  if (!pvt_bAskUnsavedChanges(false)) return false;
  const std::int32_t i4Line = SE->CaretXY().i4Y - 1;
  std::uint16_t u2IOResult = 0;
  TTextEncoding Encoding = Wanted;
  if (!pvt_bReadDocumentFile(*SE, ARXEDIT->saFileName, u2IOResult, Encoding, false)) {
    // Too large was already reported by pvt_bReadDocumentFile, so no second message.
    if (u2IOResult == TSourceEditor::kIOResultTooLarge) return false;
    // A failed read with no IO error means the bytes did not hold as the wanted encoding.
    if (u2IOResult == 0)
      ShowInformation("Reopen with Encoding", ARXEDIT->saFileName + " is not " + saEncodingName(Wanted) +
                                                   " text that would be saved back unchanged.\r\nThe document is "
                                                   "left as it was.");
    else
      ShowInformation("Unable to open file.",
                      "IOError: " + saIOResult(u2IOResult) + "\r\nError loading: " + ARXEDIT->saFileName);
    return false;
  }
  ARXEDIT->Encoding = Encoding;
  ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  SE->MarkSaved();
  // Taken after the reread so the disk check's baseline is this read, not the older state.
  pvt_RememberDiskFile();
  pvt_RecoveryNewDocument(ARXEDIT->saFileName, false);
  SE->SetSelStart(i8EditorColumnOffset(*SE, std::min(i4Line, SE->i4LineCount() - 1), 0) + 1);
  return true;
}

// The encoding is set before saving because the save commands read it from the document; a
// document with no file name goes through Save As.
bool TfrmEditor::bEditor_SaveWithEncoding(const TTextEncoding& p_Encoding) {
  if (!ARXEDIT) return false;
  const TTextEncoding Old = ARXEDIT->Encoding;
  ARXEDIT->Encoding = p_Encoding;
  const bool bSaved = ARXEDIT->saFileName.empty() ? bEditor_FileSaveAs() : bEditor_FileSave();
  // Not saved: the file on disk is still in the old encoding.
  if (!bSaved) ARXEDIT->Encoding = Old;
  if (pvt_lpStatusLine) pvt_lpStatusLine->RefreshLater();
  return bSaved;
}

// Converts the editor's line breaks to p_saBreak, then refreshes the status line.
void TfrmEditor::mnuEdit_ConvertLineBreaksClick(const std::string& p_saBreak) {
  if (!ARXEDIT || !SE) return;
  SE->ConvertLineBreaks(p_saBreak);
  if (pvt_lpStatusLine) pvt_lpStatusLine->RefreshLater();
}

// Add registers each action under its name in pvt_Actions so Action() can find it later, and runs
// its command through pvt_Guarded; pvt_Menus.at requires the named menu to exist already.
void TfrmEditor::pvt_BuildEncodingMenus() {
  auto Add = [this](const char* p_saMenu, const std::string& p_saName, const TTextEncoding& p_Encoding,
                    bool p_bCheckable, const std::function<void()>& p_Run) {
    auto* lpAction = new QAction(QString::fromStdString(saEncodingName(p_Encoding)), this);
    lpAction->setObjectName(QString::fromStdString(p_saName));
    lpAction->setCheckable(p_bCheckable);
    pvt_Menus.at(p_saMenu)->addAction(lpAction);
    connect(lpAction, &QAction::triggered, this, [this, p_Run] { pvt_Guarded(p_Run); });
    pvt_Actions[p_saName] = lpAction;
  };
  // Reopening takes the mark from the file: one item per encoding.
  std::vector<TEncodingId> aSeen;
  // Several choices can share an encoding id with and without BOM; only the first of each id gets
  // a Reopen item, always without BOM.
  for (const TTextEncoding& Choice : EncodingChoices()) {
    if (std::find(aSeen.begin(), aSeen.end(), Choice.eId) != aSeen.end()) continue;
    aSeen.push_back(Choice.eId);
    const TTextEncoding Plain{Choice.eId, false};
    Add("mnuFile_ReopenEncoding", pvt_saChoiceName("mnuFile_Reopen", Plain), Plain, false,
        [this, Plain] { bEditor_ReopenWithEncoding(Plain.eId); });
  }
  // Save items, unlike Reopen items, keep one entry per choice, BOM variants included.
  for (const TTextEncoding& Choice : EncodingChoices())
    Add("mnuFile_SaveEncoding", pvt_saChoiceName("mnuFile_SaveIn", Choice), Choice, true,
        [this, Choice] { bEditor_SaveWithEncoding(Choice); });
  for (TEncodingId eId : FallbackEncodings())
    Add("mnuFile_FallbackEncoding", pvt_saChoiceName("mnuFile_Fallback", {eId, false}), {eId, false}, true,
        [this, eId] { mnuFile_FallbackEncodingClick(eId); });
  // The check marks follow the document and the state file.
  for (const char* lpMenu : {"mnuFile_SaveEncoding", "mnuFile_FallbackEncoding"})
    connect(pvt_Menus.at(lpMenu), &QMenu::aboutToShow, this, [this] { pvt_ShowEncodingChecks(); });
}

// A save item is checked only when the document's encoding equals the choice exactly, BOM flag
// included; with no document none is checked.
void TfrmEditor::pvt_ShowEncodingChecks() {
  for (const TTextEncoding& Choice : EncodingChoices())
    if (QAction* lpItem = Action(pvt_saChoiceName("mnuFile_SaveIn", Choice)))
      lpItem->setChecked(ARXEDIT && ARXEDIT->Encoding == Choice);
  const TEncodingId eFallback = FallbackEncoding();
  for (TEncodingId eId : FallbackEncodings())
    if (QAction* lpItem = Action(pvt_saChoiceName("mnuFile_Fallback", {eId, false})))
      lpItem->setChecked(eId == eFallback);
}
