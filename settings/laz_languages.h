// The language profiles the program knows by code: the highlighter each
// one's slot is drawn with and the bit its settings keys are written for.
// Everything that asks "which language is this code" asks here; the main
// window keeps its slot widgets in a table of its own in this order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The highlighter a slot is drawn with; Pascal and Free Pascal share one.
enum class THighlighterKind : std::uint8_t {
  General, Pascal, Cpp, Java, Perl, Html, Xml, Lfm, Sh, Css, Php, Tex, Sql, Python, Basic
};

struct TLanguageRow {
  const char* saCode;   // the code that selects the slot, compared exactly
  const char* saAlias;  // another code for the same slot ("" for none); the
                        // language list and its settings keys use it
  THighlighterKind Kind;  // the highlighter of its slot
  std::uint32_t u4Bit;  // the settings-key bit (laz_settings_cfg::cPAS ...)

  // The code the language list and the configuration file know it by.
  std::string_view svProfileCode() const { return *saAlias ? saAlias : saCode; }
};

inline constexpr int i4LanguageCount = 16;

// Fixed order: plain text first, then the slots as the main window lists
// them. The bits match the enum in laz_settings.h.
inline constexpr std::array<TLanguageRow, i4LanguageCount> kLanguages = {{
    {"TEXT", "", THighlighterKind::General, 1u << 15},
    {"PAS", "", THighlighterKind::Pascal, 1u << 0},
    {"FPC", "", THighlighterKind::Pascal, 1u << 1},
    {"CPP", "", THighlighterKind::Cpp, 1u << 2},
    {"JAVA", "", THighlighterKind::Java, 1u << 3},
    {"PERL", "", THighlighterKind::Perl, 1u << 4},
    {"HTML", "", THighlighterKind::Html, 1u << 5},
    {"XML", "", THighlighterKind::Xml, 1u << 6},
    {"LFM", "", THighlighterKind::Lfm, 1u << 7},
    {"SH", "", THighlighterKind::Sh, 1u << 8},
    {"CSS", "", THighlighterKind::Css, 1u << 9},
    {"PHP", "", THighlighterKind::Php, 1u << 10},
    {"TEX", "", THighlighterKind::Tex, 1u << 11},
    {"SQL", "", THighlighterKind::Sql, 1u << 12},
    {"PYTHON", "", THighlighterKind::Python, 1u << 13},
    {"BASIC", "BAS", THighlighterKind::Basic, 1u << 14},
}};

// The row whose code or alias is exactly p_svCode; the plain-text row for
// any other code (a language the user added, "").
const TLanguageRow& LanguageForSlotCode(std::string_view p_svCode);
// The row whose profile code (alias, else code) equals p_svCode without
// regard to case; null when there is none.
const TLanguageRow* LanguageForProfileCode(std::string_view p_svCode);
// The index of a row in kLanguages.
int i4LanguageIndex(const TLanguageRow& p_Row);
