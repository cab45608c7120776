// Reading a configuration file of 64,000 extension lines against reading
// one of 8,000 lines eight times: a reader that is linear in the file's
// size gives about 1. Prints "ratio config_read_growth VALUE", and the
// time of the large file alone as "config_read_64000_ms VALUE".
//
// Times are the process's CPU time, medians of alternating runs: on a
// machine shared with other work, wall time mostly measures the others.
#include <stdlib.h>
#include <time.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench/bench_ratio.h"
#include "settings/laz_settings.h"

namespace fs = std::filesystem;

namespace {

// Extension lines as the writer puts them, every extension a new one.
std::string saExtensionLines(int p_iLines) {
  static const char* const kCodes[] = {"CPP", "PYTHON", "TEXT", "HTML", "SQL", "FPC", "JAVA", "PERL"};
  std::string sa;
  for (int i = 0; i < p_iLines; ++i) {
    sa += "global.ext=";
    sa += kCodes[i % 8];
    sa += "=x" + std::to_string(i) + "\r\n";
  }
  return sa;
}

void Write(const std::string& p_saPath, const std::string& p_saData) {
  std::ofstream Out(p_saPath, std::ios::binary | std::ios::trunc);
  Out << p_saData;
}

}  // namespace

int main() {
  std::string saTemplate = (fs::temp_directory_path() / "tavix_bench_cfgread_XXXXXX").string();
  if (mkdtemp(saTemplate.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path Dir = saTemplate;
  const std::string saSmall = (Dir / "small.cfg").string();
  const std::string saLarge = (Dir / "large.cfg").string();
  Write(saSmall, saExtensionLines(8000));
  Write(saLarge, saExtensionLines(64000));

  bool bOk = true;
  TWDEditorOptions Options;
  const auto Read = [&](const std::string& p_saFile, int p_iLines) {
    bOk = Options.bLoadEditorOptionsFromFile(nullptr, p_saFile) && Options.ExtXDL.iItems == p_iLines && bOk;
  };
  const auto CPUSeconds = [](const auto& p_Fn) {
    timespec Begin{}, End{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Begin);
    p_Fn();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &End);
    return static_cast<double>(End.tv_sec - Begin.tv_sec) + static_cast<double>(End.tv_nsec - Begin.tv_nsec) * 1e-9;
  };
  const auto ReadLarge = [&] { Read(saLarge, 64000); };
  const auto ReadSmallEightTimes = [&] {
    for (int i = 0; i < 8; ++i) Read(saSmall, 8000);
  };
  ReadLarge();  // warm caches and allocators for both before timing
  ReadSmallEightTimes();
  std::vector<double> aLarge, aSmall;
  for (int i = 0; i < 9; ++i) {
    aLarge.push_back(CPUSeconds(ReadLarge));
    aSmall.push_back(CPUSeconds(ReadSmallEightTimes));
  }
  const double dLarge = tavix_bench::MedianSeconds(aLarge);
  std::printf("ratio config_read_growth %.3f\n", dLarge / std::max(tavix_bench::MedianSeconds(aSmall), 1e-9));
  std::printf("config_read_64000_ms %.1f\n", dLarge * 1000.0);

  std::error_code ec;
  fs::remove_all(Dir, ec);
  if (!bOk) {
    std::fprintf(stderr, "reading the extension lines failed\n");
    return 1;
  }
  return 0;
}
