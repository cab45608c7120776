// Writing the default configuration file and reading it back, 1,000 times.
// Prints "config_roundtrip_us VALUE": microseconds per write plus read.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "settings/laz_settings.h"

namespace fs = std::filesystem;

int main() {
  // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer is passed and
  // afterwards holds the folder's name.
  std::string saTemplate = (fs::temp_directory_path() / "tavix_bench_cfg_XXXXXX").string();
  if (mkdtemp(saTemplate.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path dir = saTemplate;
  const std::string saFile = (dir / "tavixeditor.cfg").string();

  TWDEditorOptions defaults;
  defaults.LoadDefaults();
  TWDEditorOptions readBack;

  constexpr int kRounds = 1000;
  bool bOk = true;
  const auto t0 = std::chrono::steady_clock::now();
  // The loop stops at the first failed save or load, leaving bOk false.
  for (int i = 0; i < kRounds && bOk; ++i) {
    bOk = defaults.bSaveEditorOptionsToFile(nullptr, saFile) && readBack.bLoadEditorOptionsFromFile(nullptr, saFile);
  }
  const auto t1 = std::chrono::steady_clock::now();

  std::error_code ec;
  fs::remove_all(dir, ec);
  // The folder is removed before the check, so a failure leaves no files behind; the round trip
  // also fails unless readBack's LangXDL holds 15 items.
  if (!bOk || readBack.LangXDL.iItems != 15) {
    std::fprintf(stderr, "round trip failed\n");
    return 1;
  }
  // Example: 250 ms over the 1,000 rounds prints 250.0.
  const double dMicros = std::chrono::duration<double, std::micro>(t1 - t0).count() / kRounds;
  std::printf("config_roundtrip_us %.1f\n", dMicros);
  return 0;
}
