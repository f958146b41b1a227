#pragma once
// A new player's game for scene tests: a fresh data folder with the packaged database, a
// guest profile with five lives in the triple mode, installed an hour ago, in-memory
// preferences, a virtual clock, the level and home scenes registered, the log recorded, and
// the real ad layer over a scripted ad SDK that has a rewarded video ready.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ScriptedAdSdk.h"
#include "support/TestHarness.h"

namespace q3d::test {

class PlayerFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    bool logged(const std::string& fragment) const;

    std::unique_ptr<Harness> h;
    std::vector<std::string> lines;
    ScriptedAdSdk* ads = nullptr;  // owned by the ad layer

  private:
    std::filesystem::path root_;
    int sink_ = 0;
};

}  // namespace q3d::test
