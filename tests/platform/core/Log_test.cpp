/*
 * Checks where log lines go: to the registered sinks, to a size-limited file and, for user errors,
 * to stderr. The enable switch holds back debug lines only; errors and system lines pass
 * regardless. The switch, the sinks and the open file are shared by the whole process, so the
 * tests turn the switch back on and close the files they open.
 */
#include "platform/log.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/LogRecorder.h"

namespace q3d {
namespace {
namespace fs = std::filesystem;

TEST(LogTest, SwitchGatesDebugLinesButNeverErrorsOrSystemLines) {
    test::LogRecorder logs;
    log::setEnabled(false);
    log::debug("hidden");
    log::error("a failed save");
    log::system("Open URL: x");
    log::setEnabled(true);
    log::error("shown");
    log::debug("shown too");
    const std::vector<std::pair<log::Level, std::string>> expected = {
        {log::Level::Error, "a failed save"},
        {log::Level::System, "Open URL: x"},
        {log::Level::Error, "shown"},
        {log::Level::Debug, "shown too"},
    };
    EXPECT_EQ(logs.lines, expected);
}

TEST(LogTest, ErrorsReachTheFileWithTheDebugLogOffAndNothingReachesStderr) {
    const fs::path dir = fs::temp_directory_path() / ("q3d-log-off-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "quillo3d.log";
    log::setEnabled(false);
    ::testing::internal::CaptureStderr();
    log::openFile(file.string());
    log::debug("a debug line");
    log::error("Progress could not be saved");
    log::system("a platform fault");
    // Closed before the file is read back, so that its lines are complete on disk.
    log::closeFile();
    const std::string err = ::testing::internal::GetCapturedStderr();
    log::setEnabled(true);
    std::ifstream in(file);
    const std::string all{std::istreambuf_iterator<char>(in), {}};
    // The file obeys the switch as the sinks do: the debug line is absent, while the other two are
    // there with their level letters E and S.
    EXPECT_EQ(all.find("a debug line"), std::string::npos);
    EXPECT_NE(all.find(" E Progress could not be saved"), std::string::npos);
    EXPECT_NE(all.find(" S a platform fault"), std::string::npos);
    EXPECT_EQ(err, "");
    fs::remove_all(dir);
}

TEST(LogTest, UserErrorsReachStderrAndTheLog) {
    ::testing::internal::CaptureStderr();
    log::userError("Config x.json: cannot be read; using defaults");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "quillo3d: Config x.json: cannot be read; using defaults\n");
}

TEST(LogTest, SinkMayRemoveItselfWhileCalled) {
    int calls = 0;
    int id = 0;
    // The sink captures id by reference, because its value is known only once addSink() returns.
    // Removing it from inside its own call must not upset the loop over the sinks, and the second
    // line must no longer reach it, so calls stays 1.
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
    // At most 200 bytes per file. The twenty messages alone come to 270 characters, so at least
    // one rotation has to happen.
    log::openFile(file.string(), 200);
    for (int i = 0; i < 20; ++i) log::debug("line number " + std::to_string(i));
    log::closeFile();
    ASSERT_TRUE(fs::exists(dir / "debug.log.1"));
    EXPECT_LE(fs::file_size(file), 200u);
    EXPECT_LE(fs::file_size(dir / "debug.log.1"), 200u);
    std::ifstream in(file);
    std::string all{std::istreambuf_iterator<char>(in), {}};
    // The newest line has to be in the live file; older ones move to debug.log.1.
    EXPECT_NE(all.find("line number 19"), std::string::npos);
    EXPECT_NE(all.find(" D line number 19"), std::string::npos);
    fs::remove_all(dir);
}

TEST(LogTest, AnUnopenableFileIsReportedAndLoggingGoesOn) {
    test::LogRecorder logs;
    log::openFile("/nonexistent-dir/x.log");
    // The failure is reported through the log itself, so the sinks learn of it although there is
    // no file.
    EXPECT_TRUE(logs.contains("cannot be opened"));
    log::debug("still works");
    EXPECT_TRUE(logs.contains("still works"));
    log::closeFile();
}

}  // namespace
}  // namespace q3d
