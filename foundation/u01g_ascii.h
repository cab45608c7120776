// ASCII case: the only case conversion in the program. Bytes outside A-Z and
// a-z are left as they are, whatever the locale, so text in any encoding
// keeps its other bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr char chUpperAscii(char p_ch) {
  return (p_ch >= 'a' && p_ch <= 'z') ? static_cast<char>(p_ch - ('a' - 'A')) : p_ch;
}

constexpr char chLowerAscii(char p_ch) {
  return (p_ch >= 'A' && p_ch <= 'Z') ? static_cast<char>(p_ch + ('a' - 'A')) : p_ch;
}

inline std::string saUpperAscii(std::string_view p_sv) {
  std::string sa(p_sv);
  for (char& ch : sa) ch = chUpperAscii(ch);
  return sa;
}

inline std::string saLowerAscii(std::string_view p_sv) {
  std::string sa(p_sv);
  for (char& ch : sa) ch = chLowerAscii(ch);
  return sa;
}

constexpr bool bEqualNoCaseAscii(std::string_view p_svA, std::string_view p_svB) {
  if (p_svA.size() != p_svB.size()) return false;
  for (std::size_t u = 0; u < p_svA.size(); ++u)
    if (chUpperAscii(p_svA[u]) != chUpperAscii(p_svB[u])) return false;
  return true;
}
