// A benchmark's own home: the program reads its configuration and state at
// start-up, and a benchmark must start from the defaults (a large-file
// threshold or recovery records of the user's would change what is measured)
// and leave nothing of its own with the user.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tavix_bench {

// Makes a fresh folder named after p_saName and this process, points the
// configuration and state homes at it, and returns it; the caller removes it.
inline std::filesystem::path PrivateHome(const char *p_saName) {
  const std::filesystem::path Dir = std::filesystem::temp_directory_path() /
                                    ("tavix_bench_" + std::string(p_saName) + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(Dir);
  ::setenv("XDG_CONFIG_HOME", Dir.c_str(), 1);
  ::setenv("XDG_STATE_HOME", Dir.c_str(), 1);
  return Dir;
}

}  // namespace tavix_bench
