/*
 * Turns key presses into editor commands. u2VirtualKey maps a Qt key and its modifiers to a
 * virtual-key code, u2ShortCut packs that code with Shift, Ctrl and Alt bits, and
 * CommandForShortCut looks the packed value up in one fixed table. When the exact lookup fails,
 * the physical minus and plus keys are retried against the fold entries, which are stored under
 * the character codes 45 and 43. Table entries flagged as language-only answer only in
 * TEditorKind::Language editors. saCommandName turns a command back into its enumerator's name.
 */
#include "platform/editor_keystrokes.h"

#include <array>

namespace {

// One-letter aliases of the modifier bits, so that a table entry reads as C | S | vkLeft.
constexpr std::uint16_t S = u2ScShift, C = u2ScCtrl, A = u2ScAlt;

// Virtual-key codes used below.
enum : std::uint16_t {
  vkBack = 8, vkTab = 9, vkReturn = 13, vkPrior = 33, vkNext = 34, vkEnd = 35, vkHome = 36,
  vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkInsert = 45, vkDelete = 46,
};

// Builds one table entry; an entry is for every editor kind unless p_bLangOnly is passed as true.
constexpr TKeystroke K(std::uint16_t p_u2, TEditorCommand p_Cmd, bool p_bLangOnly = false) {
  return TKeystroke{p_u2, p_Cmd, p_bLangOnly};
}

// The table holds exactly 105 entries, the last 13 of them language-only; std::array does not
// compile with more initializers than that. FindExact walks the table in order and stops at the
// first matching entry.
constexpr std::array<TKeystroke, 105> kKeystrokes = {{
    // caret movement and selection
    K(vkUp, ecUp), K(S | vkUp, ecSelUp), K(C | vkUp, ecScrollUp),
    K(vkDown, ecDown), K(S | vkDown, ecSelDown), K(C | vkDown, ecScrollDown),
    K(vkLeft, ecLeft), K(S | vkLeft, ecSelLeft), K(C | vkLeft, ecWordLeft),
    K(C | S | vkLeft, ecSelWordLeft),
    K(vkRight, ecRight), K(S | vkRight, ecSelRight), K(C | vkRight, ecWordRight),
    K(C | S | vkRight, ecSelWordRight),
    K(vkNext, ecPageDown), K(S | vkNext, ecSelPageDown), K(C | vkNext, ecPageBottom),
    K(C | S | vkNext, ecSelPageBottom),
    K(vkPrior, ecPageUp), K(S | vkPrior, ecSelPageUp), K(C | vkPrior, ecPageTop),
    K(C | S | vkPrior, ecSelPageTop),
    K(vkHome, ecLineStart), K(S | vkHome, ecSelLineStart), K(C | vkHome, ecEditorTop),
    K(C | S | vkHome, ecSelEditorTop),
    K(vkEnd, ecLineEnd), K(S | vkEnd, ecSelLineEnd), K(C | vkEnd, ecEditorBottom),
    K(C | S | vkEnd, ecSelEditorBottom),
    // editing
    K(vkInsert, ecToggleMode), K(C | vkInsert, ecCopy), K(S | vkInsert, ecPaste),
    K(vkDelete, ecDeleteChar), K(S | vkDelete, ecCut),
    K(vkBack, ecDeleteLastChar), K(S | vkBack, ecDeleteLastChar),
    K(C | vkBack, ecDeleteLastWord), K(A | vkBack, ecUndo), K(S | A | vkBack, ecRedo),
    K(vkReturn, ecLineBreak), K(C | 'A', ecSelectAll), K(C | 'C', ecCopy),
    K(C | S | 'I', ecBlockIndent), K(C | 'M', ecLineBreak), K(C | 'N', ecInsertLine),
    K(C | 'T', ecDeleteWord), K(C | S | 'U', ecBlockUnindent), K(C | 'V', ecPaste),
    K(C | 'X', ecCut), K(C | 'Y', ecDeleteLine), K(C | S | 'Y', ecDeleteEOL),
    K(C | 'Z', ecUndo), K(C | S | 'Z', ecRedo),
    K(vkTab, ecTab), K(S | vkTab, ecShiftTab), K(C | S | 'B', ecMatchBracket),
    // bookmarks
    K(C | '0', ecGotoMarker0), K(C | '1', ecGotoMarker1), K(C | '2', ecGotoMarker2),
    K(C | '3', ecGotoMarker3), K(C | '4', ecGotoMarker4), K(C | '5', ecGotoMarker5),
    K(C | '6', ecGotoMarker6), K(C | '7', ecGotoMarker7), K(C | '8', ecGotoMarker8),
    K(C | '9', ecGotoMarker9),
    K(C | S | '0', ecSetMarker0), K(C | S | '1', ecSetMarker1), K(C | S | '2', ecSetMarker2),
    K(C | S | '3', ecSetMarker3), K(C | S | '4', ecSetMarker4), K(C | S | '5', ecSetMarker5),
    K(C | S | '6', ecSetMarker6), K(C | S | '7', ecSetMarker7), K(C | S | '8', ecSetMarker8),
    K(C | S | '9', ecSetMarker9),
    // folding
    K(S | A | '1', EcFoldLevel1), K(S | A | '2', EcFoldLevel2), K(S | A | '3', EcFoldLevel3),
    K(S | A | '4', EcFoldLevel4), K(S | A | '5', EcFoldLevel5), K(S | A | '6', EcFoldLevel6),
    K(S | A | '7', EcFoldLevel7), K(S | A | '8', EcFoldLevel8), K(S | A | '9', EcFoldLevel9),
    K(S | A | '0', EcFoldLevel0), K(S | A | 45, EcFoldCurrent), K(S | A | 43, EcUnFoldCurrent),
    // selection mode
    K(C | S | 'N', ecNormalSelect), K(C | S | 'C', ecColumnSelect), K(C | S | 'L', ecLineSelect),
    // the fifteen language editors only
    K(A | 'M', EcToggleMarkupWord, true),
    K(S | A | vkUp, ecColSelUp, true), K(S | A | vkDown, ecColSelDown, true),
    K(S | A | vkLeft, ecColSelLeft, true), K(S | A | vkRight, ecColSelRight, true),
    K(S | A | vkNext, ecColSelPageDown, true), K(C | S | A | vkNext, ecColSelPageBottom, true),
    K(S | A | vkPrior, ecColSelPageUp, true), K(C | S | A | vkPrior, ecColSelPageTop, true),
    K(S | A | vkHome, ecColSelLineStart, true), K(S | A | vkEnd, ecColSelLineEnd, true),
    K(C | S | A | vkHome, ecColSelEditorTop, true), K(C | S | A | vkEnd, ecColSelEditorBottom, true),
}};

TEditorCommand FindExact(std::uint16_t p_u2, TEditorKind p_Kind) {
  for (const TKeystroke &k : kKeystrokes) {
    if (k.u2ShortCut != p_u2) continue;
    // A language-only entry ends the search with ecNone in other editors instead of going on to
    // later entries, so such a shortcut does nothing there.
    if (k.bLanguageOnly && p_Kind != TEditorKind::Language) return ecNone;
    return k.Command;
  }
  return ecNone;
}

}  // namespace

// A view over the namespace-scope constexpr table, which has static storage, so the span stays
// valid for the whole run.
std::span<const TKeystroke> AllKeystrokes() { return kKeystrokes; }

TEditorCommand CommandForShortCut(std::uint16_t p_u2ShortCut, TEditorKind p_Kind) {
  TEditorCommand cmd = FindExact(p_u2ShortCut, p_Kind);
  // The exact match always wins; the alias search below runs only when no entry carries this
  // packed value.
  if (cmd != ecNone) return cmd;
  // The fold-current keys were stored as the characters '-' (45) and '+'
  // (43); the minus and plus keys, main block or keypad, reach them too.
  const std::uint16_t u2Mods = p_u2ShortCut & 0xFF00;
  TEditorCommand alias = ecNone;
  // Only the low byte is the key; the modifiers taken above are kept so that, for example,
  // Shift+Alt+keypad-minus (109) is looked up as Shift+Alt+45.
  switch (p_u2ShortCut & 0xFF) {
    case 189:  // minus key
    case 109:  // keypad minus
      alias = FindExact(u2Mods | 45, p_Kind);
      // 45 is also vkInsert, so Ctrl+minus looks up Ctrl+45 and finds Ctrl+Insert's ecCopy; the
      // result is accepted only when it is the fold command, and otherwise the key does nothing.
      return alias == EcFoldCurrent ? alias : ecNone;
    case 187:  // plus/equals key
    case 107:  // keypad plus
      alias = FindExact(u2Mods | 43, p_Kind);
      // The plus key alias is accepted only when it finds EcUnFoldCurrent, for the same reason;
      // with Shift+Alt held, 187 becomes Shift+Alt+43.
      return alias == EcUnFoldCurrent ? alias : ecNone;
    default:
      return ecNone;
  }
}

// Returns 0 for any key not mapped here, and u2ShortCut then packs 0 as the key byte.
std::uint16_t u2VirtualKey(int p_i4QtKey, Qt::KeyboardModifiers p_Modifiers) {
  const bool bKeypad = p_Modifiers.testFlag(Qt::KeypadModifier);
  if (bKeypad) {
    // Keypad digits get their own codes, from 96 upward: keypad 5 gives 101, while the main-block
    // 5 gives '5'.
    if (p_i4QtKey >= Qt::Key_0 && p_i4QtKey <= Qt::Key_9) return 96 + (p_i4QtKey - Qt::Key_0);
    switch (p_i4QtKey) {
      case Qt::Key_Asterisk: return 106;
      case Qt::Key_Plus: return 107;
      case Qt::Key_Minus: return 109;
      case Qt::Key_Period:
      case Qt::Key_Comma: return 110;
      case Qt::Key_Slash: return 111;
      // A keypad key not listed here falls through to the general mapping, so keypad Home still
      // gives 36 like the main Home key.
      default: break;  // navigation keys of the keypad act as the normal ones
    }
  }
  // Qt's codes for A to Z and for 0 to 9 equal their ASCII characters, and those are also their
  // virtual-key codes, so they pass through unchanged.
  if (p_i4QtKey >= Qt::Key_A && p_i4QtKey <= Qt::Key_Z) return static_cast<std::uint16_t>(p_i4QtKey);
  if (p_i4QtKey >= Qt::Key_0 && p_i4QtKey <= Qt::Key_9) return static_cast<std::uint16_t>(p_i4QtKey);
  // Function keys count up from 112: F5 gives 116.
  if (p_i4QtKey >= Qt::Key_F1 && p_i4QtKey <= Qt::Key_F24) return 112 + (p_i4QtKey - Qt::Key_F1);
  switch (p_i4QtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // shifted digits of a US keyboard give their digit key
    case Qt::Key_ParenRight: return '0';
    // With Shift held, Qt reports the shifted symbol. Ctrl+Shift+8 comes in as Key_Asterisk,
    // becomes '8' here, keeps the Shift bit in u2ShortCut, and so matches C | S | '8',
    // ecSetMarker8.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    // the symbol keys of a US keyboard
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    // The main-block plus and equals key gives 187, which CommandForShortCut then redirects to the
    // entry stored under 43.
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
  }
}

// Only the low byte of the key code is kept; it is the byte CommandForShortCut later reads with &
// 0xFF.
std::uint16_t u2ShortCut(std::uint16_t p_u2VirtualKey, Qt::KeyboardModifiers p_Modifiers) {
  std::uint16_t u2 = p_u2VirtualKey & 0xFF;
  if (p_Modifiers.testFlag(Qt::ShiftModifier)) u2 |= u2ScShift;
  if (p_Modifiers.testFlag(Qt::ControlModifier)) u2 |= u2ScCtrl;
  if (p_Modifiers.testFlag(Qt::AltModifier)) u2 |= u2ScAlt;
  return u2;
}

std::string saCommandName(TEditorCommand p_Command) {
  switch (p_Command) {
// Each TAVIX_EC(x) expands to a case that returns the text of x.
#define TAVIX_EC(name) \
  case name: return #name;
    TAVIX_EC(ecNone) TAVIX_EC(ecLeft) TAVIX_EC(ecRight) TAVIX_EC(ecUp) TAVIX_EC(ecDown)
    TAVIX_EC(ecWordLeft) TAVIX_EC(ecWordRight) TAVIX_EC(ecLineStart) TAVIX_EC(ecLineEnd)
    TAVIX_EC(ecPageUp) TAVIX_EC(ecPageDown) TAVIX_EC(ecPageTop) TAVIX_EC(ecPageBottom)
    TAVIX_EC(ecEditorTop) TAVIX_EC(ecEditorBottom) TAVIX_EC(ecSelLeft) TAVIX_EC(ecSelRight)
    TAVIX_EC(ecSelUp) TAVIX_EC(ecSelDown) TAVIX_EC(ecSelWordLeft) TAVIX_EC(ecSelWordRight)
    TAVIX_EC(ecSelLineStart) TAVIX_EC(ecSelLineEnd) TAVIX_EC(ecSelPageUp)
    TAVIX_EC(ecSelPageDown) TAVIX_EC(ecSelPageTop) TAVIX_EC(ecSelPageBottom)
    TAVIX_EC(ecSelEditorTop) TAVIX_EC(ecSelEditorBottom) TAVIX_EC(ecScrollUp)
    TAVIX_EC(ecScrollDown) TAVIX_EC(ecColSelUp) TAVIX_EC(ecColSelDown) TAVIX_EC(ecColSelLeft)
    TAVIX_EC(ecColSelRight) TAVIX_EC(ecColSelPageDown) TAVIX_EC(ecColSelPageBottom)
    TAVIX_EC(ecColSelPageUp) TAVIX_EC(ecColSelPageTop) TAVIX_EC(ecColSelLineStart)
    TAVIX_EC(ecColSelLineEnd) TAVIX_EC(ecColSelEditorTop) TAVIX_EC(ecColSelEditorBottom)
    TAVIX_EC(ecToggleMode) TAVIX_EC(ecCopy) TAVIX_EC(ecCut) TAVIX_EC(ecPaste)
    TAVIX_EC(ecDeleteChar) TAVIX_EC(ecDeleteLastChar) TAVIX_EC(ecDeleteLastWord)
    TAVIX_EC(ecDeleteWord) TAVIX_EC(ecDeleteLine) TAVIX_EC(ecDeleteEOL) TAVIX_EC(ecUndo)
    TAVIX_EC(ecRedo) TAVIX_EC(ecLineBreak) TAVIX_EC(ecInsertLine) TAVIX_EC(ecSelectAll)
    TAVIX_EC(ecBlockIndent) TAVIX_EC(ecBlockUnindent) TAVIX_EC(ecTab) TAVIX_EC(ecShiftTab)
    TAVIX_EC(ecMatchBracket) TAVIX_EC(ecChar)
    TAVIX_EC(ecGotoMarker0) TAVIX_EC(ecGotoMarker1) TAVIX_EC(ecGotoMarker2)
    TAVIX_EC(ecGotoMarker3) TAVIX_EC(ecGotoMarker4) TAVIX_EC(ecGotoMarker5)
    TAVIX_EC(ecGotoMarker6) TAVIX_EC(ecGotoMarker7) TAVIX_EC(ecGotoMarker8)
    TAVIX_EC(ecGotoMarker9) TAVIX_EC(ecSetMarker0) TAVIX_EC(ecSetMarker1)
    TAVIX_EC(ecSetMarker2) TAVIX_EC(ecSetMarker3) TAVIX_EC(ecSetMarker4)
    TAVIX_EC(ecSetMarker5) TAVIX_EC(ecSetMarker6) TAVIX_EC(ecSetMarker7)
    TAVIX_EC(ecSetMarker8) TAVIX_EC(ecSetMarker9)
    TAVIX_EC(EcFoldLevel0) TAVIX_EC(EcFoldLevel1) TAVIX_EC(EcFoldLevel2)
    TAVIX_EC(EcFoldLevel3) TAVIX_EC(EcFoldLevel4) TAVIX_EC(EcFoldLevel5)
    TAVIX_EC(EcFoldLevel6) TAVIX_EC(EcFoldLevel7) TAVIX_EC(EcFoldLevel8)
    TAVIX_EC(EcFoldLevel9) TAVIX_EC(EcFoldCurrent) TAVIX_EC(EcUnFoldCurrent)
    TAVIX_EC(ecNormalSelect) TAVIX_EC(ecColumnSelect) TAVIX_EC(ecLineSelect)
    TAVIX_EC(EcToggleMarkupWord)
#undef TAVIX_EC
  }
  // Any value without a case, such as a number cast to TEditorCommand, is named by its integer:
  // 200 gives "ec200".
  return "ec" + std::to_string(static_cast<int>(p_Command));
}
