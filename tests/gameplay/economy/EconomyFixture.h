#pragma once
// Stars, boosters, lives, continue and tutorial tests on a new player's game. Tests either
// load the real level scene "NewGameMode" or a bare scene with a canvas and build what they
// need in it; rewarded videos come from a scripted ad SDK behind the real ad layer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "storage/GameLevel.h"
#include "support/PlayerFixture.h"

namespace q3d::test {

// Rewarded videos on demand: available or not, and what the player does with one. A video
// plays through the VideoAd screen, so a test runs a second of frames (watch) after the offer.
struct ScriptedVideos {
    ScriptedAdSdk* sdk = nullptr;
    void setAvailable(bool available) { sdk->rewardedReady = available; }
    void setEarns(bool earns) { sdk->earns = earns; }
    int shown() const { return sdk->rewardedShown; }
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
    // Runs frames until a video asked for now has played and the offer has heard its outcome.
    void watch() { h->advance(1.0); }

    ScriptedVideos videos;
};

}  // namespace q3d::test
