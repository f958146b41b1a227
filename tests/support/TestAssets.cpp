#include "support/TestAssets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "storage/PackagedDatabaseBuilder.h"

namespace q3d::test {
namespace {

struct CleanUp : ::testing::Environment {
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(suiteRoot(), ec);
    }
};
[[maybe_unused]] const auto* cleanUp = ::testing::AddGlobalTestEnvironment(new CleanUp);

}  // namespace

std::filesystem::path suiteRoot() {
    return std::filesystem::temp_directory_path() / ("q3d_test_" + std::to_string(::getpid()));
}

std::filesystem::path packagedAssets() {
    const std::filesystem::path assets = suiteRoot() / "assets";
    if (std::filesystem::exists(assets / "db.sqlite")) return assets;
    const std::filesystem::path content = std::filesystem::path(Q3D_SOURCE_DIR) / "content";
    std::filesystem::create_directories(assets);
    const DbResult r = PackagedDatabaseBuilder::build(content, assets / "db.sqlite");
    EXPECT_TRUE(r) << r.error;
    std::filesystem::copy(content, assets / "content",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return assets;
}

}  // namespace q3d::test
