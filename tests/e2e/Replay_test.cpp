// A recorded level replays to the same final state: the replay's hash equals the one the
// recording ended with, again and again; a changed touch changes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "GameRun.h"

namespace q3d::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> readLines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string field(const std::string& line, const std::string& name) {
    const std::regex re("\"" + name + "\":\"?([^\",}]*)");
    std::smatch m;
    return std::regex_search(line, m, re) ? m[1].str() : "";
}

class ReplayTest : public ExecutableTest {
  protected:
    // Records the bot playing `level` of `mode`; returns the recording's lines.
    std::vector<std::string> record(const std::string& mode, int level) {
        fs::remove_all(dir_ / "data");
        const GameRun r =
            runGame("SDL_AUDIODRIVER=dummy",
                    "--headless " + dataDir() + " --mode " + mode + " --level " + std::to_string(level) +
                        " --autoplay 1 --bot careful --seed 4" + " --record '" + recording().string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        return readLines(recording());
    }
    GameRun replay(const fs::path& file) const {
        return runGame("SDL_AUDIODRIVER=dummy", "--replay '" + file.string() + "'");
    }
    fs::path recording() const { return dir_ / "level.jsonl"; }
};

TEST_F(ReplayTest, ARecordedLevelReplaysToTheRecordingsStateEveryTime) {
    for (const char* mode : {"800", "900"}) {
        const std::vector<std::string> lines = record(mode, 4);
        ASSERT_GE(lines.size(), 3u) << mode;
        EXPECT_EQ(field(lines.front(), "level"), "4");
        EXPECT_EQ(field(lines.front(), "mode"), mode);
        const std::string recorded = field(lines.back(), "hash");
        EXPECT_EQ(field(lines.back(), "outcome"), "won") << mode;
        EXPECT_TRUE(std::regex_match(recorded, std::regex("[0-9a-f]{16}"))) << lines.back();
        for (int run = 0; run < 2; ++run) {
            const GameRun r = replay(recording());
            EXPECT_EQ(r.exitCode, 0) << r.errors;
            ASSERT_EQ(r.lines.size(), 1u) << mode;
            EXPECT_EQ(field(r.lines[0], "replay"), recording().string());
            EXPECT_EQ(field(r.lines[0], "level"), "4");
            EXPECT_EQ(field(r.lines[0], "outcome"), "won");
            EXPECT_EQ(field(r.lines[0], "hash"), recorded) << mode << " run " << run;
        }
    }
}

TEST_F(ReplayTest, AChangedTouchChangesTheHash) {
    std::vector<std::string> lines = record("800", 3);
    ASSERT_GE(lines.size(), 4u);
    const std::string recorded = field(lines.back(), "hash");
    // The last tap comes a quarter of a second later: the level still ends, on another clock.
    std::size_t lastTap = lines.size() - 2;
    while (lastTap > 1 && field(lines[lastTap], "phase") != "began") --lastTap;
    for (std::size_t i = lastTap; i + 1 < lines.size(); ++i) {
        const std::string step = field(lines[i], "step");
        lines[i] = std::regex_replace(lines[i], std::regex("\"step\":" + step),
                                      "\"step\":" + std::to_string(std::stoi(step) + 15));
    }
    const fs::path changed = dir_ / "changed.jsonl";
    std::ofstream(changed) << [&] {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        return text;
    }();
    const GameRun r = replay(changed);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(field(r.lines[0], "hash"), recorded);
    EXPECT_TRUE(std::regex_match(field(r.lines[0], "hash"), std::regex("[0-9a-f]{16}")));
}

TEST_F(ReplayTest, AFileThatCannotBeReadExitsWithTwo) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
    } cases[] = {{"missing", nullptr},
                 {"empty", ""},
                 {"not json", "level 3\n"},
                 {"no header", "{\"step\":1,\"phase\":\"began\",\"finger\":77,\"x\":1,\"y\":2}\n"},
                 {"bad touch", "{\"level\":3,\"mode\":800,\"seed\":1}\n{\"step\":1,\"phase\":\"jump\"}\n"},
                 {"bad mode", "{\"level\":3,\"mode\":700,\"seed\":1}\n"}};
    for (const Case& c : cases) {
        const fs::path file = dir_ / (std::string(c.name) + ".jsonl");
        if (c.text) std::ofstream(file) << c.text;
        const GameRun r = replay(file);
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.lines.empty()) << c.name;
        EXPECT_NE(r.errors.find("cannot be read"), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace q3d::test
