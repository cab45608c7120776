// Literal byte search as find and replace use it: exact, or ignoring the
// case of ASCII letters (both sides upper-cased). No regular expressions,
// no word boundaries. Offsets are 0-based; npos when there is no match.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/u01g_ascii.h"

inline constexpr std::size_t uNoMatch = std::string_view::npos;

// The first occurrence in p_svText.
std::size_t uFindFirst(std::string_view p_svText, std::string_view p_svFind, bool p_bMatchCase);
// The occurrence that ends nearest the end of p_svText (the first one a
// search of the reversed find text in the reversed text meets).
std::size_t uFindLast(std::string_view p_svText, std::string_view p_svFind, bool p_bMatchCase);

// A find text that is empty once blanks and control characters (codes 0 to
// 32) are taken off both ends searches for nothing.
bool bBlankFindText(std::string_view p_svFind);

