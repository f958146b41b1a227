/*
 * Covers the way of a configuration row from a server answer through storeConfigResponse into the
 * FeaturesConfig table, and from there into the cache that lookups read. Saving a row reloads that
 * cache, while a change made by plain SQL stays unseen until the next reload. Rows meant for newer
 * app versions are stored but left out of lookups, and availability and tag numbers are worked out
 * from the rows that remain. The elements of an answer are handled in order, so a bad one keeps
 * what came before it and loses what comes after.
 */
#include "StorageTest.h"
#include "platform/prefs.h"
#include "storage/FeaturesConfigStore.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionState.h"

namespace q3d::test {
namespace {

using FeaturesConfigTest = StorageTest;

// A row that is switched on and, with minVersion 0, not held back for a newer app. Its updatedAt
// equals the start of the virtual clock, so a test that wants it to be the newest row has to move
// it.
FeaturesConfig row(int type, int minVersion = 0) {
    FeaturesConfig fc;
    fc.type = type;
    fc.status = 100;
    fc.minVersion = minVersion;
    fc.updatedAt = "2024-01-01 00:00:00";
    return fc;
}

// minVersion is inclusive: a row asking for exactly the running version is visible, one asking for
// a single step more is not.
TEST_F(FeaturesConfigTest, RowsForNewerVersionsAreStoredButInvisible) {
    const int running = sessionState().AppVersionNumeric;
    ASSERT_TRUE(db().SaveFeaturesConfig(row(9001, running)));
    FeaturesConfig future = row(9002, running + 1);
    // One second later than the other row, so the cursor has to choose this one although lookups
    // hide it.
    future.updatedAt = "2024-01-01 00:00:01";
    ASSERT_TRUE(db().SaveFeaturesConfig(future));

    EXPECT_TRUE(db().GetFeaturesConfig(9001));
    EXPECT_FALSE(db().GetFeaturesConfig(9002));
    // ...but it still moves the refresh cursor.
    ASSERT_TRUE(db().GetFeaturesConfigMaxTs());
    EXPECT_EQ(db().GetFeaturesConfigMaxTs()->type, 9002);
}

// The limit is the current time plus one day, here 2024-01-02 00:00:00. The row 23 hours ahead
// lies within it and wins; the one 48 hours ahead is passed over although its time is later.
TEST_F(FeaturesConfigTest, CursorIgnoresRowsMoreThanADayAhead) {
    // The virtual clock starts at 2024-01-01 00:00:00.
    FeaturesConfig ahead = row(9003);
    ahead.updatedAt = "2024-01-03 00:00:00";
    FeaturesConfig soon = row(9004);
    soon.updatedAt = "2024-01-01 23:00:00";
    ASSERT_TRUE(db().SaveFeaturesConfig(ahead));
    ASSERT_TRUE(db().SaveFeaturesConfig(soon));
    EXPECT_EQ(db().GetFeaturesConfigMaxTs()->type, 9004);
}

TEST_F(FeaturesConfigTest, CacheLoadsWhenEmptyAndOnlyReloadsOnSave) {
    // Nothing is loaded at the start; the first lookup fills the cache.
    EXPECT_TRUE(playerState().fc.empty());
    ASSERT_TRUE(db().GetFeaturesConfig(19));  // packaged row, loads the cache
    EXPECT_FALSE(playerState().fc.empty());

    ASSERT_TRUE(db().dbConn().execute("UPDATE FeaturesConfig SET tag1 = '1' WHERE type = 19"));
    EXPECT_EQ(db().GetFeaturesConfig(19)->tag1, "90");  // a direct change is not seen
    // Saving an unrelated row reloads the whole cache, which also brings in the direct change made
    // above.
    ASSERT_TRUE(db().SaveFeaturesConfig(row(9005)));
    EXPECT_EQ(db().GetFeaturesConfig(19)->tag1, "1");
}

// actDtDaysFromNow is counted from the current time: -1 was active since yesterday, 1 becomes
// active tomorrow.
struct AvailabilityCase {
    const char* name;
    int status;
    double actDtDaysFromNow;
    bool available;
};

class AvailabilityTest : public StorageTest, public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(AvailabilityTest, NeedsAPositiveStatusAndAPastActivation) {
    const auto c = GetParam();
    FeaturesConfig fc = row(9100);
    fc.status = c.status;
    fc.actDt = DateTime::now().addDays(c.actDtDaysFromNow);
    ASSERT_TRUE(db().SaveFeaturesConfig(fc));
    EXPECT_EQ(FeaturesConfigStore::isFeatureAvailable(9100), c.available);
}

// A status above zero counts as on, so 1 is as good as 100, while 0 and -100 are off. An
// activation date in the future outweighs even status 100.
INSTANTIATE_TEST_SUITE_P(Rows, AvailabilityTest,
                         ::testing::Values(AvailabilityCase{"active", 100, -1, true},
                                           AvailabilityCase{"anyPositiveStatus", 1, -1, true},
                                           AvailabilityCase{"activationInTheFuture", 100, 1, false},
                                           AvailabilityCase{"statusZero", 0, -1, false},
                                           AvailabilityCase{"statusOff", -100, -1, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The fallback of -100 applies only when there is no row. Once the row exists, text that is not a
// number reads as 0, and spaces around a number are ignored.
TEST_F(FeaturesConfigTest, MissingRowIsNotAvailableAndTagNumbersAreLenient) {
    EXPECT_FALSE(FeaturesConfigStore::isFeatureAvailable(9200));
    EXPECT_EQ(FeaturesConfigStore::tagNumber(9200, &FeaturesConfig::tag1, -100), -100);
    FeaturesConfig fc = row(9200);
    fc.tag1 = "abc";
    fc.tag2 = " 30 ";
    ASSERT_TRUE(db().SaveFeaturesConfig(fc));
    EXPECT_EQ(FeaturesConfigStore::tagNumber(9200, &FeaturesConfig::tag1, -100), 0);
    EXPECT_EQ(FeaturesConfigStore::tagNumber(9200, &FeaturesConfig::tag2, -100), 30);
}

TEST_F(FeaturesConfigTest, TagsAreStoredAsTextOrCompactJson) {
    struct Case {
        Json received;
        std::string stored;
    };
    // Objects and arrays lose their spaces, null becomes empty text and booleans get a capital
    // letter. Plain text is stored without quotes, but a string that looks like JSON keeps its
    // quotes and escapes, so that parsing it later gives a string and not an object.
    const std::vector<Case> cases = {
        {Json::parse(R"({ "a" : 1, "b" : [1, 2] })"), R"({"a":1,"b":[1,2]})"},
        {Json::parse(R"([ {"type": 40}, {"type": 60} ])"), R"([{"type":40},{"type":60}])"},
        {5, "5"},
        {"plain text", "plain text"},
        {" {\"a\":1} ", R"(" {\"a\":1} ")"},  // a string that looks like JSON stays a JSON string
        {nullptr, ""},
        {true, "True"},
        {false, "False"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeaturesConfigJson::normalizeTag(c.received), c.stored) << c.received;
}

// The tag arrives as a real JSON array and is kept as text. Parsing that text has to give back
// both records, with hints still a number.
TEST_F(FeaturesConfigTest, StoredArrayTagParsesBackIntoItsRecords) {
    const Json answer = Json::parse(R"([{"type": 105, "status": 100, "actDt": "2001-01-01 00:00:00",
        "tag1": [{"type": 40, "hints": 10, "msg": "+100"}, {"type": 60, "hints": 20, "msg": "+100"}]}])");
    ASSERT_TRUE(FeaturesConfigStore::storeConfigResponse(answer));
    const auto list = parseJson(db().GetFeaturesConfig(105)->tag1);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1]["hints"], 20);
}

// Type -1 carries the server's clock in tag1.
TEST_F(FeaturesConfigTest, ServerClockRowSetsTheStoredServerTime) {
    const Json answer = Json::parse(R"([{"type": -1, "status": 100, "tag1": "2024-06-01 10:00:00"}])");
    ASSERT_TRUE(FeaturesConfigStore::storeConfigResponse(answer));
    const std::string stored = prefs().getString(PrefKeys::ServerDateTime);
    ASSERT_FALSE(stored.empty());
    EXPECT_NE(stored[0], '-');  // a time without zone is stored as plain ticks
    EXPECT_EQ(sessionState().ServerDateTime, DateTime(2024, 6, 1, 10, 0, 0));
    // The hour stays 10 as sent, so no shift for a time zone was applied.
    EXPECT_EQ(sessionState().ServerDateTime.hour(), 10);
}

// Each bad element sits between two good ones. The loop stops there and reports failure: 9301,
// already saved, stays, and 9303 is never reached.
TEST_F(FeaturesConfigTest, BadElementEndsTheLoopKeepingEarlierRows) {
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"unparsable clock", R"({"type": -1, "tag1": "not a time"})"},
        {"type of the wrong kind", R"({"type": "abc"})"},
        {"bad date-time member", R"({"type": 9302, "dt": "yesterday"})"},
    };
    for (const auto& [what, element] : bad) {
        const Json answer = Json::parse(std::string(R"([{"type": 9301, "status": 100}, )") + element +
                                        R"(, {"type": 9303, "status": 100}])");
        EXPECT_FALSE(FeaturesConfigStore::storeConfigResponse(answer)) << what;
        EXPECT_TRUE(db().GetFeaturesConfig(9301)) << what;
        EXPECT_FALSE(db().GetFeaturesConfig(9303)) << what;
        // Both steps are needed before the next round: the delete clears the table, but the cache
        // does not notice plain SQL and would still answer for 9301 until it is reloaded.
        ASSERT_TRUE(db().dbConn().execute("DELETE FROM FeaturesConfig WHERE type >= 9300"));
        db().loadFeaturesConfigCache();
    }
}

// A tag of exactly 64 * 1024 = 65536 bytes is still accepted. The first row's tag has 5 * 1024 *
// 1024 = 5242880 bytes, the figure expected in the log.
TEST_F(FeaturesConfigTest, ARowWithAnOversizedTagIsRefusedAndTheOthersStored) {
    Json answer = Json::array();
    answer.push_back({{"type", 9301}, {"status", 100}, {"tag1", std::string(5ul * 1024 * 1024, 'x')}});
    // Arrays are held to the limit as well; the 70000 characters alone already exceed it.
    answer.push_back({{"type", 9302}, {"status", 100}, {"tag3", Json::array({std::string(70000, 'y')})}});
    answer.push_back({{"type", 9303}, {"status", 100}, {"tag5", std::string(64ul * 1024, 'z')}});
    // A refused row does not count as a failure, unlike a bad element: the loop goes on and the
    // answer is reported as stored.
    ASSERT_TRUE(FeaturesConfigStore::storeConfigResponse(answer));
    EXPECT_FALSE(db().GetFeaturesConfig(9301));
    EXPECT_FALSE(db().GetFeaturesConfig(9302));
    ASSERT_TRUE(db().GetFeaturesConfig(9303));
    EXPECT_EQ(db().GetFeaturesConfig(9303)->tag5.size(), 64u * 1024u);
    EXPECT_TRUE(logged("GetConfigs: row 9301 refused: a tag of 5242880 bytes"));
    EXPECT_TRUE(logged("GetConfigs: row 9302 refused"));
}

// Type 201599 lies just below the range for the handler and is stored as an ordinary row; 201600
// and 201712 are handed over in the order received.
TEST_F(FeaturesConfigTest, MonthRowsGoToTheDailyRewardHandler) {
    std::vector<int> handed;
    FeaturesConfigStore::setDailyRewardHandler([&](const FeaturesConfig& fc) { handed.push_back(fc.type); });
    const Json answer = Json::parse(R"([{"type": 201599}, {"type": 201600}, {"type": 201712}])");
    ASSERT_TRUE(FeaturesConfigStore::storeConfigResponse(answer));
    // The handler is shared state that outlives this test and holds a reference to the local
    // vector, so it has to be taken out before the vector goes away.
    FeaturesConfigStore::setDailyRewardHandler({});
    EXPECT_EQ(handed, (std::vector<int>{201600, 201712}));
    EXPECT_TRUE(db().GetFeaturesConfig(201599));
}

}  // namespace
}  // namespace q3d::test
