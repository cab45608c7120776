// saSNRStr on a 10 MB text with 100,000 replacements, against a plain
// find/append replace loop over the same text.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/bench_ratio.h"
#include "foundation/u01g_common.h"

namespace {

const std::string kSearch = "[@NAME@]";
const std::string kReplace = "Tavix Edit";
constexpr int kOccurrences = 100000;
constexpr std::size_t kTextBytes = 10u * 1000u * 1000u;

// Lower-case words, blanks and line breaks, with the search text spread evenly.
std::string saMakeText() {
  std::mt19937 Rng(42);
  const std::size_t iGap = kTextBytes / kOccurrences - kSearch.size();
  std::string sa;
  sa.reserve(kTextBytes + 64);
  for (int i = 0; i < kOccurrences; ++i) {
    const std::size_t iEnd = sa.size() + iGap;
    while (sa.size() < iEnd) {
      const std::size_t iWord = 1 + Rng() % 9;
      for (std::size_t k = 0; k < iWord && sa.size() < iEnd; ++k) sa += static_cast<char>('a' + Rng() % 26);
      if (sa.size() < iEnd) sa += (Rng() % 12 == 0) ? '\n' : ' ';
    }
    sa += kSearch;
  }
  return sa;
}

// The plain single pass: find, append, into a reserved output.
std::string saBaseline(const std::string& p_sa, const std::string& p_saFind, const std::string& p_saReplace) {
  std::string saOut;
  saOut.reserve(p_sa.size() + p_sa.size() / 8);
  std::size_t i = 0;
  for (std::size_t iHit = p_sa.find(p_saFind); iHit != std::string::npos; iHit = p_sa.find(p_saFind, i)) {
    saOut.append(p_sa, i, iHit - i);
    saOut += p_saReplace;
    i = iHit + p_saFind.size();
  }
  saOut.append(p_sa, i);
  return saOut;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string saText = saMakeText();
  if (saSNRStr(saText, kSearch, kReplace) != saBaseline(saText, kSearch, kReplace)) {
    std::fprintf(stderr, "bench_snr: results differ\n");
    return 1;
  }

  const auto Ours = [&] { benchmark::DoNotOptimize(saSNRStr(saText, kSearch, kReplace)); };
  const auto OursCase = [&] { benchmark::DoNotOptimize(saSNRStr(saText, kSearch, kReplace, true)); };
  const auto Baseline = [&] { benchmark::DoNotOptimize(saBaseline(saText, kSearch, kReplace)); };

  // One round takes a few milliseconds, so use many: the median then shrugs
  // off the rounds that another process interrupted.
  constexpr int kRounds = 25;
  tavix_bench::PrintRatio("snr", Ours, Baseline, kRounds);
  tavix_bench::PrintRatio("snr_case", OursCase, Baseline, kRounds);

  tavix_bench::RegisterPair("snr", Ours, Baseline);
  tavix_bench::RegisterPair("snr_case", OursCase, Baseline);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
