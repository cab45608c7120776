// Reading the configuration file: the forgiving line rules and the error boxes.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/u01g_common.h"
#include "settings/laz_settings.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

void WriteAll(const fs::path& p_Path, const std::string& p_sa) {
  std::ofstream out(p_Path, std::ios::binary);
  out << p_sa;
}

std::vector<std::string> Names(const VOX_XDL& p_List) {
  std::vector<std::string> out;
  for (const VOX_DLITEM* lp = p_List.lpFirst; lp != nullptr; lp = lp->lpNext) {
    out.push_back(static_cast<const VOX_XDLITEM*>(lp)->saName);
  }
  return out;
}

std::vector<std::string> Values(const VOX_XDL& p_List) {
  std::vector<std::string> out;
  for (const VOX_DLITEM* lp = p_List.lpFirst; lp != nullptr; lp = lp->lpNext) {
    out.push_back(static_cast<const VOX_XDLITEM*>(lp)->saValue);
  }
  return out;
}

// Records every box instead of showing it.
class TRecordingBox : public TWDErrorBox {
public:
  struct TBox {
    std::string saTitle, saMessage, saButton;
  };
  std::vector<TBox> Boxes;
  void ShowErrorBox(const std::string& p_saTitle, const std::string& p_saMessage,
                    const std::string& p_saButtonCaption) override {
    Boxes.push_back({p_saTitle, p_saMessage, p_saButtonCaption});
  }
};

class ConfigReadTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = tavix_test::MakeTempFolder("tavix_cfgr_");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  fs::path Dir;
};

struct TReadCase {
  const char* saName;
  std::string saText;  // the whole file
  std::function<void(TWDEditorOptions&)> Check;
};

void PrintTo(const TReadCase& p_Case, std::ostream* p_os) { *p_os << p_Case.saName; }

class ConfigReadLineTest : public ConfigReadTest, public ::testing::WithParamInterface<TReadCase> {};

TEST_P(ConfigReadLineTest, LinesSetWhatTheySay) {
  const fs::path file = Dir / "tavixeditor.cfg";
  WriteAll(file, GetParam().saText);
  TWDEditorOptions o;
  TRecordingBox box;
  ASSERT_TRUE(o.bLoadEditorOptionsFromFile(&box, file.string()));
  EXPECT_TRUE(box.Boxes.empty());
  GetParam().Check(o);
}

TWDLangOptions& Lang(TWDEditorOptions& p_o, const char* p_saCode) {
  TWDLangOptions* lp = p_o.lpFindLangOptions(p_saCode);
  if (lp == nullptr) {
    ADD_FAILURE() << "no language " << p_saCode;
    static TWDLangOptions dummy("", "");
    return dummy;
  }
  return *lp;
}

std::string L(std::initializer_list<const char*> p_Lines) {
  std::string sa;
  for (const char* saLine : p_Lines) sa += std::string(saLine) + "\r\n";
  return sa;
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ConfigReadLineTest,
    ::testing::Values(
        TReadCase{"UpperCaseKey", L({"GLOBAL.TABWIDTH=4"}), [](TWDEditorOptions& o) { EXPECT_EQ(o.TabWidth, 4); }},
        TReadCase{"LowerCaseKey", L({"global.tabwidth=4"}), [](TWDEditorOptions& o) { EXPECT_EQ(o.TabWidth, 4); }},
        TReadCase{"BlankBeforeEqualSignIsAnotherKey", L({"global.TabWidth = 4"}),
                  [](TWDEditorOptions& o) { EXPECT_EQ(o.TabWidth, 8); }},
        TReadCase{"LineIsTrimmed", L({" \t global.TabWidth=4 \t"}), [](TWDEditorOptions& o) { EXPECT_EQ(o.TabWidth, 4); }},
        TReadCase{"MalformedNumberIsZero", L({"global.TabWidth=four"}),
                  [](TWDEditorOptions& o) { EXPECT_EQ(o.TabWidth, 0); }},
        TReadCase{"HexNumber", L({"global.RightEdgeColor=$FF"}),
                  [](TWDEditorOptions& o) { EXPECT_EQ(o.RightEdgeColor, 255); }},
        TReadCase{"NegativeColour", L({"global.LineHighLightColor.Background=-2147483633"}),
                  [](TWDEditorOptions& o) { EXPECT_EQ(o.LineHighlightColor.Background, -2147483633); }},
        TReadCase{"LastValueWins", L({"global.MaxUndo=5", "global.MaxUndo=6"}),
                  [](TWDEditorOptions& o) { EXPECT_EQ(o.MaxUndo, 6); }},
        TReadCase{"CommentsAreSkipped", L({"; global.TabWidth=4", "// global.TabWidth=4", ";global.MaxUndo=1"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(o.TabWidth, 8);
                    EXPECT_EQ(o.MaxUndo, 1024);
                  }},
        TReadCase{"LineWithoutEqualSign", L({"global.TabWidth", "lang.CPP"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(o.TabWidth, 8);
                    EXPECT_EQ(o.LangXDL.iItems, 0);
                  }},
        TReadCase{"UnknownKeysChangeNothing", L({"global.NoSuchKey=1", "other.TabWidth=4", "xlang.CPP.value=x"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(o.TabWidth, 8);
                    EXPECT_EQ(o.LangXDL.iItems, 0);
                  }},
        TReadCase{"StringKeepsCaseAndFurtherEqualSigns", L({"global.Font.Name=Courier New", "global.defaultlang=a=B"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(o.Font.Name, "Courier New");
                    EXPECT_EQ(o.saDefaultLang, "a=B");
                  }},
        TReadCase{"LineEndsOfEveryKind", std::string("global.TabWidth=4\rglobal.MaxUndo=7\nglobal.RightEdge=9\r\n\r\n"),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(o.TabWidth, 4);
                    EXPECT_EQ(o.MaxUndo, 7);
                    EXPECT_EQ(o.RightEdge, 9);
                  }},
        TReadCase{"FirstExtensionWins", L({"global.ext=CPP=c", "global.ext=CPP=c", "global.ext=TEXT=C", "global.ext=SH=sh"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(Names(o.ExtXDL), (std::vector<std::string>{"CPP", "SH"}));
                    EXPECT_EQ(Values(o.ExtXDL), (std::vector<std::string>{"c", "sh"}));
                  }},
        TReadCase{"ExtensionsKeepFileOrder", L({"global.ext=TEXT=txt", "global.ext=BASIC=bas", "global.ext=BAS=BAS2"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(Names(o.ExtXDL), (std::vector<std::string>{"TEXT", "BASIC", "BAS"}));
                    EXPECT_EQ(Values(o.ExtXDL), (std::vector<std::string>{"txt", "bas", "BAS2"}));
                  }},
        TReadCase{"ExtensionLineWithoutExtension", L({"global.ext=CPP"}),
                  [](TWDEditorOptions& o) { EXPECT_EQ(o.ExtXDL.iItems, 0); }},
        TReadCase{"NewLanguageFromValueLine", L({"lang.new.value=My Lang"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(Names(o.LangXDL), std::vector<std::string>{"NEW"});
                    EXPECT_EQ(o.LangXDL.Item_saValue(), "My Lang");
                    EXPECT_EQ(Lang(o, "NEW").saName, "NEW");
                    EXPECT_EQ(Lang(o, "NEW").saValue, "My Lang");
                    EXPECT_EQ(Lang(o, "NEW").UserRun, "%1");
                  }},
        TReadCase{"WordListsAccumulate", L({"lang.TEXT.Keywords=begin end", "lang.TEXT.Keywords=if"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(Names(Lang(o, "TEXT").KeyWords), (std::vector<std::string>{"begin", "end", "if"}));
                  }},
        TReadCase{"WordsSplitAtBlanksAndTabs", L({"lang.SQL.TableNames=a\t b   c "}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(Names(Lang(o, "SQL").TableNames), (std::vector<std::string>{"a", "b", "c"}));
                  }},
        TReadCase{"KeyWithoutSuffixStillCreatesTheLanguage", L({"lang.CPP=x", "lang.JAVA.=y", "lang.SH.Bogus=1"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(Names(o.LangXDL), (std::vector<std::string>{"CPP", "JAVA", "SH"}));
                    EXPECT_EQ(Values(o.LangXDL), (std::vector<std::string>{"", "", ""}));
                  }},
        TReadCase{"LanguagesInOrderOfFirstMention",
                  L({"lang.perl.desc=p", "lang.CPP.value=C++", "lang.Perl.value=Perl"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(Names(o.LangXDL), (std::vector<std::string>{"PERL", "CPP"}));
                    EXPECT_EQ(Values(o.LangXDL), (std::vector<std::string>{"Perl", "C++"}));
                    o.LangXDL.FoundItem_saName("PERL");
                    EXPECT_EQ(o.LangXDL.Item_saDesc(), "p");
                  }},
        TReadCase{"UidAndUserAreNotRead", L({"lang.CPP.uid=99", "lang.CPP.user=7", "lang.SQL.uid=3"}),
                  [](TWDEditorOptions& o) {
                    o.LangXDL.FoundItem_saName("CPP");
                    EXPECT_EQ(o.LangXDL.Item_UID(), 1);
                    EXPECT_EQ(o.LangXDL.Item_i8User(), 0);
                    o.LangXDL.FoundItem_saName("SQL");
                    EXPECT_EQ(o.LangXDL.Item_UID(), 2);
                  }},
        TReadCase{"SuffixIgnoresCase", L({"LANG.fpc.directiveattri.FOREGROUND=255", "lang.FPC.DirectiveAttri.Style.Bold=on"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(Lang(o, "FPC").DirectiveAttri.Foreground, 255);
                    EXPECT_TRUE(Lang(o, "FPC").DirectiveAttri.Style.Bold);
                  }},
        TReadCase{"SuffixOfAnotherCodeIsAccepted", L({"lang.TEXT.SQLDialect=oracle", "lang.CPP.WantBracesParsed=TRUE"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(Lang(o, "TEXT").SQLDialect, 4);
                    EXPECT_TRUE(Lang(o, "CPP").WantBracesParsed);
                  }},
        TReadCase{"FifthCommandHasTheSixthKey", L({"lang.CPP.user6command=run %1", "lang.CPP.user5command=lost"}),
                  [](TWDEditorOptions& o) { EXPECT_EQ(Lang(o, "CPP").User5Command, "run %1"); }},
        TReadCase{"EnumerationNamesIgnoreCase",
                  L({"global.ScrollBars=vertical", "global.BracketHighlightStyle=LeftOfCursor",
                     "global.DefaultSelectionMode=LINE", "global.Gutter.Cursor=handpoint", "global.Font.Pitch=Fixed",
                     "global.Font.Quality=cleartype", "global.BorderStyle=None"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(o.ScrollBars, 2);
                    EXPECT_EQ(o.BracketHighlightStyle, 0);
                    EXPECT_EQ(o.DefaultSelectionMode, 1);
                    EXPECT_EQ(o.Gutter.Cursor, -21);
                    EXPECT_EQ(o.Font.Pitch, 2);
                    EXPECT_EQ(o.Font.Quality, 5);
                    EXPECT_EQ(o.BorderStyle, 0);
                  }},
        TReadCase{"UnknownEnumerationNameKeepsTheValue",
                  L({"global.ScrollBars=Sideways", "global.Gutter.Cursor=-5", "global.Font.CharSet=KLINGON"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(o.ScrollBars, 3);
                    EXPECT_EQ(o.Gutter.Cursor, -4);
                    EXPECT_EQ(o.Font.CharSet, 1);
                  }},
        TReadCase{"CharSetByName", L({"global.Font.CharSet=GREEK"}),
                  [](TWDEditorOptions& o) { EXPECT_EQ(o.Font.CharSet, 161); }},
        TReadCase{"CellAlignmentTakesTheCcaPrefix",
                  L({"global.Borderspacing.CellAlignHorizontal=ccaCenter",
                     "global.Borderspacing.CellAlignVertical=RightBottom", "global.BorderStyle=ccaNone"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(o.BorderSpacing.CellAlignHorizontal, 3);
                    EXPECT_EQ(o.BorderSpacing.CellAlignVertical, 2);
                    EXPECT_EQ(o.BorderStyle, 1);  // the prefix belongs to cell alignment only
                  }},
        TReadCase{"StringDelimiterInAnyCase", L({"lang.TEXT.StringDelim=doublequote"}),
                  [](TWDEditorOptions& o) { EXPECT_EQ(Lang(o, "TEXT").StringDelim, 1); }},
        TReadCase{"Booleans",
                  L({"global.WantTabs=yes", "global.Options.AutoIndent=off", "global.HideSelection=-1",
                     "global.Gutter.Visible=x", "global.Font.Style.italic=True", "global.Options2.PersistentBlock=1",
                     "global.Options.NoCaret=ON"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_TRUE(o.WantTabs);
                    EXPECT_FALSE(o.Options.AutoIndent);
                    EXPECT_TRUE(o.HideSelection);
                    EXPECT_FALSE(o.Gutter.Visible);
                    EXPECT_TRUE(o.Font.Style.Italic);
                    EXPECT_TRUE(o.Options2.PersistentBlock);
                    EXPECT_TRUE(o.Options.NoCaret);
                  }},
        TReadCase{"IrregularSpellingsReadBack",
                  L({"global.BookMarkOptions.DrawBookMarksfirst=FALSE", "global.Options.ScrollHintfollows=TRUE",
                     "global.Gutter.Autosize=FALSE", "lang.HTML.UnDefKeyAttri.Background=7",
                     "lang.CPP.ASMAttri.Foreground=9",
                     "lang.XML.NameSpaceAttributeValueAttri.StyleMask.underline=TRUE"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_FALSE(o.BookmarkOptions.DrawBookmarksFirst);
                    EXPECT_TRUE(o.Options.ScrollHintFollows);
                    EXPECT_FALSE(o.Gutter.AutoSize);
                    EXPECT_EQ(Lang(o, "HTML").UndefKeyAttri.Background, 7);
                    EXPECT_EQ(Lang(o, "CPP").AsmAttri.Foreground, 9);
                    EXPECT_TRUE(Lang(o, "XML").NamespaceAttributeValueAttri.StyleMask.Underline);
                  }},
        TReadCase{"EmptyValueClearsAString", L({"lang.CPP.usercompile=", "lang.CPP.value="}),
                  [](TWDEditorOptions& o) { EXPECT_EQ(Lang(o, "CPP").UserCompile, ""); }},
        // The slot code and the profile code each stay as the file has them.
        TReadCase{"BasAndBasicStayAsWritten",
                  L({"global.ext=BASIC=bas", "lang.BAS.value=BAS", "lang.BASIC.value=Visual Basic",
                     "lang.bas.KeyAttri.Foreground=1", "lang.basic.KeyAttri.Foreground=2"}),
                  [](TWDEditorOptions& o) {
                    EXPECT_EQ(Names(o.ExtXDL), std::vector<std::string>{"BASIC"});
                    EXPECT_EQ(Names(o.LangXDL), (std::vector<std::string>{"BAS", "BASIC"}));
                    EXPECT_EQ(Lang(o, "BAS").KeyAttri.Foreground, 1);
                    EXPECT_EQ(Lang(o, "BASIC").KeyAttri.Foreground, 2);
                    EXPECT_EQ(Lang(o, "BASIC").saValue, "Visual Basic");
                  }},
        TReadCase{"EmptyFile", std::string(), [](TWDEditorOptions& o) {
                    EXPECT_EQ(o.LangXDL.iItems + o.ExtXDL.iItems, 0);
                    EXPECT_EQ(o.TabWidth, 8);
                  }}),
    [](const ::testing::TestParamInfo<TReadCase>& p_Info) { return std::string(p_Info.param.saName); });

TEST_F(ConfigReadTest, LoadEmptiesTheObjectFirstButKeepsTheDefaultLanguage) {
  const fs::path file = Dir / "tavixeditor.cfg";
  WriteAll(file, L({"global.TabWidth=4"}));
  TWDEditorOptions o;
  o.LoadDefaults();
  o.MaxUndo = 5;
  ASSERT_TRUE(o.bLoadEditorOptionsFromFile(nullptr, file.string()));
  EXPECT_EQ(o.LangXDL.iItems, 0);
  EXPECT_EQ(o.ExtXDL.iItems, 0);
  EXPECT_EQ(o.MaxUndo, 1024);
  EXPECT_EQ(o.TabWidth, 4);
  EXPECT_EQ(o.saDefaultLang, "TEXT");
}

// Many lines, read through the indexes: still the first line for each
// extension (in any letter case), languages in the order of first mention,
// and the cursors where a search per line would leave them. Lone CR line
// ends too, which the reader's estimate of the line count does not see.
TEST_F(ConfigReadTest, LongFilesReadAsShortOnesDo) {
  for (const std::string saEnd : {"\r\n", "\r"}) {
    SCOPED_TRACE(saEnd == "\r" ? "CR" : "CR LF");
    std::string saText;
    std::vector<std::string> aWantExtCodes, aWantExts, aWantLangs;
    for (int i = 0; i < 6000; ++i) {
      const std::string saExt = "e" + std::to_string(i % 2500);
      const std::string saCode = "C" + std::to_string(i);
      saText += "global.ext=" + saCode + "=" + (i % 2 ? VOX_UpCase(saExt) : saExt) + saEnd;
      if (i < 2500) {
        aWantExtCodes.push_back(saCode);
        aWantExts.push_back(i % 2 ? VOX_UpCase(saExt) : saExt);
      }
      const std::string saLang = "L" + std::to_string((i * 7) % 400);
      saText += "lang." + (i % 3 ? saLang : VOX_UpCase(saLang)) + ".Keywords=w" + std::to_string(i) + saEnd;
      if (std::find(aWantLangs.begin(), aWantLangs.end(), VOX_UpCase(saLang)) == aWantLangs.end())
        aWantLangs.push_back(VOX_UpCase(saLang));
    }
    saText += "global.ext=X=E7" + saEnd;  // found again: the cursor ends on e7
    const fs::path file = Dir / "tavixeditor.cfg";
    WriteAll(file, saText);
    TWDEditorOptions o;
    ASSERT_TRUE(o.bLoadEditorOptionsFromFile(nullptr, file.string()));
    EXPECT_EQ(Names(o.ExtXDL), aWantExtCodes);
    EXPECT_EQ(Values(o.ExtXDL), aWantExts);
    EXPECT_EQ(Names(o.LangXDL), aWantLangs);
    EXPECT_EQ(o.ExtXDL.Item_saValue(), "E7");
    EXPECT_EQ(o.ExtXDL.iNN, 8);
    // The last language line named L((5999 * 7) % 400).
    EXPECT_EQ(o.LangXDL.Item_saName(), "L" + std::to_string((5999 * 7) % 400));
    EXPECT_EQ(Names(Lang(o, "L0").KeyWords).size(), 15u);  // i = 0, 400, ..., 5600 (7i % 400 == 0)
  }
}

struct TFailCase {
  const char* saName;
  std::function<std::string(const fs::path& p_Dir)> Path;
  std::string saMessagePrefix;  // the message is this plus, for I/O errors, the code's text
  bool bWithIOResult;
};

void PrintTo(const TFailCase& p_Case, std::ostream* p_os) { *p_os << p_Case.saName; }

class ConfigReadFailureTest : public ConfigReadTest, public ::testing::WithParamInterface<TFailCase> {};

TEST_P(ConfigReadFailureTest, FailureShowsOneBoxAndLeavesTheObjectEmpty) {
  TWDEditorOptions o;
  o.LoadDefaults();
  TRecordingBox box;
  EXPECT_FALSE(o.bLoadEditorOptionsFromFile(&box, GetParam().Path(Dir)));
  ASSERT_EQ(box.Boxes.size(), 1u);
  EXPECT_EQ(box.Boxes[0].saTitle, "Error");
  EXPECT_EQ(box.Boxes[0].saButton, "Ok");
  const std::string& saMessage = box.Boxes[0].saMessage;
  if (GetParam().bWithIOResult) {
    ASSERT_GT(saMessage.size(), GetParam().saMessagePrefix.size());
    EXPECT_EQ(saMessage.substr(0, GetParam().saMessagePrefix.size()), GetParam().saMessagePrefix);
    // The tail is the I/O code's own text.
    const std::string saTail = saMessage.substr(saMessage.find("IOREsult: ") + 10);
    EXPECT_EQ(saTail, saIOResult(static_cast<uint16_t>(std::stoi(saTail)))) << saTail;
  } else {
    EXPECT_EQ(saMessage, GetParam().saMessagePrefix);
  }
  EXPECT_EQ(o.LangXDL.iItems, 0);
  EXPECT_EQ(o.ExtXDL.iItems, 0);
  EXPECT_EQ(o.saDefaultLang, "TEXT");

  // Without anyone to show the box the result is the same.
  EXPECT_FALSE(o.bLoadEditorOptionsFromFile(nullptr, GetParam().Path(Dir)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigReadFailureTest,
    ::testing::Values(
        TFailCase{"MissingFile", [](const fs::path& d) { return (d / "none.cfg").string(); },
                  "201008131401 - TWDEditorOptions.bLoadEditorOptionsFromFile failed", false},
        TFailCase{"MissingFolder", [](const fs::path& d) { return (d / "none" / "x.cfg").string(); },
                  "201008131401 - TWDEditorOptions.bLoadEditorOptionsFromFile failed", false},
        TFailCase{"EmptyPath", [](const fs::path&) { return std::string(); },
                  "201008131401 - TWDEditorOptions.bLoadEditorOptionsFromFile failed", false},
#ifdef _WIN32
        // Windows has no look before the load: the load reports it.
        TFailCase{"NameTooLong", [](const fs::path& d) { return (d / std::string(300, 'n')).string(); },
                  "201008131421 - TWDEditorOptions.bLoadEditorOptionsFromFile failed. IOREsult: ", true},
#else
        TFailCase{"NameTooLong", [](const fs::path& d) { return (d / std::string(300, 'n')).string(); },
                  "201008131420 - TWDEditorOptions.bLoadEditorOptionsFromFile failed. IOREsult: ", true},
#endif
        TFailCase{"PathIsAFolder", [](const fs::path& d) { return d.string(); },
                  "201008131421 - TWDEditorOptions.bLoadEditorOptionsFromFile failed. IOREsult: ", true},
#ifdef _WIN32
        // The null device is no file; it would read as empty.
        TFailCase{"PathIsADevice", [](const fs::path&) { return std::string("NUL"); },
                  "201008131421 - TWDEditorOptions.bLoadEditorOptionsFromFile failed. IOREsult: 202 ", true}),
#else
        // Neither may be read: one waits for a writer, the other never ends.
        TFailCase{"PathIsAPipe",
                  [](const fs::path& d) {
                    const std::string sa = (d / "tavixeditor.cfg").string();
                    ::mkfifo(sa.c_str(), 0600);
                    return sa;
                  },
                  "201008131421 - TWDEditorOptions.bLoadEditorOptionsFromFile failed. IOREsult: 201 ", true},
        TFailCase{"PathIsADevice", [](const fs::path&) { return std::string("/dev/zero"); },
                  "201008131421 - TWDEditorOptions.bLoadEditorOptionsFromFile failed. IOREsult: 202 ", true}),
#endif
    [](const ::testing::TestParamInfo<TFailCase>& p_Info) { return std::string(p_Info.param.saName); });

}  // namespace
