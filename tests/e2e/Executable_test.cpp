// End-to-end: the real executable, as a player or CI starts it.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/DataFolderLock.h"

namespace q3d {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
};

// Runs quillo3d with the given arguments (all test-made, no outside input reaches the shell).
GameRun runGame(const std::string& env, const std::string& args) {
    const char* binDir = std::getenv("Q3D_BINARY_DIR");
    const fs::path exe = fs::path(binDir ? binDir : ".") / "quillo3d";
    static int runs = 0;
    const fs::path errFile = fs::temp_directory_path() /
                             ("q3d_e2e_err_" + std::to_string(::getpid()) + "_" + std::to_string(++runs));
    const std::string cmd =
        "env " + env + " '" + exe.string() + "' " + args + " 2>'" + errFile.string() + "'";
    GameRun run;
    struct ReadErrors {
        const fs::path& file;
        std::string& into;
        ~ReadErrors() {
            std::ifstream in(file);
            into.assign(std::istreambuf_iterator<char>(in), {});
            fs::remove(file);
        }
    } readErrors{errFile, run.errors};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        run.lines.push_back(line);
    }
    const int status = ::pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ExecutableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("q3d_e2e_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string dataDir() const { return "--data-dir '" + (dir_ / "data").string() + "'"; }
    fs::path dir_;
};

TEST_F(ExecutableTest, HeadlessBotWinsTheFirstLevelsOfBothModes) {
    struct Case {
        const char* mode;
        const char* expect;
    } cases[] = {{"800", "\"mode\":800"}, {"900", "\"mode\":900"}};
    for (const Case& c : cases) {
        fs::remove_all(dir_ / "data");
        const GameRun r = runGame("SDL_AUDIODRIVER=dummy", "--headless " + dataDir() + " --mode " + c.mode +
                                                               " --autoplay 3 --pace 1.2 --seed 3");
        EXPECT_EQ(r.exitCode, 0) << c.mode;
        ASSERT_EQ(r.lines.size(), 3u) << c.mode;
        for (const std::string& line : r.lines) {
            EXPECT_NE(line.find("\"outcome\":\"won\""), std::string::npos) << line;
            EXPECT_NE(line.find(c.expect), std::string::npos) << line;
        }
    }
}

TEST_F(ExecutableTest, BadCommandLinesAndDataFoldersFailWithTheirExitCodes) {
    EXPECT_EQ(runGame("", "--frobnicate").exitCode, 2);
    EXPECT_EQ(runGame("", "--headless --scene NoSuchScene " + dataDir()).exitCode, 2);
    // A data folder that cannot be created: its parent is a plain file.
    std::FILE* f = std::fopen((dir_ / "file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(
        runGame("", "--headless --seconds 1 --data-dir '" + (dir_ / "file" / "data").string() + "'").exitCode,
        1);
}

TEST_F(ExecutableTest, ARunQuitsCleanlyAfterItsSecondsOnTheDefaults) {
    const GameRun r = runGame("SDL_AUDIODRIVER=dummy", "--headless --seconds 8 " + dataDir());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.errors, "") << "log lines reached stderr";
    EXPECT_TRUE(r.lines.empty()) << "nobody asked for output";
    EXPECT_TRUE(fs::exists(dir_ / "data" / "db.sqlite"));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.json"));
}

TEST_F(ExecutableTest, ASecondGameOnAHeldDataFolderSaysSoAndTouchesNothing) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    DataFolderLock firstGame;
    ASSERT_EQ(firstGame.acquire(data), DataFolderLock::Result::Held);
    const GameRun r = runGame("SDL_AUDIODRIVER=dummy", "--headless --seconds 2 " + dataDir());
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.errors, "Quillo 3D is already running with this data folder\n");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(data)) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{DataFolderLock::FileName});

    firstGame.release();
    EXPECT_EQ(runGame("SDL_AUDIODRIVER=dummy", "--headless --seconds 1 " + dataDir()).exitCode, 0);
}

TEST_F(ExecutableTest, AConfigurationWithAnOutOfRangeNumberRunsOnTheDefaultsWithAMessage) {
    const fs::path config = dir_ / "config.json";
    std::ofstream(config) << R"({"unused":1e999})";
    const GameRun r = runGame("SDL_AUDIODRIVER=dummy",
                              "--headless --seconds 1 --config '" + config.string() + "' " + dataDir());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.errors.find("quillo3d: Config " + config.string() + ": cannot be read"), std::string::npos)
        << r.errors;
    EXPECT_NE(r.errors.find("using defaults"), std::string::npos) << r.errors;
}

TEST_F(ExecutableTest, AWindowedSandboxRunWritesAScreenshotThatIsNotBlank) {
    const fs::path shot = dir_ / "sandbox.png";
    // Mesa's driver libraries leak in ways the leak checker cannot attribute.
    const GameRun r =
        runGame("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0",
                "--scene Sandbox --seconds 2 --screenshot '" + shot.string() + "' " + dataDir());
    ASSERT_EQ(r.exitCode, 0);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // Many different colours: the objects, walls and widgets were drawn, not one clear colour.
    std::vector<bool> seen(1 << 15, false);
    int distinct = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + 3 * i;
        const int key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
        if (!seen[key]) {
            seen[key] = true;
            ++distinct;
        }
    }
    stbi_image_free(pixels);
    EXPECT_GT(distinct, 200);
}

}  // namespace
}  // namespace q3d
