// The editor commands and the keystroke table that binds keys to them.
//
// A key is stored as a 16-bit value: the low byte is the Windows virtual-key
// code, 0x2000 adds Shift, 0x4000 Ctrl and 0x8000 Alt. The table is fixed;
// nothing outside it reaches an editor command.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <Qt>

#include "platform/editor_types.h"

enum TEditorCommand : std::int32_t {
  ecNone = 0,
  // caret movement and selection
  ecLeft, ecRight, ecUp, ecDown, ecWordLeft, ecWordRight, ecLineStart, ecLineEnd,
  ecPageUp, ecPageDown, ecPageTop, ecPageBottom, ecEditorTop, ecEditorBottom,
  ecSelLeft, ecSelRight, ecSelUp, ecSelDown, ecSelWordLeft, ecSelWordRight, ecSelLineStart,
  ecSelLineEnd, ecSelPageUp, ecSelPageDown, ecSelPageTop, ecSelPageBottom, ecSelEditorTop,
  ecSelEditorBottom,
  ecScrollUp, ecScrollDown,
  // column selection
  ecColSelUp, ecColSelDown, ecColSelLeft, ecColSelRight, ecColSelPageDown, ecColSelPageBottom,
  ecColSelPageUp, ecColSelPageTop, ecColSelLineStart, ecColSelLineEnd, ecColSelEditorTop,
  ecColSelEditorBottom,
  // editing
  ecToggleMode, ecCopy, ecCut, ecPaste, ecDeleteChar, ecDeleteLastChar, ecDeleteLastWord,
  ecDeleteWord, ecDeleteLine, ecDeleteEOL, ecUndo, ecRedo, ecLineBreak, ecInsertLine,
  ecSelectAll, ecBlockIndent, ecBlockUnindent, ecTab, ecShiftTab, ecMatchBracket,
  ecChar,  // a typed character; its text travels with the command
  // bookmarks
  ecGotoMarker0, ecGotoMarker1, ecGotoMarker2, ecGotoMarker3, ecGotoMarker4,
  ecGotoMarker5, ecGotoMarker6, ecGotoMarker7, ecGotoMarker8, ecGotoMarker9,
  ecSetMarker0, ecSetMarker1, ecSetMarker2, ecSetMarker3, ecSetMarker4,
  ecSetMarker5, ecSetMarker6, ecSetMarker7, ecSetMarker8, ecSetMarker9,
  // folding
  EcFoldLevel0, EcFoldLevel1, EcFoldLevel2, EcFoldLevel3, EcFoldLevel4,
  EcFoldLevel5, EcFoldLevel6, EcFoldLevel7, EcFoldLevel8, EcFoldLevel9,
  EcFoldCurrent, EcUnFoldCurrent,
  // selection mode
  ecNormalSelect, ecColumnSelect, ecLineSelect,
  // word markup
  EcToggleMarkupWord,
};

// Modifier bits of a stored shortcut.
inline constexpr std::uint16_t u2ScShift = 0x2000;
inline constexpr std::uint16_t u2ScCtrl = 0x4000;
inline constexpr std::uint16_t u2ScAlt = 0x8000;

struct TKeystroke {
  std::uint16_t u2ShortCut;
  TEditorCommand Command;
  bool bLanguageOnly;  // only the fifteen language editors carry it
};

// All 105 entries; the plain-text editor and the output pane use the 92
// whose bLanguageOnly is false.
std::span<const TKeystroke> AllKeystrokes();

// The command a stored shortcut runs in an editor of this kind, or ecNone.
TEditorCommand CommandForShortCut(std::uint16_t p_u2ShortCut, TEditorKind p_Kind);

// Windows virtual-key code of a Qt key (US layout for the symbol keys), or 0.
std::uint16_t u2VirtualKey(int p_i4QtKey, Qt::KeyboardModifiers p_Modifiers);

// The stored shortcut of a virtual key and Qt modifiers.
std::uint16_t u2ShortCut(std::uint16_t p_u2VirtualKey, Qt::KeyboardModifiers p_Modifiers);

// The command's name as written in the table ("ecSelUp"), for messages.
std::string saCommandName(TEditorCommand p_Command);
