// A fresh, empty folder of a test's own under the system's temporary folder,
// on Linux and on Windows alike (mkdtemp is POSIX only).
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tavix_test {

// Creates "<temp>/<p_saPrefix><random>" and returns its path; throws when no
// name can be had, so the test stops there.
inline std::filesystem::path MakeTempFolder(const std::string& p_saPrefix) {
  static std::mt19937_64 s_Random{std::random_device{}()};
  static const char kHex[] = "0123456789abcdef";
  const std::filesystem::path Base = std::filesystem::temp_directory_path();
  for (int iTry = 0; iTry < 100; ++iTry) {
    std::string saName = p_saPrefix;
    auto u8Bits = s_Random();
    for (int i = 0; i < 8; ++i, u8Bits >>= 4) saName += kHex[u8Bits & 15u];
    std::error_code Ec;
    if (std::filesystem::create_directory(Base / saName, Ec)) return Base / saName;
    if (Ec) throw std::system_error(Ec, "cannot create a temporary folder");
  }
  throw std::runtime_error("no free name for a temporary folder");
}

}  // namespace tavix_test
