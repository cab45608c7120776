// Shared by the fuzz targets. A property that fails prints what failed and
// the input, then aborts: libFuzzer keeps the input as a crash file, and the
// replay test fails on it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tavix_fuzz {

// The input of the run in progress, for the report of a failed property.
inline std::string_view g_saInput;

// Printable ASCII as is, everything else as a C escape.
inline std::string saEscaped(std::string_view p_sa, std::size_t p_uMost = 4096) {
  static const char kHex[] = "0123456789abcdef";
  std::string sa;
  for (std::size_t i = 0; i < p_sa.size() && i < p_uMost; ++i) {
    const auto u = static_cast<unsigned char>(p_sa[i]);
    if (u == '\\' || u == '"') {
      sa += '\\';
      sa += static_cast<char>(u);
    } else if (u >= 32 && u < 127) {
      sa += static_cast<char>(u);
    } else if (u == '\n') {
      sa += "\\n";
    } else if (u == '\r') {
      sa += "\\r";
    } else if (u == '\t') {
      sa += "\\t";
    } else {
      sa += "\\x";
      sa += kHex[u >> 4];
      sa += kHex[u & 15];
    }
  }
  if (p_sa.size() > p_uMost) sa += "...";
  return sa;
}

[[noreturn]] inline void Fail(const char* p_lpWhat, const std::string& p_saDetail) {
  std::fprintf(stderr, "\nfuzz property failed: %s\n%s\ninput (%zu bytes): \"%s\"\n", p_lpWhat, p_saDetail.c_str(),
               g_saInput.size(), saEscaped(g_saInput).c_str());
  std::fflush(stderr);
  std::abort();
}

#define FUZZ_CHECK(p_bCondition, p_saDetail)                      \
  do {                                                            \
    if (!(p_bCondition)) ::tavix_fuzz::Fail(#p_bCondition, (p_saDetail)); \
  } while (0)

// Takes the input apart: single bytes, short strings, the rest.
class TInput {
public:
  TInput(const std::uint8_t* p_lpData, std::size_t p_uSize)
      : pvt_sa(reinterpret_cast<const char*>(p_lpData), p_uSize) {}

  std::uint8_t u1Take() {
    if (pvt_sa.empty()) return 0;
    const auto u = static_cast<std::uint8_t>(pvt_sa.front());
    pvt_sa.remove_prefix(1);
    return u;
  }
  // A string of up to p_uMost bytes, its length taken from the next byte.
  std::string saTake(std::size_t p_uMost) {
    const std::size_t uLen = std::min<std::size_t>(u1Take() % (p_uMost + 1), pvt_sa.size());
    std::string sa(pvt_sa.substr(0, uLen));
    pvt_sa.remove_prefix(uLen);
    return sa;
  }
  std::string saRest() {
    std::string sa(pvt_sa);
    pvt_sa = {};
    return sa;
  }

private:
  std::string_view pvt_sa;
};

}  // namespace tavix_fuzz
