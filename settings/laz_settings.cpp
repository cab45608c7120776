// laz_settings - the settings model, its defaults and the deep copies.
#include "settings/laz_settings.h"

#include <algorithm>
#include <memory>

// ----------------------------------------------------------- small records

bool TWDStyle::bCopyFrom(const TWDStyle& p_Src) {
  *this = p_Src;
  return true;
}

TWDAttri::TWDAttri(std::int32_t p_i4Background, std::int32_t p_i4Foreground, std::int32_t p_i4FrameColor)
    : Background(p_i4Background), Foreground(p_i4Foreground), FrameColor(p_i4FrameColor) {}

// Copies member by member, with the same result as assignment; every bCopyFrom in this file
// returns true on each path.
bool TWDAttri::bCopyFrom(const TWDAttri& p_Src) {
  Background = p_Src.Background;
  Foreground = p_Src.Foreground;
  FrameColor = p_Src.FrameColor;
  Style.bCopyFrom(p_Src.Style);
  StyleMask.bCopyFrom(p_Src.StyleMask);
  return true;
}

bool TWDBookmarkOptions::bCopyFrom(const TWDBookmarkOptions& p_Src) {
  *this = p_Src;
  return true;
}

bool TWDBorderSpacing::bCopyFrom(const TWDBorderSpacing& p_Src) {
  *this = p_Src;
  return true;
}

bool TWDGutter::bCopyFrom(const TWDGutter& p_Src) {
  *this = p_Src;
  return true;
}

bool TWDOptions::bCopyFrom(const TWDOptions& p_Src) {
  *this = p_Src;
  return true;
}

bool TWDOptions2::bCopyFrom(const TWDOptions2& p_Src) {
  *this = p_Src;
  return true;
}

bool TWDComments::bCopyFrom(const TWDComments& p_Src) {
  *this = p_Src;
  return true;
}

bool TWDFont::bCopyFrom(const TWDFont& p_Src) {
  CharSet = p_Src.CharSet;
  Color = p_Src.Color;
  Height = p_Src.Height;
  Name = p_Src.Name;
  Orientation = p_Src.Orientation;
  Pitch = p_Src.Pitch;
  Quality = p_Src.Quality;
  Size = p_Src.Size;
  Style.bCopyFrom(p_Src.Style);
  return true;
}

// ---------------------------------------------------------- TWDLangOptions

TWDLangOptions::TWDLangOptions(const std::string& p_saLang, const std::string& p_saValue)
    : saName(p_saLang), saValue(p_saValue) {
  // Constructor defaults that differ from a plain TWDAttri: objects and variables start coloured
  // and bold, every other role at clNone.
  ObjectAttri.Foreground = 128;  // maroon
  ObjectAttri.Style.Bold = true;
  VariableAttri.Foreground = 8388736;  // purple
  VariableAttri.Style.Bold = true;
  // Every printable ASCII character but the blank, codes 33 through 126, which is 94 characters
  // and matches the reserve.
  IdentifierChars.reserve(94);
  for (int ch = 33; ch <= 126; ++ch) IdentifierChars.push_back(static_cast<char>(ch));
}

bool TWDLangOptions::bCopyFrom(const TWDLangOptions& p_Src) {
  if (&p_Src == this) return true;  // emptying our own word lists would lose them
  saName = p_Src.saName;
  saValue = p_Src.saValue;
  // The remaining fields follow the key table, so a new member is copied only once it has a key
  // there (eKind::Unsaved when the file does not carry it).
  laz_settings_cfg::CopyKeyedFields(*this, p_Src);
  return true;
}

// -------------------------------------------------------- TWDEditorOptions

TWDEditorOptions::TWDEditorOptions() { Init(); }

TWDEditorOptions::~TWDEditorOptions() { pvt_FreeLangOptions(); }

void TWDEditorOptions::pvt_FreeLangOptions() {
  // Nulling each payload after deleting it means a later pass over the same items deletes null, a
  // no-op, instead of freeing an object twice.
  for (VOX_DLITEM* lp = LangXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
    delete static_cast<TWDLangOptions*>(lp->lpPtr);
    lp->lpPtr = nullptr;
  }
}

void TWDEditorOptions::Init() {
  // Payloads must be freed while the items still exist; after DeleteAll the pointers would be
  // unreachable and the objects leaked.
  pvt_FreeLangOptions();
  LangXDL.DeleteAll();
  ExtXDL.DeleteAll();

  BlockIndent = 2;
  Color = 16777215;
  DefaultSelectionMode = 0;
  ExtraCharSpacing = 0;
  ExtraLineSpacing = 0;
  HideSelection = false;
  MaxLeftChar = 1024;
  MaxUndo = 1024;
  RightEdge = 80;
  RightEdgeColor = 12632256;
  ScrollBars = 3;
  TabWidth = 8;
  WantTabs = false;
  BorderStyle = 1;
  BracketHighlightStyle = 2;
  BookmarkOptions = TWDBookmarkOptions();
  BorderSpacing = TWDBorderSpacing();

  // Unlike the six decorations below, this one is reset whole, style included, and then made bold.
  BracketMatchColor = TWDAttri();
  BracketMatchColor.Style.Bold = true;

  // Only the colours of the other decorations go back to their defaults.
  const auto SetColours = [](TWDAttri& p_Attri, std::int32_t p_i4Bg, std::int32_t p_i4Fg,
                             std::int32_t p_i4Frame) {
    p_Attri.Background = p_i4Bg;
    p_Attri.Foreground = p_i4Fg;
    p_Attri.FrameColor = p_i4Frame;
  };
  SetColours(FoldedCodeColor, clNone, 8421504, 8421504);
  SetColours(HighlightAllColor, clHighlight, clHighlightText, clNone);
  SetColours(IncrementColor, clHighlight, clHighlightText, clNone);
  SetColours(LineHighlightColor, clNone, clNone, clNone);
  SetColours(MouseLinkColor, clNone, 16711680, clNone);
  SetColours(SelectedColor, clHighlight, clHighlightText, clNone);
}

void TWDEditorOptions::EmptyThisClassOfData() { Init(); }

void TWDEditorOptions::LoadDefaults() {
  struct TLang {
    const char* saCode;
    const char* saName;
  };
  static const TLang kLangs[] = {
      {"CPP", "C++"},
      {"JAVA", "Java"},
      {"SQL", "SQL"},
      {"PYTHON", "Python"},
      {"LFM", "LFM"},
      {"FPC", "FreePascal"},
      {"PHP", "PHP"},
      {"BAS", "BAS"},
      {"XML", "XML"},
      {"SH", "POSIX Shell Script"},
      {"HTML", "HTML - HyperText Markup Language"},
      {"CSS", "CSS - Cascading Style Sheets"},
      {"TEX", "TEX"},
      {"TEXT", "Text Files"},
      {"PERL", "Perl"},
  };
  // Extension, then code. "bas" maps to the editor slot's code BASIC, not to
  // the language list's BAS.
  static const TLang kExts[] = {
      {"c", "CPP"},    {"cpp", "CPP"},  {"h", "CPP"},      {"java", "JAVA"}, {"sql", "SQL"},
      {"py", "PYTHON"}, {"lfm", "LFM"}, {"pas", "FPC"},    {"pp", "FPC"},    {"php", "PHP"},
      {"bas", "BASIC"}, {"xml", "XML"}, {"sh", "SH"},      {"html", "HTML"}, {"htm", "HTML"},
      {"arx", "HTML"},  {"css", "CSS"}, {"tex", "TEX"},    {"txt", "TEXT"},  {"cfg", "TEXT"},
      {"ini", "TEXT"},  {"log", "TEXT"}, {"pl", "PERL"},
  };

  saDefaultLang = "TEXT";
  for (const TLang& lang : kLangs) AppendLanguage(lang.saCode, lang.saName);
  LangXDL.SortItem_saValue(true, true);
  ExtXDL.SortItem_saValue(true, true);
  // The TLang fields are reused the other way round: saCode holds the extension and saName the
  // code, so {"c","CPP"} becomes an item named CPP with value c.
  for (const TLang& ext : kExts) ExtXDL.AppendItem_saName_N_saValue(ext.saName, ext.saCode);
  ExtXDL.SortItem_saValue(true, true);
}

bool TWDEditorOptions::bCopyEditorOptionsFrom(TWDErrorBox* /*Sender*/, const TWDEditorOptions& p_Src) {
  if (&p_Src == this) return true;  // emptying first would destroy the source
  // A throw leaves this object partly filled, because the copy empties it before adding anything;
  // only the false result tells the caller.
  try {
    pvt_CopyFrom(p_Src);
    return true;
  } catch (...) {  // out of memory: the caller reports a failed copy
    return false;
  }
}

void TWDEditorOptions::pvt_CopyFrom(const TWDEditorOptions& p_Src) {
  EmptyThisClassOfData();

  for (const VOX_DLITEM* lp = p_Src.LangXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
    const auto* lpSrcItem = static_cast<const VOX_XDLITEM*>(lp);
    // AppendItem makes the new item current, which is how lpXDLItem reaches it.
    LangXDL.AppendItem();
    auto* lpItem = LangXDL.lpXDLItem();
    lpItem->saName = lpSrcItem->saName;
    lpItem->saValue = lpSrcItem->saValue;
    lpItem->saDesc = lpSrcItem->saDesc;
    lpItem->saClassName = lpSrcItem->saClassName;
    lpItem->UID = lpSrcItem->UID;
    lpItem->i8User = lpSrcItem->i8User;
    lpItem->TS = lpSrcItem->TS;
    // Every copied item gets its own payload, a fresh default one when the source item has none.
    auto lpLang = std::make_unique<TWDLangOptions>(lpItem->saName, lpItem->saValue);
    if (const auto* lpSrcLang = static_cast<const TWDLangOptions*>(lpSrcItem->lpPtr)) {
      // This replaces the name and value passed above with those of the source payload, which may
      // differ from its item's.
      lpLang->bCopyFrom(*lpSrcLang);
    }
    // Released only once nothing else can throw, so a failed bCopyFrom lets unique_ptr free the
    // object instead of leaking it.
    lpItem->lpPtr = lpLang.release();
  }
  // The copied UIDs must not come back from our own counter later.
  LangXDL.pvt_i8AutoNumber = std::max(LangXDL.pvt_i8AutoNumber, p_Src.LangXDL.pvt_i8AutoNumber);

  for (const VOX_DLITEM* lp = p_Src.ExtXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
    const auto* lpSrcItem = static_cast<const VOX_XDLITEM*>(lp);
    ExtXDL.AppendItem_saName_N_saValue(lpSrcItem->saName, lpSrcItem->saValue);
  }

  // Global fields named by the key table; fields the table lacks keep what Init left in them.
  laz_settings_cfg::CopyKeyedFields(*this, p_Src);
}

TWDLangOptions* TWDEditorOptions::AppendLanguage(const std::string& p_saCode, const std::string& p_saValue) {
  // The object exists before the item, so a failed append returns null while unique_ptr frees it.
  auto lpLang = std::make_unique<TWDLangOptions>(p_saCode, "");
  if (!LangXDL.AppendItem_saName_N_saValue(p_saCode, p_saValue)) return nullptr;
  // Attaches the object to the item the append made current; from here the item holds it.
  LangXDL.Item_lpPtr(lpLang.get());
  return lpLang.release();
}

bool TWDEditorOptions::DeleteCurrentLanguage() {
  if (LangXDL.iItems <= 0) return false;
  // Frees and nulls the payload first, so the item never points at freed memory; the result is
  // DeleteItem's.
  delete static_cast<TWDLangOptions*>(LangXDL.Item_lpPtr());
  LangXDL.Item_lpPtr(nullptr);
  return LangXDL.DeleteItem();
}

TWDLangOptions* TWDEditorOptions::lpCurrentLangOptions() const {
  return LangXDL.iItems > 0 ? static_cast<TWDLangOptions*>(LangXDL.Item_lpPtr()) : nullptr;
}

TWDLangOptions* TWDEditorOptions::lpFindLangOptions(const std::string& p_saCode) {
  // Relies on FoundItem_saName making the match current, which lpCurrentLangOptions then reads.
  return LangXDL.FoundItem_saName(p_saCode) ? lpCurrentLangOptions() : nullptr;
}
