/*
 * Holds the constant caption-to-value tables behind the options dialog's list panels, the table of
 * editor option flags and the Editor page's node captions, plus helpers that search them and turn
 * word lists into text and back. Each list table is a constant array handed out as a TListTable
 * view. ListValueOf and ListCaptionOf search a view linearly in opposite directions, and
 * ListCaptions keeps table order. Each option flag points at one bool in either Options or
 * Options2, and rOptionFlag and bOptionFlag follow whichever pointer is set.
 */
#include "options/options_tables.h"

#include <array>

#include "foundation/u01g_common.h"
#include "foundation/u01g_vox_tokenizer.h"
#include "settings/laz_settings.h"

namespace {

// Entries in each list table are ordered by caption rather than by value; the value is what a
// setting stores, so "Center" stands for 3 while "Fill" stands for 0.
constexpr TListEntry kCellAlign[] = {
    {"Center", 3}, {"Fill", 0}, {"Left-Top", 1}, {"Right-Bottom", 2}};
constexpr TListEntry kBracketHighlightStyle[] = {
    {"Both", 2}, {"Left of cursor", 0}, {"Right of cursor", 1}};
constexpr TListEntry kSelectionMode[] = {{"Column", 2}, {"Current", 3}, {"Line", 1}, {"Normal", 0}};
constexpr TListEntry kScrollBars[] = {
    {"Auto Both", 6}, {"Auto Horizontal", 4}, {"Auto Vertical", 5}, {"Both", 3},
    {"Horizontal", 1}, {"None", 0},           {"Vertical", 2}};
// The toolkit's cursor numbers; -5 has no entry.
constexpr TListEntry kGutterCursor[] = {
    {"crAppStart", -19}, {"crArrow", -2},      {"crCross", -3},     {"crDefault", 0},
    {"crDrag", -12},     {"crHandPoint", -21}, {"crHelp", -20},     {"crHourGlass", -11},
    {"crHSplit", -14},   {"crIBeam", -4},      {"crMultiDrag", -16}, {"crNo", -18},
    {"crNoDrop", -13},   {"crNone", -1},       {"crSizeAll", -22},  {"crSizeNESW", -6},
    {"crSizeNS", -7},    {"crSizeNWSE", -8},   {"crSizeWE", -9},    {"crSQLWait", -17},
    {"crUpArrow", -10},  {"crVSplit", -15}};
constexpr TListEntry kBorderStyle[] = {{"None", 0}, {"Single", 1}};
constexpr TListEntry kStringDelim[] = {{"Double Quote", 1}, {"Single Quote", 0}};
constexpr TListEntry kSQLDialect[] = {
    {"Ingres", 6}, {"InterBase6", 1}, {"MSSQL2K", 7}, {"MSSQL7", 2},
    {"MySQL", 3},  {"Oracle", 4},     {"Standard", 0}, {"Sybase", 5}};
// The Windows character-set numbers of the same names.
constexpr TListEntry kCharSet[] = {
    {"ANSI_CHARSET", 0},         {"ARABIC_CHARSET", 178},  {"BALTIC_CHARSET", 186},
    {"CHINESEBIG5_CHARSET", 136}, {"DEFAULT_CHARSET", 1},  {"EASTEUROPE_CHARSET", 238},
    {"GB2312_CHARSET", 134},     {"GREEK_CHARSET", 161},   {"HANGEUL_CHARSET", 129},
    {"HEBREW_CHARSET", 177},     {"JOHAB_CHARSET", 130},   {"MAC_CHARSET", 77},
    {"OEM_CHARSET", 255},        {"RUSSIAN_CHARSET", 204}, {"SHIFTJIS_CHARSET", 128},
    {"SYMBOL_CHARSET", 2},       {"THAI_CHARSET", 222},    {"TURKISH_CHARSET", 162},
    {"VIETNAMESE_CHARSET", 163}};
constexpr TListEntry kPitch[] = {{"Default", 0}, {"Fixed", 2}, {"Variable", 1}};
constexpr TListEntry kQuality[] = {
    {"Antialiased", 4}, {"Cleartype", 5}, {"Cleartype Natural", 6}, {"Default", 0},
    {"Draft", 1},       {"Non-Antialiased", 3}, {"Proof", 2}};

// Each entry sets exactly one of the two member pointers: the first 32 name TWDOptions members and
// the last 7 name TWDOptions2 members. rOptionFlag and bOptionFlag treat a null first pointer as
// meaning the second one is set, so every entry must fill one of them.
constexpr TOptionFlag kOptionFlags[] = {
    {"[ALT] Sets Column Selection Mode", &TWDOptions::AltSetsColumnMode, nullptr},
    {"Auto Indent", &TWDOptions::AutoIndent, nullptr},
    {"Auto Indent On Paste", &TWDOptions::AutoIndentOnPaste, nullptr},
    {"Auto Size Max Scroll Width", &TWDOptions::AutoSizeMaxScrollWidth, nullptr},
    {"Bracket Highlight", &TWDOptions::BracketHighlight, nullptr},
    {"Disable Scroll Arrows", &TWDOptions::DisableScrollArrows, nullptr},
    {"Double-Click Selects Line", &TWDOptions::DoubleClickSelectsLine, nullptr},
    {"Drag-n-Drop Editing", &TWDOptions::DragDropEditing, nullptr},
    {"Drop Files", &TWDOptions::DropFiles, nullptr},
    {"Enhance [HOME] Key", &TWDOptions::EnhanceHomeKey, nullptr},
    {"Group Undo", &TWDOptions::GroupUndo, nullptr},
    {"Half Page Scroll", &TWDOptions::HalfPageScroll, nullptr},
    {"Hide Right Margin", &TWDOptions::HideRightMargin, nullptr},
    {"Hide Show Scrollbars", &TWDOptions::HideShowScrollBars, nullptr},
    {"Keep Caret X", &TWDOptions::KeepCaretX, nullptr},
    {"No Caret", &TWDOptions::NoCaret, nullptr},
    {"No Selection", &TWDOptions::NoSelection, nullptr},
    {"Persistent Caret", &TWDOptions::PersistentCaret, nullptr},
    {"Right Mouse Moves Cursor", &TWDOptions::RightMouseMovesCursor, nullptr},
    {"Scroll By One Less", &TWDOptions::ScrollByOneLess, nullptr},
    {"Scroll Hint Follows Mouse", &TWDOptions::ScrollHintFollows, nullptr},
    {"Scroll Past Eof", &TWDOptions::ScrollPastEof, nullptr},
    {"Scroll Past Eol", &TWDOptions::ScrollPastEol, nullptr},
    {"Show [CTRL] Mouse Links", &TWDOptions::ShowCtrlMouseLinks, nullptr},
    {"Show Scroll Hint", &TWDOptions::ShowScrollHint, nullptr},
    {"Show Special Chars", &TWDOptions::ShowSpecialChars, nullptr},
    {"Smart Tab Delete", &TWDOptions::SmartTabDelete, nullptr},
    {"Smart Tabs", &TWDOptions::SmartTabs, nullptr},
    {"Convert Spaces To Tabs", &TWDOptions::SpacesToTabs, nullptr},
    {"[TAB] Indents", &TWDOptions::TabIndent, nullptr},
    {"Tabs To Spaces", &TWDOptions::TabsToSpaces, nullptr},
    {"Trim Trailing Spaces", &TWDOptions::TrimTrailingSpaces, nullptr},
    {"Caret Skips Selection", nullptr, &TWDOptions2::CaretSkipsSelection},
    {"Always Hide Visible Caret", nullptr, &TWDOptions2::AlwaysHideVisibleCaret},
    {"Enhance End Key", nullptr, &TWDOptions2::EnhanceEndKey},
    {"Folded Copy Paste", nullptr, &TWDOptions2::FoldedCopyPaste},
    {"Persistent Block", nullptr, &TWDOptions2::PersistentBlock},
    {"Overwrite Block", nullptr, &TWDOptions2::OverwriteBlock},
    {"Auto Hide Cursor", nullptr, &TWDOptions2::AutoHideCursor},
};

// Captions of the Editor page's nodes, in alphabetical order.
constexpr const char* kEditorNodes[] = {
    "Block Indent",         "Bookmark Options",       "Border Spacing",      "Border Style",
    "Bracket Highlight Style", "Bracket Match Color", "Color",               "Default Selection Mode",
    "Extra Char Spacing",   "Extra Line Spacing",     "Folded Code Color",   "Font",
    "Gutter",               "Hide Selection",         "Highlight All Color", "Increment Color",
    "Line Highlight Color", "Max Left Char",          "Max Undo",            "Mouse Link Color",
    "Options",              "Right Edge",             "Right Edge Color",    "Scroll Bars",
    "Selected Color",       "Tab Width",              "Want Tabs"};
// Pins the count at 27, so adding or dropping a caption fails to compile until this check is
// updated to match.
static_assert(std::size(kEditorNodes) == 27);

}  // namespace

TListTable CellAlignList() { return kCellAlign; }
TListTable BracketHighlightStyleList() { return kBracketHighlightStyle; }
TListTable SelectionModeList() { return kSelectionMode; }
TListTable ScrollBarsList() { return kScrollBars; }
TListTable GutterCursorList() { return kGutterCursor; }
TListTable BorderStyleList() { return kBorderStyle; }
TListTable StringDelimList() { return kStringDelim; }
TListTable SQLDialectList() { return kSQLDialect; }
TListTable CharSetList() { return kCharSet; }
TListTable PitchList() { return kPitch; }
TListTable QualityList() { return kQuality; }

// Exact, case-sensitive comparison, first match wins: ListValueOf(PitchList(), "Fixed") gives 2,
// while "fixed" or any caption not in the table gives nothing.
std::optional<std::int32_t> ListValueOf(TListTable p_Table, const std::string& p_saCaption) {
  for (const TListEntry& Entry : p_Table)
    if (p_saCaption == Entry.saCaption) return Entry.i4Value;
  return std::nullopt;
}

// Returns the caption of the first entry with that value, so CharSetList() with 1 gives
// "DEFAULT_CHARSET". GutterCursorList() with -5 gives nothing, since no entry carries that number.
std::optional<std::string> ListCaptionOf(TListTable p_Table, std::int32_t p_i4Value) {
  for (const TListEntry& Entry : p_Table)
    if (Entry.i4Value == p_i4Value) return std::string(Entry.saCaption);
  return std::nullopt;
}

// Captions come out in table order; the reserve matches the table size, so the vector never grows
// while filling.
std::vector<std::string> ListCaptions(TListTable p_Table) {
  std::vector<std::string> asOut;
  asOut.reserve(p_Table.size());
  for (const TListEntry& Entry : p_Table) asOut.emplace_back(Entry.saCaption);
  return asOut;
}

std::span<const TOptionFlag> OptionFlags() { return kOptionFlags; }

// Writing through the returned reference changes the settings object itself, so a caller can set
// any flag without knowing which of the two structs holds it.
bool& rOptionFlag(TWDEditorOptions& p_Options, const TOptionFlag& p_Flag) {
  return p_Flag.lpOptions ? p_Options.Options.*p_Flag.lpOptions : p_Options.Options2.*p_Flag.lpOptions2;
}

// Read-only counterpart of rOptionFlag, using the same choice of struct.
bool bOptionFlag(const TWDEditorOptions& p_Options, const TOptionFlag& p_Flag) {
  return p_Flag.lpOptions ? p_Options.Options.*p_Flag.lpOptions : p_Options.Options2.*p_Flag.lpOptions2;
}

std::span<const char* const> EditorNodeCaptions() { return kEditorNodes; }

// Each node is read as a VOX_XDLITEM to reach saName. Every name is followed by CRLF, the last one
// included, so the words a and b give "a\r\nb\r\n" and an empty list gives an empty string.
std::string saWordListText(const VOX_XDL& p_List) {
  std::string saOut;
  for (const VOX_DLITEM* lp = p_List.lpFirst; lp != nullptr; lp = lp->lpNext) {
    saOut += static_cast<const VOX_XDLITEM*>(lp)->saName;
    saOut += "\r\n";
  }
  return saOut;
}

// The list is emptied before parsing, so this replaces the stored words rather than adding to
// them. Spaces, tabs, CR and LF all separate words, so "a b\r\nc" becomes a, b and c.
void WordListFromText(VOX_XDL& p_List, const std::string& p_saText) {
  p_List.DeleteAll();
  VOX_TOKENIZER Tokens;
  Tokens.saSeparators = " \t\r\n";
  Tokens.saWhitespace = " \t\r\n";
  Tokens.Tokenize(p_saText);
  // When the text holds no tokens, MoveFirst fails and the list is left empty.
  if (!Tokens.MoveFirst()) return;
  do {
    p_List.AppendItem_saName(Tokens.Item_saToken());
  } while (Tokens.MoveNext());
}

std::string saDecimal(std::int64_t p_i8) { return saStr(p_i8); }

// The parsed number goes through uint64 and then uint32, so only its low 32 bits survive and are
// read as a signed value. If iVal yields 4294967295, the result is -1.
std::int32_t i4LowBitsOf(const std::string& p_saText) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(iVal(p_saText))));
}
