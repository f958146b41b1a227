#pragma once
// A started kova-server on an empty database of the test's kind, with a settings file of
// the test's (written before start()).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ServerProcess.h"
#include "TestDatabase.h"

namespace kova::test {

class ServerFixture : public ::testing::TestWithParam<std::string> {
  protected:
    static constexpr const char* secret = "test-secret";

    void SetUp() override;
    void TearDown() override;

    // Starts the server with these settings (JSON); false when it did not come up.
    bool startServer(const std::string& settingsJson = R"({"socialLogin": {"tokenSecret": "test-secret"}})");
    std::string settingsFile() const { return dir_ + "/settings.json"; }
    const std::string& dir() const { return dir_; }

    std::unique_ptr<TestDatabase> database;
    ServerProcess server;

  private:
    std::string dir_;
};

}  // namespace kova::test
