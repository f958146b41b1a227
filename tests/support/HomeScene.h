#pragma once
// Home scene tests: a new player's game (fresh data folder, packaged database, guest
// profile, in-memory preferences, virtual clock) with the real home scene "Main" loaded and
// driven by real input events. Rewarded videos come from a held source: a video shows until
// the test finishes it, so tests can tap again while one runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/RewardedVideoOffer.h"
#include "platform/headless/TouchDriver.h"
#include "platform/ui.h"
#include "support/PlayerFixture.h"

namespace q3d::test {

class HeldVideos : public RewardedVideoOffer::Source {
  public:
    bool available = true;
    int shown = 0;
    bool isRewardedVideoAvailable() override { return available; }
    void showVideoAd(std::function<void(bool)> onPop) override {
        ++shown;
        pending.push_back(std::move(onPop));
    }
    // Ends the oldest running video; `earned` says whether it was watched to the end.
    void finish(bool earned);
    std::vector<std::function<void(bool)>> pending;
};

class HomeSceneTest : public PlayerFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads "Main" and lets it settle (its first frames and the slider's 0.2 s).
    void loadHome();
    // The object of that name in the loaded scene (inactive ones included), or null.
    GameObject* find(const std::string& name) const;
    // A real tap (down, up) on the centre of the named element; fails the test when it is missing.
    void tap(const std::string& name);
    // A drag of the first finger from one screen point to another in `steps` moves, then up.
    void drag(const glm::vec2& from, const glm::vec2& to, int steps = 6);
    // A horizontal swipe across the middle of the screen: negative dx swipes left.
    void swipe(float dx);
    void advance(double seconds);
    // What a later start of the game sees: the saved profile read back into a fresh globals.
    void reloadProfileAsNextStart();

    std::unique_ptr<TouchDriver> touch;
    HeldVideos videos;
};

}  // namespace q3d::test
