// laz_settings - writing the configuration file.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/u01g_common.h"
#include "foundation/u01g_tavix.h"
#include "settings/laz_settings.h"

using namespace laz_settings_cfg;

namespace {

// Framing line written between the banner, the caution text and the settings, and again around the
// closing marker.
const char* const kSeparator = "// =================================================================";

// Seven lines of 68 characters: "// ", 64 characters, "|".
const char* const kBanner[] = {
    R"(//    _____                 _             ___      _   _   _       |)",
    R"(//   |_   _|  __ _  __ __  (_) __ __     | __|  __| | (_) | |_     |)",
    R"(//     | |   / _` | \ V /  | | \ \ /     | _|  / _` | | | |  _|    |)",
    R"(//     |_|   \__,_|  \_/   |_| /_\_\     |___| \__,_| |_|  \__|    |)",
    R"(//                                                                 |)",
    R"(//   Settings file of Tavix Edit, the programmer's text editor.    |)",
    R"(//   Written by Tavix Edit whenever you save your options.         |)",
};


// Every line, the last one included, ends in a carriage return and a line feed, whatever the
// platform.
void AddLine(std::string& p_saOut, const std::string& p_saLine) {
  p_saOut += p_saLine;
  p_saOut += "\r\n";
}

// A value cannot hold a line break: it would end the line, and whatever
// followed would be read back as a line of its own. Each break becomes a blank.
std::string saOneLine(const std::string& p_sa) {
  // Text without a break is returned as it is, with no character-by-character copy.
  if (p_sa.find_first_of("\r\n") == std::string::npos) return p_sa;
  std::string saOut;
  saOut.reserve(p_sa.size());
  for (std::size_t u = 0; u < p_sa.size(); ++u) {
    const char ch = p_sa[u];
    if (ch == '\r' || ch == '\n') {
      // A carriage return followed by a line feed counts as one break, so "a\r\nb\nc" becomes "a b
      // c", not "a  b c"; a lone carriage return or a lone line feed also gives one blank.
      if (ch == '\r' && u + 1 < p_sa.size() && p_sa[u + 1] == '\n') ++u;
      saOut += ' ';
    } else {
      saOut += ch;
    }
  }
  return saOut;
}

// Widens whichever integer field the reference holds to 64 bits, so a uint8_t of 255 stays 255; a
// reference to any other type gives 0.
int64_t i8IntegerOf(const TFieldRef& p_Field) {
  if (auto lp = std::get_if<int32_t*>(&p_Field)) return **lp;
  if (auto lp = std::get_if<int16_t*>(&p_Field)) return **lp;
  if (auto lp = std::get_if<uint8_t*>(&p_Field)) return **lp;
  return 0;
}

// A linear search in which the first entry with the value wins; a value missing from the table is
// written as an empty string.
std::string saEnumName(const TEnumTable& p_Enum, int64_t p_i8Value) {
  for (std::size_t u = 0; u < p_Enum.uCount; ++u) {
    if (p_Enum.lpNames[u].i4Value == p_i8Value) return p_Enum.lpNames[u].saName;
  }
  return "";  // a value without a name
}

// Each name is followed by one blank, so the items "if" and "else" give "if else " with a trailing
// blank, and an empty list gives an empty string.
std::string saWordList(const VOX_XDL& p_List) {
  std::string saOut;
  for (const VOX_DLITEM* lp = p_List.lpFirst; lp != nullptr; lp = lp->lpNext) {
    saOut += saOneLine(static_cast<const VOX_XDLITEM*>(lp)->saName);
    saOut += ' ';
  }
  return saOut;
}

// The key's Kind decides which alternative of the field is read; if Kind and the field disagree,
// std::get throws std::bad_variant_access, and the catch in bSaveEditorOptionsToFile ends the
// save.
template <class TOwner>
std::string saValueOf(const TCfgKey<TOwner>& p_Key, TOwner& p_Owner) {
  const TFieldRef field = p_Key.Field(p_Owner);
  switch (p_Key.Kind) {
    case eKind::Integer:
      return saStr(i8IntegerOf(field));
    case eKind::Boolean:
      return saTrueFalse(*std::get<bool*>(field));
    // Unlike Boolean, which goes through saTrueFalse, this kind always writes the literal words
    // True or False.
    case eKind::FontBoolean:
      return *std::get<bool*>(field) ? "True" : "False";
    case eKind::String:
      return saOneLine(*std::get<std::string*>(field));
    case eKind::Enum:
      return saEnumName(*p_Key.lpEnum, i8IntegerOf(field));
    case eKind::WordList:
      return saWordList(*std::get<VOX_XDL*>(field));
    // Kinds not listed here give an empty value; the item kinds are among them, because the
    // language loop handles those itself.
    default:
      return "";
  }
}

}  // namespace

// Builds the whole file in memory in a fixed order: banner and caution text, extension pairs,
// editor-wide keys, each language's keys, then the closing marker.
std::string TWDEditorOptions::pvt_saConfigText() {
  std::string saOut;
  saOut.reserve(64 * 1024);

  AddLine(saOut, kSeparator);
  for (const char* saLine : kBanner) AddLine(saOut, saLine);
  AddLine(saOut, kSeparator);
  AddLine(saOut, "// Tavix Text Editor Options");
  AddLine(saOut, kSeparator);
  AddLine(saOut, "// This file was not intended to be editted manually, so just back");
  AddLine(saOut, "// it up first if you want to play around and possibly break things.");
  AddLine(saOut, kSeparator);

  // MoveFirst fails on an empty list, so the do/while body never runs in that case; each pair
  // becomes a line such as global.ext=CPP=cxx.
  if (ExtXDL.MoveFirst()) {
    do {
      const VOX_XDLITEM* lpItem = ExtXDL.lpXDLItem();
      AddLine(saOut, "global.ext=" + saOneLine(lpItem->saName) + "=" + saOneLine(lpItem->saValue));
    } while (ExtXDL.MoveNext());
  }

  // One line per editor-wide key, in the order GlobalKeys lists them.
  for (const auto& key : GlobalKeys()) {
    AddLine(saOut, "global." + key.saKey + "=" + saValueOf(key, *this));
  }

  if (LangXDL.MoveFirst()) {
    do {
      const VOX_XDLITEM* lpItem = LangXDL.lpXDLItem();
      // An item without settings is written with the defaults of its code.
      std::unique_ptr<TWDLangOptions> lpSpare;
      // lpPtr carries the item's settings object; when it is null, a temporary object built from
      // the item's name stands in, owned by lpSpare and freed at the end of this pass.
      TWDLangOptions* lpLang = static_cast<TWDLangOptions*>(lpItem->lpPtr);
      if (lpLang == nullptr) {
        lpSpare = std::make_unique<TWDLangOptions>(lpItem->saName, "");
        lpLang = lpSpare.get();
      }
      const std::string saPrefix = "lang." + saOneLine(lpItem->saName) + ".";
      // A key is written for this item only when its u4Codes mask shares a bit with the item's
      // code bit; keys for other codes are skipped.
      const uint32_t u4Code = u4CodeBit(lpItem->saName);
      for (const auto& key : LangKeys()) {
        if ((key.u4Codes & u4Code) == 0) continue;
        std::string saValue;
        // The item kinds are read from the list item itself, not from the settings object; every
        // other kind is read from the settings through saValueOf.
        switch (key.Kind) {
          case eKind::ItemUID: saValue = saStr(lpItem->UID); break;
          case eKind::ItemValue: saValue = saOneLine(lpItem->saValue); break;
          case eKind::ItemDesc: saValue = saOneLine(lpItem->saDesc); break;
          case eKind::ItemUser: saValue = saStr(lpItem->i8User); break;
          default: saValue = saValueOf(key, *lpLang); break;
        }
        AddLine(saOut, saPrefix + key.saKey + "=" + saValue);
      }
    } while (LangXDL.MoveNext());
  }

  AddLine(saOut, kSeparator);
  AddLine(saOut, "// eof");
  AddLine(saOut, kSeparator);
  return saOut;
}

// For callers that do not need the result code, which is discarded.
bool TWDEditorOptions::bSaveEditorOptionsToFile(TWDErrorBox* Sender, const std::string& p_saFile) {
  uint16_t u2IOResult = 0;
  return bSaveEditorOptionsToFile(Sender, p_saFile, u2IOResult);
}

bool TWDEditorOptions::bSaveEditorOptionsToFile(TWDErrorBox* /*Sender*/, const std::string& p_saFile,
                                                uint16_t& p_u2IOResult) {
  // Cleared first so that no earlier value from the caller survives into this call.
  p_u2IOResult = 0;
  try {
    // The whole text first, then one save that replaces the old file only
    // once the new one is complete.
    const std::string saText = pvt_saConfigText();
    // bSaveFile receives p_u2IOResult by reference, so its result code reaches the caller.
    return bSaveFile(p_saFile, saText, kSaveRetryLimit, kSaveRetryDelayMs, p_u2IOResult, false);
  } catch (...) {
    // An exception thrown while the text is built or saved becomes false; a result code that is
    // already set is kept, and only an unset one is replaced.
    if (p_u2IOResult == 0) p_u2IOResult = 101;  // nothing was written
    return false;
  }
}
