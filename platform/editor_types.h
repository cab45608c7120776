// Small value types shared by the editor class, its helpers and the windows
// that listen to its events.
#pragma once

#include <cstdint>

#include <Qt>

// Which editor of the main window this is: the fifteen language slots carry
// the full keystroke table, the plain-text slot and the output pane the
// table without the column-selection group.
enum class TEditorKind : std::uint8_t {
  Language,
  PlainText,
  OutputPane,
};

// Selection modes; Current only means "keep the mode" when set.
enum class TSelectionMode : std::uint8_t {
  Normal = 0,
  Line = 1,
  Column = 2,
  Current = 3,
};

// A point in the text: 1-based visual column (a tab reaches the next tab
// stop, any other character is one column whatever its bytes; virtual space
// beyond the line end included) and 1-based line.
struct TTextPoint {
  std::int32_t i4X = 1;
  std::int32_t i4Y = 1;
  bool operator==(const TTextPoint &) const = default;
};

// Shift state of a key or mouse event, as a set of flags.
using TShiftState = std::uint32_t;
inline constexpr TShiftState ssShift = 1u << 0;
inline constexpr TShiftState ssAlt = 1u << 1;
inline constexpr TShiftState ssCtrl = 1u << 2;
inline constexpr TShiftState ssLeft = 1u << 3;
inline constexpr TShiftState ssRight = 1u << 4;
inline constexpr TShiftState ssMiddle = 1u << 5;
inline constexpr TShiftState ssDouble = 1u << 6;
inline constexpr TShiftState ssMeta = 1u << 7;
inline constexpr TShiftState ssSuper = 1u << 8;
inline constexpr TShiftState ssHyper = 1u << 9;
inline constexpr TShiftState ssAltGr = 1u << 10;
inline constexpr TShiftState ssCaps = 1u << 11;
inline constexpr TShiftState ssNum = 1u << 12;
inline constexpr TShiftState ssScroll = 1u << 13;
inline constexpr TShiftState ssTriple = 1u << 14;
inline constexpr TShiftState ssQuad = 1u << 15;
inline constexpr TShiftState ssExtra1 = 1u << 16;
inline constexpr TShiftState ssExtra2 = 1u << 17;

// Keyboard modifiers and mouse buttons as one shift state.
TShiftState ShiftStateOf(Qt::KeyboardModifiers p_Modifiers, Qt::MouseButtons p_Buttons);

// The state a drag is in when the editor reports it.
enum class TDragState : std::uint8_t {
  Enter = 0,
  Leave = 1,
  Move = 2,
};

// What the change markers of a line say.
enum class TLineChange : std::uint8_t {
  None,
  Modified,  // changed since the document was loaded
  Saved,     // changed since loading and saved since
};

// On/off behaviours of the editor; one per settings flag of the same name.
enum class TEditorOption : std::uint8_t {
  AltSetsColumnMode,
  AutoIndent,
  AutoIndentOnPaste,
  AutoSizeMaxScrollWidth,
  BracketHighlight,
  DisableScrollArrows,
  DoubleClickSelectsLine,
  DragDropEditing,
  DropFiles,
  EnhanceHomeKey,
  GroupUndo,
  HalfPageScroll,
  HideRightMargin,
  HideShowScrollBars,
  KeepCaretX,
  NoCaret,
  NoSelection,
  PersistentCaret,
  RightMouseMovesCursor,
  ScrollByOneLess,
  ScrollHintFollows,
  ScrollPastEof,
  ScrollPastEol,
  ShowCtrlMouseLinks,
  ShowScrollHint,
  ShowSpecialChars,
  SmartTabDelete,
  SmartTabs,
  SpacesToTabs,
  TabIndent,
  TabsToSpaces,
  TrimTrailingSpaces,
  CaretSkipsSelection,
  AlwaysVisibleCaret,
  EnhanceEndKey,
  FoldedCopyPaste,
  PersistentBlock,
  OverwriteBlock,
  AutoHideCursor,
  Count
};

inline constexpr int i4EditorOptionCount = static_cast<int>(TEditorOption::Count);
