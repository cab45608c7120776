// u01g_encoding - the encodings a file may come in, decided at the file's
// edge: detection, decoding to the editor's UTF-8 and encoding back.
//
// A file is decoded only when encoding the decoded text again gives back
// exactly the bytes read; otherwise it stays bytes (TEncodingId::Bytes), and
// bytes are written back as they are. A byte-order mark is never part of the
// decoded text: it is remembered beside it (TTextEncoding::bBom).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TEncodingId : std::uint8_t { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Windows1252, Latin1, Bytes };

struct TTextEncoding {
  TEncodingId eId = TEncodingId::Utf8;
  bool bBom = false;
  bool operator==(const TTextEncoding&) const = default;
};

// "UTF-8", "UTF-8 BOM", "UTF-16 LE BOM", "UTF-16 BE", "Windows-1252",
// "ISO-8859-1", "Bytes" (a file kept undecoded).
std::string saEncodingName(const TTextEncoding& p_Encoding);
// What a user may choose to reopen or save with, in menu order.
const std::vector<TTextEncoding>& EncodingChoices();
// The single-byte encodings a text that is not UTF-8 may fall back to.
const std::vector<TEncodingId>& FallbackEncodings();
// The fallback's name in the state file ("windows-1252", "iso-8859-1");
// an unknown name gives false.
std::string saEncodingKey(TEncodingId p_eId);
bool bEncodingFromKey(std::string_view p_svKey, TEncodingId& p_eId);

// The byte-order mark the bytes begin with: its length (0 for none) and
// encoding. UTF-32 LE is tried before UTF-16 LE, whose mark it begins with.
std::size_t uBomLength(std::string_view p_svBytes, TEncodingId& p_eId);
// The mark written ahead of the text in this encoding.
std::string_view svBomOf(TEncodingId p_eId);

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool bValidUtf8(std::string_view p_svBytes);

// An open file's encoding: a byte-order mark wins; then text that is valid
// UTF-8 and has no NUL is UTF-8; text with NULs is UTF-16 without a mark
// when it reads as such, otherwise binary and kept as bytes; anything else
// is the fallback. Every answer but Bytes decodes without loss.
TTextEncoding DetectEncoding(std::string_view p_svBytes, TEncodingId p_eFallback);

// The bytes of a file (its mark included when p_Encoding has one) as UTF-8
// text; false when they are not such text or would not be written back the
// same. Bytes and UTF-8 without a mark are taken as they are.
bool bDecodeText(std::string_view p_svBytes, const TTextEncoding& p_Encoding, std::string& p_saText);

// The file's bytes for a text, with the mark when p_Encoding has one. False
// when the text holds a character the encoding cannot hold (an invalid UTF-8
// byte counts as one, except for UTF-8 and Bytes, which keep any byte):
// p_uBadOffset is then its byte offset in the text.
bool bEncodeText(std::string_view p_svText, const TTextEncoding& p_Encoding, std::string& p_saBytes,
                 std::size_t& p_uBadOffset);

// Decodes a file piece by piece as it is read, so a large file goes to the
// editor without a whole copy. Pieces may end anywhere, inside a character
// too. Each piece is decoded and encoded again and compared with the bytes
// it came from.
class TTextDecoder {
public:
  // The mark, if any, must already be cut off the bytes. With p_bRejectNul a
  // NUL byte fails the decoding (a UTF-8 guess that may be binary).
  explicit TTextDecoder(TEncodingId p_eId, bool p_bRejectNul = false);
  // The next piece's text, valid until the next call. False when the bytes
  // are not text in this encoding that would be written back the same. For
  // UTF-8 and Bytes the text is the piece itself.
  bool bDecode(std::string_view p_svBytes, std::string_view& p_svText);
  // After the last piece: false when the bytes end inside a character.
  bool bFinish() const;

private:
  bool pvt_bDecodeUnits(std::string_view p_svBytes, std::string_view& p_svText);

  TEncodingId pvt_eId;
  bool pvt_bRejectNul;
  std::string pvt_saCarry;  // bytes of a character the last piece cut
  std::string pvt_saText;  // the carried character's text
  std::unique_ptr<char[]> pvt_lpBuffer;
  std::size_t pvt_uBuffer = 0;
  std::string pvt_saCheck;
};
