#pragma once
// Puts the game together: settings, data folder, log, preferences, scenes, then the headless
// or windowed loop. Returns the process exit code.
#include <filesystem>

#include "app/LaunchOptions.h"

namespace q3d {

int launchGame(const LaunchOptions& options, const std::filesystem::path& executableDir);

}  // namespace q3d
