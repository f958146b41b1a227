// End-to-end: the pop-up at a level's end and a dropped push notification, in the real
// executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameRun.h"
#include "platform/json.h"

namespace q3d::test {
namespace {

namespace fs = std::filesystem;

// 2001-01-01 in the preference store's date-time form: installed long ago.
constexpr const char* kInstalledLongAgo = R"({"installDt": "631139040000000000"})";

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ExecutableTest, WinningLevelTwentyNineShowsTheRatingOfferInBothModes) {
    for (const char* mode : {"800", "900"}) {
        const fs::path data = dir() / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << kInstalledLongAgo;
        // Two levels: the pair mode's claim ends its level before the pop-up comes.
        const GameRun r =
            runGame("SDL_AUDIODRIVER=dummy", "--headless " + dataDir() + " --mode " + mode +
                                                 " --level 29 --autoplay 2 --pace 1.2 --seed 3");
        ASSERT_EQ(r.exitCode, 0) << mode << "\n" << r.errors;
        ASSERT_FALSE(r.lines.empty()) << mode;
        ASSERT_NE(r.lines[0].find("\"level\":29,"), std::string::npos) << r.lines[0];
        ASSERT_NE(r.lines[0].find("\"outcome\":\"won\""), std::string::npos) << r.lines[0];

        EXPECT_NE(
            readText(data / "quillo3d.log").find("Autoplay: the pop-up POPUP_APP_REVIEW is closed with back"),
            std::string::npos)
            << mode;
        const std::optional<Json> prefs = parseJson(readText(data / "prefs.json"));
        ASSERT_TRUE(prefs && prefs->is_object()) << mode;
        EXPECT_EQ(prefs->value("lastPopUpType", ""), "POPUP_APP_REVIEW") << mode;
        EXPECT_EQ(prefs->value("POPUP_APP_REVIEW", 0), 1) << mode << ": shown once";
        EXPECT_EQ(prefs->value("isReview", 0), 0) << mode << ": closed with back, no rating";
    }
}

// The player taps the banner of a notification dropped into the inbox and lands on the shop
// page: the picture matches the shop page reached by its tab, not the home page.
TEST_F(ExecutableTest, ATappedNotificationForTheShopOpensTheShopPage) {
    const fs::path data = dir() / "data";
    fs::create_directories(data / "push-inbox");
    std::ofstream(data / "push-inbox" / "sale.json")
        << R"({"id": 7, "title": "Half price in the shop", "message": "Diamonds for less, today only",
              "server_message": {"targetScene": "Main", "targetPanel": "shop"}})";
    // The notification arrives a second after start-up, during the splash; its banner comes down
    // from the top to just below the counters.
    std::ofstream(dir() / "pushed.script") << "at 3 tap 270 172\n"
                                              "at 7 expect-scene Main\n"
                                              "at 7 screenshot pushed.png\n"
                                              "at 7.5 quit\n";
    const GameRun pushed = runGame(kOffscreenWindow, dataDir() + " --script pushed.script");
    ASSERT_EQ(pushed.exitCode, 0) << pushed.errors;
    const std::string events = readText(data / "push.jsonl");
    EXPECT_NE(
        events.find(R"("event":"clicked","id":7,"source":"inbox","targetPanel":"shop","targetScene":"Main")"),
        std::string::npos)
        << events;
    EXPECT_TRUE(fs::exists(data / "push-inbox" / "done" / "sale.json"));

    fs::remove_all(data);
    std::ofstream(dir() / "tabs.script") << "at 6.5 expect-scene Main\n"
                                            "at 6.5 screenshot home.png\n"
                                            "at 6.5 tap 60 905\n"
                                            "at 7.5 screenshot shop.png\n"
                                            "at 8 quit\n";
    const GameRun tabs = runGame(kOffscreenWindow, dataDir() + " --script tabs.script");
    ASSERT_EQ(tabs.exitCode, 0) << tabs.errors;

    const double toShop = meanDifference(dir() / "pushed.png", dir() / "shop.png");
    const double toHome = meanDifference(dir() / "pushed.png", dir() / "home.png");
    ASSERT_GE(toShop, 0.0);
    ASSERT_GE(toHome, 0.0);
    EXPECT_LT(toShop * 4.0, toHome) << "like the shop page: " << toShop << ", like the home page: " << toHome;
}

}  // namespace
}  // namespace q3d::test
