// u01g_common - conversions between text and numbers, search and replace,
// markup escaping, form encoding and I/O result messages.
//
// Strings are byte strings; case conversion touches ASCII letters only.
#pragma once

#include <cstdint>
#include <string>

// Sleeps the calling thread for that many milliseconds.
void Yield(uint32_t p_u4Milliseconds);

// I/O result codes beyond the message table. A file that is no regular file
// cannot be loaded or saved as a document; an operating-system error that
// fits no table entry is kIOResultOSBase plus its error number (errno; on
// Windows, where the file functions report them, a GetLastError value) and is shown
// with the system's own text, so it never reads as an unrelated entry.
constexpr uint16_t kIOResultFolder = 200;
constexpr uint16_t kIOResultPipe = 201;    // FIFO or socket
constexpr uint16_t kIOResultDevice = 202;  // character or block device
constexpr uint16_t kIOResultOSBase = 1000;
#ifdef _WIN32
// GetLastError values of file operations run well past a thousand.
constexpr uint16_t kIOResultOSLast = kIOResultOSBase + 15999;
#else
constexpr uint16_t kIOResultOSLast = 1999;
#endif

// "<code> <message>"; language -1 leaves the message out ("5 ").
std::string saIOResult(uint16_t p_u2);
std::string saIOResult(uint16_t p_u2, int32_t p_i4Language);

// Integer parsers: leading blanks and tabs, an optional sign, an optional base
// prefix ("$", "x" or "0x" hex, "%" binary, "&" octal), then only digits of
// that base. Anything else, no digits, or a value outside the result type
// gives 0. The sign applies to prefixed values too: "-$10" is -16.
int32_t i4Val(const std::string& p_sa);
int64_t iVal(const std::string& p_sa);
uint64_t u8Val(const std::string& p_sa);

std::string saReverse(const std::string& p_sa);
std::string saTrueFalse(bool p_b);
std::string saStr(int64_t p_i8);

// Replaces every occurrence of p_saSearchFor, case-insensitively unless told
// otherwise. Text that a replacement forms together with its surroundings is
// matched again ('aa' by 'a' in 'aaaa' gives 'a'). When the replacement itself
// contains the search text, or such chains would run away, each occurrence in
// the original text is replaced once instead, left to right, so it always ends
// ('%1' by 'a%1' in 'x%1y' gives 'xa%1y'). An empty search text changes nothing.
std::string saSNRStr(const std::string& p_sa, const std::string& p_saSearchFor,
                     const std::string& p_saReplaceWith);
std::string saSNRStr(const std::string& p_sa, const std::string& p_saSearchFor,
                     const std::string& p_saReplaceWith, bool p_bCaseSensitive);

// Two upper-case hex digits, high nibble first ('41' for 'A').
std::string saCharToHex(char p_ch);
std::string saByteToHex(uint8_t p_b1);

// Form encoding: blank to "+", ASCII letters and digits kept, every other
// byte as "%" and two upper-case hex digits.
std::string saEncodeURI(const std::string& p_sa);

// Escapes " & ' < > as entities; every other byte is copied.
std::string saHTMLScrub(const std::string& p_s);

// Decodes &amp; &lt; &gt; &quot; &apos; (any letter case) and &#00; to &#31;,
// in one pass: a decoded '&' never starts another entity, so
// saHTMLUnscrub(saHTMLScrub(x)) == x for every x.
std::string saHTMLUnscrub(const std::string& p_s);

// Trimmed and lower-cased: "on" and "-1" are true, otherwise true when the
// first character is 't', 'y' or '1'.
bool bVal(const std::string& p_sa);
