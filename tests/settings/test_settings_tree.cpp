// The whole settings tree: deep copies and write/read round trips.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "settings/laz_settings.h"

namespace fs = std::filesystem;

namespace {

// Every attribute of a language, by field.
const std::vector<std::pair<const char*, TWDAttri TWDLangOptions::*>> kAttris = {
    {"CommentAttri", &TWDLangOptions::CommentAttri},
    {"ConstantAttri", &TWDLangOptions::ConstantAttri},
    {"DotAttri", &TWDLangOptions::DotAttri},
    {"EntityAttri", &TWDLangOptions::EntityAttri},
    {"IdentifierAttri", &TWDLangOptions::IdentifierAttri},
    {"KeyAttri", &TWDLangOptions::KeyAttri},
    {"NumberAttri", &TWDLangOptions::NumberAttri},
    {"ObjectAttri", &TWDLangOptions::ObjectAttri},
    {"PreProcessorAttri", &TWDLangOptions::PreProcessorAttri},
    {"SpaceAttri", &TWDLangOptions::SpaceAttri},
    {"StringAttri", &TWDLangOptions::StringAttri},
    {"SymbolAttri", &TWDLangOptions::SymbolAttri},
    {"VariableAttri", &TWDLangOptions::VariableAttri},
    {"DirectiveAttri", &TWDLangOptions::DirectiveAttri},
    {"InvalidAttri", &TWDLangOptions::InvalidAttri},
    {"DirectAttri", &TWDLangOptions::DirectAttri},
    {"AsmAttri", &TWDLangOptions::AsmAttri},
    {"DocumentAttri", &TWDLangOptions::DocumentAttri},
    {"OperatorAttri", &TWDLangOptions::OperatorAttri},
    {"PragmaAttri", &TWDLangOptions::PragmaAttri},
    {"TextAttri", &TWDLangOptions::TextAttri},
    {"UndefKeyAttri", &TWDLangOptions::UndefKeyAttri},
    {"ValueAttri", &TWDLangOptions::ValueAttri},
    {"AttributeAttri", &TWDLangOptions::AttributeAttri},
    {"AttributeValueAttri", &TWDLangOptions::AttributeValueAttri},
    {"CDATAAttri", &TWDLangOptions::CDATAAttri},
    {"DocTypeAttri", &TWDLangOptions::DocTypeAttri},
    {"ElementAttri", &TWDLangOptions::ElementAttri},
    {"EntityRefAttri", &TWDLangOptions::EntityRefAttri},
    {"NamespaceAttributeAttri", &TWDLangOptions::NamespaceAttributeAttri},
    {"NamespaceAttributeValueAttri", &TWDLangOptions::NamespaceAttributeValueAttri},
    {"ProcessingInstructionAttri", &TWDLangOptions::ProcessingInstructionAttri},
    {"SecondKeyAttri", &TWDLangOptions::SecondKeyAttri},
    {"VarAttri", &TWDLangOptions::VarAttri},
    {"InvalidSymbolAttri", &TWDLangOptions::InvalidSymbolAttri},
    {"BraceAttri", &TWDLangOptions::BraceAttri},
    {"BracketAttri", &TWDLangOptions::BracketAttri},
    {"ControlSequenceAttri", &TWDLangOptions::ControlSequenceAttri},
    {"MathModeAttri", &TWDLangOptions::MathModeAttri},
    {"DataTypeAttri", &TWDLangOptions::DataTypeAttri},
    {"DefaultPackageAttri", &TWDLangOptions::DefaultPackageAttri},
    {"ExceptionAttri", &TWDLangOptions::ExceptionAttri},
    {"FunctionAttri", &TWDLangOptions::FunctionAttri},
    {"PLSQLAttri", &TWDLangOptions::PLSQLAttri},
    {"SQLPlusAttri", &TWDLangOptions::SQLPlusAttri},
    {"TableNameAttri", &TWDLangOptions::TableNameAttri},
    {"DocStringAttri", &TWDLangOptions::DocStringAttri},
    {"FloatAttri", &TWDLangOptions::FloatAttri},
    {"NonKeyAttri", &TWDLangOptions::NonKeyAttri},
    {"OctalAttri", &TWDLangOptions::OctalAttri},
    {"SystemAttri", &TWDLangOptions::SystemAttri},
    {"HexAttri", &TWDLangOptions::HexAttri},
    {"ErrorAttri", &TWDLangOptions::ErrorAttri},
};

const std::vector<std::pair<const char*, bool TWDLangOptions::*>> kLangFlags = {
    {"ActiveDot", &TWDLangOptions::ActiveDot},
    {"DetectPreProcessor", &TWDLangOptions::DetectPreProcessor},
    {"DollarVariables", &TWDLangOptions::DollarVariables},
    {"Entity", &TWDLangOptions::Entity},
    {"MarkUp", &TWDLangOptions::MarkUp},
    {"NestedComments", &TWDLangOptions::NestedComments},
    {"WantBracesParsed", &TWDLangOptions::WantBracesParsed},
    {"SaveOnCompile", &TWDLangOptions::SaveOnCompile},
};

const std::vector<std::pair<const char*, std::string TWDLangOptions::*>> kLangStrings = {
    {"DefaultFilter", &TWDLangOptions::DefaultFilter},
    {"IdentifierChars", &TWDLangOptions::IdentifierChars},
    {"UserCompile", &TWDLangOptions::UserCompile},
    {"UserRun", &TWDLangOptions::UserRun},
    {"User1Name", &TWDLangOptions::User1Name},
    {"User1Command", &TWDLangOptions::User1Command},
    {"User2Name", &TWDLangOptions::User2Name},
    {"User2Command", &TWDLangOptions::User2Command},
    {"User3Name", &TWDLangOptions::User3Name},
    {"User3Command", &TWDLangOptions::User3Command},
    {"User4Name", &TWDLangOptions::User4Name},
    {"User4Command", &TWDLangOptions::User4Command},
    {"User5Name", &TWDLangOptions::User5Name},
    {"User5Command", &TWDLangOptions::User5Command},
};

const std::vector<std::pair<const char*, VOX_XDL TWDLangOptions::*>> kWordLists = {
    {"Constants", &TWDLangOptions::Constants},
    {"KeyWords", &TWDLangOptions::KeyWords},
    {"Objects", &TWDLangOptions::Objects},
    {"SecondKeyWords", &TWDLangOptions::SecondKeyWords},
    {"TableNames", &TWDLangOptions::TableNames},
};

std::vector<std::string> Names(const VOX_XDL& p_List) {
  std::vector<std::string> out;
  for (const VOX_DLITEM* lp = p_List.lpFirst; lp != nullptr; lp = lp->lpNext) {
    out.push_back(static_cast<const VOX_XDLITEM*>(lp)->saName);
  }
  return out;
}

void ExpectSameLang(const TWDLangOptions& a, const TWDLangOptions& b, bool p_bCompareValue) {
  SCOPED_TRACE("language " + a.saName);
  EXPECT_EQ(a.saName, b.saName);
  if (p_bCompareValue) {
    EXPECT_EQ(a.saValue, b.saValue);
  }
  for (const auto& [saName, lpField] : kAttris) EXPECT_EQ(a.*lpField, b.*lpField) << saName;
  for (const auto& [saName, lpField] : kLangFlags) EXPECT_EQ(a.*lpField, b.*lpField) << saName;
  for (const auto& [saName, lpField] : kLangStrings) EXPECT_EQ(a.*lpField, b.*lpField) << saName;
  for (const auto& [saName, lpField] : kWordLists) EXPECT_EQ(Names(a.*lpField), Names(b.*lpField)) << saName;
  EXPECT_EQ(a.Comments, b.Comments);
  EXPECT_EQ(a.StringDelim, b.StringDelim);
  EXPECT_EQ(a.SQLDialect, b.SQLDialect);
}

struct TCompare {
  bool bUIDs = true;        // language item numbers
  bool bLangValue = true;   // the settings object's own copy of the display name
  bool bTimeStamps = true;  // when the language items were made
};

// Every setting of the two trees.
void ExpectSameOptions(const TWDEditorOptions& a, const TWDEditorOptions& b, TCompare p_Compare) {
  EXPECT_EQ(a.saDefaultLang, b.saDefaultLang);
  EXPECT_EQ(a.BlockIndent, b.BlockIndent);
  EXPECT_EQ(a.BookmarkOptions, b.BookmarkOptions);
  EXPECT_EQ(a.BorderSpacing, b.BorderSpacing);
  EXPECT_EQ(a.BorderStyle, b.BorderStyle);
  EXPECT_EQ(a.BracketHighlightStyle, b.BracketHighlightStyle);
  EXPECT_EQ(a.BracketMatchColor, b.BracketMatchColor);
  EXPECT_EQ(a.Color, b.Color);
  EXPECT_EQ(a.DefaultSelectionMode, b.DefaultSelectionMode);
  EXPECT_EQ(a.ExtraCharSpacing, b.ExtraCharSpacing);
  EXPECT_EQ(a.ExtraLineSpacing, b.ExtraLineSpacing);
  EXPECT_EQ(a.FoldedCodeColor, b.FoldedCodeColor);
  EXPECT_EQ(a.Font, b.Font);
  EXPECT_EQ(a.Gutter, b.Gutter);
  EXPECT_EQ(a.HideSelection, b.HideSelection);
  EXPECT_EQ(a.HighlightAllColor, b.HighlightAllColor);
  EXPECT_EQ(a.IncrementColor, b.IncrementColor);
  EXPECT_EQ(a.LineHighlightColor, b.LineHighlightColor);
  EXPECT_EQ(a.MaxLeftChar, b.MaxLeftChar);
  EXPECT_EQ(a.MaxUndo, b.MaxUndo);
  EXPECT_EQ(a.MouseLinkColor, b.MouseLinkColor);
  EXPECT_EQ(a.Options, b.Options);
  EXPECT_EQ(a.Options2, b.Options2);
  EXPECT_EQ(a.RightEdge, b.RightEdge);
  EXPECT_EQ(a.RightEdgeColor, b.RightEdgeColor);
  EXPECT_EQ(a.ScrollBars, b.ScrollBars);
  EXPECT_EQ(a.SelectedColor, b.SelectedColor);
  EXPECT_EQ(a.TabWidth, b.TabWidth);
  EXPECT_EQ(a.WantTabs, b.WantTabs);

  ASSERT_EQ(a.ExtXDL.iItems, b.ExtXDL.iItems);
  for (const VOX_DLITEM *la = a.ExtXDL.lpFirst, *lb = b.ExtXDL.lpFirst; la != nullptr; la = la->lpNext, lb = lb->lpNext) {
    const auto* ia = static_cast<const VOX_XDLITEM*>(la);
    const auto* ib = static_cast<const VOX_XDLITEM*>(lb);
    EXPECT_EQ(ia->saName, ib->saName);
    EXPECT_EQ(ia->saValue, ib->saValue);
  }

  ASSERT_EQ(a.LangXDL.iItems, b.LangXDL.iItems);
  for (const VOX_DLITEM *la = a.LangXDL.lpFirst, *lb = b.LangXDL.lpFirst; la != nullptr; la = la->lpNext, lb = lb->lpNext) {
    const auto* ia = static_cast<const VOX_XDLITEM*>(la);
    const auto* ib = static_cast<const VOX_XDLITEM*>(lb);
    EXPECT_EQ(ia->saName, ib->saName);
    EXPECT_EQ(ia->saValue, ib->saValue);
    EXPECT_EQ(ia->saDesc, ib->saDesc);
    EXPECT_EQ(ia->i8User, ib->i8User);
    if (p_Compare.bUIDs) {
      EXPECT_EQ(ia->UID, ib->UID);
    }
    if (p_Compare.bTimeStamps) {
      EXPECT_EQ(ia->TS, ib->TS);
    }
    ASSERT_NE(ia->lpPtr, nullptr);
    ASSERT_NE(ib->lpPtr, nullptr);
    ExpectSameLang(*static_cast<const TWDLangOptions*>(ia->lpPtr), *static_cast<const TWDLangOptions*>(ib->lpPtr),
                   p_Compare.bLangValue);
  }
}

// Gives every setting a value of its own, away from the defaults.
class TScrambler {
public:
  std::int32_t Next() { return pvt_i4Counter += 7919; }
  bool Flag() { return (Next() / 7919) % 3 != 0; }

  void Attri(TWDAttri& p_a) {
    p_a.Background = Next();
    p_a.Foreground = -Next();
    p_a.FrameColor = Next();
    for (TWDStyle* lp : {&p_a.Style, &p_a.StyleMask}) {
      lp->Bold = Flag();
      lp->Italic = Flag();
      lp->StrikeOut = Flag();
      lp->Underline = Flag();
    }
  }

  void Lang(TWDLangOptions& p_l) {
    for (const auto& field : kAttris) Attri(p_l.*field.second);
    for (const auto& field : kLangFlags) p_l.*field.second = Flag();
    for (const auto& field : kLangStrings) p_l.*field.second = std::string(field.first) + " " + std::to_string(Next()) + " %1";
    for (const auto& field : kWordLists) {
      (p_l.*field.second).AppendItem_saName("w" + std::to_string(Next()));
      (p_l.*field.second).AppendItem_saName("v" + std::to_string(Next()));
    }
    p_l.Comments = TWDComments{Flag(), Flag(), Flag(), Flag(), Flag(), Flag()};
    p_l.StringDelim = 1;
    p_l.SQLDialect = 6;
  }

  void Options(TWDEditorOptions& o) {
    o.saDefaultLang = "SQL";
    for (std::int32_t* lp : {&o.BlockIndent, &o.Color, &o.ExtraCharSpacing, &o.ExtraLineSpacing, &o.MaxLeftChar,
                             &o.MaxUndo, &o.RightEdge, &o.RightEdgeColor, &o.TabWidth, &o.BookmarkOptions.LeftMargin,
                             &o.BookmarkOptions.XOffset, &o.BorderSpacing.Around, &o.BorderSpacing.Bottom,
                             &o.BorderSpacing.InnerBorder, &o.BorderSpacing.Left, &o.BorderSpacing.Right,
                             &o.BorderSpacing.Top, &o.Gutter.Color, &o.Gutter.LeftOffset, &o.Gutter.RightOffset,
                             &o.Gutter.Width, &o.Font.Color, &o.Font.Height, &o.Font.Orientation, &o.Font.Size}) {
      *lp = Next();
    }
    for (bool* lp : {&o.HideSelection, &o.WantTabs, &o.BookmarkOptions.DrawBookmarksFirst,
                     &o.BookmarkOptions.EnableKeys, &o.BookmarkOptions.GlyphsVisible, &o.Gutter.AutoSize,
                     &o.Gutter.Visible, &o.Font.Style.Bold, &o.Font.Style.Italic, &o.Font.Style.StrikeOut,
                     &o.Font.Style.Underline}) {
      *lp = !*lp;
    }
    TWDOptions& op = o.Options;
    for (bool* lp : {&op.AltSetsColumnMode, &op.AutoIndent, &op.AutoIndentOnPaste, &op.AutoSizeMaxScrollWidth,
                     &op.BracketHighlight, &op.DisableScrollArrows, &op.DoubleClickSelectsLine, &op.DragDropEditing,
                     &op.DropFiles, &op.EnhanceHomeKey, &op.GroupUndo, &op.HalfPageScroll, &op.HideRightMargin,
                     &op.HideShowScrollBars, &op.KeepCaretX, &op.NoCaret, &op.NoSelection, &op.PersistentCaret,
                     &op.RightMouseMovesCursor, &op.ScrollByOneLess, &op.ScrollHintFollows, &op.ScrollPastEof,
                     &op.ScrollPastEol, &op.ShowCtrlMouseLinks, &op.ShowScrollHint, &op.ShowSpecialChars,
                     &op.SmartTabDelete, &op.SmartTabs, &op.SpacesToTabs, &op.TabIndent, &op.TabsToSpaces,
                     &op.TrimTrailingSpaces}) {
      *lp = Flag();
    }
    TWDOptions2& o2 = o.Options2;
    for (bool* lp : {&o2.AlwaysHideVisibleCaret, &o2.AutoHideCursor, &o2.CaretSkipsSelection, &o2.EnhanceEndKey,
                     &o2.FoldedCopyPaste, &o2.OverwriteBlock, &o2.PersistentBlock}) {
      *lp = Flag();
    }
    for (TWDAttri* lp : {&o.BracketMatchColor, &o.FoldedCodeColor, &o.HighlightAllColor, &o.IncrementColor,
                         &o.LineHighlightColor, &o.MouseLinkColor, &o.SelectedColor}) {
      Attri(*lp);
    }
    o.BorderSpacing.CellAlignHorizontal = 2;
    o.BorderSpacing.CellAlignVertical = 1;
    o.BorderStyle = 0;
    o.BracketHighlightStyle = 1;
    o.DefaultSelectionMode = 3;
    o.ScrollBars = 6;
    o.Gutter.Cursor = -22;
    o.Font.CharSet = 204;
    o.Font.Name = "Fira Code";
    o.Font.Pitch = 1;
    o.Font.Quality = 4;

    for (VOX_DLITEM* lp = o.LangXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
      auto* lpItem = static_cast<VOX_XDLITEM*>(lp);
      lpItem->saDesc = "about " + lpItem->saName;
      Lang(*static_cast<TWDLangOptions*>(lpItem->lpPtr));
    }
    o.ExtXDL.AppendItem_saName_N_saValue("MINE", "mine");
  }

private:
  std::int32_t pvt_i4Counter = 0;
};

std::string saReadAll(const fs::path& p_Path) {
  std::ifstream in(p_Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text without its "uid" lines.
std::string WithoutNumbers(const std::string& p_sa) {
  std::string out;
  std::size_t uStart = 0;
  while (uStart < p_sa.size()) {
    std::size_t uEnd = p_sa.find("\r\n", uStart);
    uEnd = uEnd == std::string::npos ? p_sa.size() : uEnd + 2;
    const std::string saLine = p_sa.substr(uStart, uEnd - uStart);
    if (saLine.find(".uid=") == std::string::npos) out += saLine;
    uStart = uEnd;
  }
  return out;
}

class SettingsTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string saTemplate = (fs::temp_directory_path() / "tavix_cfgt_XXXXXX").string();
    ASSERT_NE(mkdtemp(saTemplate.data()), nullptr);
    Dir = saTemplate;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }

  // Writes p_Options to file p_sName and returns the bytes.
  std::string Save(TWDEditorOptions& p_Options, const std::string& p_sName) {
    const fs::path file = Dir / p_sName;
    EXPECT_TRUE(p_Options.bSaveEditorOptionsToFile(nullptr, file.string()));
    return saReadAll(file);
  }
  void Load(TWDEditorOptions& p_Options, const std::string& p_sName) {
    ASSERT_TRUE(p_Options.bLoadEditorOptionsFromFile(nullptr, (Dir / p_sName).string()));
  }

  fs::path Dir;
};

TEST_F(SettingsTreeTest, DeepCopyIsEqualAndIndependent) {
  TWDEditorOptions src;
  src.LoadDefaults();
  TScrambler().Options(src);

  TWDEditorOptions copy;
  copy.LoadDefaults();  // whatever the target held goes
  copy.TabWidth = 1;
  ASSERT_TRUE(copy.bCopyEditorOptionsFrom(nullptr, src));
  ExpectSameOptions(src, copy, TCompare{});

  // Separate objects all the way down.
  for (const VOX_DLITEM *ls = src.LangXDL.lpFirst, *lc = copy.LangXDL.lpFirst; ls != nullptr;
       ls = ls->lpNext, lc = lc->lpNext) {
    EXPECT_NE(ls->lpPtr, lc->lpPtr);
  }
  TWDLangOptions& copyCpp = *copy.lpFindLangOptions("CPP");
  const TWDLangOptions& srcCpp = *src.lpFindLangOptions("CPP");
  const TWDAttri before = srcCpp.KeyAttri;
  copyCpp.KeyAttri.Foreground = 12345;
  copyCpp.KeyWords.AppendItem_saName("extra");
  copy.LangXDL.Item_saValue("renamed");
  copy.ExtXDL.MoveFirst();
  copy.ExtXDL.Item_saValue("zzz");
  EXPECT_EQ(srcCpp.KeyAttri, before);
  EXPECT_EQ(srcCpp.KeyWords.iItems, 2);
  src.LangXDL.FoundItem_saName("CPP");
  EXPECT_EQ(src.LangXDL.Item_saValue(), "C++");
  EXPECT_EQ(Names(src.ExtXDL).size(), 24u);
  src.ExtXDL.MoveFirst();
  EXPECT_EQ(src.ExtXDL.Item_saValue(), "arx");
}

TEST_F(SettingsTreeTest, CopiedWordListsKeepOnlyTheWords) {
  TWDLangOptions src("TEXT", "Text");
  src.KeyWords.AppendItem_saName_N_saValue("begin", "ignored");
  src.KeyWords.Item_saDesc("ignored too");
  src.KeyWords.AppendItem_saName("end");
  TWDLangOptions dst("X", "");
  dst.KeyWords.AppendItem_saName("old");
  ASSERT_TRUE(dst.bCopyFrom(src));
  EXPECT_EQ(dst.saName, "TEXT");
  EXPECT_EQ(dst.saValue, "Text");
  EXPECT_EQ(Names(dst.KeyWords), (std::vector<std::string>{"begin", "end"}));
  dst.KeyWords.MoveFirst();
  EXPECT_EQ(dst.KeyWords.Item_saValue(), "");
  EXPECT_EQ(dst.KeyWords.Item_saDesc(), "");

  ASSERT_TRUE(dst.bCopyFrom(dst));  // copying onto itself loses nothing
  EXPECT_EQ(Names(dst.KeyWords), (std::vector<std::string>{"begin", "end"}));
}

TEST_F(SettingsTreeTest, CopyOntoItselfKeepsEverything) {
  TWDEditorOptions o;
  o.LoadDefaults();
  ASSERT_TRUE(o.bCopyEditorOptionsFrom(nullptr, o));
  EXPECT_EQ(o.LangXDL.iItems, 15);
  EXPECT_EQ(o.ExtXDL.iItems, 23);
  EXPECT_NE(o.lpFindLangOptions("CPP"), nullptr);
}

TEST_F(SettingsTreeTest, LanguageAddedToACopyGetsAnUnusedNumber) {
  TWDEditorOptions src;
  src.LoadDefaults();
  src.AppendLanguage("ONE", "one");  // UID 16
  src.AppendLanguage("TWO", "two");  // UID 17
  src.LangXDL.FoundItem_saName("ONE");
  src.DeleteCurrentLanguage();
  TWDEditorOptions copy;
  copy.bCopyEditorOptionsFrom(nullptr, src);
  copy.AppendLanguage("THREE", "three");
  std::vector<std::int64_t> uids;
  for (const VOX_DLITEM* lp = copy.LangXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
    uids.push_back(static_cast<const VOX_XDLITEM*>(lp)->UID);
  }
  std::sort(uids.begin(), uids.end());
  EXPECT_EQ(std::adjacent_find(uids.begin(), uids.end()), uids.end());
}

TEST_F(SettingsTreeTest, DefaultsSurviveWriteReadWriteReadWrite) {
  TWDEditorOptions a;
  a.LoadDefaults();
  const std::string sa1 = Save(a, "1.cfg");
  TWDEditorOptions b;
  Load(b, "1.cfg");
  const std::string sa2 = Save(b, "2.cfg");
  TWDEditorOptions c;
  Load(c, "2.cfg");
  const std::string sa3 = Save(c, "3.cfg");

  EXPECT_EQ(sa2, sa3);
  ExpectSameOptions(b, c, TCompare{true, true, false});
  // Reading gives fresh numbers in file order and copies the display name
  // into each language's settings; everything else is as written.
  ExpectSameOptions(a, b, TCompare{false, false, false});
  std::int64_t i8Expected = 1;
  for (const VOX_DLITEM* lp = b.LangXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
    const auto* lpItem = static_cast<const VOX_XDLITEM*>(lp);
    EXPECT_EQ(lpItem->UID, i8Expected++);
    EXPECT_EQ(static_cast<const TWDLangOptions*>(lpItem->lpPtr)->saValue, lpItem->saValue);
  }
  // The first file differs from the second only in the numbers.
  EXPECT_NE(sa1, sa2);
  EXPECT_EQ(WithoutNumbers(sa1), WithoutNumbers(sa2));
}

TEST_F(SettingsTreeTest, EverySettingSurvivesTheFile) {
  TWDEditorOptions defaults;
  defaults.LoadDefaults();
  Save(defaults, "0.cfg");
  TWDEditorOptions a;
  Load(a, "0.cfg");  // numbers in file order, so the files below can match byte for byte
  TScrambler().Options(a);
  a.AppendLanguage("MYLANG", "Mine");
  TScrambler().Lang(*a.lpCurrentLangOptions());
  a.lpCurrentLangOptions()->saValue = "Mine";

  const std::string sa1 = Save(a, "1.cfg");
  TWDEditorOptions b;
  Load(b, "1.cfg");
  const std::string sa2 = Save(b, "2.cfg");
  EXPECT_EQ(sa1, sa2);

  // The fields every block stores, for every language.
  ASSERT_EQ(b.LangXDL.iItems, a.LangXDL.iItems);
  for (const VOX_DLITEM *la = a.LangXDL.lpFirst, *lb = b.LangXDL.lpFirst; la != nullptr;
       la = la->lpNext, lb = lb->lpNext) {
    const auto* ia = static_cast<const VOX_XDLITEM*>(la);
    const auto* ib = static_cast<const VOX_XDLITEM*>(lb);
    SCOPED_TRACE(ia->saName);
    EXPECT_EQ(ib->saName, ia->saName);
    EXPECT_EQ(ib->saValue, ia->saValue);
    EXPECT_EQ(ib->saDesc, ia->saDesc);
    const auto& la2 = *static_cast<const TWDLangOptions*>(ia->lpPtr);
    const auto& lb2 = *static_cast<const TWDLangOptions*>(ib->lpPtr);
    EXPECT_EQ(lb2.CommentAttri, la2.CommentAttri);
    EXPECT_EQ(lb2.SpaceAttri, la2.SpaceAttri);
    EXPECT_EQ(lb2.ActiveDot, la2.ActiveDot);
    EXPECT_EQ(lb2.SaveOnCompile, la2.SaveOnCompile);
    EXPECT_EQ(lb2.NestedComments, la2.NestedComments);
    for (const auto& [saName, lpField] : kLangStrings) {
      if (std::string(saName) != "IdentifierChars") {
        EXPECT_EQ(lb2.*lpField, la2.*lpField) << saName;
      }
    }
  }

  const TWDLangOptions& wrote = *a.lpFindLangOptions("MYLANG");
  const TWDLangOptions& read = *b.lpFindLangOptions("MYLANG");
  EXPECT_EQ(read.Comments, wrote.Comments);
  EXPECT_EQ(read.StringDelim, wrote.StringDelim);
  EXPECT_EQ(Names(read.KeyWords), Names(wrote.KeyWords));
  EXPECT_EQ(Names(read.Constants), Names(wrote.Constants));
  EXPECT_EQ(Names(read.Objects), Names(wrote.Objects));
  EXPECT_EQ(read.IdentifierChars, wrote.IdentifierChars);
  EXPECT_EQ(read.ObjectAttri, wrote.ObjectAttri);
  EXPECT_EQ(read.PreProcessorAttri, wrote.PreProcessorAttri);
  EXPECT_EQ(read.saValue, "Mine");
  EXPECT_EQ(Names(b.lpFindLangOptions("SQL")->TableNames), Names(a.lpFindLangOptions("SQL")->TableNames));
  EXPECT_EQ(b.lpFindLangOptions("SQL")->SQLDialect, 6);
  EXPECT_EQ(Names(b.lpFindLangOptions("SH")->SecondKeyWords), Names(a.lpFindLangOptions("SH")->SecondKeyWords));
  EXPECT_EQ(b.lpFindLangOptions("XML")->WantBracesParsed, a.lpFindLangOptions("XML")->WantBracesParsed);
  EXPECT_EQ(b.lpFindLangOptions("PYTHON")->HexAttri, a.lpFindLangOptions("PYTHON")->HexAttri);

  // Fields no block stores come back with their defaults.
  EXPECT_FALSE(read.Entity);
  EXPECT_EQ(read.DirectiveAttri, TWDAttri());

  // The global part of the tree, compared as a whole: drop the languages.
  TWDEditorOptions ga, gb;
  ga.bCopyEditorOptionsFrom(nullptr, a);
  gb.bCopyEditorOptionsFrom(nullptr, b);
  while (ga.LangXDL.iItems > 0) ga.DeleteCurrentLanguage();
  while (gb.LangXDL.iItems > 0) gb.DeleteCurrentLanguage();
  ExpectSameOptions(ga, gb, TCompare{});
}

}  // namespace
