#pragma once
// What the windowed benchmarks share: the real seconds of each shown frame become the
// benchmark's iteration times, with the median and p99 as counters in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace q3d::bench {

// Fewer than `minimum` frames means the window never ran: the benchmark reports an error.
inline void reportFrameTimes(benchmark::State& state, std::vector<double> times, std::size_t minimum) {
    if (times.size() < minimum) {
        state.SkipWithError("no GL window");
        return;
    }
    times.erase(times.begin(), times.begin() + 10);  // shader compile and uploads
    std::size_t i = 0;
    for (auto _ : state) state.SetIterationTime(times[i++ % times.size()]);
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)] * 1e3;
}

}  // namespace q3d::bench
