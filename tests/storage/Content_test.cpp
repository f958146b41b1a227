/*
 * Checks what the game reads out of its content tables: forced updates, reward texts, levels and
 * unlocks per play mode, and the rules the level generator has to keep. The tests set shared state
 * (session state, game settings, level run) and then query db() or ContentRecords, which take the
 * running version, the mode or the current level from that state. The state therefore has to be
 * written before the query it steers. Rows that a test does not insert itself come from the
 * packaged database. The later tests hold those rows, and freshly built ones, against
 * LevelCurve::check.
 */
#include "StorageTest.h"
#include "platform/json.h"
#include "protocol/FeaturesTypes.h"
#include "storage/ContentRecords.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelCurve.h"
#include "storage/LevelRunWrite.h"
#include "storage/SessionStateWrite.h"

namespace q3d::test {
namespace {

using ContentTest = StorageTest;

// In these tests isFUReq 1 marks a version that must be left behind, and -1 one that may serve as
// the target of an update.
AppVersions version(const std::string& ver, int isFUReq) {
    AppVersions v;
    v.ver = ver;
    v.os = "android";
    v.isFUReq = isFUReq;
    return v;
}

// The running 1.4.2 demands an update and two later rows could serve. The answer has to be the
// newest of them, not the next one up: without dots, "150" beats "143".
TEST_F(ContentTest, ForcedUpdatePointsAtTheNewestTarget) {
    auto& d = db().dbConn();
    ASSERT_TRUE(d.insertOrReplace(version("1.4.2", 1)));
    ASSERT_TRUE(d.insertOrReplace(version("1.4.3", -1)));
    ASSERT_TRUE(d.insertOrReplace(version("1.5.0", -1)));
    // checkForceUpdate takes no argument and reads the running version from the session state, so
    // this must come before the call.
    writeSessionState().AppVersion = "1.4.2";
    ContentRecords::checkForceUpdate();
    EXPECT_EQ(sessionState().IsForceUpdateRequired, 100);
    ASSERT_TRUE(sessionState().NewAppVersion);
    EXPECT_EQ(sessionState().NewAppVersion->ver, "1.5.0");
}

// Two different reasons for the same -100: first there is no row for the running version, then a
// row demands an update but no newer version exists to move to.
TEST_F(ContentTest, NoUpdateWithoutARowOrWithoutATarget) {
    writeSessionState().AppVersion = "7.7.7";
    ContentRecords::checkForceUpdate();
    EXPECT_EQ(sessionState().IsForceUpdateRequired, -100);

    ASSERT_TRUE(db().dbConn().insertOrReplace(version("7.7.7", 1)));
    ContentRecords::checkForceUpdate();
    EXPECT_EQ(sessionState().IsForceUpdateRequired, -100);
}

TEST_F(ContentTest, VersionsCompareAsTextWithoutDots) {
    ASSERT_TRUE(db().dbConn().insertOrReplace(version("9.9", -1)));
    // "99" sorts above "100" as text, so 9.9 counts as newer than 1.0.0.
    const auto target = db().GetNewAppVersion("1.0.0");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->ver, "9.9");
}

// Each case stores a reward row and reads it back through getReward, which puts the value of hints
// in place of the number in the message: "100 Diamonds for you" with hints 25 becomes "25 Diamonds
// for you". The text is compared exactly, spacing included.
TEST_F(ContentTest, RewardMessagesTakeTheGrantedAmount) {
    struct Case {
        const char* msg;
        int hints;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"You got +100 Diamonds", 112, "You got +112 Diamonds"},
        {"You got +50 Diamonds", 62, "You got +62Diamonds"},
        {"100 Diamonds for you", 25, "25 Diamonds for you"},
    };
    for (const auto& c : cases) {
        FeaturesConfig fc;
        fc.type = FeaturesTypes::RewardDef;
        fc.status = 100;
        // tag1 carries the reward records as the text of a JSON array; getReward picks the record
        // by its type.
        fc.tag1 = dumpCompact(Json::array({{{"type", 40}, {"hints", c.hints}, {"msg", c.msg}}}));
        // Saving also reloads the configuration cache, so each round sees its own message and not
        // that of the round before.
        ASSERT_TRUE(db().SaveFeaturesConfig(fc));
        const auto reward = ContentRecords::getReward(40);
        ASSERT_TRUE(reward) << c.msg;
        EXPECT_EQ(reward->msg, c.shown);
        // The packaged row does have a reward 60, as the next test shows. Its absence here proves
        // that the saved row replaced the packaged one as a whole.
        EXPECT_FALSE(ContentRecords::getReward(60));
    }
}

TEST_F(ContentTest, PackagedRewardsCoverVideoAndShare) {
    EXPECT_TRUE(ContentRecords::getReward(40));
    EXPECT_TRUE(ContentRecords::getReward(60));
    EXPECT_FALSE(db().GetFeaturesConfig(FeaturesTypes::IPBasedLocation));
}

// The query chooses its table by gamePlayMode at the moment of the call, so the same level number
// asked twice has to give two different lists of kinds.
TEST_F(ContentTest, LevelQueriesFollowThePlayMode) {
    writeGameSettings().gamePlayMode = GamePlayMode::MATCH_3X;
    const auto triple = db().GetGameLevelByLevelNo(1);
    writeGameSettings().gamePlayMode = GamePlayMode::MATCH_2X;
    const auto pair = db().GetGameLevelByLevelNo(1);
    ASSERT_TRUE(triple);
    ASSERT_TRUE(pair);
    EXPECT_EQ(triple->objList, "0,1,2,3");  // the tutorial level
    EXPECT_NE(pair->objList, triple->objList);
    // Levels are numbered from 1 to totalLevels, so one past the end has no row.
    EXPECT_FALSE(db().GetGameLevelByLevelNo(levelRun().totalLevels + 1));
}

// The floors are in seconds: 300 gives five minutes in triple mode, 180 gives three in pair mode.
TEST_F(ContentTest, TheFirstLevelOfEachModeLeavesMinutesToLearnIn) {
    struct Case {
        int mode;
        int atLeastSeconds;
    };
    for (const Case c : {Case{GamePlayMode::MATCH_3X, 300}, Case{GamePlayMode::MATCH_2X, 180}}) {
        writeGameSettings().gamePlayMode = c.mode;
        const auto first = db().GetGameLevelByLevelNo(1);
        ASSERT_TRUE(first);
        EXPECT_GE(first->time, c.atLeastSeconds) << c.mode;
        EXPECT_EQ(first->objCount, 3) << c.mode;
    }
}

// Unlocks are collected from the levels before the current one. Level 1 has none before it, so the
// list is empty and -1 stands for no last unlock.
TEST_F(ContentTest, UnlocksBeforeTheCurrentLevelComeInLevelOrder) {
    writeGameSettings().gamePlayMode = GamePlayMode::MATCH_3X;
    writeLevelRun().gameLevel = db().GetGameLevelByLevelNo(1);
    EXPECT_TRUE(db().GetUnlockObjects().empty());
    EXPECT_EQ(db().GetLastUnlockObject(), -1);

    writeLevelRun().gameLevel = db().GetGameLevelByLevelNo(12);
    EXPECT_EQ(db().GetUnlockObjects(), (std::vector<int>{12, 13, 14}));  // levels 3, 7 and 11
    EXPECT_EQ(db().GetLastUnlockObject(), 14);
    // Naming the level must give the same list as taking it from the level run state.
    EXPECT_EQ(db().GetUnlockObjects(12), (std::vector<int>{12, 13, 14}));
    // The last level is 5000, so the list is cut short there. A start beyond the end gives no
    // value at all rather than an empty string.
    EXPECT_EQ(db().getNextNthLevelIds(4999), "4999,5000");
    EXPECT_FALSE(db().getNextNthLevelIds(6000));
}

// Each write has to land in its own mode's table: 321 goes to the pair table and 654 to the triple
// table, and reading level 1 in both modes shows that neither touched the other.
TEST_F(ContentTest, LevelUpdatesAndInsertsWorkByLevelNumber) {
    auto levels = db().GetGameLevels();
    ASSERT_FALSE(levels.empty());
    levels[0].time = 321;
    ASSERT_TRUE(db().updateGameLevels({levels[0]}));
    // Level 1 is already in the triple table, so this insert has to overwrite the row instead of
    // colliding with it.
    GameLevel3x extra;
    extra.levelNo = 1;
    extra.time = 654;
    ASSERT_TRUE(db().insertGameLevels3x({extra}));
    writeGameSettings().gamePlayMode = GamePlayMode::MATCH_2X;
    EXPECT_EQ(db().GetGameLevelByLevelNo(1)->time, 321);
    writeGameSettings().gamePlayMode = GamePlayMode::MATCH_3X;
    EXPECT_EQ(db().GetGameLevelByLevelNo(1)->time, 654);
}

// gtest allows ASSERT only in functions returning void, so a failed load is reported by EXPECT and
// the caller goes on with an empty object.
Json levelSettings() {
    std::string error;
    auto settings = LevelCurve::loadSettings(std::filesystem::path(Q3D_SOURCE_DIR) / "content", error);
    EXPECT_TRUE(settings) << error;
    return settings.value_or(Json::object());
}

// The rows come from the database and not from LevelCurve::build, so it is the packaged file
// itself that is held to the rules.
TEST_F(ContentTest, EveryShippedLevelKeepsTheLevelRules) {
    const Json settings = levelSettings();
    for (const bool triple : {false, true}) {
        const auto rows =
            db().dbConn().query<GameLevel>(triple ? "SELECT * FROM GameLevel3x" : "SELECT * FROM GameLevel");
        EXPECT_EQ(static_cast<int>(rows.size()), levelRun().totalLevels);
        const auto problems = LevelCurve::check(settings, rows, triple);
        EXPECT_TRUE(problems.empty()) << (triple ? "triple: " : "pair: ") << problems.front();
    }
}

// Breaks four rules in otherwise valid rows and expects each to be reported with its level. Row i
// holds level i + 1, so rows[20] is reported as level 21.
TEST_F(ContentTest, LevelRuleCheckCatchesBrokenLevels) {
    const Json settings = levelSettings();
    auto rows = LevelCurve::build(settings, true);
    rows[20].objCount = 9;           // fewer kinds than the magnet needs
    rows[30].objList = "0,1,2,999";  // a kind outside the catalogue
    rows[40].time = 10;              // no time to spare
    rows[1].objCount = 12;           // the pool of level 2 holds exactly 12 kinds
    const auto problems = LevelCurve::check(settings, rows, true);
    // Looks for a fragment in the whole list, so neither the order of the problems nor additional
    // ones matter.
    auto mentions = [&](const std::string& what) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const auto& p) { return p.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("level 21: fewer kinds"));
    EXPECT_TRUE(mentions("level 31: kind 999 outside"));
    EXPECT_TRUE(mentions("level 41: no time"));
    EXPECT_TRUE(mentions("level 2: candidate pool"));
}

// The generator may depend on its settings alone: two builds in a row have to agree in kinds, time
// and count.
TEST_F(ContentTest, LevelGenerationIsDeterministic) {
    const Json settings = levelSettings();
    const auto a = LevelCurve::build(settings, false);
    const auto b = LevelCurve::build(settings, false);
    // Asserted first because the loop indexes b by the length of a.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].objList, b[i].objList);
        ASSERT_EQ(a[i].time, b[i].time);
        ASSERT_EQ(a[i].objCount, b[i].objCount);
    }
}

}  // namespace
}  // namespace q3d::test
