/*
 * Finds kLanguages rows by exact slot code or alias, or by case-blind profile code, and maps a row
 * back to its index.
 */
#include "settings/laz_languages.h"

#include "foundation/u01g_ascii.h"

const TLanguageRow& LanguageForSlotCode(std::string_view p_svCode) {
  for (const TLanguageRow& Row : kLanguages)
    if (p_svCode == Row.saCode || (*Row.saAlias && p_svCode == Row.saAlias)) return Row;
  return kLanguages[0];
}

const TLanguageRow* LanguageForProfileCode(std::string_view p_svCode) {
  for (const TLanguageRow& Row : kLanguages)
    if (bEqualNoCaseAscii(p_svCode, Row.svProfileCode())) return &Row;
  return nullptr;
}

// Pointer difference, so the row must be an element of kLanguages itself.
int i4LanguageIndex(const TLanguageRow& p_Row) { return static_cast<int>(&p_Row - kLanguages.data()); }
