// u01g_tavix - file-name and string surgery.
#include "foundation/u01g_tavix.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "foundation/u01g_ascii.h"

std::string saFileNameNoExt(const std::string& p_saFileName) {
  // The name begins after the last '/' or '\', so the dot search from iName never sees dots in
  // folder names.
  const std::size_t iSlash = p_saFileName.find_last_of("/\\");
  const std::size_t iName = iSlash == std::string::npos ? 0 : iSlash + 1;
  // The first dot of the name is taken, so "a.tar.gz" gives "a"; a name without a dot comes back
  // unchanged.
  const std::size_t iDot = p_saFileName.find('.', iName);
  return iDot == std::string::npos ? p_saFileName : p_saFileName.substr(0, iDot);
}

std::string saRepeatChar(char p_ch, int32_t p_iHowMany) {
  if (p_iHowMany <= 0) return std::string();
  // A count too large to allocate throws a std::exception (length_error or bad_alloc), which
  // becomes an empty string.
  try {
    return std::string(static_cast<std::size_t>(p_iHowMany), p_ch);
  } catch (const std::exception&) {
    return std::string();
  }
}

std::string saProper(const std::string& p_saSentence) {
  std::size_t iBegin = 0, iEnd = p_saSentence.size();
  while (iBegin < iEnd && static_cast<unsigned char>(p_saSentence[iBegin]) <= 32) ++iBegin;
  while (iEnd > iBegin && static_cast<unsigned char>(p_saSentence[iEnd - 1]) <= 32) --iEnd;
  std::string sa = saLowerAscii(std::string_view(p_saSentence).substr(iBegin, iEnd - iBegin));
  if (!sa.empty()) sa[0] = chUpperAscii(sa[0]);
  return sa;
}

std::string saCut(const std::string& p_saSrc, int64_t p_i8Start, int64_t p_i8Length) {
  // Start and length are checked before any cast, so the casts below only ever see positive
  // values.
  if (p_saSrc.empty() || p_i8Start < 1 || p_i8Length <= 0) return p_saSrc;
  const uint64_t u8Start = static_cast<uint64_t>(p_i8Start);
  if (u8Start > p_saSrc.size()) return p_saSrc;
  std::string sa = p_saSrc;
  // erase stops at the end of the string anyway; the min only keeps the cast in range. For
  // "abcdef", start 5 and length 10, "ef" goes and "abcd" remains.
  sa.erase(static_cast<std::size_t>(u8Start - 1),
           static_cast<std::size_t>(std::min<uint64_t>(static_cast<uint64_t>(p_i8Length), sa.size())));
  return sa;
}

std::string saInsert(const std::string& p_saSrc, const std::string& p_saInsertMe, int64_t p_i8Start) {
  if (p_i8Start <= 1) return p_saInsertMe + p_saSrc;
  const uint64_t u8Before = static_cast<uint64_t>(p_i8Start) - 1;
  // A u8Before equal to the size appends at the end: "abc" with start 4 gives "abc" followed by
  // the insert.
  if (u8Before <= p_saSrc.size()) {
    std::string sa;
    sa.reserve(p_saSrc.size() + p_saInsertMe.size());
    sa.append(p_saSrc, 0, static_cast<std::size_t>(u8Before));
    sa += p_saInsertMe;
    sa.append(p_saSrc, static_cast<std::size_t>(u8Before));
    return sa;
  }
  // Past the end: pad with blanks up to the insertion point.
  std::string sa;
  // Keeps the reserve sum from overflowing size_t; such a padding leaves the text as it was.
  if (u8Before > sa.max_size() - p_saInsertMe.size()) return p_saSrc;
  try {
    sa.reserve(static_cast<std::size_t>(u8Before) + p_saInsertMe.size());
    sa = p_saSrc;
    // For "ab", "X" and start 5, u8Before is 4, so two blanks go in and the result is "ab  X".
    sa.append(static_cast<std::size_t>(u8Before) - p_saSrc.size(), ' ');
    sa += p_saInsertMe;
  } catch (const std::exception&) {
    return p_saSrc;
  }
  return sa;
}
