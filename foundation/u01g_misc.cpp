// u01g_misc - trims, substrings and the 32-bit integer parser.
#include "foundation/u01g_misc.h"

#include "foundation/u01g_common.h"

std::string saLTrim(const std::string& p_sa) {
  // Only the blank (32) counts as trimmable, so a string of blanks or an empty string has no other
  // character, gets npos and returns empty.
  const std::size_t i = p_sa.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : p_sa.substr(i);
}

std::string saRTrim(const std::string& p_sa) {
  const std::size_t i = p_sa.find_last_not_of(' ');
  // i is the index of the last non-blank, so i + 1 is the length kept: "ab  " gives i = 1 and
  // "ab".
  return i == std::string::npos ? std::string() : p_sa.substr(0, i + 1);
}

std::string saTrim(const std::string& p_sa) { return saRTrim(saLTrim(p_sa)); }

std::string saLeftStr(const std::string& p_sa, int32_t p_i) {
  if (p_i <= 0) return std::string();
  // substr clamps a count beyond the size, so a p_i larger than the length returns the whole
  // string.
  return p_sa.substr(0, static_cast<std::size_t>(p_i));
}

std::string saRightStr(const std::string& p_sa, int32_t p_i) {
  if (p_i <= 0) return std::string();
  const std::size_t iCount = static_cast<std::size_t>(p_i);
  // With "hello" and 3, iCount 3 is below 5, so substr(2) gives "llo".
  return iCount >= p_sa.size() ? p_sa : p_sa.substr(p_sa.size() - iCount);
}

std::string saGetStringBeforeEqualSign(const std::string& p_sa) {
  const std::size_t i = p_sa.find('=');
  return i == std::string::npos ? std::string() : p_sa.substr(0, i);
}

std::string saGetStringAfterEqualSign(const std::string& p_sa) {
  const std::size_t i = p_sa.find('=');
  return i == std::string::npos ? std::string() : p_sa.substr(i + 1);
}

namespace u01g_misc {

int32_t iVal(const std::string& p_sa) { return i4Val(p_sa); }

}  // namespace u01g_misc
