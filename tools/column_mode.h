// Column mode: once the visible editor holds a column (block) selection,
// printable keys are typed into every line of the block at its left edge
// (a visual column, so tabs and multi-byte characters line up as shown)
// and Backspace deletes the whole character before that edge on every
// line, each key one undoable step. Also the status labels of selection
// and column mode.
#pragma once

#include <cstdint>

#include "platform/editor_types.h"

class TEditorHost;
class TSourceEditor;

class TColumnMode {
public:
  explicit TColumnMode(TEditorHost &p_Host);

  bool bColumnMode = false;
  std::int32_t iColStartSelStart = 0;  // smaller of SelStart/SelEnd when column mode started
  std::int32_t iColStartSelEnd = 0;    // larger of the two then
  std::int32_t iColEndSelStart = 0;    // the same, followed while the block is not locked
  std::int32_t iColEndSelEnd = 0;
  std::int32_t iColStartX = 0;  // the block's begin point (1-based visual column, as BlockBegin, and line)
  std::int32_t iColStartY = 0;
  std::int32_t iColEndX = 0;  // its end point, followed while not locked
  std::int32_t iColEndY = 0;
  bool bColLocked = false;  // set by the first column edit
  bool bColEdit = false;    // a key is being applied to the lines

  // Run for every key that reaches the visible editor, before the editor
  // handles it. Sets p_u2Key to 0 when column mode took the key.
  void ColumnModeKeyDown(std::uint16_t &p_u2Key, TShiftState p_Shift);
  // Follows the end point while column mode is on and unlocked, then UpdateSelection.
  void UpdateColumnMode();
  // The selection and column mode labels.
  void UpdateSelection();
  // Clears all eleven fields.
  void ColumnModeOff();

  // The character a key types into the block on a US keyboard layout, from
  // the key's low byte (letters already lower-cased when Shift is up).
  static char chTyped(std::uint8_t p_u1Key, bool p_bShift);
  // The keys column mode types (after that lower-casing).
  static bool bTypedKey(std::uint8_t p_u1Key);
  // Keys that end column mode.
  static bool bLeavingKey(std::uint16_t p_u2Key);

private:
  void pvt_TypeIntoBlock(TSourceEditor &p_SE, char p_ch);
  void pvt_BackspaceBlock(TSourceEditor &p_SE);
  // The caret moved by p_i8Delta whole characters from where SelStart stood
  // before the lines changed, keeping its line and its count of characters
  // from the line start as the edits leave them.
  struct TCaretMark {
    std::int32_t i4Line = 0;
    std::int64_t i8Chars = 0;
  };
  static TCaretMark pvt_MarkSelStart(const TSourceEditor &p_SE);
  static void pvt_MoveCaretFrom(TSourceEditor &p_SE, const TCaretMark &p_Mark, std::int64_t p_i8Delta);
  void pvt_Shift(std::int32_t p_i4Delta);
  // Where the block's left edge falls on a 0-based line: the character
  // boundary at or before its visual column, and how many columns the line
  // ends short of it (0 when the line reaches it).
  struct TEdge {
    std::int64_t i8At = 0;
    std::int64_t i8Short = 0;
  };
  TEdge pvt_EdgeOnLine(const TSourceEditor &p_SE, std::int32_t p_i4Line) const;

  TEditorHost &pvt_Host;
};
