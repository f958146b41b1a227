#pragma once
// An empty database for one test, named by the test's parameter: "sqlite" (a temporary
// file, removed afterwards) or "postgresql" (the shared throw-away cluster, its schema
// dropped first). target() is what kova-server's --db takes.
#include <gtest/gtest.h>

#include <string>

namespace kova::test {

class TestDatabase {
  public:
    // Empty target() with skipReason() set when the kind cannot be had here.
    explicit TestDatabase(const std::string& kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& target() const { return target_; }
    const std::string& skipReason() const { return skipReason_; }

  private:
    std::string target_;
    std::string file_;
    std::string skipReason_;
};

// Runs a parameterised fixture's tests on both back-ends.
#define KOVA_ON_BOTH_DATABASES(Fixture)                                              \
    INSTANTIATE_TEST_SUITE_P(Db, Fixture, ::testing::Values("sqlite", "postgresql"), \
                             [](const auto& testCase) { return testCase.param; })

}  // namespace kova::test
