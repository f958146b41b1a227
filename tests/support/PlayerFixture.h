#pragma once
// A new player's game for scene tests (GameFixture) in the triple mode, on a 1080x1920
// screen, installed an hour ago, with the level and home scenes registered and the real ad
// layer over a scripted ad SDK that has a rewarded video ready.
#include "support/GameFixture.h"
#include "support/ScriptedAdSdk.h"

namespace q3d::test {

class PlayerFixture : public GameFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedAdSdk* ads = nullptr;  // owned by the ad layer
};

}  // namespace q3d::test
