// Reading a configuration file of 64,000 extension lines against reading
// one of 8,000 lines eight times: a reader that is linear in the file's
// size gives about 1. Prints "ratio config_read_growth VALUE", and the
// time of the large file alone as "config_read_64000_ms VALUE".
//
// The reader runs once, at start-up, on a fresh heap. So does every timed
// read here: each in a forked child that starts from the same state, timed
// by its own CPU clock (on a machine shared with other work, wall time
// mostly measures the others). Medians of alternating runs.
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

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

// Runs p_Fn in a forked child and appends the child's CPU time for it.
// False when it failed.
template <class TFn>
bool dChildCPUSeconds(const TFn& p_Fn, std::vector<double>& p_aSeconds) {
  int aPipe[2];
  if (pipe(aPipe) != 0) return false;
  const pid_t iPid = fork();
  if (iPid < 0) return false;
  if (iPid == 0) {
    close(aPipe[0]);
    timespec Begin{}, End{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Begin);
    const bool bOk = p_Fn();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &End);
    double d = static_cast<double>(End.tv_sec - Begin.tv_sec) + static_cast<double>(End.tv_nsec - Begin.tv_nsec) * 1e-9;
    if (!bOk) d = -1;
    const ssize_t iIgnored = write(aPipe[1], &d, sizeof d);
    (void)iIgnored;
    _exit(0);
  }
  close(aPipe[1]);
  double d = -1;
  const ssize_t iGot = read(aPipe[0], &d, sizeof d);
  close(aPipe[0]);
  int iStatus = 0;
  waitpid(iPid, &iStatus, 0);
  if (iGot != static_cast<ssize_t>(sizeof d) || d < 0) return false;
  p_aSeconds.push_back(d);
  return true;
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

  // Each read fills a new settings object, which the child's exit frees:
  // freeing is not part of reading.
  const auto bRead = [](const std::string& p_saFile, int p_iLines) {
    auto* lpOptions = new TWDEditorOptions;
    return lpOptions->bLoadEditorOptionsFromFile(nullptr, p_saFile) && lpOptions->ExtXDL.iItems == p_iLines;
  };
  const auto ReadLarge = [&] { return bRead(saLarge, 64000); };
  const auto ReadSmallEightTimes = [&] {
    bool bOk = true;
    for (int i = 0; i < 8; ++i) bOk = bRead(saSmall, 8000) && bOk;
    return bOk;
  };
  bool bOk = true;
  std::vector<double> aLarge, aSmall;
  for (int i = 0; i < 9 && bOk; ++i) {
    bOk = dChildCPUSeconds(ReadLarge, aLarge) && dChildCPUSeconds(ReadSmallEightTimes, aSmall);
  }
  if (!bOk) {
    std::fprintf(stderr, "reading the extension lines failed\n");
    return 1;
  }
  const double dLarge = tavix_bench::MedianSeconds(aLarge);
  std::printf("ratio config_read_growth %.3f\n", dLarge / std::max(tavix_bench::MedianSeconds(aSmall), 1e-9));
  std::printf("config_read_64000_ms %.1f\n", dLarge * 1000.0);

  std::error_code ec;
  fs::remove_all(Dir, ec);
  return 0;
}
