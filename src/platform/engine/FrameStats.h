#pragma once
// Frame statistics as JSON lines: one line per frame
//   {"frame": N, "frame_ms": …, "update_ms": …, "physics_ms": …, "render_ms": …, "swap_ms": …,
//    "scene": "Main"}
// (scene names are plain identifiers, written as they are)
// and on finish one summary line
//   {"summary": {"frames": N, "median_ms": …, "p95_ms": …, "p99_ms": …, "max_ms": …, "peak_rss_mb": …}}
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/FrameProfile.h"

namespace q3d {

class FrameStats {
  public:
    FrameStats() = default;
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;
    ~FrameStats();

    // False (and nothing is written) when the file cannot be created.
    [[nodiscard]] bool open(const std::filesystem::path& file);
    bool isOpen() const { return out_ != nullptr; }
    // Each frame's line reaches the file as the frame is shown, for a benchmark watching it
    // (a window's 60 lines a second; a headless run stays buffered).
    void flushEachFrame(bool on) { flushEachFrame_ = on; }
    void record(double frameMs, const FrameProfile& engine, double swapMs);
    // Writes the summary line and closes the file; again does nothing.
    void finish();

    struct Summary {
        std::size_t frames = 0;
        double medianMs = 0.0;
        double p95Ms = 0.0;
        double p99Ms = 0.0;
        double maxMs = 0.0;
    };
    // Nearest-rank percentiles of the frame times so far.
    static Summary summarise(std::vector<double> frameMs);
    // The process's peak resident memory in megabytes (0 where unknown).
    static double peakRssMb();

  private:
    std::FILE* out_ = nullptr;
    // A long headless run records a hundred thousand frames and more: single precision in
    // chunks keeps them small, and they never move while the list grows.
    std::deque<float> frameMs_;
    bool flushEachFrame_ = false;
};

}  // namespace q3d
