// Frame times one by one, for benchmarks that report their spread, not only the mean.
#pragma once

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

struct Spread {
  double mean = 0, p50 = 0, p95 = 0, max = 0;
};

/// Mean, median, 95th percentile and maximum of `samples`; zeros when there are none.
inline Spread SpreadOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) {
    return samples[std::min(samples.size() - 1, size_t(q * double(samples.size())))];
  };
  return {std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size()), at(0.5),
          at(0.95), samples.back()};
}

/// Times what `frame` does, in microseconds, into `samples`.
template <class Frame>
void TimeFrame(std::vector<double>& samples, Frame&& frame) {
  const auto start = std::chrono::steady_clock::now();
  frame();
  samples.push_back(
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
}

/// Adds p50_us, p95_us and max_us counters to a benchmark.
inline void ReportSpread(benchmark::State& state, const std::vector<double>& samplesUs) {
  const Spread s = SpreadOf(samplesUs);
  state.counters["p50_us"] = s.p50;
  state.counters["p95_us"] = s.p95;
  state.counters["max_us"] = s.max;
}
