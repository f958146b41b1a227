/*
 * Checks the frame timing recorder at two levels: the pure summary arithmetic, and the JSON lines
 * file it writes while frames are recorded. The file tests follow the order open, record, finish,
 * then read the file back as text. One of them reads while the recorder is still open, and another
 * goes through the same calls after a failed open.
 */
#include "platform/engine/FrameStats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace q3d {
namespace {

// Nearest rank picks a real sample, at position ceil(p * n) in sorted order, and does not
// interpolate. For 4, 1, 3, 2 the median is rank 2, value 2, and p95 is rank ceil(3.8) = 4, value
// 4. No samples give zeros.
TEST(FrameStats, SummaryUsesNearestRankPercentiles) {
    struct Case {
        std::vector<double> ms;
        double median, p95, p99, max;
    };
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);
    const Case cases[] = {
        {{}, 0, 0, 0, 0},
        {{7}, 7, 7, 7, 7},
        {{4, 1, 3, 2}, 2, 4, 4, 4},
        {hundred, 50, 95, 99, 100},
    };
    for (const Case& c : cases) {
        const FrameStats::Summary s = FrameStats::summarise(c.ms);
        EXPECT_EQ(s.frames, c.ms.size());
        EXPECT_EQ(s.medianMs, c.median) << c.ms.size();
        EXPECT_EQ(s.p95Ms, c.p95) << c.ms.size();
        EXPECT_EQ(s.p99Ms, c.p99) << c.ms.size();
        EXPECT_EQ(s.maxMs, c.max) << c.ms.size();
    }
}

TEST(FrameStats, WritesAJsonLinePerFrameAndOneSummaryAtTheEnd) {
    const std::filesystem::path file = testing::TempDir() + "frame_stats_test.jsonl";
    {
        FrameStats stats;
        ASSERT_TRUE(stats.open(file));
        stats.record(12.5, FrameProfile{4.0, 3.0, 5.0, "Main"}, 0.5);
        stats.record(20.0, FrameProfile{}, 1.0);
        stats.finish();
        stats.finish();  // a second finish (and the destructor) adds nothing
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Two frame lines and one summary; a repeated finish that wrote again would make this four.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"frame": 1, "frame_ms": 12.500, "update_ms": 4.000, "physics_ms": 3.000, )"
                        R"("render_ms": 5.000, "swap_ms": 0.500, "scene": "Main"})");
    // With two samples the median is rank 1, 12.5, and p95 is rank 2, 20. Only the start is
    // compared, because the memory figure further on varies between runs.
    EXPECT_EQ(lines[2].rfind(R"({"summary": {"frames": 2, "median_ms": 12.500, "p95_ms": 20.000, )", 0), 0u)
        << lines[2];
    EXPECT_NE(lines[2].find(R"("peak_rss_mb": )"), std::string::npos);
    std::filesystem::remove(file);
}

TEST(FrameStats, AWatchedFileHoldsEachFrameBeforeTheRunEnds) {
    const std::filesystem::path file = testing::TempDir() + "frame_stats_watched.jsonl";
    FrameStats stats;
    ASSERT_TRUE(stats.open(file));
    // Without a flush per frame the line could still sit in a buffer when the second stream reads
    // the file below.
    stats.flushEachFrame(true);
    stats.record(8.0, FrameProfile{}, 0.0);
    std::ifstream in(file);
    std::string first;
    ASSERT_TRUE(std::getline(in, first));
    EXPECT_EQ(first.rfind(R"({"frame": 1, "frame_ms": 8.000)", 0), 0u) << first;
    stats.finish();
    std::filesystem::remove(file);
}

TEST(FrameStats, AFileThatCannotBeMadeIsReportedAndNothingIsRecorded) {
    FrameStats stats;
    EXPECT_FALSE(stats.open("/nonexistent-dir/stats.jsonl"));
    EXPECT_FALSE(stats.isOpen());
    // Callers need not check whether open succeeded: recording and finishing without a file must
    // simply return.
    stats.record(1.0, FrameProfile{}, 0.0);
    stats.finish();
}

}  // namespace
}  // namespace q3d
