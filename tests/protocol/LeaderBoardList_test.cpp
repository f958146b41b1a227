// Leaderboard answers read row by row: an odd member or entry costs that member or entry,
// never the whole board.
#include "protocol/LeaderBoardList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace q3d {
namespace {

TEST(LeaderBoardList, ReadsEveryMemberOfAWellFormedRow) {
    const auto rows = readLeaderBoardList(Json::parse(
        R"([{"userId":"u1","firstName":"Ann","facebookId":"f","score":"12","rank":3,"careerRank":"x","country":"Peru"}])"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].userId, "u1");
    EXPECT_EQ(rows[0].firstName, "Ann");
    EXPECT_EQ(rows[0].facebookId, "f");
    EXPECT_EQ(rows[0].score, "12");
    EXPECT_EQ(rows[0].rank, 3);
    EXPECT_EQ(rows[0].careerRank, "x");
    EXPECT_EQ(rows[0].country, "Peru");
}

TEST(LeaderBoardList, TakesOddMembersAsFarAsTheyMeanSomething) {
    struct Case {
        const char* row;
        std::string score;
        int rank;
    };
    const Case cases[] = {
        {R"({"score":42,"rank":"7"})", "42", 7},         // a number for a text, digits for the rank
        {R"({"score":1.5,"rank":7.5})", "1.5", 0},       // a rank that is no whole number
        {R"({"score":null,"rank":9999999999})", "", 0},  // outside 32 bits
        {R"({"score":true,"rank":-3})", "", -3},         // kept: the screen decides what it shows
        {R"({"score":{"a":1},"rank":"7th"})", "", 0},    // neither text nor number
        {R"({})", "", 0},                                // nothing at all
    };
    for (const Case& c : cases) {
        const auto rows = readLeaderBoardList(Json::parse(std::string("[") + c.row + "]"));
        ASSERT_EQ(rows.size(), 1u) << c.row;
        EXPECT_EQ(rows[0].score, c.score) << c.row;
        EXPECT_EQ(rows[0].rank, c.rank) << c.row;
    }
}

TEST(LeaderBoardList, LeavesOutEntriesThatAreNoRowsAndRefusesAnAnswerThatIsNoList) {
    EXPECT_EQ(readLeaderBoardList(Json::parse(R"([1, "x", null, [], {"userId":"u"}])")).size(), 1u);
    EXPECT_TRUE(readLeaderBoardList(Json()).empty());
    EXPECT_THROW(readLeaderBoardList(Json::parse(R"({"userId":"u"})")), std::runtime_error);
    EXPECT_THROW(readLeaderBoardList(Json::parse("5")), std::runtime_error);
}

}  // namespace
}  // namespace q3d
