// Runs a fuzz target on given files, or on every file of given folders, as
// an ordinary test: the corpus and the reproducers of past failures. Fails
// when there is nothing to run or an input fails (the target aborts).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p_lpData, std::size_t p_uSize);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> aFiles;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    if (fs::is_directory(argv[i], ec)) {
      for (const auto& Entry : fs::directory_iterator(argv[i], ec))
        if (Entry.is_regular_file(ec)) aFiles.push_back(Entry.path());
    } else if (fs::is_regular_file(argv[i], ec)) {
      aFiles.emplace_back(argv[i]);
    } else {
      std::fprintf(stderr, "replay: no such file or folder: %s\n", argv[i]);
      return 1;
    }
  }
  std::sort(aFiles.begin(), aFiles.end());
  if (aFiles.empty()) {
    std::fprintf(stderr, "replay: no inputs\n");
    return 1;
  }
  for (const fs::path& File : aFiles) {
    // Named before it runs, so a failing input is known even when it aborts.
    std::printf("replay %s\n", File.c_str());
    std::fflush(stdout);
    std::ifstream In(File, std::ios::binary);
    const std::string saData((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (!In.good() && !In.eof()) {
      std::fprintf(stderr, "replay: cannot read %s\n", File.c_str());
      return 1;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(saData.data()), saData.size());
  }
  std::printf("replayed %zu inputs\n", aFiles.size());
  return 0;
}
