// Encodings at the file's edge: detection, decoding only when it is
// lossless, encoding back with the mark, and the piecewise decoder giving
// the same text as the whole-buffer one wherever the pieces are cut.
#include "foundation/u01g_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using E = TEncodingId;

// All 256 byte values, 0 to 255 in order.
std::string saAllBytes() {
  std::string sa;
  for (int i = 0; i < 256; ++i) sa.push_back(static_cast<char>(i));
  return sa;
}

struct TDetectCase {
  const char* saName;
  std::string saBytes;
  // The encoding taken for 8-bit text that is not valid UTF-8, as the Latin rows show.
  TEncodingId eFallback;
  // Holds the id and the BOM flag. The two are compared through saEncodingName, whose names
  // include the mark.
  TTextEncoding Expected;
  std::string saText;  // the decoded text, unless Bytes
};

// The rows fix the order of the checks: a BOM first, then valid UTF-8 without a mark, then a
// BOM-less UTF-16 guess, otherwise the fallback. Anything that would not decode losslessly, or
// that holds NUL characters, becomes Bytes. This includes a BOM followed by invalid data, which
// does not fall back.
TEST(Encoding, DetectionTable) {
  const std::vector<TDetectCase> aCases = {
      {"empty", "", E::Windows1252, {E::Utf8, false}, ""},
      {"ascii", "int x;\r\n", E::Windows1252, {E::Utf8, false}, "int x;\r\n"},
      {"valid utf8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", E::Windows1252, {E::Utf8, false},
       "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"utf8 bom", "\xEF\xBB\xBFhi", E::Windows1252, {E::Utf8, true}, "hi"},
      {"utf8 bom alone", "\xEF\xBB\xBF", E::Windows1252, {E::Utf8, true}, ""},
      {"utf8 bom, invalid after", "\xEF\xBB\xBFh\xE9", E::Windows1252, {E::Bytes, false}, ""},
      {"utf16le bom", "\xFF\xFEh\0\xE9\0"s, E::Windows1252, {E::Utf16LE, true}, "h\xC3\xA9"},
      {"utf16be bom", "\xFE\xFF\0h\x20\xAC"s, E::Windows1252, {E::Utf16BE, true}, "h\xE2\x82\xAC"},
      {"utf16le bom, pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, E::Windows1252, {E::Utf16LE, true}, "\xF0\x9F\x98\x80"},
      {"utf16le bom, unpaired high", "\xFF\xFEh\0\x3D\xD8h\0"s, E::Windows1252, {E::Bytes, false}, ""},
      {"utf16le bom, lone low", "\xFF\xFE\x00\xDEh\0"s, E::Windows1252, {E::Bytes, false}, ""},
      {"utf16le bom, high at end", "\xFF\xFEh\0\x3D\xD8"s, E::Windows1252, {E::Bytes, false}, ""},
      {"utf16le bom, odd count", "\xFF\xFEh\0i"s, E::Windows1252, {E::Bytes, false}, ""},
      {"utf32le bom", "\xFF\xFE\0\0h\0\0\0\x00\xF6\x01\0"s, E::Windows1252, {E::Utf32LE, true}, "h\xF0\x9F\x98\x80"},
      {"utf32be bom", "\0\0\xFE\xFF\0\0\0h"s, E::Windows1252, {E::Utf32BE, true}, "h"},
      {"utf32le bom, beyond unicode", "\xFF\xFE\0\0\0\0\x11\0"s, E::Windows1252, {E::Bytes, false}, ""},
      {"latin text, 1252", "caf\xE9 \x80", E::Windows1252, {E::Windows1252, false}, "caf\xC3\xA9 \xE2\x82\xAC"},
      {"latin text, 8859-1", "caf\xE9 \x80", E::Latin1, {E::Latin1, false}, "caf\xC3\xA9 \xC2\x80"},
      {"truncated utf8 is not utf8", "ab\xE2\x82", E::Windows1252, {E::Windows1252, false},
       "ab\xC3\xA2\xE2\x80\x9A"},
      {"overlong slash is not utf8", "\xC0\xAF", E::Latin1, {E::Latin1, false}, "\xC3\x80\xC2\xAF"},
      {"encoded surrogate is not utf8", "\xED\xA0\x80", E::Latin1, {E::Latin1, false}, "\xC3\xAD\xC2\xA0\xC2\x80"},
      {"utf16le without bom", "h\0e\0l\0l\0o\0\r\0\n\0"s, E::Windows1252, {E::Utf16LE, false}, "hello\r\n"},
      {"utf16be without bom", "\0h\0\xE9\0!"s, E::Windows1252, {E::Utf16BE, false}, "h\xC3\xA9!"},
      {"binary with nuls", "\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0"s, E::Windows1252, {E::Bytes, false}, ""},
      {"valid utf8 with a nul", "ab\0cd"s, E::Windows1252, {E::Bytes, false}, ""},
      {"utf16-like but holds nul characters", "a\0\0\0b\0\0\0"s, E::Windows1252, {E::Bytes, false}, ""},
  };
  for (const TDetectCase& Case : aCases) {
    SCOPED_TRACE(Case.saName);
    const TTextEncoding Found = DetectEncoding(Case.saBytes, Case.eFallback);
    EXPECT_EQ(saEncodingName(Found), saEncodingName(Case.Expected));
    std::string saText;
    ASSERT_TRUE(bDecodeText(Case.saBytes, Found, saText));
    // Bytes has no defined text to compare, but decoding and encoding must still succeed so that
    // the file round-trips.
    if (Found.eId != E::Bytes) {
      EXPECT_EQ(saText, Case.saText);
    }
    // Unchanged, every file goes back byte for byte.
    std::string saBack;
    std::size_t uBad = 0;
    // Encoding the decoded text with the encoding found, mark included, must rebuild the input
    // exactly, even for Bytes.
    ASSERT_TRUE(bEncodeText(saText, Found, saBack, uBad));
    EXPECT_EQ(saBack, Case.saBytes);
  }
}

// Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D unassigned. The last check shows they decode
// to the code points of the same value, which is why they encode back to the same bytes.
TEST(Encoding, EverySingleByteRoundTrips) {
  // All 256 bytes: Windows-1252's five unassigned ones too.
  const std::string saBytes = saAllBytes();
  for (TEncodingId eId : {E::Windows1252, E::Latin1}) {
    SCOPED_TRACE(saEncodingKey(eId));
    std::string saText;
    ASSERT_TRUE(bDecodeText(saBytes, {eId, false}, saText));
    EXPECT_TRUE(bValidUtf8(saText));
    std::string saBack;
    std::size_t uBad = 0;
    ASSERT_TRUE(bEncodeText(saText, {eId, false}, saBack, uBad));
    EXPECT_EQ(saBack, saBytes);
  }
  std::string saText;
  ASSERT_TRUE(bDecodeText("\x81\x8D\x8F\x90\x9D", {E::Windows1252, false}, saText));
  EXPECT_EQ(saText, "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
}

// uBad is the offset in the UTF-8 text where the first character that cannot be encoded starts:
// 'ab€' in 8859-1 gives 2, 'line\n中' in 1252 gives 5. UTF-8 and Bytes keep an invalid byte as it
// is, while UTF-16 refuses it.
TEST(Encoding, EncodingTextTable) {
  struct TCase {
    const char* saName;
    std::string saText;
    TTextEncoding Encoding;
    bool bOk;
    std::string saBytes;  // when ok
    std::size_t uBad;     // when not
  };
  const std::vector<TCase> aCases = {
      {"e acute in 1252", "A\xC3\xA9", {E::Windows1252, false}, true, "A\xE9", 0},
      {"euro in 1252", "\xE2\x82\xAC", {E::Windows1252, false}, true, "\x80", 0},
      {"euro not in 8859-1", "ab\xE2\x82\xAC", {E::Latin1, false}, false, "", 2},
      {"u+0080 not in 1252", "x\xC2\x80", {E::Windows1252, false}, false, "", 1},
      {"cjk not in 1252", "line\n\xE4\xB8\xAD", {E::Windows1252, false}, false, "", 5},
      {"A in utf16le with bom", "A", {E::Utf16LE, true}, true, "\xFF\xFE" "A\0"s, 0},
      {"pair in utf16be", "\xF0\x9F\x98\x80", {E::Utf16BE, false}, true, "\xD8\x3D\xDE\x00"s, 0},
      {"utf32be with bom", "\xC3\xA9", {E::Utf32BE, true}, true, "\0\0\xFE\xFF\0\0\0\xE9"s, 0},
      {"utf8 with bom", "x", {E::Utf8, true}, true, "\xEF\xBB\xBFx", 0},
      {"invalid byte kept in utf8", "a\xFF", {E::Utf8, false}, true, "a\xFF", 0},
      {"invalid byte kept as bytes", "a\xFF", {E::Bytes, false}, true, "a\xFF", 0},
      {"invalid byte not in utf16", "abcdefghij\xFF", {E::Utf16LE, true}, false, "", 10},
      {"cut sequence not in 1252", "abc\xC3", {E::Windows1252, false}, false, "", 3},
  };
  for (const TCase& Case : aCases) {
    SCOPED_TRACE(Case.saName);
    std::string saBytes;
    // 999 is a marker value, so a failure that leaves uBad unset shows up as a mismatch.
    std::size_t uBad = 999;
    ASSERT_EQ(bEncodeText(Case.saText, Case.Encoding, saBytes, uBad), Case.bOk);
    if (Case.bOk) {
      EXPECT_EQ(saBytes, Case.saBytes);
    } else {
      EXPECT_EQ(uBad, Case.uBad);
    }
  }
}

// Feeds the bytes in pieces of p_uPiece; false when the decoder refuses.
bool bDecodeInPieces(TEncodingId p_eId, const std::string& p_saBytes, std::size_t p_uPiece, std::string& p_saText,
                     bool p_bRejectNul = false) {
  TTextDecoder Decoder(p_eId, p_bRejectNul);
  p_saText.clear();
  // substr clamps the last piece, so it may be shorter than p_uPiece.
  for (std::size_t u = 0; u < p_saBytes.size(); u += p_uPiece) {
    std::string_view svText;
    if (!Decoder.bDecode(std::string_view(p_saBytes).substr(u, p_uPiece), svText)) return false;
    // Each piece's text is appended before the next bDecode call.
    p_saText.append(svText);
  }
  // bFinish is the last chance to refuse. Input left unfinished at the end, such as a cut UTF-8
  // sequence, must be refused either by bDecode or by bFinish.
  return Decoder.bFinish();
}

// The text is doubled so that cuts fall at different offsets inside characters in the two copies.
// Piece sizes 1 to 9 reach every cut inside the 4-byte units.
TEST(Encoding, PiecesCutAnywhereGiveTheWholeText) {
  // Every character width of each encoding, so some cut lands inside each.
  const std::string saText = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z\r\n\xC2\x81";
  for (TEncodingId eId : {E::Utf8, E::Utf16LE, E::Utf16BE, E::Utf32LE, E::Utf32BE}) {
    SCOPED_TRACE(saEncodingKey(eId));
    std::string saBytes;
    std::size_t uBad = 0;
    ASSERT_TRUE(bEncodeText(saText + saText, {eId, false}, saBytes, uBad));
    for (std::size_t uPiece = 1; uPiece <= 9; ++uPiece) {
      SCOPED_TRACE(uPiece);
      std::string saDecoded;
      ASSERT_TRUE(bDecodeInPieces(eId, saBytes, uPiece, saDecoded));
      EXPECT_EQ(saDecoded, saText + saText);
    }
  }
  std::string saDecoded;
  // Single-byte decoding fed in pieces of 7 must match the whole-buffer decode.
  ASSERT_TRUE(bDecodeInPieces(E::Windows1252, saAllBytes(), 7, saDecoded));
  std::string saWhole;
  ASSERT_TRUE(bDecodeText(saAllBytes(), {E::Windows1252, false}, saWhole));
  EXPECT_EQ(saDecoded, saWhole);
}

// Each input is refused at piece sizes 1, 3 and 64, so the bad unit is caught whether it is split
// across pieces or lies whole in one.
TEST(Encoding, PiecesRefuseWhatWouldNotComeBack) {
  struct TCase {
    const char* saName;
    TEncodingId eId;
    std::string saBytes;
    bool bRejectNul;
  };
  const std::vector<TCase> aCases = {
      {"utf16 unpaired high", E::Utf16LE, "a\0\x3D\xD8" "b\0"s, false},
      {"utf16 lone low", E::Utf16BE, "\0a\xDE\x00"s, false},
      {"utf16 odd count", E::Utf16LE, "a\0b"s, false},
      {"utf16 high at the end", E::Utf16LE, "a\0\x3D\xD8"s, false},
      {"utf32 beyond unicode", E::Utf32LE, "\0\0\x11\0"s, false},
      {"utf8 invalid byte", E::Utf8, "abc\xFF" "def", false},
      {"utf8 cut at the end", E::Utf8, "abc\xE2\x82", false},
      {"utf8 overlong", E::Utf8, "ab\xE0\x80\x80", false},
      {"utf8 nul when refused", E::Utf8, "abcdefghijklmnop\0q"s, true},
  };
  for (const TCase& Case : aCases)
    for (std::size_t uPiece : {1u, 3u, 64u}) {
      SCOPED_TRACE(std::string(Case.saName) + " / " + std::to_string(uPiece));
      std::string saText;
      EXPECT_FALSE(bDecodeInPieces(Case.eId, Case.saBytes, uPiece, saText, Case.bRejectNul));
    }
  std::string saText;
  // Without bRejectNul a NUL in UTF-8 passes, so the last row above is refused only because it
  // asked to reject NUL.
  EXPECT_TRUE(bDecodeInPieces(E::Utf8, "ab\0c"s, 2, saText, false));
}

TEST(Encoding, LongAsciiRunsStillFindEveryBadByte) {
  // ASCII is checked many bytes at a time: a bad byte at any place in a
  // long run must still be found, and a NUL where it is refused.
  const std::string saRun(200, 'x');
  for (std::size_t u = 0; u < saRun.size(); ++u) {
    SCOPED_TRACE(u);
    // At each position: 0xFF is invalid, and a NUL is valid for bValidUtf8 but refused by the
    // decoder when asked. Pieces of 128 make the run cross a piece boundary. A two-byte character
    // put in place of the byte must also validate.
    std::string sa = saRun;
    sa[u] = '\xFF';
    EXPECT_FALSE(bValidUtf8(sa));
    sa[u] = '\0';
    EXPECT_TRUE(bValidUtf8(sa));
    std::string saText;
    EXPECT_FALSE(bDecodeInPieces(E::Utf8, sa, 128, saText, true));
    EXPECT_TRUE(bDecodeInPieces(E::Utf8, sa, 128, saText, false));
    sa[u] = '\xC3';
    sa.insert(u + 1, 1, '\xA9');
    EXPECT_TRUE(bValidUtf8(sa));
  }
  EXPECT_TRUE(bValidUtf8(saRun));
}

TEST(Encoding, NamesAndKeys) {
  EXPECT_EQ(saEncodingName({E::Utf16LE, true}), "UTF-16 LE BOM");
  EXPECT_EQ(saEncodingName({E::Utf8, false}), "UTF-8");
  EXPECT_EQ(saEncodingName({E::Windows1252, false}), "Windows-1252");
  // Every fallback encoding's key must read back to the same id.
  for (TEncodingId eId : FallbackEncodings()) {
    TEncodingId eBack = E::Utf8;
    ASSERT_TRUE(bEncodingFromKey(saEncodingKey(eId), eBack));
    EXPECT_EQ(eBack, eId);
  }
  TEncodingId eBack = E::Latin1;
  // An unknown key returns false and leaves the output as it was, Latin1 here.
  EXPECT_FALSE(bEncodingFromKey("klingon", eBack));
  EXPECT_EQ(eBack, E::Latin1);
}

}  // namespace
