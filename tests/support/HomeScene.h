#pragma once
// Home scene tests: a new player's game (fresh data folder, packaged database, guest
// profile, in-memory preferences, virtual clock) with the real home scene "Main" loaded and
// driven by real input events. Rewarded videos are held: a video shows until the test
// finishes it, so tests can tap again while one runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/headless/FakeHttpTransport.h"
#include "platform/headless/TouchDriver.h"
#include "platform/ui.h"
#include "support/PlayerFixture.h"

namespace q3d::test {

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

    // A backend for the home's pages: the configuration points at it and its answers come
    // from the returned fake (by default every call finds nothing). Undone at tear-down.
    FakeHttpTransport& useScriptedBackend();

    // Rewarded videos the ad layer has asked the SDK to show.
    int videosShown() const { return ads->rewardedShown; }
    // Lets the video asked for play, then ends it; `earned`: watched to the end. Runs the
    // frames until the offer has heard the outcome.
    void finishVideo(bool earned);

    std::unique_ptr<TouchDriver> touch;

  private:
    std::optional<AppConfig> savedConfig_;
};

}  // namespace q3d::test
