// u01g_misc - trims, left and right substrings, key=value halves, the 32-bit
// integer parser, and (from u01g_fileio) loading a whole file.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/u01g_fileio.h"

// Only blanks (character 32) are trimmed; tabs and line breaks stay.
std::string saLTrim(const std::string& p_sa);
std::string saRTrim(const std::string& p_sa);
std::string saTrim(const std::string& p_sa);

// The first / last p_i characters; all of them when p_i is at least the
// length, none when p_i is 0 or less.
std::string saLeftStr(const std::string& p_sa, int32_t p_i);
std::string saRightStr(const std::string& p_sa, int32_t p_i);

// The halves around the first "="; both are empty when there is no "=".
std::string saGetStringBeforeEqualSign(const std::string& p_sa);
std::string saGetStringAfterEqualSign(const std::string& p_sa);

namespace u01g_misc {
// The 32-bit parser, same rules as i4Val of u01g_common (whose iVal is 64-bit).
int32_t iVal(const std::string& p_sa);
}  // namespace u01g_misc
