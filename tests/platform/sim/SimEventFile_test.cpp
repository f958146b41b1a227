/*
 * Writes more events than a size-limited SimEventFile can hold, then checks both file sizes, that
 * only one older file is kept, and which events are left.
 */
#include "platform/sim/SimEventFile.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/device.h"

namespace q3d {
namespace {
namespace fs = std::filesystem;

TEST(SimEventFileTest, TheFileIsBoundedAndRotatesToDotOne) {
    const fs::path dir = fs::temp_directory_path() / ("q3d-sim-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ASSERT_TRUE(device().setDataPath(dir));
    const sim::SimEventFile file("events.jsonl", 1000);
    for (int i = 0; i < 100; ++i) file.write("tick", {{"n", i}});
    EXPECT_LE(fs::file_size(file.path()), 1000u);
    ASSERT_TRUE(fs::exists(dir / "events.jsonl.1"));
    EXPECT_LE(fs::file_size(dir / "events.jsonl.1"), 1000u);
    EXPECT_FALSE(fs::exists(dir / "events.jsonl.2"));
    // The newest events are in the current file, whole lines only.
    const auto lines = file.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["n"], 99);
    // Each number must follow the one before it, so the current file has no gap or swapped line;
    // it need not start at 0, since older events may have been rotated out.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i]["n"], lines[i - 1]["n"].get<int>() + 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace q3d
