// The whole loop through the real scenes: home, play, a won level, back home, where the
// level's stars pour into the star chest, the level chest moves and the play button shows
// the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/prefs.h"
#include "progression/LevelChestManager.h"
#include "progression/StarChestManager.h"
#include "scenes/bot/Autoplay.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"
#include "storage/PlayerState.h"
#include "support/HomeScene.h"

namespace q3d {
namespace {

class HomeLoopTest : public test::HomeSceneTest {};

TEST_F(HomeLoopTest, AWonLevelComesBackHomeWithItsStarsInTheChestAndTheNextLevelOnPlay) {
    // The pair mode goes back home after the claim; the bot plays it through the touch path.
    writeGameSettings().gamePlayMode = GamePlayMode::MATCH_2X;
    prefs().setInt("gameMode", GamePlayMode::MATCH_2X);  // the scene reloads the settings
    ads->autoFinish = true;
    std::vector<std::string> emitted;
    BotOptions o;
    o.levels = 1;
    o.pace = 0.5;
    o.emit = [&](const std::string& line) { emitted.push_back(line); };
    o.quitWhenDone = false;
    loadHome();
    ASSERT_EQ(StarChestManager::instance->display.counterText->text, "0/1000");
    ASSERT_EQ(LevelChestManager::instance->display.counterText->text, "1/6");
    startAutoplay(o);

    for (double t = 0; t < 600 && emitted.empty(); t += 1.0) advance(1.0);
    ASSERT_EQ(emitted.size(), 1u) << "the level was not finished";
    ASSERT_NE(emitted[0].find("\"outcome\":\"won\""), std::string::npos) << emitted[0];
    for (double t = 0; t < 30 && engine().activeScene()->name() != "Main"; t += 0.5) advance(0.5);
    ASSERT_EQ(engine().activeScene()->name(), "Main");
    advance(3.0);  // the pour: five stars fly from the play button into the chest

    const int banked = prefs().getInt("starChest");
    EXPECT_GT(banked, 0);
    EXPECT_EQ(playerState().userProfile.stars, 0);
    EXPECT_EQ(StarChestManager::instance->display.counterText->text, std::to_string(banked) + "/1000");
    EXPECT_EQ(LevelChestManager::instance->display.counterText->text, "2/6");
    std::vector<Text*> onPlay;
    find("PlayButton")->getComponentsInChildren(onPlay);
    std::vector<std::string> texts;
    texts.reserve(onPlay.size());
    for (const Text* t : onPlay) texts.push_back(t->text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "LEVEL 2"), texts.end());
}

}  // namespace
}  // namespace q3d
