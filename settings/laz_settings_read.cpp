// laz_settings - reading the configuration file.
//
// The reader is forgiving: keys are known without regard to case and in any
// order, everything it does not know is skipped, and no line makes it fail.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "foundation/u01g_ascii.h"
#include "foundation/u01g_common.h"
#include "foundation/u01g_misc.h"
#include "foundation/u01g_vox_tokenizer.h"
#include "settings/laz_settings.h"

using namespace laz_settings_cfg;

namespace {

const char* const kErrMissing = "201008131401 - TWDEditorOptions.bLoadEditorOptionsFromFile failed";
const char* const kErrPrepare =
    "201008131420 - TWDEditorOptions.bLoadEditorOptionsFromFile failed. IOREsult: ";
const char* const kErrOpen = "201008131421 - TWDEditorOptions.bLoadEditorOptionsFromFile failed. IOREsult: ";

// Blanks and control characters, as the line trim sees them.
bool bIsTrimmed(char p_ch) { return static_cast<unsigned char>(p_ch) <= 32; }

std::string_view svTrimLine(std::string_view p_sv) {
  std::size_t uBegin = 0, uEnd = p_sv.size();
  while (uBegin < uEnd && bIsTrimmed(p_sv[uBegin])) ++uBegin;
  while (uEnd > uBegin && bIsTrimmed(p_sv[uEnd - 1])) --uEnd;
  return p_sv.substr(uBegin, uEnd - uBegin);
}

// Upper-cased key -> key, built once from the shared tables.
template <class TOwner>
std::unordered_map<std::string, const TCfgKey<TOwner>*> IndexKeys(const std::vector<TCfgKey<TOwner>>& p_Keys,
                                                                   const std::string& p_saPrefix) {
  std::unordered_map<std::string, const TCfgKey<TOwner>*> index;
  for (const auto& key : p_Keys) index.emplace(VOX_UpCase(p_saPrefix + key.saKey), &key);
  return index;
}

const std::unordered_map<std::string, const TCfgKey<TWDEditorOptions>*>& GlobalIndex() {
  static const auto kIndex = IndexKeys(GlobalKeys(), "global.");
  return kIndex;
}

const std::unordered_map<std::string, const TCfgKey<TWDLangOptions>*>& LangIndex() {
  static const auto kIndex = IndexKeys(LangKeys(), "");
  return kIndex;
}

// An unknown name keeps the field's value.
void ReadEnum(const TEnumTable& p_Enum, const std::string& p_saValue, const TFieldRef& p_Field) {
  const std::string saUp = VOX_UpCase(p_saValue);
  for (std::size_t u = 0; u < p_Enum.uCount; ++u) {
    const std::string saName = VOX_UpCase(p_Enum.lpNames[u].saName);
    const bool bCca = p_Enum.bCcaPrefix && saUp.size() == saName.size() + 3 && saUp.compare(0, 3, "CCA") == 0 &&
                      saUp.compare(3, std::string::npos, saName) == 0;
    if (saUp == saName || bCca) {
      const int32_t i4 = p_Enum.lpNames[u].i4Value;
      if (auto lp = std::get_if<int32_t*>(&p_Field)) **lp = i4;
      if (auto lp = std::get_if<int16_t*>(&p_Field)) **lp = static_cast<int16_t>(i4);
      if (auto lp = std::get_if<uint8_t*>(&p_Field)) **lp = static_cast<uint8_t>(i4);
      return;
    }
  }
}

template <class TOwner>
void ReadValue(const TCfgKey<TOwner>& p_Key, TOwner& p_Owner, const std::string& p_saValue) {
  const TFieldRef field = p_Key.Field(p_Owner);
  switch (p_Key.Kind) {
    case eKind::Integer:
      if (auto lp = std::get_if<int32_t*>(&field)) **lp = i4Val(p_saValue);
      break;
    case eKind::Boolean:
    case eKind::FontBoolean:
      *std::get<bool*>(field) = bVal(p_saValue);
      break;
    case eKind::String:
      *std::get<std::string*>(field) = p_saValue;
      break;
    case eKind::Enum:
      ReadEnum(*p_Key.lpEnum, p_saValue, field);
      break;
    default:
      break;
  }
}

// Extension (any letter case) -> its ExtXDL item. One flat table of small
// slots, a hash tag and the item's number: a look-up reads one slot, and an
// item only when the tags match, so a long list of extensions costs no
// chain of scattered nodes and the table stays small enough for the cache.
class TExtensionIndex {
public:
  explicit TExtensionIndex(std::size_t p_uExpected) {
    pvt_aItems.reserve(p_uExpected);
    pvt_Resize(2 * p_uExpected);
  }

  // The item of the extension, or null.
  VOX_XDLITEM* lpFind(std::string_view p_svExt) const {
    const TSlot& Slot = pvt_Slot(p_svExt, u8Hash(p_svExt));
    return Slot.u4Number != 0 ? pvt_aItems[Slot.u4Number - 1] : nullptr;
  }

  // p_lpItem's extension (its saValue) is not in the index yet.
  void Add(VOX_XDLITEM* p_lpItem) {
    if (pvt_aItems.size() >= std::numeric_limits<std::uint32_t>::max() - 1) throw std::length_error("extensions");
    if (2 * (pvt_aItems.size() + 1) > pvt_aSlots.size()) pvt_Resize(2 * pvt_aSlots.size());
    pvt_aItems.push_back(p_lpItem);
    const std::uint64_t u8 = u8Hash(p_lpItem->saValue);
    pvt_Slot(p_lpItem->saValue, u8) = TSlot{u4Tag(u8), static_cast<std::uint32_t>(pvt_aItems.size())};
  }

private:
  struct TSlot {
    std::uint32_t u4Tag = 0;
    std::uint32_t u4Number = 0;  // 1-based into pvt_aItems; 0: empty
  };

  // FNV-1a over the upper-cased bytes.
  static std::uint64_t u8Hash(std::string_view p_sv) {
    std::uint64_t u8 = 14695981039346656037ull;
    for (const char ch : p_sv) u8 = (u8 ^ static_cast<unsigned char>(chUpperAscii(ch))) * 1099511628211ull;
    return u8;
  }
  static std::uint32_t u4Tag(std::uint64_t p_u8Hash) { return static_cast<std::uint32_t>(p_u8Hash >> 32); }

  // The slot holding the extension, or the empty slot where it would go.
  TSlot& pvt_Slot(std::string_view p_svExt, std::uint64_t p_u8Hash) const {
    const std::size_t uMask = pvt_aSlots.size() - 1;
    const std::uint32_t u4 = u4Tag(p_u8Hash);
    for (std::size_t u = static_cast<std::size_t>(p_u8Hash) & uMask;; u = (u + 1) & uMask) {
      TSlot& Slot = pvt_aSlots[u];
      if (Slot.u4Number == 0) return Slot;
      if (Slot.u4Tag == u4 && bEqualNoCaseAscii(pvt_aItems[Slot.u4Number - 1]->saValue, p_svExt)) return Slot;
    }
  }

  // At least p_uAtLeast slots, a power of two; the entries move over.
  void pvt_Resize(std::size_t p_uAtLeast) {
    std::size_t uSize = 16;
    while (uSize < p_uAtLeast) uSize *= 2;
    pvt_aSlots.assign(uSize, TSlot{});
    for (std::size_t u = 0; u < pvt_aItems.size(); ++u) {
      const std::uint64_t u8 = u8Hash(pvt_aItems[u]->saValue);
      pvt_Slot(pvt_aItems[u]->saValue, u8) = TSlot{u4Tag(u8), static_cast<std::uint32_t>(u + 1)};
    }
  }

  mutable std::vector<TSlot> pvt_aSlots;
  std::vector<VOX_XDLITEM*> pvt_aItems;  // in the order they came
};

// Reads one line after another into the settings; keeps its tokenizers
// from line to line. The extensions and languages read so far are indexed,
// so a long file costs no list search per line.
class TConfigReader {
public:
  // p_uLines: about how many lines come, so the indexes never grow.
  TConfigReader(TWDEditorOptions& p_Options, std::size_t p_uLines) : pvt_Options(p_Options), pvt_Extensions(p_uLines) {
    pvt_KeyTok.saSeparators = pvt_KeyTok.saWhitespace = std::string(1, '.');
    pvt_WordTok.saSeparators = pvt_WordTok.saWhitespace = std::string(" \t");
  }

  void ReadLine(std::string_view p_svLine) {
    const std::string_view svLine = svTrimLine(p_svLine);
    if (svLine.empty() || svLine[0] == ';' || svLine.starts_with("//")) return;
    const std::size_t uEqual = svLine.find('=');
    if (uEqual == std::string_view::npos) return;

    const std::string saUpKey = saUpperAscii(svLine.substr(0, uEqual));
    const std::string_view svValue = svLine.substr(uEqual + 1);

    if (saUpKey == "GLOBAL.EXT") {
      // code=extension; the first line for an extension wins.
      const std::size_t uSplit = svValue.find('=');
      if (uSplit == std::string_view::npos) return;  // not of that form
      const std::string_view svExt = svValue.substr(uSplit + 1);
      VOX_XDL& ext = pvt_Options.ExtXDL;
      VOX_XDLITEM* lpItem = pvt_Extensions.lpFind(svExt);
      if (lpItem == nullptr) {
        if (!ext.AppendItem_saName_N_saValue(std::string(svValue.substr(0, uSplit)), std::string(svExt))) return;
        lpItem = ext.lpXDLItem();
        pvt_Extensions.Add(lpItem);
      }
      pvt_lpLastExt = lpItem;
      return;
    }

    const std::string saValue(svValue);
    const auto& globals = GlobalIndex();
    if (const auto it = globals.find(saUpKey); it != globals.end()) {
      ReadValue(*it->second, pvt_Options, saValue);
      return;
    }

    if (saUpKey.compare(0, 5, "LANG.") == 0) pvt_ReadLangLine(saUpKey, saValue);
  }

  // Leaves each list's cursor where a search per line would have left it:
  // on the item the last line of its kind found or appended.
  void Finish() {
    if (pvt_lpLastExt != nullptr) pvt_Options.ExtXDL.FoundItem(pvt_lpLastExt);
    if (pvt_lpLastLang != nullptr) pvt_Options.LangXDL.FoundItem(pvt_lpLastLang);
  }

private:
  void pvt_ReadLangLine(const std::string& p_saUpKey, const std::string& p_saValue) {
    pvt_KeyTok.Tokenize(p_saUpKey);
    if (!pvt_KeyTok.MoveFirst() || pvt_KeyTok.Item_saToken() != "LANG" || !pvt_KeyTok.MoveNext()) return;
    const std::string saCode = pvt_KeyTok.Item_saToken();

    // Any line naming a language brings it into being.
    VOX_XDL& langs = pvt_Options.LangXDL;
    VOX_XDLITEM* lpItem = nullptr;
    if (const auto it = pvt_Languages.find(saCode); it != pvt_Languages.end()) {
      lpItem = it->second;
    } else {
      if (pvt_Options.AppendLanguage(saCode, "") == nullptr) return;
      lpItem = langs.lpXDLItem();
      pvt_Languages.emplace(saCode, lpItem);  // the code comes from the upper-cased key
    }
    pvt_lpLastLang = lpItem;
    auto* lpLang = static_cast<TWDLangOptions*>(lpItem->lpPtr);
    if (lpLang == nullptr) return;

    const std::size_t uPrefix = 5 + lpItem->saName.size() + 1;
    if (p_saUpKey.size() <= uPrefix) return;
    const std::string saSuffix = p_saUpKey.substr(uPrefix);

    const auto& index = LangIndex();
    const auto it = index.find(saSuffix);
    if (it == index.end()) return;
    switch (it->second->Kind) {
      case eKind::ItemValue:
        lpItem->saValue = p_saValue;
        lpLang->saValue = p_saValue;
        break;
      case eKind::ItemDesc:
        lpItem->saDesc = p_saValue;
        break;
      case eKind::ItemUID:
      case eKind::ItemUser:
        break;  // a language item keeps the numbers it got when appended
      case eKind::WordList:
        ReadWordList(*std::get<VOX_XDL*>(it->second->Field(*lpLang)), p_saValue);
        break;
      default:
        ReadValue(*it->second, *lpLang, p_saValue);
        break;
    }
  }

  // Words are appended: two lines for one list add up.
  void ReadWordList(VOX_XDL& p_List, const std::string& p_saValue) {
    pvt_WordTok.Tokenize(p_saValue);
    if (pvt_WordTok.MoveFirst()) {
      do {
        p_List.AppendItem_saName(pvt_WordTok.Item_saToken());
      } while (pvt_WordTok.MoveNext());
    }
  }

  TWDEditorOptions& pvt_Options;
  TExtensionIndex pvt_Extensions;
  // Upper-cased code -> its LangXDL item.
  std::unordered_map<std::string, VOX_XDLITEM*> pvt_Languages;
  VOX_XDLITEM* pvt_lpLastExt = nullptr;
  VOX_XDLITEM* pvt_lpLastLang = nullptr;
  VOX_TOKENIZER pvt_KeyTok;   // splits a language key at its dots
  VOX_TOKENIZER pvt_WordTok;  // splits a word list at blanks and tabs
};

}  // namespace

bool TWDEditorOptions::bLoadEditorOptionsFromFile(TWDErrorBox* Sender, const std::string& p_saFile) {
  const auto ShowError = [Sender](const std::string& p_saMessage) {
    if (Sender != nullptr) Sender->ShowErrorBox("Error", p_saMessage, "Ok");
  };
  try {
    EmptyThisClassOfData();

#ifndef _WIN32
    std::error_code ec;
    const auto status = std::filesystem::status(p_saFile, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
      ShowError(kErrMissing);
      return false;
    }
    if (ec) {  // the path itself cannot be looked at (too long, a loop of links ...)
      ShowError(kErrPrepare + saIOResult(u2IOResultFromErrno(ec.value())));
      return false;
    }
#endif

    std::string saData;
    uint16_t u2IOResult = 0;
    if (!bLoadTextFile(p_saFile, saData, u2IOResult)) {
#ifdef _WIN32
      // No look beforehand there: the library's would take the name in the
      // narrow code page, not UTF-8, and knows no devices. The load tells a
      // missing file or folder apart itself.
      if (u2IOResult == 2 || u2IOResult == 3) {
        ShowError(kErrMissing);
        return false;
      }
#endif
      ShowError(kErrOpen + saIOResult(u2IOResult));
      return false;
    }

    // Lines end at CR LF, LF or a lone CR.
    TConfigReader reader(*this, static_cast<std::size_t>(std::count(saData.begin(), saData.end(), '\n')) + 1);
    std::size_t uStart = 0;
    while (uStart < saData.size()) {
      std::size_t uEnd = saData.find_first_of("\r\n", uStart);
      if (uEnd == std::string::npos) uEnd = saData.size();
      reader.ReadLine(std::string_view(saData).substr(uStart, uEnd - uStart));
      if (uEnd < saData.size() && saData[uEnd] == '\r' && uEnd + 1 < saData.size() && saData[uEnd + 1] == '\n') {
        ++uEnd;
      }
      uStart = uEnd + 1;
    }
    reader.Finish();
    return true;
  } catch (...) {
    return false;
  }
}
