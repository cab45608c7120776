/*
 * Column (block) editing for the host's visible editor. On each key, ColumnModeKeyDown turns
 * column mode on or off and records the block's start corner from the selection; UpdateColumnMode
 * then records the end corner. A typed character or a Backspace is applied at the block's left
 * edge on every line of the block, inside one undo step. Afterwards the caret is moved by one
 * character and every stored position is shifted by one, and the end corner stays locked until
 * column mode is turned off. The status readouts are refreshed after each key.
 */
#include "tools/column_mode.h"

#include <algorithm>
#include <string>

#include "foundation/u01g_ascii.h"
#include "platform/source_editor.h"
#include "platform/editor_buffer.h"
#include "tools/editor_host.h"
#include "tools/status_labels.h"

namespace {

// Compared against the low byte of the key code.
constexpr std::uint16_t u2VkBackspace = 8;

// Clears bColEdit on every way out of the editing stage.
class TEditGuard {
public:
  // The flag stays set while the edits run, so a key-down arriving during them does not edit
  // again.
  explicit TEditGuard(bool &p_bFlag) : pvt_bFlag(p_bFlag) { pvt_bFlag = true; }
  ~TEditGuard() { pvt_bFlag = false; }
  TEditGuard(const TEditGuard &) = delete;
  TEditGuard &operator=(const TEditGuard &) = delete;

private:
  bool &pvt_bFlag;
};

}  // namespace

TColumnMode::TColumnMode(TEditorHost &p_Host) : pvt_Host(p_Host) { ColumnModeOff(); }

void TColumnMode::ColumnModeOff() {
  bColumnMode = false;
  iColStartSelStart = iColStartSelEnd = iColEndSelStart = iColEndSelEnd = 0;
  iColStartX = iColStartY = iColEndX = iColEndY = 0;
  // Clearing bColLocked lets the next column mode track the selection's end corner again.
  bColLocked = false;
  bColEdit = false;
}

bool TColumnMode::bLeavingKey(std::uint16_t p_u2Key) {
  // Escape, Enter, Insert, Delete, Home, End, Page Up/Down, the arrows,
  // Print Screen, Scroll Lock, Pause.
  switch (p_u2Key) {
    case 27: case 13: case 45: case 46: case 36: case 35: case 33: case 34:
    case 37: case 38: case 39: case 40: case 44: case 145: case 19:
      return true;
    default:
      return false;
  }
}

// ColumnModeKeyDown lowercases the code when Shift is up, so both the 65–91 and the 96–122 ranges
// are admitted.
bool TColumnMode::bTypedKey(std::uint8_t c) {
  return c == 32 || c == 39 || (c >= 44 && c <= 46) || (c >= 48 && c <= 57) || c == 59 || c == 61 ||
         (c >= 65 && c <= 91) || c == 93 || (c >= 96 && c <= 122) || (c >= 186 && c <= 192) ||
         (c >= 219 && c <= 222);
}

// Punctuation key codes are first mapped to their unshifted characters. With Shift held, letters
// are upper-cased and other characters are swapped through the two 21-character strings at the
// same index, so '1' at index 1 becomes '!'. A character found in neither is returned unchanged.
char TColumnMode::chTyped(std::uint8_t p_u1Key, bool p_bShift) {
  char ch = static_cast<char>(p_u1Key);
  switch (p_u1Key) {
    case 191: ch = '/'; break;
    case 189: ch = '-'; break;
    case 187: ch = '='; break;
    case 220: ch = '\\'; break;
    case 221: ch = ']'; break;
    case 219: ch = '['; break;
    case 186: ch = ';'; break;
    case 222: ch = '\''; break;
    case 188: ch = ','; break;
    case 190: ch = '.'; break;
    case 192: ch = '`'; break;
    default: break;
  }
  if (!p_bShift) return ch;
  if (ch >= 'a' && ch <= 'z') return chUpperAscii(ch);
  static const std::string kPlain = "`1234567890-=[]\\;',./";
  static const std::string kShifted = "~!@#$%^&*()_+{}|:\"<>?";
  const std::size_t uAt = kPlain.find(ch);
  return uAt == std::string::npos ? ch : kShifted[uAt];
}

void TColumnMode::ColumnModeKeyDown(std::uint16_t &p_u2Key, TShiftState p_Shift) {
  TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  if (!lpSE) return;
  TSourceEditor &SE = *lpSE;
  bool bHandled = false;

  // Switching.
  const bool bOtherSelection = SE.bSelAvail() && SE.SelectionMode() != TSelectionMode::Column;
  // A leaving key, a selection that is not a column selection, or Ctrl ends column mode. bHandled
  // then keeps the same key from editing.
  if (bColumnMode && (bLeavingKey(p_u2Key) || bOtherSelection || (p_Shift & ssCtrl))) {
    ColumnModeOff();
    bHandled = true;
  } else if (!bColumnMode &&
             (SE.SelectionMode() == TSelectionMode::Column || ((p_Shift & ssAlt) && (p_Shift & ssLeft)))) {
    // On entry, only the start corner is recorded here. The end corner is filled in by
    // UpdateColumnMode at the end of this call.
    bColumnMode = true;
    const std::int64_t i8SelStart = SE.i8SelStart(), i8SelEnd = SE.i8SelEnd();
    iColStartSelStart = static_cast<std::int32_t>(std::min(i8SelStart, i8SelEnd));
    iColStartSelEnd = static_cast<std::int32_t>(std::max(i8SelStart, i8SelEnd));
    const TTextPoint Begin = SE.BlockBegin();
    iColStartX = Begin.i4X;
    iColStartY = Begin.i4Y;
  }

  // Editing.
  if (bColumnMode && !bColEdit) {
    TEditGuard Guard(bColEdit);
    auto c = static_cast<std::uint8_t>(p_u2Key & 0xFF);
    const bool bShift = (p_Shift & ssShift) != 0;
    if (!bShift) c = static_cast<std::uint8_t>(chLowerAscii(static_cast<char>(c)));
    // Any modifier other than Shift marks the key as handled, so only plain or shifted keys edit
    // the block.
    if (p_Shift & ~ssShift) bHandled = true;
    // Typing needs a block of at least two lines (start line above end line), a start column of at
    // least 1 and a non-empty text.
    if (!bHandled && bTypedKey(c) && iColStartY < iColEndY && iColStartX >= 1 && SE.i8TextLength() > 0) {
      pvt_TypeIntoBlock(SE, chTyped(c, bShift));
      // The key is zeroed so that the editor does not insert it a second time.
      p_u2Key = 0;
      bHandled = true;
    }
    if (!bHandled && c == u2VkBackspace) {
      // A Backspace with the end line above the start line, or with a start column below 1, leaves
      // column mode instead of editing.
      if (iColEndY < iColStartY || iColStartX < 1) {
        ColumnModeOff();
      } else {
        pvt_BackspaceBlock(SE);
        p_u2Key = 0;
      }
    }
  }

  UpdateColumnMode();
}

// The caret is kept as a line plus a character count from that line's start, because the edits
// shift byte offsets. SelStart is 1-based, hence the -1 here and the +1 when it is set back.
TColumnMode::TCaretMark TColumnMode::pvt_MarkSelStart(const TSourceEditor &p_SE) {
  const std::int64_t i8Offset = p_SE.i8SelStart() - 1;
  const std::int32_t i4Line = i4EditorLineOf(p_SE, i8Offset);
  return TCaretMark{i4Line, i8EditorCharCount(p_SE, i8EditorLineStart(p_SE, i4Line), i8Offset)};
}

void TColumnMode::pvt_MoveCaretFrom(TSourceEditor &p_SE, const TCaretMark &p_Mark, std::int64_t p_i8Delta) {
  const std::int64_t i8LineStart = i8EditorLineStart(p_SE, p_Mark.i4Line);
  // The count is clamped to the line's length in characters, then moved p_i8Delta characters
  // forward or back.
  const std::int64_t i8Chars =
      std::min(p_Mark.i8Chars, i8EditorCharCount(p_SE, i8LineStart, i8EditorLineEnd(p_SE, p_Mark.i4Line)));
  std::int64_t i8Caret = i8EditorCharsAfter(p_SE, i8LineStart, i8Chars);
  for (; p_i8Delta > 0; --p_i8Delta) i8Caret = i8EditorCharAfter(p_SE, i8Caret);
  for (; p_i8Delta < 0; ++p_i8Delta) i8Caret = i8EditorCharBefore(p_SE, i8Caret);
  p_SE.SetSelStart(i8Caret + 1);
}

// After one column has been inserted or removed, every stored position moves by the same amount.
void TColumnMode::pvt_Shift(std::int32_t p_i4Delta) {
  iColStartSelStart += p_i4Delta;
  iColStartSelEnd += p_i4Delta;
  iColEndSelStart += p_i4Delta;
  iColEndSelEnd += p_i4Delta;
  iColStartX += p_i4Delta;
  iColEndX += p_i4Delta;
}

// i8Short is how many columns the line falls short of the block's left edge when it ends before
// it, and 0 otherwise. For example, with iColStartX 5 (column 4) and a line ending at column 2,
// i8At is the line's end and i8Short is 2.
TColumnMode::TEdge TColumnMode::pvt_EdgeOnLine(const TSourceEditor &p_SE, std::int32_t p_i4Line) const {
  const std::int32_t i4Column = iColStartX - 1;
  const std::int64_t i8At = i8EditorColumnOffset(p_SE, p_i4Line, i4Column);
  if (i8At != i8EditorLineEnd(p_SE, p_i4Line)) return TEdge{i8At, 0};
  return TEdge{i8At, std::max<std::int64_t>(0, i4Column - i8EditorColumnOf(p_SE, i8At))};
}

void TColumnMode::pvt_TypeIntoBlock(TSourceEditor &p_SE, char p_ch) {
  const TCaretMark Mark = pvt_MarkSelStart(p_SE);
  {
    // All the line edits form one undo step. The scope closes before the caret moves.
    TUndoBlock Undo(p_SE);
    // Locking stops UpdateColumnMode from re-reading the end corner from a selection that these
    // edits have moved.
    bColLocked = true;
    // Line by line through the editor; a line that ends before the block's
    // edge is padded with blanks up to it first.
    const std::int32_t i4Last = std::min(iColEndY, p_SE.i4LineCount());
    for (std::int32_t i4Y = iColStartY; i4Y <= i4Last; ++i4Y) {
      const TEdge Edge = pvt_EdgeOnLine(p_SE, i4Y - 1);
      // With i8Short 2 and 'x', the inserted text is two blanks followed by "x".
      std::string saInsert(static_cast<std::size_t>(Edge.i8Short), ' ');
      saInsert += p_ch;
      ReplaceEditorBytes(p_SE, Edge.i8At, 0, saInsert);
    }
  }
  pvt_MoveCaretFrom(p_SE, Mark, 1);
  pvt_Shift(1);
}

void TColumnMode::pvt_BackspaceBlock(TSourceEditor &p_SE) {
  const TCaretMark Mark = pvt_MarkSelStart(p_SE);
  {
    TUndoBlock Undo(p_SE);
    bColLocked = true;
    // The whole character before the edge goes; a line that ends before the
    // edge, or has nothing before it, keeps its text.
    const std::int32_t i4Last = std::min(iColEndY, p_SE.i4LineCount());
    for (std::int32_t i4Y = iColStartY; i4Y <= i4Last; ++i4Y) {
      const TEdge Edge = pvt_EdgeOnLine(p_SE, i4Y - 1);
      if (Edge.i8Short > 0 || Edge.i8At <= i8EditorLineStart(p_SE, i4Y - 1)) continue;
      // The whole character before the edge is removed, even when it spans several bytes.
      const std::int64_t i8Before = i8EditorCharBefore(p_SE, Edge.i8At);
      ReplaceEditorBytes(p_SE, i8Before, Edge.i8At - i8Before, {});
    }
  }
  pvt_MoveCaretFrom(p_SE, Mark, -1);
  pvt_Shift(-1);
}

void TColumnMode::UpdateColumnMode() {
  const TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  // Once locked, the end corner stays frozen until ColumnModeOff.
  if (lpSE && bColumnMode && !bColLocked) {
    const std::int64_t i8SelStart = lpSE->i8SelStart(), i8SelEnd = lpSE->i8SelEnd();
    iColEndSelStart = static_cast<std::int32_t>(std::min(i8SelStart, i8SelEnd));
    iColEndSelEnd = static_cast<std::int32_t>(std::max(i8SelStart, i8SelEnd));
    const TTextPoint End = lpSE->BlockEnd();
    iColEndX = End.i4X;
    iColEndY = End.i4Y;
  }
  UpdateSelection();
}

void TColumnMode::UpdateSelection() {
  const TSourceEditor *lpSE = pvt_Host.VisibleEditor();
  if (!lpSE) return;
  const TStatusReadouts &Readouts = pvt_Host.Readouts();
  // The readouts are strings: booleans as "true" or "false", and corners as "x,y".
  SetReadout(Readouts.lpSelAvail, lpSE->bSelAvail() ? "true" : "false");
  SetReadout(Readouts.lpSelectionMode, saSelectionModeName(lpSE->SelectionMode()));
  SetReadout(Readouts.lpColumnMode, bColumnMode ? "true" : "false");
  SetReadout(Readouts.lpColStartXY, std::to_string(iColStartX) + "," + std::to_string(iColStartY));
  SetReadout(Readouts.lpColEndXY, std::to_string(iColEndX) + "," + std::to_string(iColEndY));
}
