/*
 * Trims the downloaded-image folder in two passes, each with its own daily stamp in the
 * preferences. The expiry pass goes by write time; the limit pass comes second, so it counts only
 * what is left, and removes stale files before the least recently used. File ages are compared in
 * UTC ticks.
 */
#include "storage/ImageCacheManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/PreferenceKeys.h"

namespace q3d {

namespace {

namespace fs = std::filesystem;

struct CachedFile {
    fs::path path;
    std::int64_t writeTicks = 0;   // UTC
    std::int64_t accessTicks = 0;  // UTC
};

std::int64_t toTicks(const timespec& t) {
    // A tick is 100 ns: 1 s and 250 ns past the Unix epoch adds TicksPerSecond + 2.
    return UnixEpochTicks + std::int64_t(t.tv_sec) * TicksPerSecond + std::int64_t(t.tv_nsec) / 100;
}

std::vector<CachedFile> listFiles(const fs::path& dir) {
    std::vector<CachedFile> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        struct stat st {};
        if (!entry.is_regular_file(ec) || ::stat(entry.path().c_str(), &st) != 0) continue;
        files.push_back({entry.path(), toTicks(st.st_mtim), toTicks(st.st_atim)});
    }
    return files;
}

void removeFile(const fs::path& p) {
    std::error_code ec;
    // A file that is already gone returns false with no error set, so it is not logged.
    if (!fs::remove(p, ec) && ec)
        log::error("Image cache: cannot delete " + p.string() + ": " + ec.message());
}

std::int64_t dayAgoTicks() { return clock().utcNowTicks() - 86400 * TicksPerSecond; }

// The check under `key` is due once 24 h have passed since it last ran (30 days ago when it
// never ran); a due check is stamped now before it runs.
bool claimDailyCheck(const char* key) {
    const DateTime now = DateTime::now();
    const DateTime last = getDateTime(prefs(), key, now.addDays(-30));
    if (!(now > last.addHours(24))) return false;
    setDateTime(prefs(), key, now);
    return true;
}

}  // namespace

fs::path ImageCacheManager::folder() { return device().persistentDataPath() / "Images"; }

void ImageCacheManager::checkAndUpdateImagesStorage() {
    if (claimDailyCheck(PrefKeys::LastImageExpiryCheck)) deleteExpired();
    if (claimDailyCheck(PrefKeys::LastImageStorageCheck)) enforceLimit();
}

void ImageCacheManager::deleteExpired() {
    std::error_code ec;
    fs::create_directories(folder(), ec);
    const std::int64_t dayAgo = dayAgoTicks();
    for (const CachedFile& f : listFiles(folder())) {
        if (f.writeTicks < dayAgo) removeFile(f.path);
    }
}

void ImageCacheManager::enforceLimit() {
    std::error_code ec;
    fs::create_directories(folder(), ec);
    std::vector<CachedFile> files = listFiles(folder());
    // 500 files are left alone; the 501st starts the trim.
    if (files.size() <= maxFiles) return;

    const std::int64_t dayAgo = dayAgoTicks();
    std::erase_if(files, [&](const CachedFile& f) {
        // Either old stamp is enough: a picture opened today but written two days ago goes too.
        const bool stale = f.writeTicks < dayAgo || f.accessTicks < dayAgo;
        if (stale) removeFile(f.path);
        return stale;
    });
    if (files.size() <= maxFiles) return;

    // Keep the pictures used most recently: they are the ones the next screens show.
    std::sort(files.begin(), files.end(),
              [](const CachedFile& a, const CachedFile& b) { return a.accessTicks > b.accessTicks; });
    // The newest access comes first, so indexes 0 to 400 stay; of 650 fresh files, 249 are
    // removed.
    for (std::size_t i = keptFiles; i < files.size(); ++i) removeFile(files[i].path);
}

}  // namespace q3d
