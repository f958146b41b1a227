#pragma once
// The base of the gameplay fixtures: a new player's game in a data folder of its own (the
// packaged database, the stored guest profile with five lives, in-memory preferences, a
// virtual clock at 50 frames a second), with the log and the sounds played recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/TestHarness.h"

namespace q3d::test {

class GameFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    bool logged(const std::string& fragment) const;
    int countLogged(const std::string& fragment) const;
    int played(const std::string& clipName) const;

    std::unique_ptr<Harness> h;
    std::vector<std::string> lines;
    std::vector<std::string> sounds;

  private:
    std::filesystem::path root_;
    int sink_ = 0;
    int soundSink_ = 0;
};

}  // namespace q3d::test
