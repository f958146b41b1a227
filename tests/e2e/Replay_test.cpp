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

// A file that cannot be opened gives an empty list, which the callers catch by asserting a least
// number of lines first.
std::vector<std::string> readLines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Takes what follows the name and colon, without an opening quote, up to the next quote, comma or
// brace: "level":4, gives 4 and "outcome":"won" gives won. An absent field gives an empty text,
// the same as an empty value. The name goes into the pattern unescaped, so it has to be free of
// regex characters.
std::string field(const std::string& line, const std::string& name) {
    const std::regex re("\"" + name + "\":\"?([^\",}]*)");
    std::smatch m;
    return std::regex_search(line, m, re) ? m[1].str() : "";
}

class ReplayTest : public ExecutableTest {
  protected:
    // Records the bot playing `level` of `mode`; returns the recording's lines.
    std::vector<std::string> record(const std::string& mode, int level) {
        // Saved data of an earlier recording in the same test would otherwise be the starting
        // point of this one.
        fs::remove_all(dir_ / "data");
        const GameRun r =
            runGame("SDL_AUDIODRIVER=dummy",
                    "--headless " + dataDir() + " --mode " + mode + " --level " + std::to_string(level) +
                        " --autoplay 1 --bot careful --seed 4" + " --record '" + recording().string() + "'");
        // An ASSERT would not compile here, as it returns without a value; callers check the
        // number of lines instead.
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        return readLines(recording());
    }
    // The command names no level, mode or seed, so the replay can take them only from the
    // recording.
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
        // The second run of the same file shows that the hash does not vary from one process to
        // the next.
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
    // Everything from the last press up to the closing line moves by the same 15 steps, so the
    // order and the gaps stay: a press at step 200 and its release at 204 become 215 and 219. The
    // closing line, which holds the recorded result, is left as it is.
    for (std::size_t i = lastTap; i + 1 < lines.size(); ++i) {
        const std::string step = field(lines[i], "step");
        // The number read by field() runs to the next comma or brace, so the pattern covers it
        // whole. std::stoi throws on an empty text, so each shifted line needs a step.
        lines[i] = std::regex_replace(lines[i], std::regex("\"step\":" + step),
                                      "\"step\":" + std::to_string(std::stoi(step) + 15));
    }
    const fs::path changed = dir_ / "changed.jsonl";
    // Reading removed the line ends, so each line gets its own back.
    std::ofstream(changed) << [&] {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        return text;
    }();
    const GameRun r = replay(changed);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.lines.size(), 1u);
    // The changed file still ends with the old hash, so a different one shows that the replay
    // works out its own instead of repeating the recorded one.
    EXPECT_NE(field(r.lines[0], "hash"), recorded);
    EXPECT_TRUE(std::regex_match(field(r.lines[0], "hash"), std::regex("[0-9a-f]{16}")));
}

TEST_F(ReplayTest, ALevelPlayedInAWindowReplaysHeadlessToTheSameHash) {
    // In an offscreen window the bot plays while a person (the scripted player, through the
    // window's own input events) pauses the level, presses the back key and resumes: the
    // clock the hash covers depends on when those taps came.
    const fs::path script = dir_ / "pause.script";
    // The pause falls between seconds 4 and 6 of the run; the step times have to lie within the
    // level for the taps to be recorded.
    std::ofstream(script) << "at 4 tap 42 47\nat 5 key back\nat 6 tap 270 425\n";
    fs::remove_all(dir_ / "data");
    const GameRun r =
        runGame(kOffscreenWindow, dataDir() + " --mode 800 --level 2 --autoplay 1 --bot careful" +
                                      " --seed 4 --script '" + script.string() + "' --record '" +
                                      recording().string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::vector<std::string> lines = readLines(recording());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(field(lines.front(), "width"), "540");
    EXPECT_EQ(field(lines.front(), "height"), "960");
    const std::string recorded = field(lines.back(), "hash");
    EXPECT_EQ(field(lines.back(), "outcome"), "won");
    // The person's taps and key are in the log beside the bot's touches (finger 77).
    std::vector<std::string> botOnly;
    int keys = 0;
    // Lines without a finger that are not keys, such as the header and the closing result, go to
    // botOnly too, because the file built from it below has to be a complete recording. Left out
    // are the person's touches and the keys.
    for (const std::string& l : lines) {
        const std::string finger = field(l, "finger");
        if (!field(l, "key").empty()) {
            ++keys;
        } else if (finger.empty() || finger == "77") {
            botOnly.push_back(l);
        }
    }
    EXPECT_EQ(keys, 2) << "pressed and released";
    // The 2 taken off stands for the key lines counted above. With 30 lines, of which 24 are in
    // botOnly, 30 - 24 - 2 leaves the four touch lines of the person.
    EXPECT_EQ(lines.size() - botOnly.size() - 2, 4u) << "two taps, each pressed and released";

    const GameRun replayed = replay(recording());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
    ASSERT_EQ(replayed.lines.size(), 1u);
    EXPECT_EQ(field(replayed.lines[0], "hash"), recorded);

    // Without the pause the level ends on another clock.
    const fs::path unpaused = dir_ / "unpaused.jsonl";
    // The bot's touches keep their recorded steps; only the person's input is gone from the file.
    std::ofstream(unpaused) << [&] {
        std::string text;
        for (const std::string& l : botOnly) text += l + "\n";
        return text;
    }();
    const GameRun other = replay(unpaused);
    ASSERT_EQ(other.lines.size(), 1u);
    EXPECT_NE(field(other.lines[0], "hash"), recorded);
}

TEST_F(ReplayTest, AFileThatCannotBeReadExitsWithTwo) {
    // Each text breaks one thing: the cases with a bad touch, key, size or mode have a header with
    // level, mode and seed, so that the refusal comes from the broken part and not from a missing
    // header.
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not json", "level 3\n"},
        {"no header", "{\"step\":1,\"phase\":\"began\",\"finger\":77,\"x\":1,\"y\":2}\n"},
        {"bad touch", "{\"level\":3,\"mode\":800,\"seed\":1}\n{\"step\":1,\"phase\":\"jump\"}\n"},
        {"bad key", "{\"level\":3,\"mode\":800,\"seed\":1}\n{\"step\":1,\"key\":\"f13\",\"down\":true}\n"},
        {"bad size", "{\"level\":3,\"mode\":800,\"seed\":1,\"width\":20,\"height\":960}\n"},
        {"bad mode", "{\"level\":3,\"mode\":700,\"seed\":1}\n"}};
    for (const Case& c : cases) {
        const fs::path file = dir_ / (std::string(c.name) + ".jsonl");
        // An empty text still creates the file, which keeps "empty" apart from "missing", where
        // nothing is written.
        if (c.text) std::ofstream(file) << c.text;
        const GameRun r = replay(file);
        EXPECT_EQ(r.exitCode, 2) << c.name;
        // A refused file prints no result line, so it cannot be mistaken for a replay that ended.
        EXPECT_TRUE(r.lines.empty()) << c.name;
        EXPECT_NE(r.errors.find("cannot be read"), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace q3d::test
