/*
 * Collects raw request times and turns them into a report. Each load thread fills a table of its
 * own with add(), so nothing here locks; after the threads have ended the tables are merged, and
 * markdown() sorts and summarises them. Times stay in microseconds until percentileMs converts
 * them.
 */
#include "LatencyTable.h"

#include <fmt/format.h>

#include <algorithm>

namespace kova::load {

namespace {

// The nearest-rank percentile of sorted samples, in milliseconds.
double percentileMs(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0.0;
    // Rounds the rank up: three samples at p50 give 1.5 + 0.999999, cut to rank 2, the middle one;
    // ten samples at p99 give rank 10, the largest.
    const auto rank = static_cast<std::size_t>(p / 100.0 * static_cast<double>(sorted.size()) + 0.999999);
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1] / 1000.0;
}

}  // namespace

void LatencyTable::add(const std::string& name, double micros, bool failed) {
    Samples& s = byName_[name];
    s.micros.push_back(micros);
    if (failed) ++s.failed;
}

void LatencyTable::merge(const LatencyTable& other) {
    for (const auto& [name, theirs] : other.byName_) {
        Samples& mine = byName_[name];
        mine.micros.insert(mine.micros.end(), theirs.micros.begin(), theirs.micros.end());
        mine.failed += theirs.failed;
    }
}

std::size_t LatencyTable::failures() const {
    std::size_t n = 0;
    for (const auto& [name, s] : byName_) n += s.failed;
    return n;
}

std::string LatencyTable::markdown(double seconds) const {
    std::string out =
        "| request | count | req/s | p50 ms | p99 ms | failed |\n|---|---:|---:|---:|---:|---:|\n";
    Samples all;
    // Takes the samples by value, so sorting leaves the stored order alone.
    auto row = [&](const std::string& name, Samples s) {
        std::sort(s.micros.begin(), s.micros.end());
        out += fmt::format("| {} | {} | {:.0f} | {:.2f} | {:.2f} | {} |\n", name, s.micros.size(),
                           static_cast<double>(s.micros.size()) / seconds, percentileMs(s.micros, 50),
                           percentileMs(s.micros, 99), s.failed);
    };
    for (const auto& [name, s] : byName_) {
        row(name, s);
        all.micros.insert(all.micros.end(), s.micros.begin(), s.micros.end());
        all.failed += s.failed;
    }
    row("all", std::move(all));
    return out;
}

}  // namespace kova::load
