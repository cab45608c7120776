// The settings model: defaults, Init, the built-in tables and the language helpers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "settings/laz_settings.h"

namespace {

// Follows the list from lpFirst through lpNext, reading each node as a VOX_XDLITEM. The names come
// back in list order, and an empty list gives an empty vector.
std::vector<std::string> Names(const VOX_XDL& p_List) {
  std::vector<std::string> out;
  for (const VOX_DLITEM* lp = p_List.lpFirst; lp != nullptr; lp = lp->lpNext) {
    out.push_back(static_cast<const VOX_XDLITEM*>(lp)->saName);
  }
  return out;
}

// The constructor takes background, foreground and frame in that order. Only the Bold style flag
// is set on top of what it builds.
TWDAttri Attri(std::int32_t p_i4Bg, std::int32_t p_i4Fg, std::int32_t p_i4Frame, bool p_bBold = false) {
  TWDAttri a(p_i4Bg, p_i4Fg, p_i4Frame);
  a.Style.Bold = p_bBold;
  return a;
}

TEST(SettingsModel, NewRootHoldsTheEditorWideDefaults) {
  TWDEditorOptions o;
  // A default-constructed root, before LoadDefaults, has empty language and extension lists and no
  // default language.
  EXPECT_EQ(o.LangXDL.iItems, 0);
  EXPECT_EQ(o.ExtXDL.iItems, 0);
  EXPECT_EQ(o.saDefaultLang, "");

  // Each row widens a field to 64 bits next to its expected default. Fields of different integer
  // types then share one loop, and the row name labels a failure.
  struct TInt {
    const char* saName;
    std::int64_t i8Got, i8Want;
  };
  const std::vector<TInt> ints = {
      {"BlockIndent", o.BlockIndent, 2},         {"BorderStyle", o.BorderStyle, 1},
      {"BracketHighlightStyle", o.BracketHighlightStyle, 2},
      {"Color", o.Color, 16777215},              {"DefaultSelectionMode", o.DefaultSelectionMode, 0},
      {"ExtraCharSpacing", o.ExtraCharSpacing, 0}, {"ExtraLineSpacing", o.ExtraLineSpacing, 0},
      {"MaxLeftChar", o.MaxLeftChar, 1024},      {"MaxUndo", o.MaxUndo, 1024},
      {"RightEdge", o.RightEdge, 80},            {"RightEdgeColor", o.RightEdgeColor, 12632256},
      {"ScrollBars", o.ScrollBars, 3},           {"TabWidth", o.TabWidth, 8},
      {"Bookmark.LeftMargin", o.BookmarkOptions.LeftMargin, 2},
      {"Bookmark.XOffset", o.BookmarkOptions.XOffset, 12},
      {"Gutter.Color", o.Gutter.Color, -2147483633}, {"Gutter.Cursor", o.Gutter.Cursor, -4},
      {"Gutter.Width", o.Gutter.Width, 57},      {"Font.CharSet", o.Font.CharSet, 1},
      {"Font.Color", o.Font.Color, 536870912},   {"Font.Height", o.Font.Height, 0},
      {"Font.Size", o.Font.Size, 0},             {"Font.Pitch", o.Font.Pitch, 0},
      {"Font.Quality", o.Font.Quality, 0},       {"Font.Orientation", o.Font.Orientation, 0},
  };
  for (const auto& row : ints) EXPECT_EQ(row.i8Got, row.i8Want) << row.saName;

  EXPECT_FALSE(o.HideSelection);
  EXPECT_FALSE(o.WantTabs);
  EXPECT_EQ(o.Font.Name, "");
  EXPECT_EQ(o.Font.Style, TWDStyle());
  EXPECT_TRUE(o.BookmarkOptions.DrawBookmarksFirst && o.BookmarkOptions.EnableKeys &&
              o.BookmarkOptions.GlyphsVisible);
  EXPECT_TRUE(o.Gutter.AutoSize && o.Gutter.Visible);
  EXPECT_EQ(o.BorderSpacing, TWDBorderSpacing());

  // The decorations.
  EXPECT_EQ(o.BracketMatchColor, Attri(clNone, clNone, clNone, true));
  EXPECT_EQ(o.FoldedCodeColor, Attri(clNone, 8421504, 8421504));
  EXPECT_EQ(o.HighlightAllColor, Attri(-2147483635, -2147483634, clNone));
  EXPECT_EQ(o.IncrementColor, Attri(-2147483635, -2147483634, clNone));
  EXPECT_EQ(o.LineHighlightColor, Attri(clNone, clNone, clNone));
  EXPECT_EQ(o.MouseLinkColor, Attri(clNone, 16711680, clNone));
  EXPECT_EQ(o.SelectedColor, Attri(-2147483635, -2147483634, clNone));
  // clNone is pinned to a fixed number, so the Attri expectations above compare against that
  // value.
  EXPECT_EQ(clNone, 536870911);
}

TEST(SettingsModel, OptionFlagsDefaultOnExactlyWhereExpected) {
  const TWDOptions o;
  const std::vector<std::pair<const char*, bool>> flags = {
      {"AltSetsColumnMode", o.AltSetsColumnMode}, {"AutoIndent", o.AutoIndent},
      {"AutoIndentOnPaste", o.AutoIndentOnPaste}, {"AutoSizeMaxScrollWidth", o.AutoSizeMaxScrollWidth},
      {"BracketHighlight", o.BracketHighlight}, {"DisableScrollArrows", o.DisableScrollArrows},
      {"DoubleClickSelectsLine", o.DoubleClickSelectsLine}, {"DragDropEditing", o.DragDropEditing},
      {"DropFiles", o.DropFiles}, {"EnhanceHomeKey", o.EnhanceHomeKey}, {"GroupUndo", o.GroupUndo},
      {"HalfPageScroll", o.HalfPageScroll}, {"HideRightMargin", o.HideRightMargin},
      {"HideShowScrollBars", o.HideShowScrollBars}, {"KeepCaretX", o.KeepCaretX}, {"NoCaret", o.NoCaret},
      {"NoSelection", o.NoSelection}, {"PersistentCaret", o.PersistentCaret},
      {"RightMouseMovesCursor", o.RightMouseMovesCursor}, {"ScrollByOneLess", o.ScrollByOneLess},
      {"ScrollHintFollows", o.ScrollHintFollows}, {"ScrollPastEof", o.ScrollPastEof},
      {"ScrollPastEol", o.ScrollPastEol}, {"ShowCtrlMouseLinks", o.ShowCtrlMouseLinks},
      {"ShowScrollHint", o.ShowScrollHint}, {"ShowSpecialChars", o.ShowSpecialChars},
      {"SmartTabDelete", o.SmartTabDelete}, {"SmartTabs", o.SmartTabs}, {"SpacesToTabs", o.SpacesToTabs},
      {"TabIndent", o.TabIndent}, {"TabsToSpaces", o.TabsToSpaces},
      {"TrimTrailingSpaces", o.TrimTrailingSpaces}};
  // The names of the true flags are gathered in table order and compared as one list. A flag whose
  // default flips in either direction then shows up in the failure.
  std::vector<std::string> on;
  for (const auto& [saName, b] : flags) {
    if (b) on.push_back(saName);
  }
  EXPECT_EQ(on, (std::vector<std::string>{"AutoIndent", "BracketHighlight", "GroupUndo", "ScrollPastEol",
                                          "SmartTabs", "TabsToSpaces", "TrimTrailingSpaces"}));

  const TWDOptions2 o2;
  EXPECT_TRUE(o2.FoldedCopyPaste && o2.OverwriteBlock);
  EXPECT_FALSE(o2.AlwaysHideVisibleCaret || o2.AutoHideCursor || o2.CaretSkipsSelection ||
               o2.EnhanceEndKey || o2.PersistentBlock);
  // The six comment flags are all false in a default TWDComments.
  EXPECT_EQ(TWDComments(), (TWDComments{false, false, false, false, false, false}));
}

TEST(SettingsModel, NewLanguageSettingsHoldTheirDefaults) {
  const TWDLangOptions l("CPP", "C++");
  EXPECT_EQ(l.saName, "CPP");
  EXPECT_EQ(l.saValue, "C++");
  std::string saPrintable;
  // The loop builds every printable ASCII character from '!' to '~', 94 of them, as the expected
  // default.
  for (int ch = '!'; ch <= '~'; ++ch) saPrintable += static_cast<char>(ch);
  EXPECT_EQ(l.IdentifierChars, saPrintable);
  EXPECT_EQ(l.IdentifierChars.size(), 94u);
  EXPECT_EQ(l.ObjectAttri, Attri(clNone, 128, clNone, true));
  EXPECT_EQ(l.VariableAttri, Attri(clNone, 8388736, clNone, true));
  EXPECT_EQ(l.CommentAttri, TWDAttri());
  EXPECT_EQ(l.ErrorAttri, TWDAttri());
  EXPECT_TRUE(l.SaveOnCompile);
  EXPECT_EQ(l.StringDelim, 0);
  EXPECT_EQ(l.SQLDialect, 0);
  EXPECT_EQ(l.UserCompile, "compile_command_here %1");
  EXPECT_EQ(l.UserRun, "%1");
  const std::vector<std::pair<std::string, std::string>> users = {
      {l.User1Name, l.User1Command}, {l.User2Name, l.User2Command}, {l.User3Name, l.User3Command},
      {l.User4Name, l.User4Command}, {l.User5Name, l.User5Command}};
  // User command k, for k from 1 to 5, is expected to be named "User &k" and to run "notepad %1".
  for (std::size_t u = 0; u < users.size(); ++u) {
    EXPECT_EQ(users[u].first, "User &" + std::to_string(u + 1));
    EXPECT_EQ(users[u].second, "notepad %1");
  }
  // The five word lists sum to zero items, so every one of them starts empty.
  EXPECT_EQ(l.KeyWords.iItems + l.Constants.iItems + l.Objects.iItems + l.SecondKeyWords.iItems +
                l.TableNames.iItems,
            0);
}

TEST(SettingsModel, LoadDefaultsFillsTheBuiltInTables) {
  TWDEditorOptions o;
  o.LoadDefaults();
  // LoadDefaults sets "TEXT" as the default language.
  EXPECT_EQ(o.saDefaultLang, "TEXT");

  struct TLang {
    const char* saCode;
    const char* saName;
    std::int64_t i8UID;
  };
  // The expected order is the byte order of the display names, not of the codes or UIDs. "PHP",
  // "POSIX…" and "Perl" come in that order because capitals sort before lower case.
  const std::vector<TLang> langs = {
      {"BAS", "BAS", 8},
      {"CPP", "C++", 1},
      {"CSS", "CSS - Cascading Style Sheets", 12},
      {"FPC", "FreePascal", 6},
      {"HTML", "HTML - HyperText Markup Language", 11},
      {"JAVA", "Java", 2},
      {"LFM", "LFM", 5},
      {"PHP", "PHP", 7},
      {"SH", "POSIX Shell Script", 10},
      {"PERL", "Perl", 15},
      {"PYTHON", "Python", 4},
      {"SQL", "SQL", 3},
      {"TEX", "TEX", 13},
      {"TEXT", "Text Files", 14},
      {"XML", "XML", 9},
  };
  ASSERT_EQ(o.LangXDL.iItems, static_cast<std::int32_t>(langs.size()));
  const VOX_DLITEM* lp = o.LangXDL.lpFirst;
  for (const TLang& want : langs) {
    const auto* lpItem = static_cast<const VOX_XDLITEM*>(lp);
    EXPECT_EQ(lpItem->saName, want.saCode);
    EXPECT_EQ(lpItem->saValue, want.saName) << want.saCode;
    EXPECT_EQ(lpItem->UID, want.i8UID) << want.saCode;
    // lpPtr holds the language's own options object. Its saName is the code, but its saValue stays
    // empty; the display name is kept only on the list item.
    const auto* lpLang = static_cast<const TWDLangOptions*>(lpItem->lpPtr);
    ASSERT_NE(lpLang, nullptr) << want.saCode;
    EXPECT_EQ(lpLang->saName, want.saCode);
    EXPECT_EQ(lpLang->saValue, "");
    lp = lp->lpNext;
  }

  // Pairs are (extension, language code). They are sorted by extension and checked in list order.
  const std::vector<std::pair<std::string, std::string>> exts = {
      {"arx", "HTML"}, {"bas", "BASIC"}, {"c", "CPP"},    {"cfg", "TEXT"}, {"cpp", "CPP"}, {"css", "CSS"},
      {"h", "CPP"},    {"htm", "HTML"},  {"html", "HTML"}, {"ini", "TEXT"}, {"java", "JAVA"},
      {"lfm", "LFM"},  {"log", "TEXT"},  {"pas", "FPC"},  {"php", "PHP"},  {"pl", "PERL"},
      {"pp", "FPC"},   {"py", "PYTHON"}, {"sh", "SH"},    {"sql", "SQL"},  {"tex", "TEX"},
      {"txt", "TEXT"}, {"xml", "XML"}};
  std::vector<std::pair<std::string, std::string>> got;
  for (lp = o.ExtXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
    const auto* lpItem = static_cast<const VOX_XDLITEM*>(lp);
    // Each item's saValue is the extension and its saName the language code, so they are swapped
    // to match the table.
    got.emplace_back(lpItem->saValue, lpItem->saName);
  }
  EXPECT_EQ(got, exts);
}

// After Init, both lists are empty and the font, gutter, Options and Options2 changes survive.
// TabWidth, BookmarkOptions and BorderSpacing return to their defaults.
TEST(SettingsModel, InitFreesLanguagesAndKeepsWhatItShouldKeep) {
  TWDEditorOptions o;
  o.LoadDefaults();
  o.Font.Name = "Mono";
  o.Gutter.Width = 99;
  o.Options.NoCaret = true;
  o.Options2.PersistentBlock = true;
  o.TabWidth = 3;
  o.BookmarkOptions.XOffset = 40;
  o.BorderSpacing.Top = 6;
  o.BracketMatchColor.Style.Italic = true;
  o.BracketMatchColor.StyleMask.Underline = true;
  o.BracketMatchColor.Foreground = 5;
  o.SelectedColor.Style.Bold = true;
  o.SelectedColor.Background = 7;

  o.Init();  // the sanitizer build proves the language objects are freed

  EXPECT_EQ(o.LangXDL.iItems, 0);
  EXPECT_EQ(o.ExtXDL.iItems, 0);
  EXPECT_EQ(o.saDefaultLang, "TEXT");
  EXPECT_EQ(o.Font.Name, "Mono");
  EXPECT_EQ(o.Gutter.Width, 99);
  EXPECT_TRUE(o.Options.NoCaret);
  EXPECT_TRUE(o.Options2.PersistentBlock);
  EXPECT_EQ(o.TabWidth, 8);
  EXPECT_EQ(o.BookmarkOptions.XOffset, 12);
  EXPECT_EQ(o.BorderSpacing.Top, 0);
  // The attributes are compared whole. BracketMatchColor loses its italic, underline mask and
  // foreground changes, while SelectedColor keeps Bold but loses its background of 7.
  EXPECT_EQ(o.BracketMatchColor, Attri(clNone, clNone, clNone, true));
  EXPECT_EQ(o.SelectedColor, Attri(-2147483635, -2147483634, clNone, true));

  o.LoadDefaults();  // usable again after Init
  // 15 and not 30, so Init left the lists empty and ready to be filled again.
  EXPECT_EQ(o.LangXDL.iItems, 15);
}

TEST(SettingsModel, LanguageHelpersOwnThePayload) {
  TWDEditorOptions o;
  TWDLangOptions* lpNew = o.AppendLanguage("MINE", "My language");
  ASSERT_NE(lpNew, nullptr);
  EXPECT_EQ(lpNew->saName, "MINE");
  EXPECT_EQ(lpNew->saValue, "");
  // AppendLanguage makes the new item current, so Item_saValue reads "My language" from it.
  EXPECT_EQ(o.LangXDL.Item_saValue(), "My language");
  EXPECT_EQ(o.lpCurrentLangOptions(), lpNew);

  o.AppendLanguage("OTHER", "Other");
  // "mine" finds "MINE", so the lookup ignores case. A name with no match gives nullptr.
  EXPECT_EQ(o.lpFindLangOptions("mine"), lpNew);
  EXPECT_EQ(o.lpFindLangOptions("nope"), nullptr);

  ASSERT_TRUE(o.DeleteCurrentLanguage());  // MINE is current after the find
  EXPECT_EQ(Names(o.LangXDL), std::vector<std::string>{"OTHER"});
  // With MINE gone, OTHER remains as the current item and is deleted too. The third call, on an
  // empty list, returns false and leaves no current language.
  ASSERT_TRUE(o.DeleteCurrentLanguage());
  EXPECT_FALSE(o.DeleteCurrentLanguage());
  EXPECT_EQ(o.lpCurrentLangOptions(), nullptr);
}

}  // namespace
