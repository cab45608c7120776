// Loading a file in its encoding: several megabytes, so characters and
// surrogate pairs are cut between reads, a guess that fails late in the file
// (after text went into the editor), and a chosen encoding that does not fit
// leaving the editor as it was.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/u01g_encoding.h"
#include "platform/source_editor.h"
#include "tests/platform/editor_test_support.h"

namespace {

using namespace std::string_literals;

class SourceEditorEncoding : public EditorFileTest {};

// About p_uBytes of text whose characters of one to four bytes fall on
// every offset, ending with p_saTail.
std::string saMixedText(std::size_t p_uBytes, const std::string &p_saTail) {
  const std::string saPiece = "ab\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\n";  // 15 bytes: odd, so offsets wander
  std::string sa;
  while (sa.size() < p_uBytes) sa += saPiece;
  return sa + p_saTail;
}

std::string saEncoded(const std::string &p_saText, const TTextEncoding &p_Encoding) {
  std::string sa;
  std::size_t uBad = 0;
  EXPECT_TRUE(bEncodeText(p_saText, p_Encoding, sa, uBad));
  return sa;
}

TEST_F(SourceEditorEncoding, LargeFilesInEveryEncoding) {
  const std::string saText = saMixedText(3u << 20, "end");
  struct TCase {
    const char *saName;
    std::string saBytes;
    TTextEncoding Expected;
    std::string saShown;
  };
  const std::vector<TCase> aCases = {
      {"utf8", saText, {TEncodingId::Utf8, false}, saText},
      {"utf8 bom", saEncoded(saText, {TEncodingId::Utf8, true}), {TEncodingId::Utf8, true}, saText},
      {"utf16le bom", saEncoded(saText, {TEncodingId::Utf16LE, true}), {TEncodingId::Utf16LE, true}, saText},
      {"utf16be bom", saEncoded(saText, {TEncodingId::Utf16BE, true}), {TEncodingId::Utf16BE, true}, saText},
      {"utf32le bom", saEncoded(saText, {TEncodingId::Utf32LE, true}), {TEncodingId::Utf32LE, true}, saText},
      // Late failures: megabytes went in before the file turned out otherwise.
      {"invalid utf8 at the end", saText + "\xE9", {TEncodingId::Windows1252, false}, ""},
      {"nul at the end", saText + "\0"s, {TEncodingId::Bytes, false}, saText + "\0"s},
      {"unpaired surrogate at the end", saEncoded(saText, {TEncodingId::Utf16LE, true}) + "\x3D\xD8"s,
       {TEncodingId::Bytes, false}, saEncoded(saText, {TEncodingId::Utf16LE, true}) + "\x3D\xD8"s},
      {"odd byte at the end", saEncoded(saText, {TEncodingId::Utf16BE, true}) + "x",
       {TEncodingId::Bytes, false}, saEncoded(saText, {TEncodingId::Utf16BE, true}) + "x"},
  };
  TSourceEditor Editor(TEditorKind::Language);
  for (const TCase &Case : aCases) {
    SCOPED_TRACE(Case.saName);
    TTextEncoding Encoding{TEncodingId::Windows1252, false};
    std::uint16_t u2IOResult = 0;
    ASSERT_TRUE(Editor.bLoadFile(WriteFile("big.txt", Case.saBytes), u2IOResult, Encoding, true));
    EXPECT_EQ(saEncodingName(Encoding), saEncodingName(Case.Expected));
    const std::string saShown = Editor.saText();
    if (!Case.saShown.empty()) {
      EXPECT_TRUE(saShown == Case.saShown);  // megabytes: no printout
    }
    EXPECT_FALSE(Editor.bModified());
    EXPECT_FALSE(Editor.bCanUndo());
    // Whatever was found, the text goes back to the same bytes.
    EXPECT_TRUE(saEncoded(saShown, Encoding) == Case.saBytes);
  }
}

TEST_F(SourceEditorEncoding, ChosenEncodingThatDoesNotFitChangesNothing) {
  TSourceEditor Editor(TEditorKind::Language);
  Editor.SetText("kept");
  struct TCase {
    const char *saName;
    std::string saBytes;
    TEncodingId eChosen;
  };
  const std::vector<TCase> aCases = {
      {"odd count as utf16", "abc", TEncodingId::Utf16LE},
      {"invalid utf8", saMixedText(2u << 20, "\xFF"), TEncodingId::Utf8},
      {"beyond unicode as utf32", "\0\0\x11\0"s, TEncodingId::Utf32LE},
  };
  for (const TCase &Case : aCases) {
    SCOPED_TRACE(Case.saName);
    TTextEncoding Encoding{Case.eChosen, false};
    std::uint16_t u2IOResult = 99;
    EXPECT_FALSE(Editor.bLoadFile(WriteFile("f.txt", Case.saBytes), u2IOResult, Encoding, false));
    EXPECT_EQ(u2IOResult, 0);
    EXPECT_EQ(Editor.saText(), "kept");
  }
  // A chosen encoding takes its own mark off, and only its own.
  TTextEncoding Encoding{TEncodingId::Utf16BE, false};
  std::uint16_t u2IOResult = 0;
  ASSERT_TRUE(Editor.bLoadFile(WriteFile("m.txt", "\xFE\xFF\0h"s), u2IOResult, Encoding, false));
  EXPECT_EQ(saEncodingName(Encoding), "UTF-16 BE BOM");
  EXPECT_EQ(Editor.saText(), "h");
  Encoding = {TEncodingId::Latin1, false};
  ASSERT_TRUE(Editor.bLoadFile(WriteFile("m.txt", "\xFE\xFF\0h"s), u2IOResult, Encoding, false));
  EXPECT_EQ(saEncodingName(Encoding), "ISO-8859-1");
  EXPECT_EQ(Editor.saText(), "\xC3\xBE\xC3\xBF\0h"s);
}

}  // namespace
