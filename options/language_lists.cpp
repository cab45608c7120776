/*
 * Checks and changes behind the extension and language pages, on a settings object's two lists:
 * LangXDL holds a language's short name in saName and its display name in saValue, ExtXDL holds
 * the owning short name in saName and the extension in saValue. Lookups go through each list's
 * cursor: a FoundItem_ call selects the match that Item_saName, Item_saValue and DeleteItem then
 * read or remove. Rejections come back as a TPageChange message for the dialog to show.
 */
#include "options/language_lists.h"

#include "settings/laz_settings.h"

std::string saTrimField(const std::string& p_sa) {
  std::size_t uStart = 0;
  std::size_t uEnd = p_sa.size();
  // Every byte up to and including the space counts as blank, so tabs and line breaks are trimmed
  // too; the unsigned cast keeps bytes of 0x80 and above from counting.
  auto bSpace = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (uStart < uEnd && bSpace(p_sa[uStart])) ++uStart;
  while (uEnd > uStart && bSpace(p_sa[uEnd - 1])) --uEnd;
  return p_sa.substr(uStart, uEnd - uStart);
}

std::vector<std::string> ExtensionsOf(TWDEditorOptions& p_Options, const std::string& p_saDisplayName) {
  std::vector<std::string> asOut;
  if (!p_Options.LangXDL.FoundItem_saValue(p_saDisplayName)) return asOut;
  const std::string saCode = p_Options.LangXDL.Item_saName();
  for (const VOX_DLITEM* lp = p_Options.ExtXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
    const auto* lpItem = static_cast<const VOX_XDLITEM*>(lp);
    if (lpItem->saName == saCode) asOut.push_back(lpItem->saValue);
  }
  return asOut;
}

TPageChange AddExtension(TWDEditorOptions& p_Options, const std::string& p_saDisplayName, std::string& p_saExt) {
  p_saExt = saTrimField(p_saExt);
  if (p_saExt.empty()) return {};
  // Checks run in order: blank, then a period or space (".txt" and "t xt" are refused), then an
  // extension already used by any language, then the language itself.
  if (p_saExt.find_first_of(". ") != std::string::npos) return {false, kExtensionCharsMessage};
  if (p_Options.ExtXDL.FoundItem_saValue(p_saExt))
    return {false, std::string(kExtensionInUseMessage) + p_Options.ExtXDL.Item_saName()};
  if (!p_Options.LangXDL.FoundItem_saValue(p_saDisplayName)) return {false, kExtensionNoLanguageMessage};
  const bool bAdded = p_Options.ExtXDL.AppendItem_saName_N_saValue(p_Options.LangXDL.Item_saName(), p_saExt);
  return {bAdded, bAdded ? "" : kExtensionNoLanguageMessage};
}

bool DeleteExtension(TWDEditorOptions& p_Options, const std::string& p_saDisplayName, const std::string& p_saExt) {
  VOX_XDL& Ext = p_Options.ExtXDL;
  std::string saCode;
  if (p_Options.LangXDL.FoundItem_saValue(p_saDisplayName)) saCode = p_Options.LangXDL.Item_saName();
  // The one shown under the chosen language first.
  for (bool bOk = Ext.MoveFirst(); bOk; bOk = Ext.MoveNext()) {
    // With "inc" listed under both "pas" and "asm" and "asm" chosen, this removes the "asm" entry;
    // the fallback below would take the first "inc" found.
    if (Ext.Item_saName() == saCode && Ext.Item_saValue() == p_saExt) return Ext.DeleteItem();
  }
  if (!Ext.FoundItem_saValue(p_saExt)) return false;
  return Ext.DeleteItem();
}

TPageChange AddLanguage(TWDEditorOptions& p_Options, std::string& p_saShortName, std::string& p_saDescription) {
  p_saShortName = saTrimField(p_saShortName);
  if (p_saShortName.empty()) return {};
  if (p_saShortName.find_first_of(". =") != std::string::npos) return {false, kShortNameCharsMessage};
  VOX_XDL& Lang = p_Options.LangXDL;
  // The configuration file keys a language's settings by its short name, so
  // a second language with a short name already taken would overwrite the
  // first one's settings there.
  if (Lang.FoundItem_saValue(p_saShortName) || Lang.FoundItem_saName(p_saShortName))
    return {false, std::string(kLanguageInUseMessage) + Lang.Item_saName() + ":" + Lang.Item_saValue()};
  p_saDescription = saTrimField(p_saDescription);
  // Example: short name " pas " with a blank description is stored as "pas" with display name
  // "pas".
  if (p_saDescription.empty()) p_saDescription = p_saShortName;
  p_Options.AppendLanguage(p_saShortName, p_saDescription);
  return {true, ""};
}

bool DeleteLanguage(TWDEditorOptions& p_Options, const std::string& p_saDisplayName) {
  if (!p_Options.LangXDL.FoundItem_saValue(p_saDisplayName)) return false;
  return p_Options.DeleteCurrentLanguage();
}

bool SetDefaultLanguage(TWDEditorOptions& p_Options, const std::string& p_saDisplayName) {
  if (!p_Options.LangXDL.FoundItem_saValue(p_saDisplayName)) return false;
  // The default is kept as the short name, not the display name.
  p_Options.saDefaultLang = p_Options.LangXDL.Item_saName();
  return true;
}
