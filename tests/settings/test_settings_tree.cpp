// The whole settings tree: deep copies and write/read round trips.
#include <gtest/gtest.h>


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "settings/laz_settings.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using laz_settings_cfg::eKind;
using laz_settings_cfg::TCfgKey;
using laz_settings_cfg::TFieldRef;

// Walks the list from lpFirst along lpNext and collects each item's saName in list order. An empty
// list gives an empty vector. Every node is treated as a VOX_XDLITEM.
std::vector<std::string> Names(const VOX_XDL& p_List) {
  std::vector<std::string> out;
  for (const VOX_DLITEM* lp = p_List.lpFirst; lp != nullptr; lp = lp->lpNext) {
    out.push_back(static_cast<const VOX_XDLITEM*>(lp)->saName);
  }
  return out;
}

// Every field the key table names, compared; word lists by their words.
template <class TOwner>
void ExpectSameKeyedFields(const TOwner& a, const TOwner& b, const std::vector<TCfgKey<TOwner>>& p_Keys) {
  // Both owners are read through the same key, so Fa and Fb always hold the same pointer
  // alternative, and the std::get calls below find the type they ask for.
  for (const TCfgKey<TOwner>& Key : p_Keys) {
    // Keys without a Field accessor have nothing in the object to compare, so they are skipped.
    if (!Key.Field) continue;
    // Field takes a non-const owner, so the const is cast away; the lambda below only reads
    // through the pointers.
    const TFieldRef Fa = Key.Field(const_cast<TOwner&>(a));
    const TFieldRef Fb = Key.Field(const_cast<TOwner&>(b));
    std::visit(
        [&](auto p_lpA) {
          using TPtr = decltype(p_lpA);
          if constexpr (std::is_same_v<TPtr, std::monostate>) {
            return;
          } else if constexpr (std::is_same_v<TPtr, VOX_XDL*>) {
            // Word lists are compared by their names only, so values and descriptions on the words
            // do not count.
            EXPECT_EQ(Names(*p_lpA), Names(*std::get<TPtr>(Fb))) << Key.saKey;
          } else {
            // Every other field is compared by the value it points to, so attribute groups need
            // their own operator==.
            EXPECT_EQ(*p_lpA, *std::get<TPtr>(Fb)) << Key.saKey;
          }
        },
        Fa);
  }
}

// The name is always compared. The display-name copy is compared only when asked, because reading
// a file overwrites it from the list item.
void ExpectSameLang(const TWDLangOptions& a, const TWDLangOptions& b, bool p_bCompareValue) {
  SCOPED_TRACE("language " + a.saName);
  EXPECT_EQ(a.saName, b.saName);
  if (p_bCompareValue) {
    EXPECT_EQ(a.saValue, b.saValue);
  }
  ExpectSameKeyedFields(a, b, laz_settings_cfg::LangKeys());
}

// TCompare's flags all default to true; round-trip tests turn off the parts that reading a file
// renumbers, copies or restamps.
struct TCompare {
  bool bUIDs = true;        // language item numbers
  bool bLangValue = true;   // the settings object's own copy of the display name
  bool bTimeStamps = true;  // when the language items were made
};

// Every setting of the two trees.
void ExpectSameOptions(const TWDEditorOptions& a, const TWDEditorOptions& b, TCompare p_Compare) {
  ExpectSameKeyedFields(a, b, laz_settings_cfg::GlobalKeys());

  // Count equality is asserted first because the loop below advances lb in step with la and stops
  // only on la, so a shorter b would be dereferenced past its end.
  ASSERT_EQ(a.ExtXDL.iItems, b.ExtXDL.iItems);
  for (const VOX_DLITEM *la = a.ExtXDL.lpFirst, *lb = b.ExtXDL.lpFirst; la != nullptr; la = la->lpNext, lb = lb->lpNext) {
    const auto* ia = static_cast<const VOX_XDLITEM*>(la);
    const auto* ib = static_cast<const VOX_XDLITEM*>(lb);
    EXPECT_EQ(ia->saName, ib->saName);
    EXPECT_EQ(ia->saValue, ib->saValue);
  }

  // The same count guard applies here, before the languages are walked pairwise.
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
    // lpPtr holds the language's settings object; it is asserted before being dereferenced.
    ASSERT_NE(ia->lpPtr, nullptr);
    ASSERT_NE(ib->lpPtr, nullptr);
    ExpectSameLang(*static_cast<const TWDLangOptions*>(ia->lpPtr), *static_cast<const TWDLangOptions*>(ib->lpPtr),
                   p_Compare.bLangValue);
  }
}

// Gives every setting a value of its own, away from the defaults.
class TScrambler {
public:
  // Each call adds 7919 to the counter, so the calls return 7919, 15838, 23757 and so on, and each
  // value differs from the ones before it.
  std::int32_t Next() { return pvt_i4Counter += 7919; }
  // Next()/7919 is the call's serial number n, so the flag is false on every third call: n=1 true,
  // n=2 true, n=3 false.
  bool Flag() { return (Next() / 7919) % 3 != 0; }

  // Every field the key table names gets a value of its own; an enum one of
  // its names other than the one it has.
  template <class TOwner>
  void Keyed(TOwner& p_Owner, const std::vector<TCfgKey<TOwner>>& p_Keys) {
    for (const TCfgKey<TOwner>& Key : p_Keys) {
      if (!Key.Field) continue;
      std::visit(
          [&](auto p_lpField) {
            using TPtr = decltype(p_lpField);
            if constexpr (std::is_same_v<TPtr, std::monostate>) {
              return;
            } else if constexpr (std::is_same_v<TPtr, VOX_XDL*>) {
              // Each word list grows by two words with fresh numbers, so a list that started empty
              // ends with exactly two.
              p_lpField->AppendItem_saName("w" + std::to_string(Next()));
              p_lpField->AppendItem_saName("v" + std::to_string(Next()));
            } else if constexpr (std::is_same_v<TPtr, bool*>) {
              *p_lpField = Key.Kind == eKind::Unsaved ? !*p_lpField : Flag();
            } else if constexpr (std::is_same_v<TPtr, std::string*>) {
              *p_lpField = Key.saKey + " " + std::to_string(Next()) + " %1";
            } else if (Key.lpEnum) {
              // An enum field takes a value from its own name table, so whatever the writer stores
              // is a value that has a name.
              const auto& Enum = *Key.lpEnum;
              // The index is the call number modulo the table size. For example, call 6 with 4
              // names picks index 2.
              std::size_t u = static_cast<std::size_t>(Next() / 7919) % Enum.uCount;
              // If the picked name is the field's current value, the index steps on by one,
              // wrapping, so the field still changes: index 2 becomes 3, and index 3 of 4 becomes
              // 0.
              if (Enum.lpNames[u].i4Value == static_cast<std::int32_t>(*p_lpField)) u = (u + 1) % Enum.uCount;
              *p_lpField = static_cast<std::remove_pointer_t<TPtr>>(Enum.lpNames[u].i4Value);
            } else {
              *p_lpField = static_cast<std::remove_pointer_t<TPtr>>(Next());
            }
          },
          Key.Field(p_Owner));
    }
  }

  void Lang(TWDLangOptions& p_l) { Keyed(p_l, laz_settings_cfg::LangKeys()); }

  // Global keys are scrambled first, then each language gets a description built from its code
  // plus its own keyed values. Finally one extension entry is appended, so the 23 default
  // extensions become 24.
  void Options(TWDEditorOptions& o) {
    Keyed(o, laz_settings_cfg::GlobalKeys());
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

// Binary mode keeps the CR LF pairs, so byte comparisons see the file exactly as written.
std::string saReadAll(const fs::path& p_Path) {
  std::ifstream in(p_Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text without its "uid" lines.
std::string WithoutNumbers(const std::string& p_sa) {
  std::string out;
  std::size_t uStart = 0;
  while (uStart < p_sa.size()) {
    // Lines are cut at CR LF only. A bare CR or LF stays inside its line.
    std::size_t uEnd = p_sa.find("\r\n", uStart);
    // The end includes the CR LF, so kept lines keep their breaks. A final line without a break
    // runs to the end of the text.
    uEnd = uEnd == std::string::npos ? p_sa.size() : uEnd + 2;
    const std::string saLine = p_sa.substr(uStart, uEnd - uStart);
    // Any line containing ".uid=" is dropped, so two files that differ only in item numbers give
    // equal results.
    if (saLine.find(".uid=") == std::string::npos) out += saLine;
    uStart = uEnd;
  }
  return out;
}

// Each test gets a fresh temporary folder. TearDown removes it with the error_code overload, so a
// failed cleanup does not throw.
class SettingsTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = tavix_test::MakeTempFolder("tavix_cfgt_");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }

  // Writes p_Options to file p_sName and returns the bytes.
  std::string Save(TWDEditorOptions& p_Options, const std::string& p_sName) {
    const fs::path file = Dir / p_sName;
    // EXPECT rather than ASSERT, because this helper returns a value. If the save fails, the read
    // that follows returns whatever is on disk, which is empty for a missing file.
    EXPECT_TRUE(p_Options.bSaveEditorOptionsToFile(nullptr, file.string()));
    return saReadAll(file);
  }
  void Load(TWDEditorOptions& p_Options, const std::string& p_sName) {
    // A fatal assertion in a helper returns only from Load; the calling test keeps running.
    ASSERT_TRUE(p_Options.bLoadEditorOptionsFromFile(nullptr, (Dir / p_sName).string()));
  }

  fs::path Dir;
};

// The target holds defaults plus a changed TabWidth, so the copy must overwrite what was there and
// not merge into it.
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
    // Distinct lpPtr values per language show the settings objects are not shared between the two
    // trees.
    EXPECT_NE(ls->lpPtr, lc->lpPtr);
  }
  TWDLangOptions& copyCpp = *copy.lpFindLangOptions("CPP");
  const TWDLangOptions& srcCpp = *src.lpFindLangOptions("CPP");
  const TWDAttri before = srcCpp.KeyAttri;
  copyCpp.KeyAttri.Foreground = 12345;
  copyCpp.KeyWords.AppendItem_saName("extra");
  // Item_saValue renames whichever language the copy's cursor is on.
  copy.LangXDL.Item_saValue("renamed");
  copy.ExtXDL.MoveFirst();
  copy.ExtXDL.Item_saValue("zzz");
  // Each change above went to the copy; the checks below confirm the source's attribute, its two
  // scrambled words, the CPP display name, its 24 extensions and its first extension value are
  // unchanged.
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
  // The old word must be replaced, not kept in front of the copied ones.
  dst.KeyWords.AppendItem_saName("old");
  ASSERT_TRUE(dst.bCopyFrom(src));
  EXPECT_EQ(dst.saName, "TEXT");
  EXPECT_EQ(dst.saValue, "Text");
  EXPECT_EQ(Names(dst.KeyWords), (std::vector<std::string>{"begin", "end"}));
  dst.KeyWords.MoveFirst();
  EXPECT_EQ(dst.KeyWords.Item_saValue(), "");
  EXPECT_EQ(dst.KeyWords.Item_saDesc(), "");

  // Copying onto itself must not clear the list before reading it.
  ASSERT_TRUE(dst.bCopyFrom(dst));  // copying onto itself loses nothing
  EXPECT_EQ(Names(dst.KeyWords), (std::vector<std::string>{"begin", "end"}));
}

TEST_F(SettingsTreeTest, CopyOntoItselfKeepsEverything) {
  TWDEditorOptions o;
  o.LoadDefaults();
  ASSERT_TRUE(o.bCopyEditorOptionsFrom(nullptr, o));
  // The defaults are 15 languages and 23 extensions; both counts must survive the self-copy.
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
  // ONE is current after FoundItem_saName, so it is the language deleted, leaving a gap below
  // TWO's number.
  src.DeleteCurrentLanguage();
  TWDEditorOptions copy;
  copy.bCopyEditorOptionsFrom(nullptr, src);
  copy.AppendLanguage("THREE", "three");
  std::vector<std::int64_t> uids;
  for (const VOX_DLITEM* lp = copy.LangXDL.lpFirst; lp != nullptr; lp = lp->lpNext) {
    uids.push_back(static_cast<const VOX_XDLITEM*>(lp)->UID);
  }
  std::sort(uids.begin(), uids.end());
  // After sorting, adjacent_find returns end only if no number appears twice, so THREE must not
  // reuse a number still in use.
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

  // From the second write on, the text is stable byte for byte.
  EXPECT_EQ(sa2, sa3);
  ExpectSameOptions(b, c, TCompare{true, true, false});
  // Reading gives fresh numbers in file order and copies the display name
  // into each language's settings; everything else is as written.
  ExpectSameOptions(a, b, TCompare{false, false, false});
  // After a read, item numbers run 1, 2, 3 and so on in file order.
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
  // A first save and load gives numbers in file order, so the two files written below can match
  // byte for byte.
  Save(defaults, "0.cfg");
  TWDEditorOptions a;
  Load(a, "0.cfg");  // numbers in file order, so the files below can match byte for byte
  TScrambler().Options(a);
  // AppendLanguage makes the new language current, so lpCurrentLangOptions refers to MYLANG on the
  // next two lines.
  a.AppendLanguage("MYLANG", "Mine");
  TScrambler().Lang(*a.lpCurrentLangOptions());
  // The scrambler sets texts, and reading copies the list's display name into saValue, so it is
  // reset to "Mine" to match the list item.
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
    // The texts every block stores.
    for (const auto& Key : laz_settings_cfg::LangKeys()) {
      // Only text keys whose u4Codes is cEVERY are compared, the ones every block writes, whatever
      // the language code.
      if (Key.Kind != eKind::String || Key.u4Codes != laz_settings_cfg::cEVERY) continue;
      EXPECT_EQ(*std::get<std::string*>(Key.Field(const_cast<TWDLangOptions&>(lb2))),
                *std::get<std::string*>(Key.Field(const_cast<TWDLangOptions&>(la2))))
          << Key.saKey;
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
  EXPECT_EQ(b.lpFindLangOptions("SQL")->SQLDialect, a.lpFindLangOptions("SQL")->SQLDialect);
  EXPECT_EQ(Names(b.lpFindLangOptions("SH")->SecondKeyWords), Names(a.lpFindLangOptions("SH")->SecondKeyWords));
  EXPECT_EQ(b.lpFindLangOptions("XML")->WantBracesParsed, a.lpFindLangOptions("XML")->WantBracesParsed);
  EXPECT_EQ(b.lpFindLangOptions("PYTHON")->HexAttri, a.lpFindLangOptions("PYTHON")->HexAttri);

  // Fields no block stores come back with their defaults.
  EXPECT_FALSE(read.Entity);
  EXPECT_EQ(read.DirectiveAttri, TWDAttri());

  // The global part of the tree, compared as a whole: drop the languages.
  TWDEditorOptions ga, gb;
  // Copies are used so that deleting languages leaves a and b intact.
  ga.bCopyEditorOptionsFrom(nullptr, a);
  gb.bCopyEditorOptionsFrom(nullptr, b);
  while (ga.LangXDL.iItems > 0) ga.DeleteCurrentLanguage();
  while (gb.LangXDL.iItems > 0) gb.DeleteCurrentLanguage();
  // With every language deleted, the comparison covers only the global settings and the extension
  // list.
  ExpectSameOptions(ga, gb, TCompare{});
}

}  // namespace
