#pragma once
// Records the first level played, headless or by a person in a window: every touch fed to the
// game with its frame, until the level ends; then writes the log (InputLog.h) with the
// outcome and the state's hash.
#include <filesystem>

#include "scenes/replay/InputLog.h"

namespace q3d {

class LevelRecorder {
  public:
    LevelRecorder(std::filesystem::path file, unsigned seed);
    // Writes what was recorded when the game stopped before the level ended.
    ~LevelRecorder();
    LevelRecorder(const LevelRecorder&) = delete;
    LevelRecorder& operator=(const LevelRecorder&) = delete;

  private:
    void frameEnded();
    void finish();

    std::filesystem::path file_;
    InputLog log_;
    int hook_ = -1;
    bool written_ = false;
};

}  // namespace q3d
