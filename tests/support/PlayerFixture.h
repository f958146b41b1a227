#pragma once
// A new player's game for scene tests: a fresh data folder with the packaged database, a
// guest profile with five lives in the triple mode, in-memory preferences, a virtual clock,
// the level and home scenes registered and the log recorded. Derived fixtures install the
// rewarded-video source their tests need.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

  private:
    std::filesystem::path root_;
    int sink_ = 0;
};

}  // namespace q3d::test
