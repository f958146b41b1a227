// Regenerated levels: a level the sweep found unfair gets another deal of kinds from its seed
// or more time, and nothing else in either mode's table moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "storage/LevelCurve.h"
#include "storage/LevelRegeneration.h"
#include "support/TestAssets.h"

namespace q3d {
namespace {

namespace fs = std::filesystem;

// The shipped settings in the source tree. Tests that need other files work in a copy and leave
// this folder alone.
const fs::path kContent = fs::path(Q3D_SOURCE_DIR) / "content";

// The shipped curve cut to its first 60 levels: enough for waves, unlocks and the ten-kind floor.
nlohmann::json smallCurve(const nlohmann::json& regenerated) {
    std::string error;
    auto settings = LevelCurve::loadSettings(kContent, error);
    EXPECT_TRUE(settings) << error;
    nlohmann::json s = settings.value_or(nlohmann::json::object());
    s["levelCount"] = 60;
    // Put in after loading, so these entries do not pass the checks that loadSettings makes on
    // regenerated.json.
    s["regenerated"] = regenerated;
    return s;
}

// One record in the form the regenerated list uses. Seed 0 keeps the level's deal, which is how an
// entry can add seconds only.
nlohmann::json entry(const char* mode, int level, unsigned seed, int addSeconds = 0) {
    return {{"mode", mode},
            {"level", level},
            {"seed", seed},
            {"addSeconds", addSeconds},
            {"reason", "careful seed 1: time_up"}};
}

// Splits a list of kinds at its commas and sorts the pieces, so that two deals of the same kinds
// compare equal. They are sorted as text, "10" before "2", which does no harm as long as both
// sides are sorted this way.
std::vector<std::string> sortedKinds(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // With find cut off at the list's size, the last kind needs no special case. For "5,10" the
    // pieces start at 0 and 2; then start becomes 5, past the size of 4, and the loop ends. An
    // empty list gives one empty string.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        out.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LevelRegenerationTest, ARegeneratedLevelGetsAnotherDealOrMoreTimeAndEveryOtherRowStays) {
    const auto plain = smallCurve(nlohmann::json::array());
    // Level 25 is dealt again; level 35 (a hard one) keeps its deal and gets ten seconds more.
    const auto regenerated =
        smallCurve(nlohmann::json::array({entry("triple", 25, 3), entry("triple", 35, 0, 10)}));
    // Both entries name the triple mode, so the pair round has to come out with no difference at
    // all.
    for (const bool triple : {true, false}) {
        const auto before = LevelCurve::build(plain, triple);
        const auto after = LevelCurve::build(regenerated, triple);
        ASSERT_EQ(before.size(), after.size());
        EXPECT_TRUE(LevelCurve::check(regenerated, after, triple).empty());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const GameLevel& b = before[i];
            const GameLevel& a = after[i];
            EXPECT_EQ(a.objCount, b.objCount) << a.levelNo;
            // Extra seconds are added on top of the time the curve gives, in triple level 35 only.
            // The new deal of level 25 must not change its time.
            EXPECT_EQ(a.time, b.time + (triple && a.levelNo == 35 ? 10 : 0)) << a.levelNo;
            EXPECT_EQ(a.unlockObj, b.unlockObj) << a.levelNo;
            EXPECT_EQ(a.startRange, b.startRange) << a.levelNo;
            EXPECT_EQ(a.endRange, b.endRange) << a.levelNo;
            if (triple && a.levelNo == 25) {
                // The same pool (its own kinds and the ones unlocked before it), dealt anew.
                std::vector<std::string> pool = sortedKinds(b.objList);
                // Stops before the level itself, since what it unlocks is not yet part of its own
                // pool. An unlockObj of 0 means that the level brings no new kind.
                for (std::size_t j = 0; j < i; ++j) {
                    if (before[j].unlockObj > 0) pool.push_back(std::to_string(before[j].unlockObj));
                }
                std::sort(pool.begin(), pool.end());
                EXPECT_EQ(sortedKinds(a.objList), pool);
                // Twelve characters hold the first few kinds, so the new deal has to differ at the
                // front of the list and not just somewhere behind.
                EXPECT_NE(a.objList.substr(0, 12), b.objList.substr(0, 12));
            } else {
                // Compared sorted first, so that a failure shows whether the kinds changed or just
                // their order.
                EXPECT_EQ(sortedKinds(a.objList), sortedKinds(b.objList)) << a.levelNo;
                EXPECT_EQ(a.objList, b.objList) << (triple ? "triple " : "pair ") << a.levelNo;
            }
        }
    }
}

// Equal seed, mode and level must repeat the deal; a change of seed or of mode must alter it.
TEST(LevelRegenerationTest, TheDealIsAFunctionOfTheSeedTheModeAndTheLevel) {
    const auto at25 = [](const nlohmann::json& entries, bool triple) {
        // Row 24 is level 25, the one that the entries name.
        return LevelCurve::build(smallCurve(entries), triple)[24].objList;
    };
    const auto seed3 = nlohmann::json::array({entry("triple", 25, 3), entry("pair", 25, 3)});
    EXPECT_EQ(at25(seed3, true), at25(seed3, true));
    const auto seed4 = nlohmann::json::array({entry("triple", 25, 4), entry("pair", 25, 4)});
    EXPECT_NE(at25(seed3, true), at25(seed4, true));
    EXPECT_NE(at25(seed3, true), at25(seed3, false));
    // Pinned: a packaged database built with any standard library deals the same kinds, or a
    // level the sweep proved would ship another deal.
    EXPECT_EQ(LevelRegeneration::reorder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3, true, 25),
              (std::vector<int>{5, 2, 6, 8, 7, 0, 4, 1, 10, 3, 11, 9}));
}

// Gives each test a folder with copies of the two settings files but no regenerated.json; a test
// that wants one adds it through write().
class RegeneratedFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::suiteRoot() / "regenerated-content";
        // Clears what an aborted run may have left, since copy_file fails when its target already
        // exists.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(kContent / "levels.json", dir_ / "levels.json");
        fs::copy_file(kContent / "catalogue.json", dir_ / "catalogue.json");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The stream is a temporary, so the text is flushed and the file closed at the end of the
    // statement, before loadSettings reads it. A further call replaces the whole text.
    void write(const std::string& text) { std::ofstream(dir_ / "regenerated.json") << text; }

    fs::path dir_;
};

// A missing file is a normal state and not an error. The key is still there, holding an empty
// list, so it can be read without asking first.
TEST_F(RegeneratedFileTest, NoFileMeansNoRegeneratedLevels) {
    std::string error;
    const auto settings = LevelCurve::loadSettings(dir_, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->at("regenerated"), nlohmann::json::array());
}

TEST_F(RegeneratedFileTest, TheEntriesReachTheGenerator) {
    write(R"({"levels": [{"mode": "pair", "level": 4999, "seed": 2, "reason": "careful seed 2: time_up"}]})");
    std::string error;
    const auto settings = LevelCurve::loadSettings(dir_, error);
    ASSERT_TRUE(settings) << error;
    using Change = LevelRegeneration::Change;
    // The entry names no addSeconds, which counts as 0, so seed 2 gives Change{2, 0}. The flag
    // selects the mode: false returns the pair entries, and the same list asked for triple has
    // none.
    EXPECT_EQ(LevelRegeneration::changesOf(settings->at("regenerated"), false),
              (std::map<int, Change>{{4999, Change{2, 0}}}));
    EXPECT_TRUE(LevelRegeneration::changesOf(settings->at("regenerated"), true).empty());
}

// Each text breaks one rule and must be refused with a message that says which. Level 5001 is one
// past the last level. Seed 0 without extra seconds would leave the level as it is. Two entries
// for one level in the same mode are refused instead of letting one of them win.
TEST_F(RegeneratedFileTest, AnEntryThatIsNotAShippedLevelStopsTheBuild) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{not json", "cannot read JSON"},
        {R"({"levels": {}})", "no \"levels\" list"},
        {R"({"levels": [{"mode": "quad", "level": 9, "seed": 1, "reason": "r"}]})", "mode"},
        {R"({"levels": [{"mode": "triple", "level": 1, "seed": 1, "reason": "r"}]})", "tutorial"},
        {R"({"levels": [{"mode": "triple", "level": 5001, "seed": 1, "reason": "r"}]})", "level"},
        {R"({"levels": [{"mode": "triple", "level": 9, "seed": 0, "reason": "r"}]})", "changes nothing"},
        {R"({"levels": [{"mode": "triple", "level": 9, "seed": -2, "reason": "r"}]})", "seed"},
        {R"({"levels": [{"mode": "triple", "level": 9, "addSeconds": 61, "reason": "r"}]})", "addSeconds"},
        {R"({"levels": [{"mode": "triple", "level": 9, "addSeconds": -5, "reason": "r"}]})", "addSeconds"},
        {R"({"levels": [{"mode": "triple", "level": 9, "seed": 1}]})", "reason"},
        {R"({"levels": [{"mode": "pair", "level": 9, "seed": 1, "reason": "r"},
                        {"mode": "pair", "level": 9, "seed": 2, "reason": "r"}]})",
         "named twice"},
    };
    for (const auto& c : cases) {
        write(c.text);
        std::string error;
        EXPECT_FALSE(LevelCurve::loadSettings(dir_, error)) << c.text;
        // Checking the message as well makes sure that the text was refused for its own reason and
        // not for some other one.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
}  // namespace q3d
