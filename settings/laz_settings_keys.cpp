// laz_settings - the keys of the configuration file, shared by writer and reader.
//
// The spellings below are the file's own, irregular capitals included; the
// reader compares them without regard to case.
#include <iterator>
#include <type_traits>
#include <variant>

#include "settings/laz_settings.h"
#include "settings/laz_languages.h"
#include "settings/laz_roles.h"

namespace laz_settings_cfg {

namespace {

// Each pair links the integer stored in a field to the name written in the file. ReadEnum searches
// a table by name, upper-cases both sides, and stops at the first match, so the order of the pairs
// and gaps between values do not affect reading.
constexpr TEnumName kCellAlign[] = {{0, "Fill"}, {1, "LeftTop"}, {2, "RightBottom"}, {3, "Center"}};
constexpr TEnumName kBorderStyle[] = {{0, "None"}, {1, "Single"}};
constexpr TEnumName kBracketStyle[] = {{0, "LeftOfCursor"}, {1, "RightOfCursor"}, {2, "Both"}};
constexpr TEnumName kSelectionMode[] = {{0, "Normal"}, {1, "Line"}, {2, "Column"}, {3, "Current"}};
constexpr TEnumName kScrollBars[] = {{0, "None"},           {1, "Horizontal"},   {2, "Vertical"},
                                     {3, "Both"},           {4, "AutoHorizontal"}, {5, "AutoVertical"},
                                     {6, "AutoBoth"}};
constexpr TEnumName kPitch[] = {{0, "Default"}, {1, "Variable"}, {2, "Fixed"}};
constexpr TEnumName kQuality[] = {{0, "Default"},        {1, "Draft"},       {2, "Proof"},
                                  {3, "NonAntialiased"}, {4, "AntiAliased"}, {5, "Cleartype"},
                                  {6, "CleartypeNatural"}};
// The values are negative apart from Default, and not every number in the range appears. Lookup
// goes by name, so neither the sign nor the gaps matter.
constexpr TEnumName kCursor[] = {
    {0, "Default"},     {-1, "None"},     {-2, "Arrow"},      {-3, "Cross"},     {-4, "IBeam"},
    {-6, "SizeNESW"},   {-7, "SizeNS"},   {-8, "SizeNWSE"},   {-9, "SizeWE"},    {-10, "UpArrow"},
    {-11, "HourGlass"}, {-12, "Drag"},    {-13, "NoDrop"},    {-14, "HSplit"},   {-15, "VSplit"},
    {-16, "MultiDrag"}, {-17, "SQLWait"}, {-18, "No"},        {-19, "AppStart"}, {-20, "Help"},
    {-21, "HandPoint"}, {-22, "SizeAll"}};
// The entries are listed by name, not by value. Both directions of lookup scan the whole table, so
// the order is free.
constexpr TEnumName kCharSet[] = {
    {0, "ANSI"},      {178, "ARABIC"}, {186, "BALTIC"}, {136, "CHINESEBIG5"}, {1, "DEFAULT"},
    {238, "EASTEUROPE"}, {134, "GB2312"}, {161, "GREEK"}, {129, "HANGEUL"},  {177, "HEBREW"},
    {130, "JOHAB"},   {77, "MAC"},     {255, "OEM"},     {204, "RUSSIAN"},    {128, "SHIFTJIS"},
    {2, "SYMBOL"},    {222, "THAI"},   {162, "TURKISH"}, {163, "VIETNAMESE"}};
constexpr TEnumName kStringDelim[] = {{0, "SingleQuote"}, {1, "DoubleQuote"}};
constexpr TEnumName kSQLDialect[] = {{0, "Standard"}, {1, "InterBase6"}, {2, "MSSQL7"},
                                     {3, "MySQL"},    {4, "Oracle"},     {5, "Sybase"},
                                     {6, "Ingres"},   {7, "MSSQL2K"}};

// N is deduced from the array type, so the stored count always matches the array. p_bCcaPrefix
// makes ReadEnum also accept the name with "CCA" in front, matched without regard to case; for
// example, "ccaCenter" reads as 3, the same as "Center".
template <std::size_t N>
constexpr TEnumTable Table(const TEnumName (&p_Names)[N], bool p_bCcaPrefix = false) {
  return TEnumTable{p_Names, N, p_bCcaPrefix};
}

// This is the only table built with the prefix flag, so "ccaLeftTop" and "LeftTop" both give 1. In
// every other table, only the bare names match.
const TEnumTable tCellAlign = Table(kCellAlign, true);
const TEnumTable tBorderStyle = Table(kBorderStyle);
const TEnumTable tBracketStyle = Table(kBracketStyle);
const TEnumTable tSelectionMode = Table(kSelectionMode);
const TEnumTable tScrollBars = Table(kScrollBars);
const TEnumTable tPitch = Table(kPitch);
const TEnumTable tQuality = Table(kQuality);
const TEnumTable tCursor = Table(kCursor);
const TEnumTable tCharSet = Table(kCharSet);
const TEnumTable tStringDelim = Table(kStringDelim);
const TEnumTable tSQLDialect = Table(kSQLDialect);

// Builds a key table; attribute groups expand into their eleven keys.
template <class TOwner>
class TKeyBuilder {
public:
  using TKey = TCfgKey<TOwner>;
  // Keys keeps the order of the calls that built it. CopyByKeys walks it in that order, and the
  // reader's IndexKeys points into it.
  std::vector<TKey> Keys;

  // The accessor p_Field is wrapped in a lambda that converts the pointer it returns into a
  // TFieldRef. F must therefore return a pointer type the variant can hold. By default a key
  // applies to every language (cEVERY) and has no enum table.
  template <class F>
  void Add(const char* p_saKey, eKind p_Kind, F p_Field, std::uint32_t p_u4Codes = cEVERY,
           const TEnumTable* p_lpEnum = nullptr) {
    Keys.push_back(TKey{p_saKey, p_Kind, p_lpEnum, p_u4Codes,
                        [p_Field](TOwner& o) -> TFieldRef { return TFieldRef(p_Field(o)); }});
  }
  // Only the address of p_Enum is stored, so the table must outlive the key. The namespace-scope
  // tables above do.
  template <class F>
  void Enum(const char* p_saKey, const TEnumTable& p_Enum, F p_Field, std::uint32_t p_u4Codes = cEVERY) {
    Add(p_saKey, eKind::Enum, p_Field, p_u4Codes, &p_Enum);
  }
  // These keys carry no accessor, so Field is empty. CopyByKeys skips them, and the reader acts on
  // their kind alone.
  void Item(const char* p_saKey, eKind p_Kind) {
    Keys.push_back(TKey{p_saKey, p_Kind, nullptr, cEVERY, nullptr});
  }
  // p_Attri returns the TWDAttri* of the group.
  template <class F>
  void Attri(const std::string& p_saPrefix, F p_Attri, std::uint32_t p_u4Codes = cEVERY) {
    // The helper lambdas capture by reference and run only inside this call. Each stored accessor
    // copies p_Attri and the member pointer, so it stays valid afterwards. The key is the prefix
    // plus the name; for example, "BracketMatchColor." + "Background" gives
    // "BracketMatchColor.Background".
    const auto Colour = [&](const char* p_saName, std::int32_t TWDAttri::*p_lpField) {
      Keys.push_back(TKey{p_saPrefix + p_saName, eKind::Integer, nullptr, p_u4Codes,
                          [p_Attri, p_lpField](TOwner& o) -> TFieldRef { return &(p_Attri(o)->*p_lpField); }});
    };
    // Two member pointers are chained here. The first picks the Style or StyleMask set of the
    // attribute, and the second picks the flag inside that set.
    const auto Flag = [&](const char* p_saName, TWDStyle TWDAttri::*p_lpSet, bool TWDStyle::*p_lpFlag) {
      Keys.push_back(TKey{p_saPrefix + p_saName, eKind::Boolean, nullptr, p_u4Codes,
                          [p_Attri, p_lpSet, p_lpFlag](TOwner& o) -> TFieldRef {
                            return &((p_Attri(o)->*p_lpSet).*p_lpFlag);
                          }});
    };
    // Every group yields the same eleven suffixes in this fixed order: three colours, then four
    // Style flags, then four StyleMask flags.
    Colour("Background", &TWDAttri::Background);
    Colour("Foreground", &TWDAttri::Foreground);
    Colour("FrameColor", &TWDAttri::FrameColor);
    Flag("Style.bold", &TWDAttri::Style, &TWDStyle::Bold);
    Flag("Style.italic", &TWDAttri::Style, &TWDStyle::Italic);
    Flag("Style.strikeout", &TWDAttri::Style, &TWDStyle::StrikeOut);
    Flag("Style.underline", &TWDAttri::Style, &TWDStyle::Underline);
    Flag("StyleMask.bold", &TWDAttri::StyleMask, &TWDStyle::Bold);
    Flag("StyleMask.italic", &TWDAttri::StyleMask, &TWDStyle::Italic);
    Flag("StyleMask.strikeout", &TWDAttri::StyleMask, &TWDStyle::StrikeOut);
    Flag("StyleMask.underline", &TWDAttri::StyleMask, &TWDStyle::Underline);
  }
};

// The keys are stored without the "global." prefix, which the reader's IndexKeys adds before it
// upper-cases each key. The order of the calls below is the order of the returned table.
std::vector<TCfgKey<TWDEditorOptions>> BuildGlobalKeys() {
  using O = TWDEditorOptions;
  TKeyBuilder<O> b;
  const eKind I = eKind::Integer, B = eKind::Boolean, S = eKind::String;
  // The key is lower case here, but it still matches because the reader upper-cases both the keys
  // and the file's lines before comparing.
  b.Add("defaultlang", S, [](O& o) { return &o.saDefaultLang; });
  b.Add("BlockIndent", I, [](O& o) { return &o.BlockIndent; });
  b.Add("BookMarkOptions.DrawBookMarksfirst", B, [](O& o) { return &o.BookmarkOptions.DrawBookmarksFirst; });
  b.Add("BookMarkOptions.EnableKeys", B, [](O& o) { return &o.BookmarkOptions.EnableKeys; });
  b.Add("BookMarkOptions.GlyphsVisible", B, [](O& o) { return &o.BookmarkOptions.GlyphsVisible; });
  b.Add("BookMarkOptions.LeftMargin", I, [](O& o) { return &o.BookmarkOptions.LeftMargin; });
  b.Add("BookMarkOptions.Xoffset", I, [](O& o) { return &o.BookmarkOptions.XOffset; });
  b.Add("Borderspacing.Around", I, [](O& o) { return &o.BorderSpacing.Around; });
  b.Add("Borderspacing.Bottom", I, [](O& o) { return &o.BorderSpacing.Bottom; });
  b.Enum("Borderspacing.CellAlignHorizontal", tCellAlign, [](O& o) { return &o.BorderSpacing.CellAlignHorizontal; });
  b.Enum("Borderspacing.CellAlignVertical", tCellAlign, [](O& o) { return &o.BorderSpacing.CellAlignVertical; });
  b.Add("Borderspacing.InnerBorder", I, [](O& o) { return &o.BorderSpacing.InnerBorder; });
  b.Add("Borderspacing.Left", I, [](O& o) { return &o.BorderSpacing.Left; });
  b.Add("Borderspacing.Right", I, [](O& o) { return &o.BorderSpacing.Right; });
  b.Add("Borderspacing.Top", I, [](O& o) { return &o.BorderSpacing.Top; });
  b.Enum("BorderStyle", tBorderStyle, [](O& o) { return &o.BorderStyle; });
  b.Enum("BracketHighlightStyle", tBracketStyle, [](O& o) { return &o.BracketHighlightStyle; });
  b.Attri("BracketMatchColor.", [](O& o) { return &o.BracketMatchColor; });
  b.Add("Color", I, [](O& o) { return &o.Color; });
  b.Enum("DefaultSelectionMode", tSelectionMode, [](O& o) { return &o.DefaultSelectionMode; });
  b.Add("ExtraCharSpacing", I, [](O& o) { return &o.ExtraCharSpacing; });
  b.Add("ExtraLineSpacing", I, [](O& o) { return &o.ExtraLineSpacing; });
  b.Attri("FoldedCodeColor.", [](O& o) { return &o.FoldedCodeColor; });
  b.Enum("Font.CharSet", tCharSet, [](O& o) { return &o.Font.CharSet; });
  b.Add("Font.Color", I, [](O& o) { return &o.Font.Color; });
  b.Add("Font.Height", I, [](O& o) { return &o.Font.Height; });
  b.Add("Font.Name", S, [](O& o) { return &o.Font.Name; });
  b.Add("Font.Orientation", I, [](O& o) { return &o.Font.Orientation; });
  b.Enum("Font.Pitch", tPitch, [](O& o) { return &o.Font.Pitch; });
  b.Enum("Font.Quality", tQuality, [](O& o) { return &o.Font.Quality; });
  b.Add("Font.Size", I, [](O& o) { return &o.Font.Size; });
  // ReadValue treats FontBoolean exactly like Boolean, converting the value with bVal into a bool
  // field.
  b.Add("Font.Style.bold", eKind::FontBoolean, [](O& o) { return &o.Font.Style.Bold; });
  b.Add("Font.Style.italic", eKind::FontBoolean, [](O& o) { return &o.Font.Style.Italic; });
  b.Add("Font.Style.strikeout", eKind::FontBoolean, [](O& o) { return &o.Font.Style.StrikeOut; });
  b.Add("Font.Style.underline", eKind::FontBoolean, [](O& o) { return &o.Font.Style.Underline; });
  b.Add("Gutter.Autosize", B, [](O& o) { return &o.Gutter.AutoSize; });
  b.Add("Gutter.Color", I, [](O& o) { return &o.Gutter.Color; });
  b.Enum("Gutter.Cursor", tCursor, [](O& o) { return &o.Gutter.Cursor; });
  b.Add("Gutter.LeftOffset", I, [](O& o) { return &o.Gutter.LeftOffset; });
  b.Add("Gutter.RightOffset", I, [](O& o) { return &o.Gutter.RightOffset; });
  b.Add("Gutter.Visible", B, [](O& o) { return &o.Gutter.Visible; });
  b.Add("Gutter.Width", I, [](O& o) { return &o.Gutter.Width; });
  b.Add("HideSelection", B, [](O& o) { return &o.HideSelection; });
  b.Attri("HighlightAllColor.", [](O& o) { return &o.HighlightAllColor; });
  b.Attri("IncrementColor.", [](O& o) { return &o.IncrementColor; });
  b.Attri("LineHighLightColor.", [](O& o) { return &o.LineHighlightColor; });
  b.Add("MaxLeftChar", I, [](O& o) { return &o.MaxLeftChar; });
  b.Add("MaxUndo", I, [](O& o) { return &o.MaxUndo; });
  b.Attri("MouseLinkColor.", [](O& o) { return &o.MouseLinkColor; });

  // Each row pairs a key suffix with a member pointer into TWDOptions. The array is static, so it
  // is built once however often the table is rebuilt.
  struct TOption {
    const char* saKey;
    bool TWDOptions::*lpFlag;
  };
  static const TOption kOptions[] = {
      {"AltSetsColumnMode", &TWDOptions::AltSetsColumnMode},
      {"AutoIndent", &TWDOptions::AutoIndent},
      {"AutoIndentOnPaste", &TWDOptions::AutoIndentOnPaste},
      {"AutoSizeMaxScrollWidth", &TWDOptions::AutoSizeMaxScrollWidth},
      {"BracketHighlight", &TWDOptions::BracketHighlight},
      {"DisableScrollArrows", &TWDOptions::DisableScrollArrows},
      {"DoubleClickSelectsLine", &TWDOptions::DoubleClickSelectsLine},
      {"DragDropEditing", &TWDOptions::DragDropEditing},
      {"DropFiles", &TWDOptions::DropFiles},
      {"EnhanceHomeKey", &TWDOptions::EnhanceHomeKey},
      {"GroupUndo", &TWDOptions::GroupUndo},
      {"HalfPageScroll", &TWDOptions::HalfPageScroll},
      {"HideRightMargin", &TWDOptions::HideRightMargin},
      {"HideShowScrollBars", &TWDOptions::HideShowScrollBars},
      {"KeepCaretX", &TWDOptions::KeepCaretX},
      {"NoCaret", &TWDOptions::NoCaret},
      {"NoSelection", &TWDOptions::NoSelection},
      {"PersistentCaret", &TWDOptions::PersistentCaret},
      {"RightMouseMovesCursor", &TWDOptions::RightMouseMovesCursor},
      {"ScrollByOneLess", &TWDOptions::ScrollByOneLess},
      {"ScrollHintfollows", &TWDOptions::ScrollHintFollows},
      {"ScrollPastEof", &TWDOptions::ScrollPastEof},
      {"ScrollPastEol", &TWDOptions::ScrollPastEol},
      {"ShowCtrlMouseLinks", &TWDOptions::ShowCtrlMouseLinks},
      {"ShowScrollHint", &TWDOptions::ShowScrollHint},
      {"ShowSpecialChars", &TWDOptions::ShowSpecialChars},
      {"SmartTabDelete", &TWDOptions::SmartTabDelete},
      {"SmartTabs", &TWDOptions::SmartTabs},
      {"SpacesToTabs", &TWDOptions::SpacesToTabs},
      {"TabIndent", &TWDOptions::TabIndent},
      {"TabsToSpaces", &TWDOptions::TabsToSpaces},
      {"TrimTrailingspaces", &TWDOptions::TrimTrailingSpaces},
  };
  // The member pointer is copied into a local so the stored accessor holds it by value. Each row
  // becomes a Boolean key such as "Options.AutoIndent" that reaches into o.Options.
  for (const TOption& opt : kOptions) {
    const auto lpFlag = opt.lpFlag;
    b.Keys.push_back({std::string("Options.") + opt.saKey, B, nullptr, cEVERY,
                      [lpFlag](O& o) -> TFieldRef { return &(o.Options.*lpFlag); }});
  }
  // The file's order, not the field order.
  struct TOption2 {
    const char* saKey;
    bool TWDOptions2::*lpFlag;
  };
  // These keys are pushed in the array's order, so the table follows the file's order rather than
  // the struct's order.
  static const TOption2 kOptions2[] = {
      {"CaretSkipsSelection", &TWDOptions2::CaretSkipsSelection},
      {"AlwaysHideVisibleCaret", &TWDOptions2::AlwaysHideVisibleCaret},
      {"EnhanceEndKey", &TWDOptions2::EnhanceEndKey},
      {"FoldedCopyPaste", &TWDOptions2::FoldedCopyPaste},
      {"PersistentBlock", &TWDOptions2::PersistentBlock},
      {"OverwriteBlock", &TWDOptions2::OverwriteBlock},
      {"AutoHideCursor", &TWDOptions2::AutoHideCursor},
  };
  // This loop works like the Options loop but uses the "Options2." prefix, and each accessor
  // reaches into o.Options2.
  for (const TOption2& opt : kOptions2) {
    const auto lpFlag = opt.lpFlag;
    b.Keys.push_back({std::string("Options2.") + opt.saKey, B, nullptr, cEVERY,
                      [lpFlag](O& o) -> TFieldRef { return &(o.Options2.*lpFlag); }});
  }

  b.Add("RightEdge", I, [](O& o) { return &o.RightEdge; });
  b.Add("RightEdgeColor", I, [](O& o) { return &o.RightEdgeColor; });
  b.Enum("ScrollBars", tScrollBars, [](O& o) { return &o.ScrollBars; });
  b.Attri("SelectedColor.", [](O& o) { return &o.SelectedColor; });
  b.Add("TabWidth", I, [](O& o) { return &o.TabWidth; });
  b.Add("WantTabs", B, [](O& o) { return &o.WantTabs; });
  // b.Keys is a member of a local object, so returning it would copy. std::move hands the vector
  // over instead.
  return std::move(b.Keys);
}

// These keys omit the "lang.<code>." part of a line; pvt_ReadLangLine strips it before the
// look-up. Most restricted keys carry cGEN or a single language bit instead of cEVERY.
std::vector<TCfgKey<TWDLangOptions>> BuildLangKeys() {
  using L = TWDLangOptions;
  using R = TAttriRole;
  TKeyBuilder<L> b;
  const eKind B = eKind::Boolean, S = eKind::String, W = eKind::WordList;
  constexpr std::uint32_t cGen = cGENERAL;

  // The attribute groups come from the role catalogue, in its order; the
  // other keys sit between them where the file has them, each after the role
  // named before it.
  std::size_t uNextRole = 0;
  // RolesThrough adds one attribute group for each role row from uNextRole up to and including
  // p_Last, then leaves uNextRole just past p_Last. Each row is therefore added once, and a call
  // naming a role already passed adds nothing. TAttriRole values are used as indices into
  // AttriRoleRows().
  const auto RolesThrough = [&](R p_Last) {
    for (; uNextRole <= static_cast<std::size_t>(p_Last); ++uNextRole) {
      const TAttriRoleRow& Row = AttriRoleRows()[uNextRole];
      const auto lpAttri = Row.lpAttri;
      // The group's prefix is the row's key plus a dot. It takes the row's language mask, not
      // cEVERY.
      b.Attri(std::string(Row.saKey) + ".", [lpAttri](L& l) { return &(l.*lpAttri); }, Row.u4Langs);
    }
  };

  // The reader handles these four by kind. ItemValue sets the item's and the language's saValue,
  // ItemDesc sets saDesc, and ItemUID and ItemUser are ignored.
  b.Item("uid", eKind::ItemUID);
  b.Item("value", eKind::ItemValue);
  b.Item("desc", eKind::ItemDesc);
  b.Item("user", eKind::ItemUser);
  b.Add("ActiveDot", B, [](L& l) { return &l.ActiveDot; });
  // This call adds every role row up to and including Comment, so the Comments.* keys follow that
  // group.
  RolesThrough(R::Comment);
  b.Add("Comments.AnsiStyle", B, [](L& l) { return &l.Comments.AnsiStyle; }, cGen);
  b.Add("Comments.AsmStyle", B, [](L& l) { return &l.Comments.AsmStyle; }, cGen);
  b.Add("Comments.BasStyle", B, [](L& l) { return &l.Comments.BasStyle; }, cGen);
  b.Add("Comments.CStyle", B, [](L& l) { return &l.Comments.CStyle; }, cGen);
  b.Add("Comments.PasStyle", B, [](L& l) { return &l.Comments.PasStyle; }, cGen);
  b.Add("Comments.VBStyle", B, [](L& l) { return &l.Comments.VBStyle; }, cGen);
  RolesThrough(R::Constant);
  b.Add("Constants", W, [](L& l) { return &l.Constants; }, cGen);
  b.Add("DefaultFilter", S, [](L& l) { return &l.DefaultFilter; });
  b.Add("DetectPreProcessor", B, [](L& l) { return &l.DetectPreProcessor; }, cGen);
  b.Add("DollarVariables", B, [](L& l) { return &l.DollarVariables; }, cGen);
  RolesThrough(R::Identifier);
  b.Add("IdentifierChars", S, [](L& l) { return &l.IdentifierChars; }, cGen);
  RolesThrough(R::Key);
  b.Add("Keywords", W, [](L& l) { return &l.KeyWords; }, cGen);
  b.Add("MarkUp", B, [](L& l) { return &l.MarkUp; }, cGen);
  // Entity has the kind Unsaved and a language mask of 0. ReadValue's default case leaves it
  // untouched when reading, but it has an accessor, so CopyByKeys still copies it.
  b.Add("Entity", eKind::Unsaved, [](L& l) { return &l.Entity; }, 0);
  RolesThrough(R::Object);
  b.Add("Objects", W, [](L& l) { return &l.Objects; }, cGen);
  RolesThrough(R::PreProcessor);
  b.Add("SaveOnCompile", B, [](L& l) { return &l.SaveOnCompile; });
  RolesThrough(R::String);
  b.Enum("StringDelim", tStringDelim, [](L& l) { return &l.StringDelim; }, cGen);
  RolesThrough(R::Variable);
  b.Add("usercompile", S, [](L& l) { return &l.UserCompile; });
  b.Add("userrun", S, [](L& l) { return &l.UserRun; });
  b.Add("user1name", S, [](L& l) { return &l.User1Name; });
  b.Add("user1command", S, [](L& l) { return &l.User1Command; });
  b.Add("user2name", S, [](L& l) { return &l.User2Name; });
  b.Add("user2command", S, [](L& l) { return &l.User2Command; });
  b.Add("user3name", S, [](L& l) { return &l.User3Name; });
  b.Add("user3command", S, [](L& l) { return &l.User3Command; });
  b.Add("user4name", S, [](L& l) { return &l.User4Name; });
  b.Add("user4command", S, [](L& l) { return &l.User4Command; });
  b.Add("user5name", S, [](L& l) { return &l.User5Name; });
  b.Add("user6command", S, [](L& l) { return &l.User5Command; });  // sic: the fifth command
  b.Add("nestedcomments", B, [](L& l) { return &l.NestedComments; });
  RolesThrough(R::ProcessingInstruction);
  b.Add("WantBracesParsed", B, [](L& l) { return &l.WantBracesParsed; }, cXML);
  RolesThrough(R::SecondKey);
  b.Add("SecondKeyWords", W, [](L& l) { return &l.SecondKeyWords; }, cSH);
  RolesThrough(R::PLSQL);
  b.Enum("SQLDialect", tSQLDialect, [](L& l) { return &l.SQLDialect; }, cSQL);
  RolesThrough(R::TableName);
  b.Add("TableNames", W, [](L& l) { return &l.TableNames; }, cSQL);
  // This final call adds every role row still left, through the last index i4AttriRoleCount - 1,
  // so each row ends up in the table exactly once.
  RolesThrough(static_cast<R>(i4AttriRoleCount - 1));
  return std::move(b.Keys);
}

}  // namespace

// The build fails if any of these language rows moves away from its index.
static_assert(kLanguages[0].u4Bit == cGENERAL && kLanguages[1].u4Bit == cPAS && kLanguages[3].u4Bit == cCPP &&
              kLanguages[14].u4Bit == cPYTHON && kLanguages[15].u4Bit == cBAS);

// A code that LanguageForProfileCode does not know falls back to the general bit.
std::uint32_t u4CodeBit(const std::string& p_saCode) {
  const TLanguageRow* lpRow = LanguageForProfileCode(p_saCode);
  return lpRow ? lpRow->u4Bit : cGENERAL;
}

namespace {

// Replaces p_Dst's words by those of p_Src (names only, in order).
void CopyWordList(VOX_XDL& p_Dst, const VOX_XDL& p_Src) {
  // The destination is emptied first so that it ends up holding exactly the source's names in the
  // source's order. The loop walks the source's linked items from lpFirst through lpNext and casts
  // each one to reach saName; item values are not copied.
  p_Dst.DeleteAll();
  for (const VOX_DLITEM* lp = p_Src.lpFirst; lp != nullptr; lp = lp->lpNext)
    p_Dst.AppendItem_saName(static_cast<const VOX_XDLITEM*>(lp)->saName);
}

// The same accessor runs on both owners, so both TFieldRefs hold the same alternative, and
// std::get<TPtr>(From) relies on that. Keys without an accessor are skipped, a monostate field is
// ignored, and word lists go through CopyWordList, while every other field is assigned.
template <class TOwner>
void CopyByKeys(TOwner& p_Dst, const TOwner& p_Src, const std::vector<TCfgKey<TOwner>>& p_Keys) {
  // The fields are found through non-const owners; nothing is written to p_Src.
  TOwner& Src = const_cast<TOwner&>(p_Src);
  for (const TCfgKey<TOwner>& Key : p_Keys) {
    if (!Key.Field) continue;
    const TFieldRef Dst = Key.Field(p_Dst);
    const TFieldRef From = Key.Field(Src);
    // std::visit selects the branch from the pointer type that the destination's reference holds.
    std::visit(
        [&From](auto p_lpDst) {
          using TPtr = decltype(p_lpDst);
          if constexpr (std::is_same_v<TPtr, std::monostate>) {
            return;
          } else {
            const TPtr lpFrom = std::get<TPtr>(From);
            if constexpr (std::is_same_v<TPtr, VOX_XDL*>) CopyWordList(*p_lpDst, *lpFrom);
            else *p_lpDst = *lpFrom;
          }
        },
        Dst);
  }
}

}  // namespace

// Only fields reachable through a global key are copied. ExtXDL and LangXDL have no key in
// BuildGlobalKeys, so they stay as they are in p_Dst.
void CopyKeyedFields(TWDEditorOptions& p_Dst, const TWDEditorOptions& p_Src) {
  CopyByKeys(p_Dst, p_Src, GlobalKeys());
}

// Every field with an accessor is copied, Entity included. The item keys have no accessor, so
// nothing they stand for is touched.
void CopyKeyedFields(TWDLangOptions& p_Dst, const TWDLangOptions& p_Src) { CopyByKeys(p_Dst, p_Src, LangKeys()); }

// The table is built on the first call, with thread-safe initialisation of the local static. It is
// never changed afterwards, so the key pointers held by GlobalIndex stay valid.
const std::vector<TCfgKey<TWDEditorOptions>>& GlobalKeys() {
  static const std::vector<TCfgKey<TWDEditorOptions>> kKeys = BuildGlobalKeys();
  return kKeys;
}

// Like GlobalKeys, this table is built once and never changed, and LangIndex keeps pointers into
// it.
const std::vector<TCfgKey<TWDLangOptions>>& LangKeys() {
  static const std::vector<TCfgKey<TWDLangOptions>> kKeys = BuildLangKeys();
  return kKeys;
}

}  // namespace laz_settings_cfg
