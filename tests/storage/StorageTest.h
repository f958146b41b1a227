#pragma once
// Fixture for storage tests: a fresh data folder, an in-memory preference store, a virtual
// clock, fresh process records and a packaged database built from content/ by the same builder
// dbgen uses (built once per test program).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/orm.h"
#include "storage/DatabaseManager.h"

namespace q3d::test {

class StorageTest : public ::testing::Test {
  public:
    // The single integer a statement answers, or -1.
    static int count(Database& db, const std::string& sql);

  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    DatabaseManager& db() { return DatabaseManager::instance(); }
    // Starts as a new process would: the manager is constructed again on next use.
    void restart();

    std::filesystem::path dataDir() const { return root_ / "data"; }
    std::filesystem::path playerDbPath() const;
    std::filesystem::path versionDbPath() const;
    static std::filesystem::path packagedDbPath();

    // Installs a player database before the manager starts: the packaged one, changed by
    // edit, stamped with version.
    void preparePlayerDb(int version, const std::function<void(Database&)>& edit);
    // Points the assets folder at a copy of the packaged database changed by edit.
    void usePackagedCopy(const std::function<void(Database&)>& edit);

    bool logged(const std::string& fragment) const;
    int countLogged(const std::string& fragment) const;

    VirtualClock clock_;
    std::vector<std::string> lines_;

  private:
    std::filesystem::path root_;
    int sink_ = 0;
};

}  // namespace q3d::test
