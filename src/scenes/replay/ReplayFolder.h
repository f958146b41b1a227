#pragma once
// What a recording and a replay set up before the game starts: the same level scene, mode,
// level and seed, and for a replay without --data-dir a fresh temporary data folder.
#include <filesystem>

#include "app/LaunchOptions.h"
#include "scenes/replay/InputLog.h"

namespace q3d {

// A temporary folder, removed with everything in it when this goes.
class ReplayFolder {
  public:
    ReplayFolder() = default;
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

    bool create();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A recording starts in the level scene of its mode (the triple mode when none is given),
// seeded (1 when no seed is given), so that its replay can start the same way.
void applyRecordStart(LaunchOptions& o);
// A replay takes the recording's level, mode, seed and screen size, plays headless and
// without the bot.
void applyReplayStart(const InputLog& log, LaunchOptions& o);

}  // namespace q3d
