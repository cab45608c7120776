// Writing the configuration file: layout, keys, encodings, and failed saves.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "settings/laz_settings.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string saReadAll(const fs::path& p_Path) {
  std::ifstream in(p_Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& p_Path, const std::string& p_sa) {
  std::ofstream out(p_Path, std::ios::binary);
  out << p_sa;
}

// Splits at CR LF; a bare CR or LF stays inside its line so a test can see it.
std::vector<std::string> Lines(const std::string& p_sa) {
  std::vector<std::string> out;
  std::size_t uStart = 0;
  while (uStart < p_sa.size()) {
    std::size_t uEnd = p_sa.find("\r\n", uStart);
    if (uEnd == std::string::npos) {
      out.push_back(p_sa.substr(uStart));
      break;
    }
    out.push_back(p_sa.substr(uStart, uEnd - uStart));
    uStart = uEnd + 2;
  }
  return out;
}

std::vector<std::string> Attri(const std::string& p_saPrefix) {
  std::vector<std::string> out;
  for (const char* sa : {"Background", "Foreground", "FrameColor", "Style.bold", "Style.italic", "Style.strikeout",
                         "Style.underline", "StyleMask.bold", "StyleMask.italic", "StyleMask.strikeout",
                         "StyleMask.underline"}) {
    out.push_back(p_saPrefix + sa);
  }
  return out;
}

// Entries ending in "." stand for a whole attribute group.
std::vector<std::string> Expand(const std::vector<std::string>& p_Entries) {
  std::vector<std::string> out;
  for (const std::string& sa : p_Entries) {
    if (!sa.empty() && sa.back() == '.') {
      const auto group = Attri(sa);
      out.insert(out.end(), group.begin(), group.end());
    } else {
      out.push_back(sa);
    }
  }
  return out;
}

const std::vector<std::string> kUsers = {"usercompile", "userrun", "user1name", "user1command", "user2name",
                                         "user2command", "user3name", "user3command", "user4name",
                                         "user4command", "user5name", "user6command"};

std::vector<std::string> Join(std::vector<std::vector<std::string>> p_Parts) {
  std::vector<std::string> out;
  for (auto& part : p_Parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class ConfigWriteTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = tavix_test::MakeTempFolder("tavix_cfgw_");
  }
  void TearDown() override {
    std::error_code ec;
    // A read-only file cannot be deleted on Windows.
    for (const auto& entry : fs::recursive_directory_iterator(Dir, ec))
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(Dir, ec);
  }

  // Writes p_Options and returns the file's lines.
  std::vector<std::string> WriteLines(TWDEditorOptions& p_Options) {
    const fs::path file = Dir / "tavixeditor.cfg";
    EXPECT_TRUE(p_Options.bSaveEditorOptionsToFile(nullptr, file.string()));
    return Lines(saReadAll(file));
  }

  // The suffixes of one language block, in file order.
  static std::vector<std::string> BlockSuffixes(const std::vector<std::string>& p_Lines, const std::string& p_saCode) {
    const std::string saPrefix = "lang." + p_saCode + ".";
    std::vector<std::string> out;
    for (const std::string& saLine : p_Lines) {
      if (saLine.rfind(saPrefix, 0) == 0) out.push_back(saLine.substr(saPrefix.size(), saLine.find('=') - saPrefix.size()));
    }
    return out;
  }

  fs::path Dir;
};

TEST_F(ConfigWriteTest, DefaultsGiveTheDocumentedLayout) {
  TWDEditorOptions o;
  o.LoadDefaults();
  const fs::path file = Dir / "tavixeditor.cfg";
  ASSERT_TRUE(o.bSaveEditorOptionsToFile(nullptr, file.string()));
  const std::string saText = saReadAll(file);

  // Every line ends with CR LF, and there is no other line break.
  ASSERT_GE(saText.size(), 2u);
  EXPECT_EQ(saText.substr(saText.size() - 2), "\r\n");
  const auto lines = Lines(saText);
  for (const std::string& saLine : lines) {
    EXPECT_EQ(saLine.find_first_of("\r\n"), std::string::npos) << saLine;
  }

  const std::string saSep = "// " + std::string(65, '=');
  ASSERT_GT(lines.size(), 14u + 23u + 3u);
  EXPECT_EQ(lines[0], saSep);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(lines[i].size(), 68u) << lines[i];
    EXPECT_EQ(lines[i].rfind("// ", 0), 0u) << lines[i];
    EXPECT_EQ(lines[i].back(), '|') << lines[i];
  }
  EXPECT_EQ(lines[8], saSep);
  EXPECT_EQ(lines[9], "// Tavix Text Editor Options");
  EXPECT_EQ(lines[10], saSep);
  EXPECT_EQ(lines[11], "// This file was not intended to be editted manually, so just back");
  EXPECT_EQ(lines[12], "// it up first if you want to play around and possibly break things.");
  EXPECT_EQ(lines[13], saSep);

  const std::vector<std::string> exts = {
      "global.ext=HTML=arx", "global.ext=BASIC=bas", "global.ext=CPP=c",    "global.ext=TEXT=cfg",
      "global.ext=CPP=cpp",  "global.ext=CSS=css",   "global.ext=CPP=h",    "global.ext=HTML=htm",
      "global.ext=HTML=html", "global.ext=TEXT=ini", "global.ext=JAVA=java", "global.ext=LFM=lfm",
      "global.ext=TEXT=log", "global.ext=FPC=pas",   "global.ext=PHP=php",  "global.ext=PERL=pl",
      "global.ext=FPC=pp",   "global.ext=PYTHON=py", "global.ext=SH=sh",    "global.ext=SQL=sql",
      "global.ext=TEX=tex",  "global.ext=TEXT=txt",  "global.ext=XML=xml"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 14, lines.begin() + 14 + 23), exts);
  EXPECT_EQ(lines[14 + 23], "global.defaultlang=TEXT");

  std::vector<std::string> blocks;
  for (const std::string& saLine : lines) {
    if (saLine.rfind("lang.", 0) == 0 && saLine.find(".uid=") != std::string::npos) {
      blocks.push_back(saLine.substr(5, saLine.find(".uid=") - 5));
    }
  }
  EXPECT_EQ(blocks, (std::vector<std::string>{"BAS", "CPP", "CSS", "FPC", "HTML", "JAVA", "LFM", "PHP", "SH",
                                              "PERL", "PYTHON", "SQL", "TEX", "TEXT", "XML"}));

  const auto itBas = std::find(lines.begin(), lines.end(), "lang.BAS.uid=8");
  ASSERT_NE(itBas, lines.end());
  EXPECT_EQ(std::vector<std::string>(itBas, itBas + 4),
            (std::vector<std::string>{"lang.BAS.uid=8", "lang.BAS.value=BAS", "lang.BAS.desc=", "lang.BAS.user=0"}));

  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{saSep, "// eof", saSep}));

  // Only comments, extension lines, global keys and language keys.
  std::size_t uComments = 0;
  for (const std::string& saLine : lines) {
    if (saLine.rfind("//", 0) == 0) {
      ++uComments;
    } else {
      EXPECT_TRUE(saLine.rfind("global.", 0) == 0 || saLine.rfind("lang.", 0) == 0) << saLine;
      EXPECT_NE(saLine.find('='), std::string::npos) << saLine;
    }
  }
  EXPECT_EQ(uComments, 14u + 3u);
}

// The file written for the default settings, byte for byte as the program
// wrote it before its attribute keys came from the role catalogue. A user's
// file must not change under them when the tables are rearranged.
TEST_F(ConfigWriteTest, DefaultsAreWrittenByteForByteAsBefore) {
  const std::string saGolden = saReadAll(fs::path(TAVIX_TEST_SETTINGS_DIR) / "default_settings.cfg");
  ASSERT_FALSE(saGolden.empty()) << TAVIX_TEST_SETTINGS_DIR;
  TWDEditorOptions o;
  o.LoadDefaults();
  const fs::path file = Dir / "tavixeditor.cfg";
  ASSERT_TRUE(o.bSaveEditorOptionsToFile(nullptr, file.string()));
  const std::string saText = saReadAll(file);
  if (saText == saGolden) return;
  // Name the first line that differs rather than print both files.
  const auto written = Lines(saText);
  const auto golden = Lines(saGolden);
  std::size_t u = 0;
  while (u < written.size() && u < golden.size() && written[u] == golden[u]) ++u;
  ADD_FAILURE() << "first difference at line " << u + 1 << ": written \""
                << (u < written.size() ? written[u] : "<end>") << "\", expected \""
                << (u < golden.size() ? golden[u] : "<end>") << "\"";
}

TEST_F(ConfigWriteTest, BooleansAreUpperCaseExceptTheFontStyles) {
  TWDEditorOptions o;
  o.LoadDefaults();
  o.Font.Style.Bold = true;
  std::vector<std::string> mixedCase;
  for (const std::string& saLine : WriteLines(o)) {
    const std::string saValue = saLine.substr(saLine.find('=') + 1);
    if (saValue == "True" || saValue == "False") mixedCase.push_back(saLine);
    EXPECT_NE(saValue, "true") << saLine;
    EXPECT_NE(saValue, "false") << saLine;
  }
  EXPECT_EQ(mixedCase, (std::vector<std::string>{"global.Font.Style.bold=True", "global.Font.Style.italic=False",
                                                 "global.Font.Style.strikeout=False",
                                                 "global.Font.Style.underline=False"}));
}

TEST_F(ConfigWriteTest, GlobalKeysComeInTableOrderWithTheirOwnSpelling) {
  TWDEditorOptions o;
  o.LoadDefaults();
  std::vector<std::string> keys;
  for (const std::string& saLine : WriteLines(o)) {
    if (saLine.rfind("global.", 0) == 0 && saLine.rfind("global.ext=", 0) != 0) {
      keys.push_back(saLine.substr(7, saLine.find('=') - 7));
    }
  }
  std::vector<std::string> options;
  for (const char* sa : {"AltSetsColumnMode", "AutoIndent", "AutoIndentOnPaste", "AutoSizeMaxScrollWidth",
                         "BracketHighlight", "DisableScrollArrows", "DoubleClickSelectsLine", "DragDropEditing",
                         "DropFiles", "EnhanceHomeKey", "GroupUndo", "HalfPageScroll", "HideRightMargin",
                         "HideShowScrollBars", "KeepCaretX", "NoCaret", "NoSelection", "PersistentCaret",
                         "RightMouseMovesCursor", "ScrollByOneLess", "ScrollHintfollows", "ScrollPastEof",
                         "ScrollPastEol", "ShowCtrlMouseLinks", "ShowScrollHint", "ShowSpecialChars",
                         "SmartTabDelete", "SmartTabs", "SpacesToTabs", "TabIndent", "TabsToSpaces",
                         "TrimTrailingspaces"}) {
    options.push_back(std::string("Options.") + sa);
  }
  std::vector<std::string> options2;
  for (const char* sa : {"CaretSkipsSelection", "AlwaysHideVisibleCaret", "EnhanceEndKey", "FoldedCopyPaste",
                         "PersistentBlock", "OverwriteBlock", "AutoHideCursor"}) {
    options2.push_back(std::string("Options2.") + sa);
  }
  const auto expected = Join({
      Expand({"defaultlang", "BlockIndent", "BookMarkOptions.DrawBookMarksfirst", "BookMarkOptions.EnableKeys",
              "BookMarkOptions.GlyphsVisible", "BookMarkOptions.LeftMargin", "BookMarkOptions.Xoffset",
              "Borderspacing.Around", "Borderspacing.Bottom", "Borderspacing.CellAlignHorizontal",
              "Borderspacing.CellAlignVertical", "Borderspacing.InnerBorder", "Borderspacing.Left",
              "Borderspacing.Right", "Borderspacing.Top", "BorderStyle", "BracketHighlightStyle",
              "BracketMatchColor.", "Color", "DefaultSelectionMode", "ExtraCharSpacing", "ExtraLineSpacing",
              "FoldedCodeColor.", "Font.CharSet", "Font.Color", "Font.Height", "Font.Name", "Font.Orientation",
              "Font.Pitch", "Font.Quality", "Font.Size", "Font.Style.bold", "Font.Style.italic",
              "Font.Style.strikeout", "Font.Style.underline", "Gutter.Autosize", "Gutter.Color", "Gutter.Cursor",
              "Gutter.LeftOffset", "Gutter.RightOffset", "Gutter.Visible", "Gutter.Width", "HideSelection",
              "HighlightAllColor.", "IncrementColor.", "LineHighLightColor.", "MaxLeftChar", "MaxUndo",
              "MouseLinkColor."}),
      options,
      options2,
      Expand({"RightEdge", "RightEdgeColor", "ScrollBars", "SelectedColor.", "TabWidth", "WantTabs"}),
  });
  EXPECT_EQ(keys, expected);
}

struct TBlockCase {
  const char* saName;
  const char* saCode;    // as stored in the language list
  bool bAddLanguage;     // not among the built-in languages
  std::vector<std::string> Suffixes;
};

void PrintTo(const TBlockCase& p_Case, std::ostream* p_os) { *p_os << p_Case.saName; }

std::vector<std::string> GeneralBlock() {
  return Join({Expand({"uid", "value", "desc", "user", "ActiveDot", "CommentAttri.", "Comments.AnsiStyle",
                       "Comments.AsmStyle", "Comments.BasStyle", "Comments.CStyle", "Comments.PasStyle",
                       "Comments.VBStyle", "ConstantAttri.", "Constants", "DefaultFilter", "DetectPreProcessor",
                       "DollarVariables", "DotAttri.", "EntityAttri.", "IdentifierAttri.", "IdentifierChars",
                       "KeyAttri.", "Keywords", "MarkUp", "NumberAttri.", "ObjectAttri.", "Objects",
                       "PreProcessorAttri.", "SaveOnCompile", "SpaceAttri.", "StringAttri.", "StringDelim",
                       "SymbolAttri.", "VariableAttri."}),
               kUsers, {"nestedcomments"}});
}

// The head of every block, then the keys most codes share.
std::vector<std::string> Block(std::vector<std::string> p_Middle, std::vector<std::string> p_Tail) {
  return Join({Expand({"uid", "value", "desc", "user", "ActiveDot", "CommentAttri.", "DefaultFilter"}),
               Expand(p_Middle), kUsers, {"nestedcomments"}, Expand(p_Tail)});
}

std::vector<std::string> FpcBlock() {
  return Join({Expand({"uid", "value", "desc", "user", "ActiveDot", "CommentAttri.", "DefaultFilter",
                       "IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                       "StringAttri.", "SymbolAttri."}),
               kUsers, Expand({"nestedcomments", "DirectiveAttri."})});
}

class ConfigBlockTest : public ConfigWriteTest, public ::testing::WithParamInterface<TBlockCase> {};

TEST_P(ConfigBlockTest, BlockHoldsExactlyTheSuffixesOfItsCode) {
  const TBlockCase& c = GetParam();
  TWDEditorOptions o;
  o.LoadDefaults();
  if (c.bAddLanguage) o.AppendLanguage(c.saCode, "added");
  EXPECT_EQ(BlockSuffixes(WriteLines(o), c.saCode), c.Suffixes);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ConfigBlockTest,
    ::testing::Values(
        TBlockCase{"General", "TEXT", false, GeneralBlock()},
        TBlockCase{"UserLanguage", "MYLANG", true, GeneralBlock()},
        TBlockCase{"LowerCaseText", "text", true, GeneralBlock()},
        TBlockCase{"BasicIsNotAProfileCode", "BASIC", true, GeneralBlock()},
        TBlockCase{"FPC", "FPC", false, FpcBlock()},
        TBlockCase{"LowerCaseFpc", "fpc", true, FpcBlock()},
        TBlockCase{"XML", "XML", false,
                   Join({Expand({"uid", "value", "desc", "user", "ActiveDot", "CommentAttri.", "DefaultFilter",
                                 "DotAttri.", "SaveOnCompile", "SpaceAttri.", "SymbolAttri."}),
                         kUsers,
                         Expand({"nestedcomments", "TextAttri.", "AttributeAttri.", "AttributeValueAttri.",
                                 "CDATAAttri.", "DocTypeAttri.", "ElementAttri.", "EntityRefAttri.",
                                 "NameSpaceAttributeAttri.", "NameSpaceAttributeValueAttri.",
                                 "ProcessingInstructionAttri.", "WantBracesParsed"})})},
        TBlockCase{"SH", "SH", false,
                   Join({Expand({"uid", "value", "desc", "user", "ActiveDot", "CommentAttri.", "DefaultFilter",
                                 "IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                                 "StringAttri.", "SymbolAttri."}),
                         kUsers, Expand({"nestedcomments", "SecondKeyAttri.", "SecondKeyWords", "VarAttri."})})},
        TBlockCase{"SQL", "SQL", false,
                   Join({Expand({"uid", "value", "desc", "user", "ActiveDot", "CommentAttri.", "DefaultFilter",
                                 "IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                                 "StringAttri.", "SymbolAttri.", "VariableAttri."}),
                         kUsers,
                         Expand({"nestedcomments", "DataTypeAttri.", "DefaultPackageAttri.", "ExceptionAttri.",
                                 "FunctionAttri.", "PLSQLAttri.", "SQLDialect", "SQLPlusAttri.", "TableNameAttri.",
                                 "TableNames"})})},
        TBlockCase{"PYTHON", "PYTHON", false,
                   Join({Expand({"uid", "value", "desc", "user", "ActiveDot", "CommentAttri.", "DefaultFilter",
                                 "IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                                 "StringAttri.", "SymbolAttri."}),
                         kUsers,
                         Expand({"nestedcomments", "DocStringAttri.", "FloatAttri.", "NonKeyAttri.", "OctalAttri.",
                                 "SystemAttri.", "HexAttri.", "ErrorAttri."})})},
        TBlockCase{"PAS", "PAS", true,
                   Block({"IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                          "StringAttri.", "SymbolAttri."},
                         {"DirectiveAttri."})},
        TBlockCase{"CPP", "CPP", false,
                   Block({"IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                          "StringAttri.", "SymbolAttri."},
                         {"InvalidAttri.", "DirectAttri.", "ASMAttri."})},
        TBlockCase{"JAVA", "JAVA", false,
                   Block({"IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                          "StringAttri.", "SymbolAttri."},
                         {"InvalidAttri.", "DocumentAttri."})},
        TBlockCase{"PERL", "PERL", false,
                   Block({"IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                          "StringAttri.", "SymbolAttri.", "VariableAttri."},
                         {"InvalidAttri.", "OperatorAttri.", "PragmaAttri."})},
        TBlockCase{"HTML", "HTML", false,
                   Block({"IdentifierAttri.", "KeyAttri.", "SaveOnCompile", "SpaceAttri.", "SymbolAttri."},
                         {"TextAttri.", "UnDefKeyAttri.", "ValueAttri."})},
        TBlockCase{"LFM", "LFM", false,
                   Block({"IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                          "StringAttri."},
                         {})},
        TBlockCase{"CSS", "CSS", false,
                   Block({"IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                          "StringAttri.", "SymbolAttri."},
                         {})},
        TBlockCase{"PHP", "PHP", false,
                   Block({"IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                          "StringAttri.", "SymbolAttri.", "VariableAttri."},
                         {"InvalidSymbolAttri."})},
        TBlockCase{"TEX", "TEX", false,
                   Block({"SaveOnCompile", "SpaceAttri."},
                         {"TextAttri.", "BraceAttri.", "BracketAttri.", "ControlSequenceAttri.", "MathModeAttri."})},
        TBlockCase{"BAS", "BAS", false,
                   Join({Expand({"uid", "value", "desc", "user", "ActiveDot", "CommentAttri.", "DefaultFilter",
                                 "IdentifierAttri.", "KeyAttri.", "NumberAttri.", "SaveOnCompile", "SpaceAttri.",
                                 "StringAttri.", "SymbolAttri."}),
                         kUsers, {"nestedcomments"}})}),
    [](const ::testing::TestParamInfo<TBlockCase>& p_Info) { return std::string(p_Info.param.saName); });

struct TLineCase {
  const char* saName;
  std::function<void(TWDEditorOptions&)> Change;
  std::string saLine;  // must appear in the file
};

void PrintTo(const TLineCase& p_Case, std::ostream* p_os) { *p_os << p_Case.saName; }

class ConfigLineTest : public ConfigWriteTest, public ::testing::WithParamInterface<TLineCase> {};

TEST_P(ConfigLineTest, SettingIsWrittenAsItsLine) {
  TWDEditorOptions o;
  o.LoadDefaults();
  GetParam().Change(o);
  const auto lines = WriteLines(o);
  EXPECT_NE(std::find(lines.begin(), lines.end(), GetParam().saLine), lines.end()) << GetParam().saLine;
}

TWDLangOptions& Lang(TWDEditorOptions& p_o, const char* p_saCode) { return *p_o.lpFindLangOptions(p_saCode); }

INSTANTIATE_TEST_SUITE_P(
    Encodings, ConfigLineTest,
    ::testing::Values(
        TLineCase{"EmptyWordList", [](TWDEditorOptions&) {}, "lang.TEXT.Keywords="},
        TLineCase{"WordsEachFollowedByABlank",
                  [](TWDEditorOptions& o) {
                    Lang(o, "TEXT").KeyWords.AppendItem_saName("begin");
                    Lang(o, "TEXT").KeyWords.AppendItem_saName("end");
                  },
                  "lang.TEXT.Keywords=begin end "},
        TLineCase{"CursorWithoutName", [](TWDEditorOptions& o) { o.Gutter.Cursor = -5; }, "global.Gutter.Cursor="},
        TLineCase{"CursorName", [](TWDEditorOptions& o) { o.Gutter.Cursor = -21; }, "global.Gutter.Cursor=HandPoint"},
        TLineCase{"BorderStyleWithoutName", [](TWDEditorOptions& o) { o.BorderStyle = 2; }, "global.BorderStyle="},
        TLineCase{"FontBold", [](TWDEditorOptions& o) { o.Font.Style.Bold = true; }, "global.Font.Style.bold=True"},
        TLineCase{"AttributeBold", [](TWDEditorOptions&) {}, "global.BracketMatchColor.Style.bold=TRUE"},
        TLineCase{"SystemColour", [](TWDEditorOptions&) {}, "global.HighlightAllColor.Background=-2147483635"},
        TLineCase{"NoColour", [](TWDEditorOptions&) {}, "global.LineHighLightColor.FrameColor=536870911"},
        TLineCase{"CharSetName", [](TWDEditorOptions& o) { o.Font.CharSet = 161; }, "global.Font.CharSet=GREEK"},
        TLineCase{"CharSetWithoutName", [](TWDEditorOptions& o) { o.Font.CharSet = 3; }, "global.Font.CharSet="},
        TLineCase{"DefaultCharSet", [](TWDEditorOptions&) {}, "global.Font.CharSet=DEFAULT"},
        TLineCase{"FontColour", [](TWDEditorOptions&) {}, "global.Font.Color=536870912"},
        TLineCase{"Quality", [](TWDEditorOptions& o) { o.Font.Quality = 6; }, "global.Font.Quality=CleartypeNatural"},
        TLineCase{"Pitch", [](TWDEditorOptions& o) { o.Font.Pitch = 2; }, "global.Font.Pitch=Fixed"},
        TLineCase{"FontName", [](TWDEditorOptions& o) { o.Font.Name = "Courier New"; }, "global.Font.Name=Courier New"},
        TLineCase{"CellAlign", [](TWDEditorOptions& o) { o.BorderSpacing.CellAlignVertical = 3; },
                  "global.Borderspacing.CellAlignVertical=Center"},
        TLineCase{"SelectionMode", [](TWDEditorOptions& o) { o.DefaultSelectionMode = 2; },
                  "global.DefaultSelectionMode=Column"},
        TLineCase{"ScrollBars", [](TWDEditorOptions&) {}, "global.ScrollBars=Both"},
        TLineCase{"BracketStyle", [](TWDEditorOptions& o) { o.BracketHighlightStyle = 1; },
                  "global.BracketHighlightStyle=RightOfCursor"},
        TLineCase{"BookmarkSpelling", [](TWDEditorOptions& o) { o.BookmarkOptions.DrawBookmarksFirst = false; },
                  "global.BookMarkOptions.DrawBookMarksfirst=FALSE"},
        TLineCase{"XOffset", [](TWDEditorOptions& o) { o.BookmarkOptions.XOffset = 7; }, "global.BookMarkOptions.Xoffset=7"},
        TLineCase{"OptionSpelling", [](TWDEditorOptions& o) { o.Options.ScrollHintFollows = true; },
                  "global.Options.ScrollHintfollows=TRUE"},
        TLineCase{"Option2", [](TWDEditorOptions& o) { o.Options2.AutoHideCursor = true; },
                  "global.Options2.AutoHideCursor=TRUE"},
        TLineCase{"NegativeNumber", [](TWDEditorOptions& o) { o.ExtraLineSpacing = -3; }, "global.ExtraLineSpacing=-3"},
        TLineCase{"LineHighlightSpelling", [](TWDEditorOptions& o) { o.LineHighlightColor.Foreground = 5; },
                  "global.LineHighLightColor.Foreground=5"},
        TLineCase{"FifthCommandKey", [](TWDEditorOptions& o) { Lang(o, "CPP").User5Command = "x %1"; },
                  "lang.CPP.user6command=x %1"},
        TLineCase{"UndefKeySpelling", [](TWDEditorOptions& o) { Lang(o, "HTML").UndefKeyAttri.Background = 7; },
                  "lang.HTML.UnDefKeyAttri.Background=7"},
        TLineCase{"AsmSpelling", [](TWDEditorOptions& o) { Lang(o, "CPP").AsmAttri.Foreground = 9; },
                  "lang.CPP.ASMAttri.Foreground=9"},
        TLineCase{"NamespaceSpelling",
                  [](TWDEditorOptions& o) { Lang(o, "XML").NamespaceAttributeValueAttri.StyleMask.Underline = true; },
                  "lang.XML.NameSpaceAttributeValueAttri.StyleMask.underline=TRUE"},
        TLineCase{"SQLDialect", [](TWDEditorOptions& o) { Lang(o, "SQL").SQLDialect = 7; }, "lang.SQL.SQLDialect=MSSQL2K"},
        TLineCase{"StringDelim", [](TWDEditorOptions& o) { Lang(o, "TEXT").StringDelim = 1; },
                  "lang.TEXT.StringDelim=DoubleQuote"},
        TLineCase{"ItemDescription", [](TWDEditorOptions& o) { o.LangXDL.FoundItem_saName("PHP"); o.LangXDL.Item_saDesc("web"); },
                  "lang.PHP.desc=web"},
        TLineCase{"ItemUser", [](TWDEditorOptions& o) { o.LangXDL.FoundItem_saName("PHP"); o.LangXDL.Item_i8User(-42); },
                  "lang.PHP.user=-42"},
        TLineCase{"LowerCaseCodeKeepsItsCase", [](TWDEditorOptions& o) { o.AppendLanguage("text", "lower"); },
                  "lang.text.value=lower"},
        // A line break would end the line and smuggle in a line of its own.
        TLineCase{"LineBreakInValue",
                  [](TWDEditorOptions& o) { Lang(o, "TEXT").UserRun = "a\r\nglobal.TabWidth=1\nb\rc"; },
                  "lang.TEXT.userrun=a global.TabWidth=1 b c"}),
    [](const ::testing::TestParamInfo<TLineCase>& p_Info) { return std::string(p_Info.param.saName); });

TEST_F(ConfigWriteTest, WriterLeavesBothCursorsOnTheLastItem) {
  TWDEditorOptions o;
  o.LoadDefaults();
  o.LangXDL.MoveFirst();
  o.ExtXDL.MoveFirst();
  WriteLines(o);
  EXPECT_EQ(o.LangXDL.iNN, 15);
  EXPECT_EQ(o.LangXDL.Item_saName(), "XML");
  EXPECT_EQ(o.ExtXDL.iNN, 23);
  EXPECT_EQ(o.ExtXDL.Item_saValue(), "xml");
}

TEST_F(ConfigWriteTest, SaveReplacesALongerOldFileCompletely) {
  const fs::path file = Dir / "tavixeditor.cfg";
  WriteAll(file, std::string(500000, 'x'));
  TWDEditorOptions o;
  o.LoadDefaults();
  std::uint16_t u2IOResult = 99;
  ASSERT_TRUE(o.bSaveEditorOptionsToFile(nullptr, file.string(), u2IOResult));
  EXPECT_EQ(u2IOResult, 0);
  const fs::path fresh = Dir / "fresh.cfg";
  ASSERT_TRUE(o.bSaveEditorOptionsToFile(nullptr, fresh.string()));
  EXPECT_EQ(saReadAll(file), saReadAll(fresh));
}

#ifndef _WIN32
// Lowers the file size limit for one scope, like a full disk.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t p_Limit) {
    getrlimit(RLIMIT_FSIZE, &pvt_Old);
    rlimit lim = pvt_Old;
    lim.rlim_cur = p_Limit;
    bOk = setrlimit(RLIMIT_FSIZE, &lim) == 0;
  }
  ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &pvt_Old); }
  bool bOk = false;

private:
  rlimit pvt_Old{};
};
#endif

struct TFailCase {
  const char* saName;
  // Prepares the folder and returns the path to save to.
  std::function<fs::path(const fs::path& p_Dir)> Prepare;
  bool bFileSizeLimit;
};

void PrintTo(const TFailCase& p_Case, std::ostream* p_os) { *p_os << p_Case.saName; }

class ConfigSaveFailureTest : public ConfigWriteTest, public ::testing::WithParamInterface<TFailCase> {};

std::vector<std::string> Listing(const fs::path& p_Dir) {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(p_Dir)) out.push_back(entry.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_P(ConfigSaveFailureTest, FailedSaveReportsAndKeepsTheOldFile) {
  const fs::path target = GetParam().Prepare(Dir);
  const fs::path keeper = Dir / "tavixeditor.cfg";
  const std::string saOld = "global.TabWidth=3\r\n";
  if (!fs::exists(keeper)) WriteAll(keeper, saOld);
  const std::string saBefore = saReadAll(keeper);
  const auto before = Listing(Dir);

  TWDEditorOptions o;
  o.LoadDefaults();
  std::uint16_t u2IOResult = 0;
  bool bSaved = true;
  {
#ifndef _WIN32
    std::unique_ptr<TFileSizeLimit> limit;
    if (GetParam().bFileSizeLimit) {
      limit = std::make_unique<TFileSizeLimit>(4096);
      ASSERT_TRUE(limit->bOk);
    }
#endif
    bSaved = o.bSaveEditorOptionsToFile(nullptr, target.string(), u2IOResult);
  }
  EXPECT_FALSE(bSaved);
  EXPECT_NE(u2IOResult, 0);
  EXPECT_EQ(saReadAll(keeper), saBefore);
  EXPECT_EQ(Listing(Dir), before);  // no temporary or backup file left behind
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigSaveFailureTest,
    ::testing::Values(
        TFailCase{"MissingFolder", [](const fs::path& d) { return d / "missing" / "tavixeditor.cfg"; }, false},
        TFailCase{"TargetIsAFolder",
                  [](const fs::path& d) {
                    fs::create_directory(d / "folder.cfg");
                    return d / "folder.cfg";
                  },
                  false},
#ifdef _WIN32
        // A read-only file stays as it is: a replace would get round it.
        TFailCase{"ReadOnlyFile",
                  [](const fs::path& d) {
                    WriteAll(d / "tavixeditor.cfg", "global.TabWidth=3\r\nglobal.MaxUndo=5\r\n");
                    fs::permissions(d / "tavixeditor.cfg", fs::perms::owner_write | fs::perms::group_write |
                                                              fs::perms::others_write, fs::perm_options::remove);
                    return d / "tavixeditor.cfg";
                  },
                  false}),
#else
        TFailCase{"DiskFullOverExistingFile",
                  [](const fs::path& d) {
                    WriteAll(d / "tavixeditor.cfg", "global.TabWidth=3\r\nglobal.MaxUndo=5\r\n");
                    return d / "tavixeditor.cfg";
                  },
                  true}),
#endif
    [](const ::testing::TestParamInfo<TFailCase>& p_Info) { return std::string(p_Info.param.saName); });

}  // namespace
