/*
 * Prepares the launch options for recording or replaying, and owns a temporary folder whose path
 * stays empty until create() succeeds.
 */
#include "scenes/replay/ReplayFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "storage/GamePlayMode.h"

namespace q3d {

ReplayFolder::~ReplayFolder() {
    // Without a created folder there is nothing to delete. The error code keeps remove_all from
    // throwing inside the destructor.
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool ReplayFolder::create() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return false;
    std::string pattern = (base / "quillo3d-replay-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    path_ = pattern;
    return true;
}

void applyRecordStart(LaunchOptions& o) {
    // The mode must be settled first, because the scene depends on it.
    if (o.mode == 0) o.mode = GamePlayMode::MATCH_3X;
    if (!o.seed) o.seed = 1;
    if (o.scene.empty()) o.scene = o.mode == GamePlayMode::MATCH_2X ? "Game" : "NewGameMode";
}

void applyReplayStart(const InputLog& log, LaunchOptions& o) {
    o.headless = true;
    o.mode = log.mode;
    o.level = log.level;
    o.seed = log.seed;
    o.width = log.width;
    o.height = log.height;
    o.autoplayLevels = 0;
    o.recordFile.clear();
    o.scene = log.mode == GamePlayMode::MATCH_2X ? "Game" : "NewGameMode";
}

}  // namespace q3d
