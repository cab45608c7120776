// Reading output-pane lines as places in files, and character columns as
// byte offsets in a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/output_locations.h"

namespace {

struct TLineCase {
  const char* saName;
  std::string saLine;
  // Each location is {file, line, column}, and column 0 means the line gave none.
  std::vector<TOutputLocation> aExpected;  // the candidates, likeliest first
};

TEST(OutputLocations, LinesOfCompilersScriptsAndFindInFiles) {
  const TLineCase kCases[] = {
      {"gcc error with column", "./hello.c:4:27: error: expected ';' before '}' token",
       {{"./hello.c", 4, 27}, {"./hello.c:4", 27, 0}}},
      {"gcc, CRLF end", "hello.c:4:27: warning: unused\r\n", {{"hello.c", 4, 27}, {"hello.c:4", 27, 0}}},
      {"line without column", "main.c:12: undefined reference to `f'", {{"main.c", 12, 0}}},
      {"absolute path", "/tmp/x y/a.c:3:1: note: here", {{"/tmp/x y/a.c", 3, 1}, {"/tmp/x y/a.c:3", 1, 0}}},
      {"include chain head", "In file included from ./main.c:1:", {{"./main.c", 1, 0}}},
      {"include chain, further lines", "                 from inc/b.h:3,", {{"inc/b.h", 3, 0}}},
      {"traceback", "  File \"/srv/app.py\", line 12, in main", {{"/srv/app.py", 12, 0}}},
      {"traceback of a syntax error", "  File \"tool.py\", line 3", {{"tool.py", 3, 0}}},
      {"find in files, text with colons", "src/a.c:10:4: x = a ? b:1:2;",
       {{"src/a.c", 10, 4}, {"src/a.c:10", 4, 0}}},
      {"name holding a colon", "a:b.c:3:1: error: x", {{"a:b.c", 3, 1}, {"a:b.c:3", 1, 0}}},
      {"drive letter", "C:\\src\\a.c:12:3: error: x", {{"C:\\src\\a.c", 12, 3}, {"C:\\src\\a.c:12", 3, 0}}},
      {"number followed by text is no column", "a.c:12:3x: y", {{"a.c", 12, 0}}},
      {"function heading", "./hello.c: In function 'main':", {}},
      {"make", "make: *** [Makefile:2: all] Error 1", {}},
      {"command line", "gcc -o hello \"./hello.c\"", {}},
      {"source excerpt", "    4 |   return 0 }", {}},
      {"line zero is no line", "a.c:0:1: error", {{"a.c:0", 1, 0}}},
      {"number too long", "a.c:12345678901: x", {}},
      {"empty", "", {}},
      {"colon first", ":12: x", {}},
  };
  for (const TLineCase& Case : kCases) {
    // The case name is added to any failure message, so a failing row can be told apart inside the
    // loop.
    SCOPED_TRACE(Case.saName);
    EXPECT_EQ(OutputLocationsOf(Case.saLine), Case.aExpected);
  }
}

TEST(OutputLocations, CharacterColumnsToBytes) {
  struct TCase {
    const char* saName;
    std::string saLine;
    std::int32_t i4Column;
    std::size_t uExpected;
  };
  const TCase kCases[] = {
      {"ASCII", "int x;", 5, 4},
      {"column 0 and 1 are the start", "int x;", 0, 0},
      {"first column", "int x;", 1, 0},
      {"past the end stops at the end", "int", 40, 3},
      {"two-byte letters count once", "/* \xC3\xA9\xC3\xA9 */ y", 10, 11},
      {"four-byte character", "\xF0\x9F\x98\x80x", 2, 4},
      {"invalid byte is one character", "\xFF\xFEx", 3, 2},
      {"sequence cut short", "\xE2\x82", 2, 1},
      {"tab is one character", "\tx", 2, 1},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.saName);
    EXPECT_EQ(uByteOfColumn(Case.saLine, Case.i4Column), Case.uExpected);
  }
}

}  // namespace
