/*
 * Writes one JSON line per frame and keeps the frame times in memory, so that closing the file can
 * add a percentile summary. A null out_ marks the idle state, in which record() and finish() do
 * nothing. Both the destructor and a repeated open() go through finish(), so a started run ends
 * with its summary.
 */
#include "platform/engine/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace q3d {
namespace {

// Sorts `frameMs` (any random-access container of frame times) in place.
template <class Times>
FrameStats::Summary summariseInPlace(Times& frameMs) {
    FrameStats::Summary s;
    s.frames = frameMs.size();
    // Zeros stand for an empty run; the ranks and back() below need at least one element.
    if (frameMs.empty()) return s;
    std::sort(frameMs.begin(), frameMs.end());
    const auto rank = [&](double p) {
        // k counts from 1: with 10 frames, p = 0.95 gives ceil(9.5) = 10, so index 9, and p = 0.5
        // gives index 4.
        const auto k = static_cast<std::size_t>(std::ceil(p * static_cast<double>(frameMs.size())));
        return static_cast<double>(frameMs[std::clamp<std::size_t>(k, 1, frameMs.size()) - 1]);
    };
    s.medianMs = rank(0.5);
    s.p95Ms = rank(0.95);
    s.p99Ms = rank(0.99);
    s.maxMs = static_cast<double>(frameMs.back());
    return s;
}

}  // namespace

FrameStats::~FrameStats() { finish(); }

bool FrameStats::open(const std::filesystem::path& file) {
    finish();
    out_ = std::fopen(file.c_str(), "w");
    frameMs_.clear();
    return out_ != nullptr;
}

void FrameStats::record(double frameMs, const FrameProfile& engine, double swapMs) {
    if (!out_) return;
    // Stored before the line is written, so size() is this frame's number, starting at 1.
    frameMs_.push_back(static_cast<float>(frameMs));
    std::fprintf(out_,
                 "{\"frame\": %zu, \"frame_ms\": %.3f, \"update_ms\": %.3f, \"physics_ms\": %.3f, "
                 "\"render_ms\": %.3f, \"swap_ms\": %.3f, \"scene\": \"%s\"}\n",
                 frameMs_.size(), frameMs, engine.updateMs, engine.physicsMs, engine.renderMs, swapMs,
                 engine.scene.c_str());
    if (flushEachFrame_) std::fflush(out_);
}

void FrameStats::finish() {
    if (!out_) return;
    // Sorting loses the frame order, which no longer matters as the list is cleared next.
    const Summary s = summariseInPlace(frameMs_);
    frameMs_.clear();
    std::fprintf(out_,
                 "{\"summary\": {\"frames\": %zu, \"median_ms\": %.3f, \"p95_ms\": %.3f, \"p99_ms\": %.3f, "
                 "\"max_ms\": %.3f, \"peak_rss_mb\": %.1f}}\n",
                 s.frames, s.medianMs, s.p95Ms, s.p99Ms, s.maxMs, peakRssMb());
    std::fclose(out_);
    out_ = nullptr;
}

FrameStats::Summary FrameStats::summarise(std::vector<double> frameMs) { return summariseInPlace(frameMs); }

double FrameStats::peakRssMb() {
    // The kernel's high-water mark of this program's memory; getrusage's maximum would also
    // count a parent's memory carried across exec.
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kb = -1;
        while (kb < 0 && std::fgets(line, sizeof line, f)) {
            // Other lines fail to match and leave kb at -1, which keeps the loop reading.
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) != 1) kb = -1;
        }
        std::fclose(f);
        if (kb >= 0) return static_cast<double>(kb) / 1024.0;
    }
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) != 0) return 0.0;
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

}  // namespace q3d
