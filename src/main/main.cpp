// quillo3d: the game executable.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ExitCode.h"
#include "app/LaunchOptions.h"
#include "scenes/Launcher.h"

int main(int argc, char** argv) {
    // Skips argv[0], the program name, so the parser sees arguments only.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const q3d::ParsedLaunch parsed = q3d::parseLaunchOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "quillo3d: %s\n%s", parsed.error.c_str(), q3d::launchUsage().c_str());
        return q3d::exitStatus(q3d::ExitCode::Usage);
    }
    if (parsed.options->help) {
        std::fputs(q3d::launchUsage().c_str(), stdout);
        return q3d::exitStatus(q3d::ExitCode::Ok);
    }
    // With an error code, canonical reports a failure instead of throwing, and the current
    // directory then stands in. Otherwise the link resolves to the real executable:
    // /opt/game/quillo3d gives /opt/game, whatever directory the launch came from.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    const std::filesystem::path exeDir = ec ? std::filesystem::current_path() : exe.parent_path();
    return q3d::exitStatus(q3d::launchGame(*parsed.options, exeDir));
}
