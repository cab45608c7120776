/*
 * Carries out find and replace in the host's visible editor for FD and RD. Each dialog button goes
 * through a wrapper that sets pvt_bDialogKeepsFocus for the call, so pvt_FocusEditor then leaves
 * the keyboard in the dialog. pvt_Search reads text, direction and options from whichever dialog
 * asked, uses the compiled pattern cached by pvt_PatternFor when the regular expression or whole
 * word box is on and a byte search otherwise, then selects the hit and queues
 * pvt_SettleSelectionLater. Replace All builds the whole changed stretch in one string and writes
 * it with one ReplaceEditorBytes inside a TUndoBlock. Editor selection positions are 1-based and
 * search offsets 0-based, hence the plus and minus one throughout.
 */
#include "tools/find_replace.h"

#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/source_editor.h"
#include "platform/editor_buffer.h"
#include "tools/editor_host.h"
#include "tools/frm_find.h"
#include "tools/frm_replace.h"
#include "tools/status_labels.h"
#include "tools/text_search.h"
#include "platform/event_guard.h"

TFindReplace::TFindReplace(TEditorHost &p_Host) : pvt_Host(p_Host) {
  QWidget *lpOwner = pvt_Host.HostWindow();
  pvt_lpFD = new TfrmFind(lpOwner);
  pvt_lpRD = new TfrmReplace(lpOwner);
  // The dialogs' own buttons (and their Enter) search with the dialog keeping
  // the keyboard, so a second Enter searches again instead of typing a line
  // break over the match.
  auto FromDialog = [this](QWidget *p_lpDialog, void (TFindReplace::*p_Command)()) {
    RunGuarded(p_lpDialog, [&] {
      pvt_bDialogKeepsFocus = true;
      // The flag is cleared on the throwing path too, so one failing command does not leave later
      // menu and F3 searches unable to move focus to the editor.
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
  // RD's Find goes through RDReplace_OnFind, which searches with RD's own text and options, not
  // FD's.
  connect(pvt_lpRD, &TfrmSearchDialog::Find, this,
          [this, FromDialog] { FromDialog(pvt_lpRD, &TFindReplace::RDReplace_OnFind); });
  connect(pvt_lpRD, &TfrmReplace::Replace, this,
          [this, FromDialog] { FromDialog(pvt_lpRD, &TFindReplace::RDReplace_OnReplace); });
}

// The dialogs are children of the main window: whichever of the two goes first takes them.
TFindReplace::~TFindReplace() {
  // A QPointer turns null once Qt has destroyed the dialog with the main window, and deleting a
  // null pointer does nothing, so either order of teardown deletes each dialog once.
  delete pvt_lpFD.data();
  delete pvt_lpRD.data();
}

TfrmFind *TFindReplace::FD() const { return pvt_lpFD; }

TfrmReplace *TFindReplace::RD() const { return pvt_lpRD; }

void TFindReplace::pvt_TakeSelection(TfrmSearchDialog &p_Dialog) {
  const TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  // A find text left from an earlier search stays.
  if (lpSE && p_Dialog.saFindText().empty() && lpSE->bSelAvail()) p_Dialog.SetFindText(lpSE->saSelText());
  // Showing, raising and activating together bring the dialog to the front with the keyboard, also
  // when it is already open behind other windows.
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
  // Asked once per search: nothing to do when the editor has it already.
  if (QWidget *lpWindow = lpSE->window(); lpWindow && lpWindow->isVisible() && !lpWindow->isActiveWindow())
    lpWindow->activateWindow();
  if (!lpSE->hasFocus()) lpSE->setFocus(Qt::OtherFocusReason);
}

// The anchor and caret are overwritten on every call, so when several searches run before the
// event loop turns, the queued timer compares against the last one only.
void TFindReplace::pvt_SettleSelectionLater(TSourceEditor &p_SE) {
  const TByteRange Selection = EditorAnchorAndCaret(p_SE);
  pvt_i8SettleAnchor = Selection.i8Start;
  pvt_i8SettleCaret = Selection.i8End;
  if (pvt_lpUnsettled == &p_SE) return;  // already queued
  pvt_lpUnsettled = &p_SE;
  QTimer::singleShot(0, this, [this] {
    TSourceEditor *lpSE = pvt_lpUnsettled;
    pvt_lpUnsettled = nullptr;
    // A timer queued for an earlier editor takes whichever editor is current and clears the
    // pointer, so any later timer finds null and returns; the QPointer is also null if the editor
    // was destroyed meanwhile.
    if (!lpSE) return;
    const TByteRange Now = EditorAnchorAndCaret(*lpSE);
    // Only a selection the user has not moved since.
    if (Now.i8Start != pvt_i8SettleAnchor || Now.i8End != pvt_i8SettleCaret) return;
    RunGuarded(pvt_Host.HostWindow(), [&] {
      // The stored offsets are 0-based and the setters 1-based, so an anchor of 9 and a caret of
      // 12 become SetSelStart(10) and SetSelEnd(13).
      lpSE->SetSelStart(pvt_i8SettleAnchor + 1);
      lpSE->SetSelEnd(pvt_i8SettleCaret + 1);
    });
  });
}

TPatternSearch &TFindReplace::pvt_PatternFor(const std::string &p_saFind, const TSearchOptions &p_Options) {
  // Rebuilt when nothing is cached yet or the find text or options differ; an invalid pattern is
  // cached as well and callers check bValid. The returned reference holds only until a call with
  // other text or options replaces the object.
  if (!pvt_lpPattern || pvt_saPatternFind != p_saFind || !(pvt_PatternOptions == p_Options)) {
    pvt_lpPattern = std::make_unique<TPatternSearch>(p_saFind, p_Options);
    pvt_saPatternFind = p_saFind;
    pvt_PatternOptions = p_Options;
  }
  return *pvt_lpPattern;
}

TByteRange TFindReplace::pvt_FindLiteral(std::string_view p_svText, std::int64_t p_i8SelStart,
                                         const std::string &p_saFind, bool p_bDown,
                                         const TSearchOptions &p_Options) const {
  // SelStart is 1-based: the downward stretch starts one byte after it, the
  // upward one ends just before it.
  std::size_t uHit = uNoMatch;
  const auto uSelStart = static_cast<std::size_t>(p_i8SelStart);
  // With text "abcabc", find "abc" and SelStart 1 (the first match selected), the downward search
  // reads "bcabc" from byte 1, finds offset 2 and returns [3, 6); upward with SelStart 4 it reads
  // "abc", the bytes before the selection, and returns [0, 3).
  if (p_bDown) {
    // std::min keeps substr from throwing when SelStart lies past the end; the stretch is then
    // empty.
    const std::size_t uOffset = uFindFirst(p_svText.substr(std::min(uSelStart, p_svText.size())), p_saFind,
                                           p_Options.bMatchCase);
    // The wrapped search reads the whole text, so with a single match in it that same match is
    // selected again.
    if (uOffset != uNoMatch) uHit = uSelStart + uOffset;
    else if (p_Options.bWrap) uHit = uFindFirst(p_svText, p_saFind, p_Options.bMatchCase);
  } else {
    uHit = uFindLast(p_svText.substr(0, uSelStart - 1), p_saFind, p_Options.bMatchCase);
    // The upward wrap takes the last match of the whole text, which may lie at or after the
    // selection.
    if (uHit == uNoMatch && p_Options.bWrap) uHit = uFindLast(p_svText, p_saFind, p_Options.bMatchCase);
  }
  if (uHit == uNoMatch) return {-1, -1};
  // The match is taken as exactly as many bytes as the find text.
  return {static_cast<std::int64_t>(uHit), static_cast<std::int64_t>(uHit + p_saFind.size())};
}

TFindReplace::TSearchResult TFindReplace::pvt_Search(TfrmSearchDialog &p_Dialog) {
  const std::string saFind = p_Dialog.saFindText();
  const bool bDown = p_Dialog.bDown();
  const TSearchOptions Options = p_Dialog.Options();
  // The old message is cleared first, so a message shown always belongs to the latest search.
  p_Dialog.SetMessage({});
  TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  // Skipped rather than Missed with no editor or a blank find text; iFind gives 0 for both.
  if (!lpSE || bBlankFindText(saFind)) return TSearchResult::Skipped;
  TPatternSearch *lpPattern = nullptr;
  if (Options.bRegex || Options.bWholeWord) {
    lpPattern = &pvt_PatternFor(saFind, Options);
    if (!lpPattern->bValid()) {
      p_Dialog.SetMessage(lpPattern->saError());
      return TSearchResult::Missed;
    }
  }
  // The empty-text check comes after compiling, so an invalid pattern is reported even in an empty
  // document.
  if (lpSE->i8TextLength() == 0) return TSearchResult::Skipped;
  const std::int64_t i8SelStart = lpSE->i8SelStart();
  TByteRange Hit{-1, -1};
  if (lpPattern) {
    // Down from one byte after SelStart; up, a match ending before SelStart.
    const std::string_view svText = svEditorText(*lpSE);
    std::optional<TPatternMatch> Match =
        bDown ? lpPattern->FindForward(svText, i8SelStart) : lpPattern->FindBackward(svText, i8SelStart - 1);
    if (!Match && Options.bWrap)
      Match = bDown ? lpPattern->FindForward(svText, 0)
                    : lpPattern->FindBackward(svText, static_cast<std::int64_t>(svText.size()));
    if (Match) Hit = {Match->i8Start, Match->i8End};
  } else if (!Options.bWrap) {
    // Only the stretch the search may see is read, as before the options came.
    if (bDown) {
      // The stretch runs from byte SelStart to the end, so an offset found in it is added back:
      // with SelStart 4 and offset 2 the hit starts at byte 6.
      const std::string_view svStretch = svEditorBytes(*lpSE, i8SelStart, lpSE->i8TextLength() - i8SelStart);
      const std::size_t uOffset = uFindFirst(svStretch, saFind, Options.bMatchCase);
      if (uOffset != uNoMatch) Hit.i8Start = i8SelStart + static_cast<std::int64_t>(uOffset);
    } else {
      // Upward the stretch is bytes 0 to SelStart - 2, the text before the selection, so its
      // offsets are already absolute.
      const std::string_view svStretch = svEditorBytes(*lpSE, 0, i8SelStart - 1);
      const std::size_t uOffset = uFindLast(svStretch, saFind, Options.bMatchCase);
      if (uOffset != uNoMatch) Hit.i8Start = static_cast<std::int64_t>(uOffset);
    }
    // When nothing was found both ends stay -1.
    if (Hit.i8Start >= 0) Hit.i8End = Hit.i8Start + static_cast<std::int64_t>(saFind.size());
  } else {
    Hit = pvt_FindLiteral(svEditorText(*lpSE), i8SelStart, saFind, bDown, Options);
  }
  if (Hit.i8Start >= 0) {
    // The match is selected at once; scrolling it into view is left to the queued settle, and
    // focus moves to the editor unless a dialog button searched.
    SetEditorSelectionQuietly(*lpSE, Hit.i8Start, Hit.i8End);
    pvt_SettleSelectionLater(*lpSE);
    pvt_FocusEditor();
  }
  // The labels are refreshed on a miss as well.
  ShowSelectionLabels(pvt_Host);
  return Hit.i8Start >= 0 ? TSearchResult::Found : TSearchResult::Missed;
}

void TFindReplace::FDFind_OnFind() {
  if (pvt_lpFD) pvt_Search(*pvt_lpFD);
}

void TFindReplace::mnuEdit_FindNextClick() {
  if (!pvt_lpFD) return;
  // The direction is set in FD before FDFind_OnFind reads it back through bDown.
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
  // Skipped and Missed both give 0.
  return pvt_Search(*pvt_lpRD) == TSearchResult::Found ? 1 : 0;
}

void TFindReplace::RDReplace_OnReplace() {
  TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  // With a blank find text no pattern is compiled, and the selection is still replaced by the
  // replace text.
  if (!lpSE || !pvt_lpRD || !lpSE->bSelAvail()) return;
  const TSearchOptions Options = pvt_lpRD->Options();
  const std::string saFind = pvt_lpRD->saFindText();
  TPatternSearch *lpPattern = nullptr;
  pvt_lpRD->SetMessage({});
  if ((Options.bRegex || Options.bWholeWord) && !bBlankFindText(saFind)) {
    lpPattern = &pvt_PatternFor(saFind, Options);
    if (!lpPattern->bValid()) {
      pvt_lpRD->SetMessage(lpPattern->saError());
      return;
    }
  }
  // The file is marked changed before any branch, as each of them writes at least the selection.
  pvt_Host.SetFileChanged(true);
  // Replace alone goes through ReplaceSelection, which uses the pattern only for a regular
  // expression; Replace All with whole word alone also takes the pattern path.
  if (!pvt_lpRD->bReplaceAll()) ReplaceSelection();
  else if (lpPattern) pvt_ReplaceAllPattern(*lpPattern);
  else pvt_ReplaceAll();
}

std::string TFindReplace::pvt_ReplacementForSelection(const TSourceEditor &p_SE,
                                                      TPatternSearch *p_lpPattern) const {
  const std::string &saReplace = pvt_lpRD->saReplaceText();
  // Back-references apply only with RD's regular expression box on; whole word alone inserts the
  // replace text as it is.
  if (!p_lpPattern || !p_lpPattern->bValid() || !pvt_lpRD->bRegex()) return saReplace;
  const std::string_view svText = svEditorText(p_SE);
  TPatternMatch Match;
  Match.i8Start = p_SE.i8SelStart() - 1;
  Match.i8End = p_SE.i8SelEnd() - 1;
  // The pattern is run again from the selection start; its groups are used only when that match
  // spans exactly the selection.
  const std::optional<TPatternMatch> Found = p_lpPattern->FindForward(svText, Match.i8Start);
  if (Found && Found->i8Start == Match.i8Start && Found->i8End == Match.i8End) {
    Match = *Found;
  } else {
    // A selection the pattern does not match: \0 is the selection, the other groups are empty.
    Match.aGroups.fill({-1, -1});
    Match.aGroups[0] = {Match.i8Start, Match.i8End};
  }
  return TPatternSearch::saExpand(svText, Match, saReplace);
}

void TFindReplace::ReplaceSelection() {
  TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  if (!lpSE || !pvt_lpRD) return;
  const std::int64_t i8Start = lpSE->i8SelStart();
  const std::int64_t i8End = lpSE->i8SelEnd();
  TPatternSearch *lpPattern = nullptr;
  // Only a regular expression needs the pattern here, for its back-references.
  if (pvt_lpRD->bRegex() && !bBlankFindText(pvt_lpRD->saFindText()))
    lpPattern = &pvt_PatternFor(pvt_lpRD->saFindText(), pvt_lpRD->Options());
  const std::string saNew = pvt_ReplacementForSelection(*lpSE, lpPattern);
  {
    TUndoBlock Undo(*lpSE);
    // A selection with SelStart 5 and SelEnd 8 replaces the three bytes 4 to 6.
    ReplaceEditorBytes(*lpSE, i8Start - 1, i8End - i8Start, saNew);
  }
  // SelStart gets its old value, which puts the caret before the inserted text.
  lpSE->SetSelStart(i8Start);
}

void TFindReplace::pvt_ReplaceAll() {
  // Reached only from RDReplace_OnReplace, which has checked the editor and RD.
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
    // The selection counts as the first match and is replaced without being searched.
    saNew = saReplace;
    // The condition is the length the text would have with the replacements so far: i8SelStart
    // bytes before, saNew, and the old text after i8To.
    while (bSearches && i8SelStart + static_cast<std::int64_t>(saNew.size()) + (i8Length - i8To) > 0) {
      bSearched = true;
      // With "a-a-a", find "a", replace "bb" and the first "a" selected, saNew goes "bb", "bb-bb",
      // "bb-bb-bb", i8To goes 1, 3, 5, and the caret ends at 6, the start of the last "bb".
      const std::size_t uOffset = uFindFirst(svText.substr(static_cast<std::size_t>(i8To)), saFind, bMatchCase);
      if (uOffset == uNoMatch) break;
      bFound = true;
      saNew.append(svText.substr(static_cast<std::size_t>(i8To), uOffset));
      // The caret marks the start of the replacement about to be appended, so it ends on the last
      // one made.
      i8Caret = i8SelStart + static_cast<std::int64_t>(saNew.size());
      saNew += saReplace;
      i8To += static_cast<std::int64_t>(uOffset) + i8FindLength;
    }
  } else {
    // Upward each search sees only the text before the caret, which stands
    // before the text just inserted: pieces are collected back to front.
    std::vector<std::string_view> aPieces{saReplace};
    std::int64_t i8NewLength = i8ReplaceLength;
    // The same length check as downward, counted from i8From back.
    while (bSearches && i8From + i8NewLength + (i8Length - i8SelEnd) > 0) {
      bSearched = true;
      const std::size_t uOffset = uFindLast(svText.substr(0, static_cast<std::size_t>(i8From)), saFind, bMatchCase);
      if (uOffset == uNoMatch) break;
      bFound = true;
      const auto i8MatchEnd = static_cast<std::int64_t>(uOffset) + i8FindLength;
      // With "a-a-a" and the last "a" selected, matches at 2 and then 0 push "-", "bb", "-", "bb"
      // after the first "bb", while i8From goes 4, 2, 0.
      aPieces.push_back(svText.substr(static_cast<std::size_t>(i8MatchEnd), static_cast<std::size_t>(i8From - i8MatchEnd)));
      aPieces.push_back(saReplace);
      i8NewLength += (i8From - i8MatchEnd) + i8ReplaceLength;
      i8From = static_cast<std::int64_t>(uOffset);
    }
    saNew.reserve(static_cast<std::size_t>(i8NewLength));
    // Read back to front the pieces give "bb-bb-bb"; they point into saReplace and svText, so they
    // are joined here, before the edit changes the text.
    for (auto it = aPieces.rbegin(); it != aPieces.rend(); ++it) saNew.append(*it);
    // The caret goes to the start of the earliest replacement, the last one made.
    i8Caret = i8From;
  }

  {
    TUndoBlock Undo(SE);
    // One edit over [i8From, i8To) of the old text.
    ReplaceEditorBytes(SE, i8From, i8To - i8From, saNew);
  }
  SE.SetSelStart(i8Caret + 1);
  if (bFound) pvt_FocusEditor();
  // The labels are refreshed only when a search ran, not for a blank find text.
  if (bSearched) ShowSelectionLabels(pvt_Host);
}

void TFindReplace::pvt_ReplaceAllPattern(TPatternSearch &p_Pattern) {
  TSourceEditor &SE = *pvt_Host.VisibleEditor();
  const std::string saReplace = pvt_lpRD->saReplaceText();
  const bool bExpand = pvt_lpRD->bRegex();
  // The selection's replacement is worked out first, from the text as it is before the edit.
  const std::string saFirst = pvt_ReplacementForSelection(SE, &p_Pattern);
  const std::int64_t i8SelStart = SE.i8SelStart() - 1;
  const std::int64_t i8SelEnd = SE.i8SelEnd() - 1;
  const std::string_view svText = svEditorText(SE);  // valid until the edit below
  const auto Gap = [&](std::int64_t p_i8From, std::int64_t p_i8To) {
    return svText.substr(static_cast<std::size_t>(p_i8From), static_cast<std::size_t>(p_i8To - p_i8From));
  };
  const auto Append = [&](std::string &p_sa, const TPatternMatch &p_Match) {
    // Back-references are filled only with the regular expression box on; whole word alone inserts
    // the replace text as it is.
    if (bExpand) p_sa += TPatternSearch::saExpand(svText, p_Match, saReplace);
    else p_sa += saReplace;
  };
  // As pvt_ReplaceAll: the selection is taken as the first match and the
  // changed stretch [i8From, i8To) is put in as one edit; the matches come
  // from one pass over the text, so the work is linear in their number.
  std::string saNew;
  std::int64_t i8From = i8SelStart, i8To = i8SelEnd, i8Caret = i8SelStart;
  bool bFound = false;
  if (pvt_lpRD->bDown()) {
    saNew = saFirst;
    // Matches come from the old text after the selection, so inserted text is never searched
    // again.
    p_Pattern.ForEachForward(svText, i8SelEnd, [&](const TPatternMatch &p_Match) {
      bFound = true;
      saNew.append(Gap(i8To, p_Match.i8Start));
      i8Caret = i8SelStart + static_cast<std::int64_t>(saNew.size());
      Append(saNew, p_Match);
      i8To = p_Match.i8End;
      return true;
    });
  } else {
    // Every match before the selection, first to last.
    std::int64_t i8Prev = -1;
    p_Pattern.ForEachForward(svText, 0, [&](const TPatternMatch &p_Match) {
      // Only matches lying wholly before the selection start are taken; the callback answers false
      // at the first that does not.
      if (p_Match.i8End > i8SelStart || p_Match.i8Start >= i8SelStart) return false;
      if (bFound) saNew.append(Gap(i8Prev, p_Match.i8Start));
      else i8From = p_Match.i8Start;
      bFound = true;
      Append(saNew, p_Match);
      i8Prev = p_Match.i8End;
      return true;
    });
    // The bytes up to the selection and the selection's own replacement close the new text.
    if (bFound) saNew.append(Gap(i8Prev, i8SelStart));
    saNew += saFirst;
    i8Caret = i8From;
  }

  {
    TUndoBlock Undo(SE);
    ReplaceEditorBytes(SE, i8From, i8To - i8From, saNew);
  }
  SE.SetSelStart(i8Caret + 1);
  if (bFound) pvt_FocusEditor();
  // Here the labels are refreshed after every Replace All.
  ShowSelectionLabels(pvt_Host);
}
