// kova-load's parts: its percentiles, and a short run of simulated players against a started
// server, every request of the game's round answered.
#include "LatencyTable.h"
#include "LoadRun.h"
#include "ServerFixture.h"

namespace kova::test {
namespace {

TEST(LatencyTableTest, PercentilesAreNearestRankAndFailuresAreCounted) {
    load::LatencyTable table;
    // Latencies go in as microseconds, 1000 to 100000, and come out as 1 to 100 ms. Only the
    // slowest sample is marked as failed.
    for (int i = 1; i <= 100; ++i) table.add("SaveUserProfile", i * 1000.0, i == 100);
    table.add("location", 500.0, false);
    const std::string text = table.markdown(2.0);
    // Over 2 seconds, 100 requests make 50 per second. By nearest rank the median is the 50th
    // sample, 50.00 ms, and the 99th percentile is the 99th, 99.00 ms, with no interpolation
    // between samples.
    EXPECT_NE(text.find("| SaveUserProfile | 100 | 50 | 50.00 | 99.00 | 1 |"), std::string::npos) << text;
    // One request in 2 seconds is 0.5 per second and prints as 0; a single sample serves as both
    // percentiles.
    EXPECT_NE(text.find("| location | 1 | 0 | 0.50 | 0.50 | 0 |"), std::string::npos) << text;
    EXPECT_NE(text.find("| all | 101 | 50 |"), std::string::npos) << text;
    EXPECT_EQ(table.failures(), 1u);
}

class LoadGeneratorTest : public ServerFixture {};
KOVA_ON_BOTH_DATABASES(LoadGeneratorTest);

TEST_P(LoadGeneratorTest, SimulatedPlayersSendTheGamesWholeRoundWithoutAFailure) {
    ASSERT_TRUE(startServer());
    load::LoadOptions o;
    o.urls = {server.baseUrl()};
    o.players = 20;
    o.seconds = 1.5;
    o.threads = 4;
    // The short pause between requests lets players get through their whole round within the 1.5
    // seconds.
    o.thinkMs = 10;
    const load::LoadResult result = load::runLoad(o);
    EXPECT_EQ(result.table.failures(), 0u) << result.table.markdown(result.seconds);
    const std::string text = result.table.markdown(result.seconds);
    // A run without failures could also be one that skipped requests, so every name must have its
    // own row in the table.
    for (const char* name : {"SaveUserProfile", "GetConfigs", "location", "updateUserDeviceInfo",
                             "saveUserSession", "GetLeaderBoard", "GetOwnLeaderBoard"})
        EXPECT_NE(text.find(std::string("| ") + name + " |"), std::string::npos) << name << "\n" << text;
}

}  // namespace
}  // namespace kova::test
