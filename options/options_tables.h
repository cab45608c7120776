// The fixed tables of the options dialog and the conversions its panels use:
// pick lists with the number each entry stands for, the options check list,
// the Editor page's nodes, and word lists to and from memo text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class TWDEditorOptions;
class TWDOptions;
class TWDOptions2;
class VOX_XDL;

// One entry of a pick list: its caption and the value stored for it.
struct TListEntry {
  const char* saCaption;
  std::int32_t i4Value;
};
using TListTable = std::span<const TListEntry>;

// Entries in the order they are added to their control.
TListTable CellAlignList();
TListTable BracketHighlightStyleList();
TListTable SelectionModeList();
TListTable ScrollBarsList();
TListTable GutterCursorList();
TListTable BorderStyleList();
TListTable StringDelimList();
TListTable SQLDialectList();
TListTable CharSetList();
TListTable PitchList();
TListTable QualityList();

// The value of a caption, or nothing when the table has no such entry.
std::optional<std::int32_t> ListValueOf(TListTable p_Table, const std::string& p_saCaption);
// The caption of a value, or nothing when no entry stands for it.
std::optional<std::string> ListCaptionOf(TListTable p_Table, std::int32_t p_i4Value);
std::vector<std::string> ListCaptions(TListTable p_Table);

// One line of the "Options" check list: its caption and the flag it sets,
// in one of the two option sets.
struct TOptionFlag {
  const char* saCaption;
  bool TWDOptions::*lpOptions;    // null when the flag is in Options2
  bool TWDOptions2::*lpOptions2;  // null when the flag is in Options
};
std::span<const TOptionFlag> OptionFlags();
bool& rOptionFlag(TWDEditorOptions& p_Options, const TOptionFlag& p_Flag);
bool bOptionFlag(const TWDEditorOptions& p_Options, const TOptionFlag& p_Flag);

// The 27 nodes of the Editor page, in tree order.
std::span<const char* const> EditorNodeCaptions();

// A word list as memo text: every word followed by CR LF.
std::string saWordListText(const VOX_XDL& p_List);
// Refills a word list from memo text: words are separated by any run of
// blanks, tabs and line breaks; empty lines vanish.
void WordListFromText(VOX_XDL& p_List, const std::string& p_saText);

// Number fields: plain decimal text; letters give 0; iVal keeps the low
// 32 bits of a 64-bit number, i4Val gives 0 beyond 32 bits.
std::string saDecimal(std::int64_t p_i8);
std::int32_t i4LowBitsOf(const std::string& p_saText);
