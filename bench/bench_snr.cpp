// saSNRStr on a 10 MB text with 100,000 replacements, against a plain
// find/append replace loop over the same text.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/bench_data.h"
#include "bench/bench_ratio.h"
#include "foundation/u01g_common.h"

namespace {

const std::string kSearch = "[@NAME@]";
const std::string kReplace = "Tavix Edit";
constexpr int kOccurrences = 100000;
constexpr std::size_t kTextBytes = 10u * 1000u * 1000u;

}  // namespace

int main(int argc, char** argv) {
  const std::string saText = tavix_bench::saMakeWordsText(kTextBytes, kOccurrences, kSearch, 42);
  if (saSNRStr(saText, kSearch, kReplace) != tavix_bench::saSinglePassReplace(saText, kSearch, kReplace)) {
    std::fprintf(stderr, "bench_snr: results differ\n");
    return 1;
  }

  const auto Ours = [&] { benchmark::DoNotOptimize(saSNRStr(saText, kSearch, kReplace)); };
  const auto OursCase = [&] { benchmark::DoNotOptimize(saSNRStr(saText, kSearch, kReplace, true)); };
  const auto Baseline = [&] { benchmark::DoNotOptimize(tavix_bench::saSinglePassReplace(saText, kSearch, kReplace)); };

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
