#pragma once
// Puts the game together: settings, data folder, log, preferences, scenes, then the headless
// or windowed loop. Returns the process exit code.
#include <filesystem>

#include "app/ExitCode.h"
#include "app/LaunchOptions.h"

namespace q3d {

ExitCode launchGame(const LaunchOptions& options, const std::filesystem::path& executableDir);

}  // namespace q3d
