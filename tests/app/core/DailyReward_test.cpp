// Merging daily-reward months into the stored definitions.
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "app/DailyRewardStore.h"

namespace q3d::test {
namespace {

// Passes hand-made month rows straight to HandleDailyRewardResponseFromCloud and reads the outcome
// back through DailyRewardStore, so no request is involved. In a row, tag1 holds the reward list
// as JSON, tag2 the claim text, tag3 the year and tag4 the month. Rewards are merged by id: the
// incoming amounts win, while the claim state kept on the device survives. Loops that check the
// log clear lines_ on each pass so that an earlier message cannot satisfy a later case.
class DailyRewardTest : public CoreTest {
  protected:
    // Year and month are passed as text so that tests can supply values that are not numbers. The
    // rewards string is inserted as raw JSON.
    static FeaturesConfig month(int type, const std::string& rewards, const std::string& year = "2024",
                                const std::string& monthNo = "3") {
        FeaturesConfig row;
        row.type = type;
        row.title = "March";
        row.tag1 = R"({"DailyReward":)" + rewards + "}";
        row.tag2 = "Claim your hints!";
        row.tag3 = year;
        row.tag4 = monthNo;
        return row;
    }
    // A failed read is recorded but still returns an empty list, so callers assert the size before
    // indexing.
    static std::vector<DailyRewardDef> stored(int year, int monthNo) {
        std::vector<DailyRewardDef> out;
        EXPECT_TRUE(DailyRewardStore::GetDailyRewardForMonth(year, monthNo, out));
        return out;
    }
};

TEST_F(DailyRewardTest, AResentMonthTakesNewAmountsAndKeepsClaims) {
    app().HandleDailyRewardResponseFromCloud(
        month(201600, R"([{"id":1,"itemQty":2,"itemOrder":1},{"id":2,"itemQty":3,"itemOrder":2}])"));
    auto claimed = *DailyRewardStore::GetDailyRewardById(2);
    claimed.isAvailed = 100;
    claimed.availedDt = "2024-03-02 08:00:00";
    ASSERT_TRUE(DailyRewardStore::SaveDailyRewardDef({claimed}));

    // Reward 1 is left out and reward 2 comes without claim fields. Two rows must remain, with
    // reward 2 raised from 3 to 7 and still claimed.
    app().HandleDailyRewardResponseFromCloud(month(201600, R"([{"id":2,"itemQty":7,"itemOrder":2}])"));
    const auto rows = stored(2024, 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].id, 2);
    EXPECT_EQ(rows[1].itemQty, 7);
    EXPECT_EQ(rows[1].isAvailed, 100);
    EXPECT_EQ(rows[1].availedDt, "2024-03-02 08:00:00");
    // -100 marks a reward as not yet claimed; a newly stored one starts that way.
    EXPECT_EQ(rows[0].isAvailed, -100);
    EXPECT_EQ(rows[0].itemDesc, "Hints");
    EXPECT_EQ(rows[0].confMsg, "Claim your hints!");
}

// A bad year falls back to 0 and the reward is kept, whereas a bad month refuses the whole row.
TEST_F(DailyRewardTest, AYearThatIsNotANumberStoresYearZero) {
    app().HandleDailyRewardResponseFromCloud(
        month(201601, R"([{"id":9,"itemQty":1,"itemOrder":1}])", "twenty"));
    EXPECT_EQ(DailyRewardStore::GetDailyRewardById(9)->year, 0);
}

TEST_F(DailyRewardTest, TwoCodesForOneMonthMergeByRewardId) {
    app().HandleDailyRewardResponseFromCloud(month(201600, R"([{"id":1,"itemQty":2,"itemOrder":1}])"));
    app().HandleDailyRewardResponseFromCloud(
        month(201700, R"([{"id":1,"itemQty":4,"itemOrder":1},{"id":5,"itemQty":1,"itemOrder":2}])"));
    // Reward 1 goes from 2 to 4 and reward 5 is added, which makes two rows, not three.
    const auto rows = stored(2024, 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].itemQty, 4);
}

TEST_F(DailyRewardTest, AMonthOutsideTheCalendarIsRefusedAndLogged) {
    // 0 and 13 are the nearest values outside 1 to 12.
    for (const char* monthNo : {"0", "13", "-3", "march"}) {
        SCOPED_TRACE(monthNo);
        lines_.clear();
        app().HandleDailyRewardResponseFromCloud(
            month(201600, R"([{"id":1,"itemQty":2,"itemOrder":1}])", "2024", monthNo));
        EXPECT_FALSE(DailyRewardStore::GetDailyRewardById(1));
        EXPECT_TRUE(logged("Daily rewards: month"));
    }
}

TEST_F(DailyRewardTest, ARewardWithANegativeOrAbsurdQuantityIsRefusedAndTheRestKept) {
    app().HandleDailyRewardResponseFromCloud(
        month(201600, R"([{"id":1,"itemQty":-5,"itemOrder":1},{"id":2,"itemQty":3,"itemOrder":2},)"
                      R"({"id":3,"itemQty":2000000000,"itemOrder":3},{"id":4,"itemQty":1,"itemOrder":-1}])"));
    const auto rows = stored(2024, 3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 2);
    // One line for each refused reward: 1 for its negative quantity, 3 for its huge one and 4 for
    // its negative order.
    EXPECT_EQ(countLogged("Daily rewards: reward"), 3);
}

TEST_F(DailyRewardTest, AnUnreadableMonthIsLoggedAndStoresNothing) {
    // The tags fail at successive stages: parsing, finding the DailyReward list, and reading a
    // reward whose id is text.
    for (const char* tag : {"not json", R"({"other":[]})", R"({"DailyReward":[{"id":"x"}]})"}) {
        SCOPED_TRACE(tag);
        FeaturesConfig row = month(201600, "[]");
        row.tag1 = tag;
        lines_.clear();
        app().HandleDailyRewardResponseFromCloud(row);
        EXPECT_TRUE(logged("HandleDailyRewardResponseFromCloud"));
    }
    EXPECT_TRUE(stored(2024, 3).empty());
}

}  // namespace
}  // namespace q3d::test
