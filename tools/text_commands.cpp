/*
 * Carries out the Edit menu's commands on the host's visible editor; when no editor is visible,
 * each command skips its editor step. Case conversion reads the selected bytes through the editor
 * helpers, converts them and writes them back inside one undo block. A column block is written row
 * by row, and for proper case it is treated as one text. Going to a line counts line feeds in the
 * editor's text and places the caret by a 1-based byte offset.
 */
#include "tools/text_commands.h"

#include <QPointer>

#include <cstring>

#include "foundation/u01g_tavix.h"
#include "platform/source_editor.h"
#include "platform/editor_buffer.h"
#include "tools/editor_host.h"
#include "tools/frm_goto_line.h"
#include "tools/text_search.h"

namespace {

// Space and every control byte count as blank; bytes of 128 and up are not blank, since the cast
// makes them unsigned.
bool bBlankByte(char p_ch) { return static_cast<unsigned char>(p_ch) <= 32; }

}  // namespace

TTextCommands::TTextCommands(TEditorHost &p_Host) : pvt_Host(p_Host) {}

bool TTextCommands::bEditor_Undo() {
  if (TSourceEditor *lpSE = pvt_Host.VisibleEditor()) lpSE->Undo();
  return true;
}

void TTextCommands::mnuEdit_RedoClick() {
  if (TSourceEditor *lpSE = pvt_Host.VisibleEditor()) lpSE->Redo();
}

void TTextCommands::mnuEdit_CutClick() {
  if (TSourceEditor *lpSE = pvt_Host.VisibleEditor()) lpSE->CutToClipboard();
}

void TTextCommands::mnuEdit_CopyClick() {
  if (TSourceEditor *lpSE = pvt_Host.VisibleEditor()) lpSE->CopyToClipboard();
}

void TTextCommands::mnuEdit_PasteClick() {
  if (TSourceEditor *lpSE = pvt_Host.VisibleEditor()) lpSE->PasteFromClipboard();
}

void TTextCommands::mnuEdit_SelectAllClick() {
  if (TSourceEditor *lpSE = pvt_Host.VisibleEditor()) lpSE->SelectAll();
}

void TTextCommands::mnuEdit_UpCaseClick() { pvt_ConvertSelection(TCase::Upper); }
void TTextCommands::mnuEdit_LoCaseClick() { pvt_ConvertSelection(TCase::Lower); }
void TTextCommands::mnuEdit_ProperCaseClick() { pvt_ConvertSelection(TCase::Proper); }

// Example: {"  HELLO", "WORLD  "} is lowered, its ends trimmed and its first letter raised, giving
// {"Hello", "world"}. Rows that are blank all through stay as empty strings, so the row count
// still matches the block.
std::vector<std::string> TTextCommands::ProperCaseRows(std::vector<std::string> p_asRows) {
  for (std::string &saRow : p_asRows) saRow = saLowerAscii(saRow);
  std::size_t uFirst = 0;
  for (; uFirst < p_asRows.size(); ++uFirst) {
    std::string &sa = p_asRows[uFirst];
    std::size_t u = 0;
    while (u < sa.size() && bBlankByte(sa[u])) ++u;
    sa.erase(0, u);
    if (!sa.empty()) break;
  }
  // The trailing trim stops at uFirst, so it never reaches rows the leading trim has already
  // emptied.
  for (std::size_t uLast = p_asRows.size(); uLast > uFirst; --uLast) {
    std::string &sa = p_asRows[uLast - 1];
    while (!sa.empty() && bBlankByte(sa.back())) sa.pop_back();
    if (!sa.empty()) break;
  }
  // When every row is blank, uFirst equals the row count and no character is raised.
  if (uFirst < p_asRows.size()) {
    char &ch = p_asRows[uFirst][0];
    ch = chUpperAscii(ch);
  }
  return p_asRows;
}

void TTextCommands::pvt_ConvertSelection(TCase p_Case) {
  TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  if (!lpSE || !lpSE->bSelAvail()) return;
  TSourceEditor &SE = *lpSE;
  auto Convert = [p_Case](std::string_view p_sv) {
    if (p_Case == TCase::Upper) return saUpperAscii(p_sv);
    if (p_Case == TCase::Lower) return saLowerAscii(p_sv);
    return saProper(std::string(p_sv));
  };

  if (bRectangularSelection(SE)) {
    // A block: each row in place, bottom row first so the offsets above hold.
    const std::vector<TByteRange> aRows = SelectionRanges(SE);
    std::vector<std::string> asRows;
    for (const TByteRange &Row : aRows)
      asRows.emplace_back(svEditorBytes(SE, Row.i8Start, Row.i8End - Row.i8Start));
    // Proper case cannot go row by row: only the block's first character may be raised, and only
    // the block's two ends are trimmed.
    if (p_Case == TCase::Proper) {
      asRows = ProperCaseRows(std::move(asRows));
    } else {
      for (std::string &saRow : asRows) saRow = Convert(saRow);
    }
    TUndoBlock Undo(SE);
    for (std::size_t u = aRows.size(); u-- > 0;)
      ReplaceEditorBytes(SE, aRows[u].i8Start, aRows[u].i8End - aRows[u].i8Start, asRows[u]);
  } else {
    // The selection positions are 1-based while the byte helpers take 0-based offsets, hence the
    // minus one here and the plus one when reselecting.
    const std::int64_t i8Start = SE.i8SelStart() - 1;
    const std::int64_t i8End = SE.i8SelEnd() - 1;
    const std::string saNew = Convert(svEditorBytes(SE, i8Start, i8End - i8Start));
    {
      TUndoBlock Undo(SE);
      ReplaceEditorBytes(SE, i8Start, i8End - i8Start, saNew);
    }
    // The converted text stays selected (shorter after proper case).
    SE.SetSelStart(i8Start + 1);
    SE.SetSelEnd(i8Start + 1 + static_cast<std::int64_t>(saNew.size()));
  }
  pvt_Host.SetFileChanged(true);
}

void TTextCommands::mnuEdit_GotoLineClick() {
  // Owned by the host window alone; deleted here unless the window took it along.
  const QPointer<TfrmGotoLine> lpDialog = new TfrmGotoLine(pvt_Host.HostWindow());
  const std::int32_t i4Line = lpDialog->ShowModal();
  // If the dialog was destroyed while it was modal, the guarded pointer is null; nothing is
  // deleted a second time and the caret does not move.
  if (!lpDialog) return;
  delete lpDialog.data();
  GotoLine(i4Line, 0);
}

void TTextCommands::GotoLine(std::int32_t p_i4Line, std::int32_t p_i4Column) {
  TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  if (!lpSE || p_i4Line <= 0) return;
  const std::string_view svText = svEditorText(*lpSE);
  if (svText.empty()) return;
  // Line feeds are counted up to, not including, the last character.
  const char *lpText = svText.data();
  const std::size_t uScanEnd = svText.size() - 1;
  const auto i8Wanted = static_cast<std::int64_t>(p_i4Line) - 1;
  std::int64_t i8Passed = 0;
  std::size_t uLineStart = 0;
  while (i8Passed < i8Wanted && uLineStart < uScanEnd) {
    const void *lpLF = std::memchr(lpText + uLineStart, '\n', uScanEnd - uLineStart);
    if (!lpLF) break;
    uLineStart = static_cast<std::size_t>(static_cast<const char *>(lpLF) - lpText) + 1;
    ++i8Passed;
  }
  if (i8Passed == i8Wanted) lpSE->SetSelStart(static_cast<std::int64_t>(uLineStart) + 1 + p_i4Column);
}
