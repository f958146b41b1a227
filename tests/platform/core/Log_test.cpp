#include "platform/log.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/LogRecorder.h"

namespace q3d {
namespace {
namespace fs = std::filesystem;

TEST(LogTest, SwitchGatesDebugAndErrorButNotSystemLines) {
    test::LogRecorder logs;
    log::setEnabled(false);
    log::debug("hidden");
    log::error("hidden too");
    log::system("Open URL: x");
    log::setEnabled(true);
    log::error("shown");
    ASSERT_EQ(logs.lines.size(), 2u);
    EXPECT_EQ(logs.lines[0], std::make_pair(log::Level::System, std::string("Open URL: x")));
    EXPECT_EQ(logs.lines[1], std::make_pair(log::Level::Error, std::string("shown")));
}

TEST(LogTest, SinkMayRemoveItselfWhileCalled) {
    int calls = 0;
    int id = 0;
    id = log::addSink([&](log::Level, std::string_view) {
        ++calls;
        log::removeSink(id);
    });
    test::LogRecorder quiet;
    log::debug("one");
    log::debug("two");
    EXPECT_EQ(calls, 1);
}

TEST(LogTest, FileIsBoundedAndRotatesToDotOne) {
    const fs::path dir = fs::temp_directory_path() / ("q3d-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "debug.log";
    test::LogRecorder quiet;
    log::openFile(file.string(), 200);
    for (int i = 0; i < 20; ++i) log::debug("line number " + std::to_string(i));
    log::closeFile();
    ASSERT_TRUE(fs::exists(dir / "debug.log.1"));
    EXPECT_LE(fs::file_size(file), 200u);
    EXPECT_LE(fs::file_size(dir / "debug.log.1"), 200u);
    std::ifstream in(file);
    std::string all{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(all.find("line number 19"), std::string::npos);
    EXPECT_NE(all.find(" D line number 19"), std::string::npos);
    fs::remove_all(dir);
}

TEST(LogTest, UnopenableFileFallsBackToStderrOnly) {
    test::LogRecorder logs;
    log::openFile("/nonexistent-dir/x.log");
    EXPECT_TRUE(logs.contains("cannot be opened"));
    log::debug("still works");
    EXPECT_TRUE(logs.contains("still works"));
    log::closeFile();
}

}  // namespace
}  // namespace q3d
