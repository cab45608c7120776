// The language profiles the program knows by code: the editor slot each one
// is shown in, the slot's macro recorder, and the bit its settings keys are
// written for. Everything that asks "which language is this code" asks here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct TLanguageRow {
  const char* saCode;      // the code that selects the slot, compared exactly
  const char* saAlias;     // another code for the same slot ("" for none); the
                           // language list and its settings keys use it
  const char* saSlot;      // the main window's editor ("SEPAS")
  const char* saRecorder;  // that editor's macro recorder ("srpas")
  std::uint32_t u4Bit;     // the settings-key bit (laz_settings_cfg::cPAS ...)

  // The code the language list and the configuration file know it by.
  std::string_view svProfileCode() const { return *saAlias ? saAlias : saCode; }
};

inline constexpr int i4LanguageCount = 16;

// Fixed order: plain text first, then the slots as the main window lists
// them. The bits match the enum in laz_settings.h.
inline constexpr std::array<TLanguageRow, i4LanguageCount> kLanguages = {{
    {"TEXT", "", "SEANY", "srany", 1u << 15},
    {"PAS", "", "SEPAS", "srpas", 1u << 0},
    {"FPC", "", "SEFPC", "srfpc", 1u << 1},
    {"CPP", "", "SECPP", "srcpp", 1u << 2},
    {"JAVA", "", "SEJAVA", "srjava", 1u << 3},
    {"PERL", "", "SEPERL", "srperl", 1u << 4},
    {"HTML", "", "SEHTML", "srhtml", 1u << 5},
    {"XML", "", "SEXML", "srxml", 1u << 6},
    {"LFM", "", "SELFM", "srlfm", 1u << 7},
    {"SH", "", "SESH", "srsh", 1u << 8},
    {"CSS", "", "SECSS", "srcss", 1u << 9},
    {"PHP", "", "SEPHP", "srphp", 1u << 10},
    {"TEX", "", "SETEX", "srtex", 1u << 11},
    {"SQL", "", "SESQL", "srsql", 1u << 12},
    {"PYTHON", "", "SEPY", "srpy", 1u << 13},
    {"BASIC", "BAS", "SEBAS", "srbas", 1u << 14},
}};

// The row whose code or alias is exactly p_svCode; the plain-text row for
// any other code (a language the user added, "").
const TLanguageRow& LanguageForSlotCode(std::string_view p_svCode);
// The row whose profile code (alias, else code) equals p_svCode without
// regard to case; null when there is none.
const TLanguageRow* LanguageForProfileCode(std::string_view p_svCode);
// The index of a row in kLanguages.
int i4LanguageIndex(const TLanguageRow& p_Row);
