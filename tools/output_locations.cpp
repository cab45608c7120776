#include "tools/output_locations.h"

namespace {

bool bDigit(char p_ch) { return p_ch >= '0' && p_ch <= '9'; }

// A positive number of at most nine digits at p_uAt; its end in p_uEnd.
bool bNumberAt(std::string_view p_sv, std::size_t p_uAt, std::int32_t &p_i4Value, std::size_t &p_uEnd) {
  std::size_t u = p_uAt;
  std::int32_t i4Value = 0;
  while (u < p_sv.size() && bDigit(p_sv[u]) && u - p_uAt < 9) i4Value = i4Value * 10 + (p_sv[u++] - '0');
  if (u == p_uAt || (u < p_sv.size() && bDigit(p_sv[u])) || i4Value <= 0) return false;
  p_i4Value = i4Value;
  p_uEnd = u;
  return true;
}

// What may follow a line or column number: the message's colon, the comma
// of an include chain, or the line's end.
bool bNumberEnds(std::string_view p_sv, std::size_t p_uAt) {
  return p_uAt == p_sv.size() || p_sv[p_uAt] == ':' || p_sv[p_uAt] == ',';
}

std::string_view svTrimLeft(std::string_view p_sv) {
  while (!p_sv.empty() && (p_sv.front() == ' ' || p_sv.front() == '\t')) p_sv.remove_prefix(1);
  return p_sv;
}

std::string_view svTrimLineEnd(std::string_view p_sv) {
  while (!p_sv.empty() && (p_sv.back() == '\r' || p_sv.back() == '\n')) p_sv.remove_suffix(1);
  return p_sv;
}

// '  File "path", line 12, in main' and '  File "path", line 3'.
bool bTraceback(std::string_view p_sv, TOutputLocation &p_Location) {
  constexpr std::string_view kFile = "File \"";
  constexpr std::string_view kLine = "\", line ";
  if (p_sv.substr(0, kFile.size()) != kFile) return false;
  const std::size_t uClose = p_sv.find(kLine, kFile.size());
  if (uClose == std::string_view::npos || uClose == kFile.size()) return false;
  std::int32_t i4Line = 0;
  std::size_t uEnd = 0;
  if (!bNumberAt(p_sv, uClose + kLine.size(), i4Line, uEnd)) return false;
  if (!bNumberEnds(p_sv, uEnd)) return false;
  p_Location = {std::string(p_sv.substr(kFile.size(), uClose - kFile.size())), i4Line, 0};
  return true;
}

}  // namespace

std::vector<TOutputLocation> OutputLocationsOf(std::string_view p_svLine) {
  std::vector<TOutputLocation> aFound;
  std::string_view sv = svTrimLeft(svTrimLineEnd(p_svLine));
  if (TOutputLocation Location; bTraceback(sv, Location)) {
    aFound.push_back(std::move(Location));
    return aFound;
  }
  // The include chain above a compiler message names its places too.
  for (const std::string_view svPrefix : {std::string_view("In file included from "), std::string_view("from ")})
    if (sv.substr(0, svPrefix.size()) == svPrefix) {
      sv.remove_prefix(svPrefix.size());
      break;
    }
  for (std::size_t uColon = sv.find(':'); uColon != std::string_view::npos; uColon = sv.find(':', uColon + 1)) {
    if (uColon == 0) continue;
    // Past a colon and a blank comes a message, never more of the name
    // ("make: *** [Makefile:2: all]").
    if (sv.substr(0, uColon).find(": ") != std::string_view::npos) break;
    TOutputLocation Location;
    std::size_t uEnd = 0;
    if (!bNumberAt(sv, uColon + 1, Location.i4Line, uEnd) || !bNumberEnds(sv, uEnd)) continue;
    std::size_t uColumnEnd = 0;
    if (uEnd < sv.size() && sv[uEnd] == ':' && bNumberAt(sv, uEnd + 1, Location.i4Column, uColumnEnd) &&
        !bNumberEnds(sv, uColumnEnd))
      Location.i4Column = 0;  // "path:12:3x" is a line, and text after it
    Location.saPath = std::string(sv.substr(0, uColon));
    aFound.push_back(std::move(Location));
  }
  return aFound;
}

std::size_t uByteOfColumn(std::string_view p_svLine, std::int32_t p_i4Column) {
  std::size_t uAt = 0;
  for (std::int32_t i4Column = 1; i4Column < p_i4Column && uAt < p_svLine.size(); ++i4Column) {
    const auto chLead = static_cast<unsigned char>(p_svLine[uAt]);
    std::size_t uLength = chLead < 0xC2 ? 1 : chLead < 0xE0 ? 2 : chLead < 0xF0 ? 3 : chLead < 0xF5 ? 4 : 1;
    // A sequence cut short or broken is one character per byte.
    for (std::size_t k = 1; k < uLength; ++k)
      if (uAt + k >= p_svLine.size() || (static_cast<unsigned char>(p_svLine[uAt + k]) & 0xC0) != 0x80) {
        uLength = 1;
        break;
      }
    uAt += uLength;
  }
  return uAt;
}
