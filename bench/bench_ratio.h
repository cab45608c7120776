#pragma once
// Ratio measurement shared by the benchmark programs: ours against a baseline,
// run alternately so both see the same machine load, compared by medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tavix_bench {

inline double MedianSeconds(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

inline double TimeOnce(const std::function<void()> &fn) {
  const auto t0 = std::chrono::steady_clock::now();
  fn();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(t1 - t0).count();
}

// Prints "ratio NAME VALUE": median(ours) / median(baseline).
inline double PrintRatio(const std::string &name, const std::function<void()> &ours,
                         const std::function<void()> &baseline, int rounds = 7) {
  std::vector<double> a, b;
  ours();  // warm caches and allocators for both before timing
  baseline();
  for (int i = 0; i < rounds; ++i) {
    a.push_back(TimeOnce(ours));
    b.push_back(TimeOnce(baseline));
  }
  const double ratio = MedianSeconds(a) / std::max(MedianSeconds(b), 1e-9);
  std::printf("ratio %s %.3f\n", name.c_str(), ratio);
  std::fflush(stdout);
  return ratio;
}

// Registers both as Google Benchmark cases too, for the detailed table.
inline void RegisterPair(const std::string &name, std::function<void()> ours,
                         std::function<void()> baseline) {
  benchmark::RegisterBenchmark((name + "/ours").c_str(), [ours](benchmark::State &st) {
    for (auto _ : st) ours();
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((name + "/baseline").c_str(), [baseline](benchmark::State &st) {
    for (auto _ : st) baseline();
  })->Unit(benchmark::kMillisecond);
}

// Runs the registered cases with Google Benchmark's own options; 1 for an
// option it does not know.
inline int iRunRegistered(int &argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tavix_bench
