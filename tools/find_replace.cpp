#include "tools/find_replace.h"

#include <QTimer>

#include <vector>

#include "platform/source_editor.h"
#include "platform/editor_buffer.h"
#include "tools/editor_host.h"
#include "tools/frm_find.h"
#include "tools/frm_replace.h"
#include "tools/status_labels.h"
#include "tools/text_search.h"
#include "tools/tool_guard.h"

TFindReplace::TFindReplace(TEditorHost &p_Host) : pvt_Host(p_Host) {
  QWidget *lpOwner = pvt_Host.HostWindow();
  pvt_lpFD = new TfrmFind(lpOwner);
  pvt_lpRD = new TfrmReplace(lpOwner);
  // The dialogs' own buttons (and their Enter) search with the dialog keeping
  // the keyboard, so a second Enter searches again instead of typing a line
  // break over the match.
  auto FromDialog = [this](QWidget *p_lpDialog, void (TFindReplace::*p_Command)()) {
    ToolGuarded(p_lpDialog, [&] {
      pvt_bDialogKeepsFocus = true;
      try {
        (this->*p_Command)();
      } catch (...) {
        pvt_bDialogKeepsFocus = false;
        throw;
      }
      pvt_bDialogKeepsFocus = false;
    });
  };
  connect(pvt_lpFD, &TfrmSearchDialog::Find, this,
          [this, FromDialog] { FromDialog(pvt_lpFD, &TFindReplace::FDFind_OnFind); });
  connect(pvt_lpRD, &TfrmSearchDialog::Find, this,
          [this, FromDialog] { FromDialog(pvt_lpRD, &TFindReplace::RDReplace_OnFind); });
  connect(pvt_lpRD, &TfrmReplace::Replace, this,
          [this, FromDialog] { FromDialog(pvt_lpRD, &TFindReplace::RDReplace_OnReplace); });
}

// The dialogs are children of the main window: whichever of the two goes first takes them.
TFindReplace::~TFindReplace() {
  delete pvt_lpFD.data();
  delete pvt_lpRD.data();
}

TfrmFind *TFindReplace::FD() const { return pvt_lpFD; }

TfrmReplace *TFindReplace::RD() const { return pvt_lpRD; }

void TFindReplace::pvt_TakeSelection(TfrmSearchDialog &p_Dialog) {
  const TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  // A find text left from an earlier search stays.
  if (lpSE && p_Dialog.saFindText().empty() && lpSE->bSelAvail()) p_Dialog.SetFindText(lpSE->saSelText());
  p_Dialog.show();
  p_Dialog.raise();
  p_Dialog.activateWindow();
}

void TFindReplace::Editor_Find() {
  if (pvt_lpFD) pvt_TakeSelection(*pvt_lpFD);
}

void TFindReplace::Editor_Replace() {
  if (pvt_lpRD) pvt_TakeSelection(*pvt_lpRD);
}

void TFindReplace::pvt_FocusEditor() {
  TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  if (!lpSE || pvt_bDialogKeepsFocus) return;
  if (QWidget *lpWindow = lpSE->window(); lpWindow && lpWindow->isVisible()) lpWindow->activateWindow();
  lpSE->setFocus(Qt::OtherFocusReason);
}

void TFindReplace::pvt_SettleSelectionLater(TSourceEditor &p_SE) {
  const TByteRange Selection = EditorAnchorAndCaret(p_SE);
  pvt_i8SettleAnchor = Selection.i8Start;
  pvt_i8SettleCaret = Selection.i8End;
  if (pvt_lpUnsettled == &p_SE) return;  // already queued
  pvt_lpUnsettled = &p_SE;
  QTimer::singleShot(0, this, [this] {
    TSourceEditor *lpSE = pvt_lpUnsettled;
    pvt_lpUnsettled = nullptr;
    if (!lpSE) return;
    const TByteRange Now = EditorAnchorAndCaret(*lpSE);
    // Only a selection the user has not moved since.
    if (Now.i8Start != pvt_i8SettleAnchor || Now.i8End != pvt_i8SettleCaret) return;
    ToolGuarded(pvt_Host.HostWindow(), [&] {
      lpSE->SetSelStart(pvt_i8SettleAnchor + 1);
      lpSE->SetSelEnd(pvt_i8SettleCaret + 1);
    });
  });
}

TFindReplace::TSearchResult TFindReplace::pvt_Search(const std::string &p_saFind, bool p_bDown,
                                                     bool p_bMatchCase) {
  TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  if (!lpSE || bBlankFindText(p_saFind) || lpSE->i8TextLength() == 0) return TSearchResult::Skipped;
  // SelStart is 1-based: the downward stretch starts one byte after it, the
  // upward one ends just before it.
  const std::int64_t i8SelStart = lpSE->i8SelStart();
  std::int64_t i8Hit = -1;
  if (p_bDown) {
    const std::string_view svStretch = svEditorBytes(*lpSE, i8SelStart, lpSE->i8TextLength() - i8SelStart);
    const std::size_t uOffset = uFindFirst(svStretch, p_saFind, p_bMatchCase);
    if (uOffset != uNoMatch) i8Hit = i8SelStart + static_cast<std::int64_t>(uOffset);
  } else {
    const std::string_view svStretch = svEditorBytes(*lpSE, 0, i8SelStart - 1);
    const std::size_t uOffset = uFindLast(svStretch, p_saFind, p_bMatchCase);
    if (uOffset != uNoMatch) i8Hit = static_cast<std::int64_t>(uOffset);
  }
  if (i8Hit >= 0) {
    SetEditorSelectionQuietly(*lpSE, i8Hit, i8Hit + static_cast<std::int64_t>(p_saFind.size()));
    pvt_SettleSelectionLater(*lpSE);
    pvt_FocusEditor();
  }
  ShowSelectionLabels(pvt_Host);
  return i8Hit >= 0 ? TSearchResult::Found : TSearchResult::Missed;
}

void TFindReplace::FDFind_OnFind() {
  if (pvt_lpFD) pvt_Search(pvt_lpFD->saFindText(), pvt_lpFD->bDown(), pvt_lpFD->bMatchCase());
}

void TFindReplace::mnuEdit_FindNextClick() {
  if (!pvt_lpFD) return;
  pvt_lpFD->SetDown(true);
  FDFind_OnFind();
}

void TFindReplace::mnuEdit_FindPreviousClick() {
  if (!pvt_lpFD) return;
  pvt_lpFD->SetDown(false);
  FDFind_OnFind();
}

void TFindReplace::RDReplace_OnFind() { iFind(); }

std::int32_t TFindReplace::iFind() {
  if (!pvt_lpRD) return 0;
  return pvt_Search(pvt_lpRD->saFindText(), pvt_lpRD->bDown(), pvt_lpRD->bMatchCase()) == TSearchResult::Found ? 1
                                                                                                             : 0;
}

void TFindReplace::RDReplace_OnReplace() {
  TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  if (!lpSE || !pvt_lpRD || !lpSE->bSelAvail()) return;
  pvt_Host.SetFileChanged(true);
  if (pvt_lpRD->bReplaceAll()) pvt_ReplaceAll();
  else ReplaceSelection();
}

void TFindReplace::ReplaceSelection() {
  TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  if (!lpSE || !pvt_lpRD) return;
  const std::int64_t i8Start = lpSE->i8SelStart();
  const std::int64_t i8End = lpSE->i8SelEnd();
  {
    TUndoBlock Undo(*lpSE);
    ReplaceEditorBytes(*lpSE, i8Start - 1, i8End - i8Start, pvt_lpRD->saReplaceText());
  }
  lpSE->SetSelStart(i8Start);
}

void TFindReplace::pvt_ReplaceAll() {
  TSourceEditor &SE = *pvt_Host.VisibleEditor();
  const std::string saFind = pvt_lpRD->saFindText();
  const std::string saReplace = pvt_lpRD->saReplaceText();
  const bool bMatchCase = pvt_lpRD->bMatchCase();
  const bool bSearches = !bBlankFindText(saFind);
  const auto i8FindLength = static_cast<std::int64_t>(saFind.size());
  const auto i8ReplaceLength = static_cast<std::int64_t>(saReplace.size());

  // 0-based offsets into the text as it is now; the new text of the changed
  // stretch [i8From, i8To) is built in one pass and put in as one edit.
  const std::int64_t i8SelStart = SE.i8SelStart() - 1;
  const std::int64_t i8SelEnd = SE.i8SelEnd() - 1;
  const std::string_view svText = svEditorText(SE);  // valid until the edit below
  const auto i8Length = static_cast<std::int64_t>(svText.size());
  std::string saNew;
  std::int64_t i8From = i8SelStart, i8To = i8SelEnd, i8Caret = i8SelStart;
  bool bFound = false, bSearched = false;

  if (pvt_lpRD->bDown()) {
    // Each search resumes after the text just inserted, i.e. at i8To of the old text.
    saNew.reserve(static_cast<std::size_t>(i8Length - i8SelStart + i8ReplaceLength));
    saNew = saReplace;
    while (bSearches && i8SelStart + static_cast<std::int64_t>(saNew.size()) + (i8Length - i8To) > 0) {
      bSearched = true;
      const std::size_t uOffset = uFindFirst(svText.substr(static_cast<std::size_t>(i8To)), saFind, bMatchCase);
      if (uOffset == uNoMatch) break;
      bFound = true;
      saNew.append(svText.substr(static_cast<std::size_t>(i8To), uOffset));
      i8Caret = i8SelStart + static_cast<std::int64_t>(saNew.size());
      saNew += saReplace;
      i8To += static_cast<std::int64_t>(uOffset) + i8FindLength;
    }
  } else {
    // Upward each search sees only the text before the caret, which stands
    // before the text just inserted: pieces are collected back to front.
    std::vector<std::string_view> aPieces{saReplace};
    std::int64_t i8NewLength = i8ReplaceLength;
    while (bSearches && i8From + i8NewLength + (i8Length - i8SelEnd) > 0) {
      bSearched = true;
      const std::size_t uOffset = uFindLast(svText.substr(0, static_cast<std::size_t>(i8From)), saFind, bMatchCase);
      if (uOffset == uNoMatch) break;
      bFound = true;
      const auto i8MatchEnd = static_cast<std::int64_t>(uOffset) + i8FindLength;
      aPieces.push_back(svText.substr(static_cast<std::size_t>(i8MatchEnd), static_cast<std::size_t>(i8From - i8MatchEnd)));
      aPieces.push_back(saReplace);
      i8NewLength += (i8From - i8MatchEnd) + i8ReplaceLength;
      i8From = static_cast<std::int64_t>(uOffset);
    }
    saNew.reserve(static_cast<std::size_t>(i8NewLength));
    for (auto it = aPieces.rbegin(); it != aPieces.rend(); ++it) saNew.append(*it);
    i8Caret = i8From;
  }

  {
    TUndoBlock Undo(SE);
    ReplaceEditorBytes(SE, i8From, i8To - i8From, saNew);
  }
  SE.SetSelStart(i8Caret + 1);
  if (bFound) pvt_FocusEditor();
  if (bSearched) ShowSelectionLabels(pvt_Host);
}
