// quillo3d in the page (the browser build's entry): the page's query is its command line
// (web/page.js). launchGame starts the browser-driven frame loop and never returns; the
// launcher's stack frame stays in use by the loop (platform/web/BrowserWindow.cpp), which
// holds only while nothing here needs cleaning up when the loop starts: hence the statics.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ExitCode.h"
#include "app/LaunchOptions.h"
#include "scenes/Launcher.h"

int main(int argc, char** argv) {
    static const std::vector<std::string> args(argv + 1, argv + argc);
    static const q3d::ParsedLaunch parsed = q3d::parseLaunchOptions(args);
    static const std::filesystem::path assetsParent = "/";
    if (!parsed.options) {
        std::fprintf(stderr, "quillo3d: %s\n", parsed.error.c_str());
        return q3d::exitStatus(q3d::ExitCode::Usage);
    }
    return q3d::exitStatus(q3d::launchGame(*parsed.options, assetsParent));
}
