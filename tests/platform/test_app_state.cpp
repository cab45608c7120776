// The state file: its text read back as written, damage read as defaults,
// the recent-file list's rules, and the file on disk shared by two writers.
#include "platform/app_state.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/fake_terminal.h"

namespace {

using TRecent = std::vector<TRecentFile>;

std::string saReadAll(const std::string& p_saPath) {
  std::ifstream In(p_saPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

TAppStateValues Defaults() { return {}; }

struct TParseCase {
  const char* lpName;
  std::string saText;
  bool bWordWrap;
  bool bRunInTerminal;
  TRecent aRecent;
  std::vector<std::string> asaUnknown;
};

// Whatever the file holds, reading it gives values: the damaged parts are
// defaults, the rest is taken.
TEST(StateFile, DamagedTextReadsAsDefaultsAndTheRestIsTaken) {
  std::string saTwelve;
  TRecent aFirstTen;
  for (int i = 1; i <= 12; ++i) {
    saTwelve += "recent=" + std::to_string(i) + " /f" + std::to_string(i) + "\n";
    if (i <= 10) aFirstTen.push_back({"/f" + std::to_string(i), i});
  }
  const std::vector<TParseCase> Cases = {
      {"Empty", "", false, true, {}, {}},
      {"KnownKeys", "view.word_wrap=1\nrun.in_terminal=0\n", true, false, {}, {}},
      {"WordsForBooleans", "view.word_wrap=true\nrun.in_terminal=false\n", true, false, {}, {}},
      {"GarbageLines",
       std::string("\x01\x02\xff garbage\n=no key\n\n# view.word_wrap=1\nview.word_wrap\nview.word_wrap=1\n"), true,
       true, {}, {}},
      {"BadValuesAreDefaults", "view.word_wrap=yes\nrun.in_terminal=\nview.word_wrap= 1\n", false, true, {}, {}},
      {"LastOfARepeatedKeyCounts", "view.word_wrap=1\nview.word_wrap=0\n", false, true, {}, {}},
      {"CarriageReturnIsPartOfTheValue", "view.word_wrap=1\r\n", false, true, {}, {}},
      {"NoFinalLineBreak", "run.in_terminal=0", false, false, {}, {}},
      {"DamagedRecentEntriesDropped",
       "recent=abc /x\nrecent=0 /zero\nrecent=-3 /neg\nrecent=7\nrecent=7 \nrecent=99999999999 /big\n"
       "recent=5 /ok\nrecent=2  /two blanks\n",
       false, true, {{"/ok", 5}, {" /two blanks", 2}}, {}},
      {"PathsKeptWhole", "recent=3 /a=b/c d/\xc3\xbc\xff\t'\"$(x)`y`.txt\nrecent=1 /=\n", false, true,
       {{"/a=b/c d/\xc3\xbc\xff\t'\"$(x)`y`.txt", 3}, {"/=", 1}}, {}},
      {"RepeatedPathKeepsTheFirst", "recent=4 /a\nrecent=9 /a\nrecent=1 /b\n", false, true, {{"/a", 4}, {"/b", 1}},
       {}},
      {"TooManyRecentKeepsTheNewestTen", saTwelve, false, true, aFirstTen, {}},
      {"UnknownKeysKept", "encoding.fallback=latin1\nview.word_wrap=1\nlarge.threshold=1=2\n", true, true, {},
       {"encoding.fallback=latin1", "large.threshold=1=2"}},
  };
  for (const TParseCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const TAppStateValues Values = ParseAppState(Case.saText);
    EXPECT_EQ(Values.bWordWrap, Case.bWordWrap);
    EXPECT_EQ(Values.bRunInTerminal, Case.bRunInTerminal);
    EXPECT_EQ(Values.aRecentFiles, Case.aRecent);
    EXPECT_EQ(Values.asaUnknownLines, Case.asaUnknown);
    // What was taken is written back and read again unchanged.
    EXPECT_EQ(ParseAppState(saFormatAppState(Values)), Values);
  }
}

// Values of every kind survive the text, the odd paths included; a value
// with a line break cannot sneak a line of its own into the file.
TEST(StateFile, WrittenTextReadsBackTheSameValues) {
  TAppStateValues Values;
  Values.bWordWrap = true;
  Values.bRunInTerminal = false;
  Values.aRecentFiles = {{"/home/u/a = b.txt", 12}, {"/x/ spaces  and\ttabs ", 1},
                         {"/\xe6\x97\xa5\xe6\x9c\xac/\xff\xfe raw", 400000}, {"/q/'\"$(rm -rf x)`y`\\", 2},
                         {"/r/ends in cr\r", 3}};
  Values.asaUnknownLines = {"future.key=some value"};
  const std::string saText = saFormatAppState(Values);
  EXPECT_EQ(ParseAppState(saText), Values) << saText;
  EXPECT_NE(saText.find("view.word_wrap=1\n"), std::string::npos) << saText;
  EXPECT_NE(saText.find("recent=12 /home/u/a = b.txt\n"), std::string::npos) << saText;

  TAppStateValues Injected;
  Injected.aRecentFiles = {{"/evil\nview.word_wrap=1", 1}, {"/fine", 2}};
  const TAppStateValues Read = ParseAppState(saFormatAppState(Injected));
  EXPECT_FALSE(Read.bWordWrap);
  EXPECT_EQ(Read.aRecentFiles, (TRecent{{"/fine", 2}}));
}

struct TListCase {
  const char* lpName;
  TRecent aBefore;
  std::string saNoted;
  TRecent aAfter;
};

TEST(StateFile, NotingARecentFilePutsItFirstAndKeepsTen) {
  TRecent aTen, aTenNoted, aTenAgain;
  for (int i = 1; i <= 10; ++i) aTen.push_back({"/f" + std::to_string(i), i});
  aTenNoted = aTen;
  aTenNoted.pop_back();
  aTenNoted.insert(aTenNoted.begin(), {"/new", 1});
  aTenAgain = aTen;
  std::rotate(aTenAgain.begin(), aTenAgain.begin() + 6, aTenAgain.begin() + 7);  // /f7 first, its line kept
  const std::vector<TListCase> Cases = {
      {"IntoEmpty", {}, "/a", {{"/a", 1}}},
      {"NewGoesFirst", {{"/a", 4}}, "/b", {{"/b", 1}, {"/a", 4}}},
      {"KnownMovesUpWithItsLine", {{"/a", 4}, {"/b", 8}}, "/b", {{"/b", 8}, {"/a", 4}}},
      {"EleventhDropsTheOldest", aTen, "/new", aTenNoted},
      {"KnownOfTenDropsNone", aTen, "/f7", aTenAgain},
      {"LineBreakInPathNotStored", {{"/a", 4}}, "/b\nc", {{"/a", 4}}},
      {"EmptyNotStored", {{"/a", 4}}, "", {{"/a", 4}}},
  };
  for (const TListCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TRecent aList = Case.aBefore;
    NoteRecentFile(aList, Case.saNoted);
    EXPECT_EQ(aList, Case.aAfter);
  }
  TRecent aList = {{"/a", 4}};
  EXPECT_TRUE(bSetRecentLine(aList, "/a", 17));
  EXPECT_FALSE(bSetRecentLine(aList, "/gone", 3));
  EXPECT_EQ(aList, (TRecent{{"/a", 17}}));
}

// The file on disk: under the state folder, made with its folders, missing
// or damaged means defaults, and two windows writing keep each other's changes.
TEST(StateFile, TheFileUnderTheStateFolderIsSharedByItsWriters) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string saBase = Dir.path().toStdString() + "/state home";
  TScopedEnv Env;
  Env.Set("XDG_STATE_HOME", saBase.c_str());
  const std::string saFile = saAppStateFilePath();
  EXPECT_EQ(saFile, saBase + "/tavixedit/state.ini");

  TAppState First(saFile);
  EXPECT_EQ(First.Values(), Defaults());
  std::string saError;
  ASSERT_TRUE(First.bChange([](TAppStateValues& p_V) { p_V.bWordWrap = true; }, saError)) << saError;
  // The folders are the user's own: the paths in it are nobody else's business.
  struct stat Info {};
  ASSERT_EQ(::stat((saBase + "/tavixedit").c_str(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 0777, 0700u);

  TAppState Second(saFile);
  EXPECT_TRUE(Second.Values().bWordWrap);
  ASSERT_TRUE(Second.bChange([](TAppStateValues& p_V) { NoteRecentFile(p_V.aRecentFiles, "/second"); }, saError));
  // The first window's next change builds on what the second wrote.
  ASSERT_TRUE(First.bChange([](TAppStateValues& p_V) { NoteRecentFile(p_V.aRecentFiles, "/first"); }, saError));
  EXPECT_EQ(First.Values().aRecentFiles, (TRecent{{"/first", 1}, {"/second", 1}}));
  EXPECT_EQ(ParseAppState(saReadAll(saFile)), First.Values());

  // Damage on disk is defaults for the next reader, and is written over.
  std::ofstream(saFile, std::ios::binary | std::ios::trunc) << "\x01\x02 not a state file\nview.word_wrap=maybe\n";
  TAppState Third(saFile);
  EXPECT_EQ(Third.Values(), Defaults());
}

// A state folder that cannot be made: the change is refused with a reason,
// and later changes build on the ones kept in memory.
TEST(StateFile, AnUnwritableFileKeepsTheChangesInMemory) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string saBlocker = Dir.path().toStdString() + "/not a folder";
  std::ofstream(saBlocker) << "x";
  TAppState State(saBlocker + "/tavixedit/state.ini");
  std::string saError;
  EXPECT_FALSE(State.bChange([](TAppStateValues& p_V) { NoteRecentFile(p_V.aRecentFiles, "/one"); }, saError));
  EXPECT_NE(saError.find(saBlocker), std::string::npos) << saError;
  EXPECT_FALSE(State.bChange([](TAppStateValues& p_V) { NoteRecentFile(p_V.aRecentFiles, "/two"); }, saError));
  EXPECT_EQ(State.Values().aRecentFiles, (TRecent{{"/two", 1}, {"/one", 1}}));
}

}  // namespace
