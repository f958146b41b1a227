#pragma once
// Stars, boosters, lives, continue and tutorial tests on a new player's game. Tests either
// load the real level scene "NewGameMode" or a bare scene with a canvas and build what they
// need in it; rewarded videos come from a scripted source.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/RewardedVideoOffer.h"
#include "storage/GameLevel.h"
#include "support/PlayerFixture.h"

namespace q3d::test {

// Rewarded videos on demand: available or not, and what the player does with one.
class ScriptedVideos : public RewardedVideoOffer::Source {
  public:
    bool available = true;
    bool earns = true;
    int shown = 0;
    bool isRewardedVideoAvailable() override { return available; }
    void showVideoAd(std::function<void(bool)> onPop) override {
        ++shown;
        onPop(earns);
    }
};

class EconomyFixture : public PlayerFixture {
  protected:
    void SetUp() override;

    // Replaces the triple-mode rows, sets curLevel and loads the level scene; runs until the
    // level clock has started (its first tick).
    void loadLevel(const GameLevel& row);
    // Loads an empty scene with a canvas ("Bare"); `build` adds to it.
    void loadBare(const std::function<void(GameObject& canvas)>& build = {});
    void setRows(const std::vector<GameLevel>& rows);

    ScriptedVideos videos;
};

}  // namespace q3d::test
