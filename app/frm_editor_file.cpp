// The file commands: new, open, open from the same folder, revert, save,
// save as, insert a file, document information, and opening the
// configuration file as a document (printing is in frm_editor_print.cpp).
#include "app/frm_editor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>


#include "app/doc_names.h"
#include "foundation/u01g_common.h"
#include "foundation/u01g_misc.h"
#include "foundation/u01g_tavix.h"
#include "platform/app_title.h"
#include "platform/source_editor.h"
#include "platform/editor_buffer.h"
#include "windows/frm_yes_no.h"

namespace {

// bLoadTextFile's code for a missing file; the existence check has none of its own.
constexpr std::uint16_t kFileNotFound = 2;


QString pvt_sPath(const std::string& p_saPath) { return QFile::decodeName(QByteArray::fromStdString(p_saPath)); }

// Starts a file dialog at a path: a folder (ending in a separator) opens
// that folder with no name; an empty path keeps where the dialog was.
void pvt_SetDialogFileName(QFileDialog* p_lpDialog, const std::string& p_saPath) {
  if (p_saPath.empty()) {
    p_lpDialog->selectFile(QString());
    return;
  }
  const QString sAbsolute = QFileInfo(pvt_sPath(p_saPath)).absoluteFilePath();
  if (bIsPathDelimiter(p_saPath.back())) {
    p_lpDialog->setDirectory(sAbsolute);
    p_lpDialog->selectFile(QString());
    return;
  }
  p_lpDialog->selectFile(sAbsolute);
}

}  // namespace

QFileDialog* TfrmEditor::pvt_lpOpenDialog() {
  if (!OpenDialog1) {
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name need not exist: the commands check and report that themselves.
    OpenDialog1->setFileMode(QFileDialog::AnyFile);
  }
  return OpenDialog1;
}

QFileDialog* TfrmEditor::pvt_lpSaveDialog() {
  if (!SaveDialog1) {
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    // Save As asks its own question about an existing file.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, true);
  }
  return SaveDialog1;
}

bool TfrmEditor::pvt_bRunFileDialog(QFileDialog* p_lpDialog, std::string& p_saChosen) {
  // The name box keeps the last name, selected, so a typed path replaces it.
  QTimer::singleShot(0, p_lpDialog, [p_lpDialog] {
    if (auto* lpNameBox = p_lpDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      lpNameBox->setFocus();
      lpNameBox->selectAll();
    }
  });
  if (p_lpDialog->exec() != QDialog::Accepted) return false;
  const QStringList asFiles = p_lpDialog->selectedFiles();
  p_saChosen = asFiles.isEmpty() ? std::string() : QFile::encodeName(asFiles.first()).toStdString();
  return true;
}

void TfrmEditor::pvt_SetDocumentCaption(const std::string& p_saCaption) {
  const QString sCaption = pvt_sPath(p_saCaption);
  setWindowTitle(sCaption);
  SetApplicationTitle(sCaption);
  pvt_NameEditors(sCaption);
}

void TfrmEditor::pvt_NameEditors(const QString& p_sDocument) {
  // Screen readers name the editor by the document it holds.
  pvt_sSlotsName = p_sDocument;
  for (TSourceEditor* lpEditor : pvt_Slots)
    if (lpEditor) lpEditor->setAccessibleName(p_sDocument);
  if (SECO) SECO->setAccessibleName(QStringLiteral("Compiler output"));
}

bool TfrmEditor::pvt_bLoadDocument(const std::string& p_saPath, std::uint16_t& p_u2IOResult) {
  // Read once, into the slot ApplyOptions will choose for the name, so the
  // bytes are never copied from slot to slot; a failed read changes no slot.
  TSourceEditor* lpTarget = pvt_lpSlotFor(p_saPath);
  // The line the caret leaves, while the document still has it.
  pvt_RememberCaretLine();
  TTextEncoding Encoding{FallbackEncoding(), false};
  if (!pvt_bReadDocumentFile(*lpTarget, p_saPath, p_u2IOResult, Encoding, true)) return false;
  if (SE != lpTarget) pvt_SwitchSlot(lpTarget, false);
  ARXEDIT->saFileName = p_saPath;
  ARXEDIT->Encoding = Encoding;
  // After the text is in, so the fresh document counts as unchanged.
  ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  SE->MarkSaved();
  pvt_RememberDiskFile();
  // The caption names the file only once its text is there.
  pvt_SetDocumentCaption(saExtractFileName(p_saPath));
  pvt_NoteRecentFile();
  pvt_RecoveryNewDocument(p_saPath, true);
  return true;
}

bool TfrmEditor::pvt_bAskUnsavedChanges(bool p_bSaveChangesText) {
  if (!ARXEDIT->pvt_Read_pvt_bFileChanged()) return true;
  QPointer<TfrmYesNo> lpBox = new TfrmYesNo(this);
  if (p_bSaveChangesText) lpBox->Label1->setText(QStringLiteral("Save changes?"));
  const std::int32_t i4Answer = lpBox->ShowModal();
  delete lpBox.data();
  if (i4Answer == 1) return ARXEDIT->saFileName.empty() ? bEditor_FileSaveAs() : bEditor_FileSave();
  return i4Answer == 0;
}

bool TfrmEditor::bEditor_FileNew() {
  if (!ARXEDIT || !pvt_bAskUnsavedChanges(true)) return false;
  pvt_RememberCaretLine();
  pvt_SetDocumentCaption("No Name");
  SE->SetText({});
  ARXEDIT->Encoding = TTextEncoding{};
  ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  SE->MarkSaved();
  pvt_ForgetDiskFile();
  pvt_RecoveryNewDocument({}, false);
  if (ARXEDIT->bDebug) ShowInformation("Information", "In bEditor_bFileNew - going to applyoptions now.");
  ApplyOptions();
  return true;
}

void TfrmEditor::Editor_Open() {
  if (!ARXEDIT || !pvt_bAskUnsavedChanges(false)) return;
  bEditor_FileLoad();
}

bool TfrmEditor::bEditor_FileLoad() {
  if (!ARXEDIT) return false;
  pvt_SetDialogFileName(pvt_lpOpenDialog(), ARXEDIT->saFileName);
  std::string saChosen;
  if (!pvt_bRunFileDialog(pvt_lpOpenDialog(), saChosen)) return false;
  return pvt_bOpenChosenFile(saChosen);
}

bool TfrmEditor::pvt_bOpenChosenFile(const std::string& p_saChosen) {
  if (!bFileThere(p_saChosen)) {
    ShowInformation("IO Error", saIOResult(kFileNotFound));
    return false;
  }
  std::uint16_t u2IOResult = 0;
  if (!pvt_bLoadDocument(p_saChosen, u2IOResult)) return false;
  if (ARXEDIT->bDebug) ShowInformation("Information", "In bEditor_FileLoad - going to applyoptions now.");
  ApplyOptions();
  return true;
}

bool TfrmEditor::bEditor_FileOpenSameDir() {
  // Like Open, unsaved changes are asked about before they could be replaced.
  if (!ARXEDIT || !pvt_bAskUnsavedChanges(false)) return false;
  pvt_SetDialogFileName(pvt_lpOpenDialog(), saExtractFilePath(ARXEDIT->saFileName));
  std::string saChosen;
  if (!pvt_bRunFileDialog(pvt_lpOpenDialog(), saChosen) || !bFileThere(saChosen)) return false;
  std::uint16_t u2IOResult = 0;
  if (!pvt_bLoadDocument(saChosen, u2IOResult)) return false;
  if (ARXEDIT->bDebug) ShowInformation("Information", "In bEditor_FileOpenSameDir - going to applyoptions now.");
  ApplyOptions();
  return true;
}

bool TfrmEditor::bEditor_FileRevert() {
  if (!ARXEDIT || !bFileThere(ARXEDIT->saFileName)) return false;
  if (ARXEDIT->pvt_Read_pvt_bFileChanged() &&
      iAskYesNo(this, "Revert?",
                "You have changes pending. Are you sure you wish to reload the current file from disk?") != 1)
    return false;
  std::uint16_t u2IOResult = 0;
  TTextEncoding Encoding{FallbackEncoding(), false};
  if (!pvt_bReadDocumentFile(*SE, ARXEDIT->saFileName, u2IOResult, Encoding, true)) return false;
  ARXEDIT->Encoding = Encoding;
  ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  SE->MarkSaved();
  pvt_RememberDiskFile();
  pvt_RecoveryNewDocument(ARXEDIT->saFileName, false);
  return true;
}

void TfrmEditor::Editor_Save() {
  if (!ARXEDIT) return;
  if (!ARXEDIT->saFileName.empty()) bEditor_FileSave();
  else bEditor_FileSaveAs();
}

bool TfrmEditor::bEditor_FileSave() {
  if (!ARXEDIT) return false;
  // Another program's change on disk is overwritten only with consent.
  if (!pvt_bMayOverwriteDiskFile()) return false;
  // Trailing blanks of the line being edited are not part of the text.
  SE->TrimEditedLine();
  // In the document's encoding; UTF-8 and bytes are written from the
  // editor's own buffer, without a copy of the text.
  TTextEncoding Encoding = ARXEDIT->Encoding;
  std::string saEncoded;
  bool bAsIs = true;
  if (!pvt_bEncodeForSave(svEditorText(*SE), saEncoded, bAsIs, Encoding)) return false;
  std::uint16_t u2IOResult = 0;
  if (!bSaveFile(ARXEDIT->saFileName, bAsIs ? svEditorText(*SE) : std::string_view(saEncoded), kSaveRetryLimit,
                 kSaveRetryDelayMs, u2IOResult, false)) {
    // The user must not believe the work is saved; the document stays changed.
    ShowInformation("Unable to save file.",
                    "IOError: " + saIOResult(u2IOResult) + "\r\nError saving: " + ARXEDIT->saFileName);
    return false;
  }
  ARXEDIT->Encoding = Encoding;
  ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  SE->MarkSaved();
  pvt_RememberDiskFile();
  pvt_RecoverySaved();
  pvt_SetDocumentCaption(saExtractFileName(ARXEDIT->saFileName));
  pvt_NoteRecentFile();
  return true;
}

bool TfrmEditor::bEditor_FileSaveAs() {
  if (!ARXEDIT) return false;
  pvt_SetDialogFileName(pvt_lpSaveDialog(), ARXEDIT->saFileName);
  std::string saChosen;
  if (!pvt_bRunFileDialog(pvt_lpSaveDialog(), saChosen)) return false;
  std::string saDebug = "In bEditor_FileSaveAs - (saved) going to applyoptions now.";
  if (bFileThere(saChosen)) {
    if (iAskYesNo(this, "File exists. Overwrite?", saChosen + " exists. Overwrite?") != 1) return false;
    saDebug = "In bEditor_FileSaveAs - (overwrote) going to applyoptions now.";
  }
  ARXEDIT->saFileName = saChosen;
  if (!bEditor_FileSave()) return false;
  ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  if (ARXEDIT->bDebug) ShowInformation("Information", saDebug);
  ApplyOptions();
  return true;
}

void TfrmEditor::mnuEdit_InsertFileClick() {
  if (!ARXEDIT) return;
  // The dialog keeps the name it last had.
  std::string saChosen;
  if (!pvt_bRunFileDialog(pvt_lpOpenDialog(), saChosen)) return;
  if (bFileThere(saChosen)) {
    std::string saData;
    std::uint16_t u2IOResult = 0;
    if (!bLoadTextFile(saChosen, saData, u2IOResult)) {
      ShowPlainMessage("IO Error encountered inserting file: " + saIOResult(u2IOResult));
      return;
    }
    if (!SE->bSelAvail()) SE->SetSelEnd(SE->i8SelStart());
    SE->SetSelText(saData);
  } else if (!saChosen.empty()) {
    ShowPlainMessage("File does not exist or denied via system permissions: " + saChosen);
  }
}

void TfrmEditor::Editor_DocInfo() {
  if (!ARXEDIT) return;
  ShowInfoBox(this, "Document Info: ",
              "Filename: " + ARXEDIT->saFileName + "\n" + "Characters: " + std::to_string(SE->i8TextLength()) + "\n" +
                  (SE->bLargeFile() ? "Large file: highlighting and folding are off\n" : ""),
              "&Yes");
}

void TfrmEditor::mnuTool_OpenConfigClick() {
  if (!ARXEDIT || !pvt_bAskUnsavedChanges(false)) return;
  const std::string saPath = saConfigFilePath();
  if (!bFileThere(saPath)) {
    ShowPlainMessage(
        "Configuration file doesn't exist. This isn't necessarily a problem. In the Options dialog window, you can "
        "save your configuration at any time by clicking SAVE versus just clicking APPLY. Here is the file that "
        "will be used by TavixEdit: " +
        saPath);
    return;
  }
  std::uint16_t u2IOResult = 0;
  if (!pvt_bLoadDocument(saPath, u2IOResult)) return;
  if (ARXEDIT->bDebug) ShowInformation("Information", "In bEditor_FileLoad - going to applyoptions now.");
  ApplyOptions();
}
