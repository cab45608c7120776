// Find in Files over a 200 MB tree of 2,000 text files in 20 folders: our
// search for a literal (Match case, every file) with its output lines kept
// within the pane's bound, against "grep -rn" over the same tree as a child
// process whose output is read from a pipe and counted (grep stops at the
// first match when it sees its output going to /dev/null). The tree is made
// once in a temporary folder and deleted at the end. A second line compares
// the search ignoring ASCII case with "grep -rni".

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_process.h"
#include "bench/bench_ratio.h"
#include "tools/find_in_files.h"


namespace {

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;
constexpr std::size_t kFileBytes = 100 * 1000;
constexpr char kNeedle[] = "frobnicate_widget";

// Lines of source-like words; about one line in 400 holds the needle once.
void MakeTree(const std::string &p_saRoot) {
  const char *const aWords[] = {"int",    "return", "value",  "counter", "buffer", "(",      ")",     "{",
                                "}",      "static", "const",  "char",    "size_t", "while",  "for",   "if",
                                "else",   "struct", "widget", "frobnic", "=",      "+",      "->",    "index",
                                "length", "//",     "TODO",   "data",    "result", "switch", "case:", "break;"};
  std::uint32_t u4Seed = 2463534242u;
  auto Next = [&u4Seed] {
    u4Seed ^= u4Seed << 13;
    u4Seed ^= u4Seed >> 17;
    u4Seed ^= u4Seed << 5;
    return u4Seed;
  };
  std::string saText;
  for (int d = 0; d < kFolders; ++d) {
    const std::string saFolder = p_saRoot + "/module" + std::to_string(d);
    std::filesystem::create_directories(saFolder);
    for (int f = 0; f < kFilesPerFolder; ++f) {
      saText.clear();
      while (saText.size() < kFileBytes) {
        const int i4Words = 3 + static_cast<int>(Next() % 10);
        saText.append(Next() % 4, ' ');
        for (int w = 0; w < i4Words; ++w) {
          if (w) saText += ' ';
          saText += aWords[Next() % std::size(aWords)];
        }
        if (Next() % 400 == 0) saText += std::string(" ") + kNeedle + "();";
        saText += '\n';
      }
      std::ofstream(saFolder + "/file" + std::to_string(f) + ".c", std::ios::binary) << saText;
    }
  }
}

// Runs a command and counts the lines it prints to its standard output.
std::size_t uCountCommandLines(const std::vector<std::string> &p_asaArgv) {
  std::size_t uLines = 0;
  tavix_bench::bReadCommand(p_asaArgv, [&](const char *p_lpData, std::size_t p_uSize) {
    for (std::size_t i = 0; i < p_uSize; ++i) uLines += p_lpData[i] == '\n';
  });
  return uLines;
}

}  // namespace

int main() {
  std::string saTemplate = (std::filesystem::temp_directory_path() / "tavix_bench_fif_XXXXXX").string();
  if (!::mkdtemp(saTemplate.data())) return 1;
  const std::string saRoot = saTemplate;
  struct TRemove {
    std::string sa;
    ~TRemove() {
      std::error_code Ec;
      std::filesystem::remove_all(sa, Ec);
    }
  } Remove{saRoot};
  MakeTree(saRoot);

  int i4Status = 0;
  for (const bool bMatchCase : {true, false}) {
    TFindInFilesRequest Request;
    Request.saFolder = saRoot;
    Request.saFind = kNeedle;
    Request.Options.bMatchCase = bMatchCase;
    std::uint64_t u8Ours = 0;
    std::size_t uOutput = 0;
    auto Ours = [&] {
      TBoundedLines Out;
      const TFindInFilesResult Result = TFindInFiles::Run(Request, Out);
      u8Ours = Result.u8Matches;
      uOutput = Out.saText().size();
      benchmark::DoNotOptimize(uOutput);
    };
    std::size_t uGrep = 0;
    const std::vector<std::string> asaGrep =
        bMatchCase ? std::vector<std::string>{"grep", "-rn", kNeedle, saRoot}
                   : std::vector<std::string>{"grep", "-rni", kNeedle, saRoot};
    auto Baseline = [&] { uGrep = uCountCommandLines(asaGrep); };
    tavix_bench::PrintRatio(bMatchCase ? "find_in_files" : "find_in_files_ignore_case", Ours, Baseline);
    if (u8Ours != uGrep || u8Ours == 0) {
      std::fprintf(stderr, "match counts differ: ours %llu, grep %zu\n", static_cast<unsigned long long>(u8Ours), uGrep);
      i4Status = 1;
    }
  }
  return i4Status;
}
