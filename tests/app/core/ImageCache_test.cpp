// Daily housekeeping of the downloaded-image folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "CoreTest.h"
#include "platform/format.h"
#include "platform/prefs.h"
#include "storage/ImageCacheManager.h"
#include "storage/PreferenceKeys.h"

namespace q3d::test {
namespace {

// These tests fill the image folder with files whose ages are set by hand, run the housekeeping
// and look at what is left. Its two checks, by age and by number of files, each remember their
// last run in a preference. Setting or deleting those keys lets a test choose which check runs.
class ImageCacheTest : public CoreTest {
  protected:
    // A picture last written and read `ageSeconds` before the clock's now.
    void picture(const std::string& name, double writeAge, double accessAge) {
        std::filesystem::create_directories(ImageCacheManager::folder());
        const auto path = ImageCacheManager::folder() / name;
        std::ofstream(path) << "png";
        auto at = [&](double age) {
            const std::int64_t unixSeconds =
                (clock_.utcNowTicks() - UnixEpochTicks) / TicksPerSecond - std::int64_t(age);
            return timespec{unixSeconds, 0};
        };
        // utimensat takes the access time first and the write time second, the reverse of this
        // helper's parameters.
        const timespec times[2] = {at(accessAge), at(writeAge)};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    std::size_t count() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e :
             std::filesystem::directory_iterator(ImageCacheManager::folder()))
            ++n;
        return n;
    }
};

TEST_F(ImageCacheTest, TheFirstStartRunsBothChecksAndASecondWithinADayNeither) {
    // Written two days ago but read ten seconds ago: the file still goes, so expiry follows the
    // write time.
    picture("old.png", 2 * 86400, 10);
    ImageCacheManager::checkAndUpdateImagesStorage();
    EXPECT_FALSE(std::filesystem::exists(ImageCacheManager::folder() / "old.png"));
    EXPECT_TRUE(prefs().hasKey(PrefKeys::LastImageExpiryCheck));
    EXPECT_TRUE(prefs().hasKey(PrefKeys::LastImageStorageCheck));

    clock_.advance(3600);
    picture("old2.png", 2 * 86400, 10);
    ImageCacheManager::checkAndUpdateImagesStorage();
    EXPECT_TRUE(std::filesystem::exists(ImageCacheManager::folder() / "old2.png"));
}

TEST_F(ImageCacheTest, AFullFolderKeepsTheMostRecentlyUsedPictures) {
    // Marks the expiry check as just done, leaving the storage check to act.
    setDateTime(prefs(), PrefKeys::LastImageExpiryCheck, DateTime::now());
    for (int i = 0; i < 500; ++i) picture(csFormat("p{0}.png", i), 60, 1000 - i);
    ImageCacheManager::checkAndUpdateImagesStorage();
    EXPECT_EQ(count(), 500u);

    prefs().deleteKey(PrefKeys::LastImageStorageCheck);
    // The 501st picture tips the folder over. Its access age of 400 s is below p499's 501 s, so it
    // ranks as the latest read, and p100 to p500 remain.
    picture("p500.png", 60, 400);
    ImageCacheManager::checkAndUpdateImagesStorage();
    EXPECT_EQ(count(), ImageCacheManager::keptFiles);
    // p0..p99 were read longest ago.
    EXPECT_FALSE(std::filesystem::exists(ImageCacheManager::folder() / "p99.png"));
    EXPECT_TRUE(std::filesystem::exists(ImageCacheManager::folder() / "p100.png"));
    EXPECT_TRUE(std::filesystem::exists(ImageCacheManager::folder() / "p500.png"));
}

}  // namespace
}  // namespace q3d::test
