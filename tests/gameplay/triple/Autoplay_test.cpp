// The bot plays the real scenes ("Main" and "NewGameMode") through the touch path and wins.
#include <chrono>
#include <cstdlib>

#include "TripleFixture.h"
#include "app/AppManager.h"
#include "scenes/LevelScenes.h"
#include "scenes/bot/Autoplay.h"
#include "scenes/bot/AutoplayBot.h"
#include "storage/PlayerStateWrite.h"

namespace q3d::test {
namespace {

// The parameter is the bot model, so the same levels are played once with each model listed at the
// end.
class Autoplay : public TripleFixture, public ::testing::WithParamInterface<BotModel> {};

// Q3D_AUTOPLAY_LEVELS=30 plays a longer run and prints the lines and the speed.
TEST_P(Autoplay, BotWinsTheFirstLevelsAndPrintsOneLinePerLevel) {
    // Unset, the test plays three levels and prints nothing. Set, it gives the number of levels
    // and turns on the report below.
    const char* env = std::getenv("Q3D_AUTOPLAY_LEVELS");
    const int levelCount = env ? std::atoi(env) : 3;
    registerLevelScenes();
    writePlayerState().userProfile.curLevel = 1;
    std::vector<std::string> out;
    BotOptions o;
    o.levels = levelCount;
    o.pace = 1.2;
    o.seed = 5;
    o.model = GetParam();
    o.emit = [&](const std::string& line) { out.push_back(line); };
    o.quitWhenDone = false;
    // The bot is started before the scene is loaded, so it is already there when Main comes up.
    startAutoplay(o);
    h->load("Main");
    const auto wall = std::chrono::steady_clock::now();
    double simulated = 0.0;
    // The limit counts simulated time, 400 s a level or 1200 s for three, so a stuck bot ends in a
    // failed check and not in a hang, however fast the machine is.
    while (static_cast<int>(out.size()) < levelCount && simulated < 400.0 * levelCount) {
        h->advance(1.0);
        simulated += 1.0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    if (env) {
        for (const auto& l : out) std::printf("%s\n", l.c_str());
        std::printf("simulated %.0f s in %.2f s wall: %.0fx\n", simulated, seconds, simulated / seconds);
    }
    // Fatal on purpose: the loop below indexes out up to levelCount.
    ASSERT_EQ(static_cast<int>(out.size()), levelCount);
    for (int i = 0; i < levelCount; ++i) {
        // The comma closes the number, so level 1 does not match a line for level 10.
        EXPECT_NE(out[static_cast<std::size_t>(i)].find("\"level\":" + std::to_string(i + 1) + ","),
                  std::string::npos)
            << out[static_cast<std::size_t>(i)];
        EXPECT_NE(out[static_cast<std::size_t>(i)].find("\"outcome\":\"won\""), std::string::npos)
            << out[static_cast<std::size_t>(i)];
        EXPECT_NE(out[static_cast<std::size_t>(i)].find(std::string("\"bot\":\"") + botModelName(GetParam())),
                  std::string::npos)
            << out[static_cast<std::size_t>(i)];
    }
    // A win moves the profile on by one: from level 1, three wins lead to level 4.
    EXPECT_EQ(playerState().userProfile.curLevel, levelCount + 1);
}

// A level lost at every try is reported at every try, so a run of N levels ends.
TEST_F(TripleFixture, BotReportsEachRetryOfALostLevel) {
    registerLevelScenes();
    writePlayerState().userProfile.curLevel = 2;
    std::vector<std::string> out;
    BotOptions o;
    o.levels = 2;
    o.pace = 1000.0;  // one tap in a level's time: every try runs out of time
    o.seed = 5;
    o.emit = [&](const std::string& line) { out.push_back(line); };
    o.quitWhenDone = false;
    startAutoplay(o);
    h->load("Main");
    // Two reports are enough; 600 simulated seconds is the limit if they never come.
    for (double t = 0.0; out.size() < 2 && t < 600.0; t += 1.0) h->advance(1.0);
    ASSERT_EQ(out.size(), 2u);
    for (const auto& line : out) {
        // Both lines must name level 2, since a lost level is played again and not skipped.
        EXPECT_NE(line.find(R"("level":2,)"), std::string::npos) << line;
        EXPECT_NE(line.find(R"("outcome":"time_up")"), std::string::npos) << line;
    }
    // Losing leaves the profile's level where it was.
    EXPECT_EQ(playerState().userProfile.curLevel, 2);
}

// The model's name becomes the suffix of the test's name, so a failure shows which bot it was.
INSTANTIATE_TEST_SUITE_P(EveryModel, Autoplay,
                         ::testing::Values(BotModel::Steady, BotModel::Careful, BotModel::Sloppy),
                         [](const ::testing::TestParamInfo<BotModel>& i) { return botModelName(i.param); });

}  // namespace
}  // namespace q3d::test
