/*
 * Answers questions about the Linux machine the game runs on and keeps a random device id in the
 * data folder. Set the data path before asking for the id: without one, the id lives only in
 * memory. Graphics facts are not detected here but handed in through setGraphicsFacts(), and
 * facts() repeats them beside what it reads from the system. Opening a URL and testing
 * reachability also depend on environment variables and the configuration.
 */
#include "platform/device.h"

#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "platform/config.h"
#include "platform/core/NetworkInterfaces.h"
#include "platform/log.h"
#include "platform/process_reset.h"

#ifndef Q3D_VERSION
#define Q3D_VERSION "0.0.0"
#endif

namespace q3d {
namespace fs = std::filesystem;

namespace {

constexpr const char* DeviceIdFile = "device-id";

// Lowercase hex only; an empty, shortened or edited id fails and deviceUniqueIdentifier() then
// replaces it.
bool isDeviceId(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string newDeviceId() {
    std::random_device rd;
    std::string id;
    // Each draw is padded to eight digits, giving 4 x 8 = 32 characters. Unpadded, a draw of 0x1f
    // would add just "1f" and the stored id would fail isDeviceId() at the next start.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", rd());
    return id;
}

std::string readFirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    // getline drops the line feed but keeps a carriage return, which would make a stored id fail
    // its length check.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// The value after "<key>\t...: " in a /proc file such as cpuinfo or meminfo.
std::string procValue(const char* file, std::string_view key) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // A prefix match where the first hit wins, so "cpu MHz" gives the value of the first
        // processor listed.
        if (line.compare(0, key.size(), key) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const auto start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

// Host part of "scheme://host[:port]/path" ("[::1]" gives "::1").
std::string hostOf(const std::string& url) {
    auto start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    if (start < url.size() && url[start] == '[') {
        const auto close = url.find(']', start);
        return close == std::string::npos ? std::string() : url.substr(start + 1, close - start - 1);
    }
    const auto end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Starts xdg-open detached: the intermediate child exits at once so no zombie is left and
// the game never waits for the browser.
void launchXdgOpen(const std::string& url) {
    const pid_t child = fork();
    if (child < 0) {
        log::error(fmt::format("Open URL: cannot start xdg-open for {}", url));
        return;
    }
    if (child == 0) {
        if (fork() == 0) {
            const char* argv[] = {"xdg-open", url.c_str(), nullptr};
            execvp("xdg-open", const_cast<char* const*>(argv));
        }
        // Reached by the intermediate child, and by the grandchild when execvp fails. _exit skips
        // the exit handlers and stream buffers copied from the game, which must not run or be
        // flushed twice.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

Device& Device::instance() {
    static Device device;
    // Registered once, on the first call. The reset leaves the data path and graphics facts in
    // place.
    static const ProcessResetJoin joined(ResetLayer::Platform, "Device", [] { device.forgetRunState(); });
    return device;
}

fs::path Device::defaultDataPath() {
    // A variable that is set but empty counts as unset; with no HOME either, the path is relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "quillo3d";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "quillo3d";
}

// An id stored in the data folder comes back from its file at the next request; one held only in
// memory is replaced by a new one.
void Device::forgetRunState() {
    deviceId_.clear();
    lastOpenedUrl_.clear();
}

bool Device::setDataPath(const fs::path& dir) {
    dataPath_ = dir;
    // The cached id belongs to the former folder; the next request must look in the new one.
    deviceId_.clear();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Creating can succeed on a read-only mount that already has the folder: write to be sure.
    const fs::path probe = dir / ".write-probe";
    bool writable = false;
    {
        std::ofstream out(probe, std::ios::trunc);
        // The flush pushes the bytes out of the stream's buffer, so a failing write shows here and
        // not unnoticed in the destructor.
        writable = bool(out << "ok") && bool(out.flush());
    }
    fs::remove(probe, ec);
    if (!writable) log::system(fmt::format("Data folder {} cannot be created or written", dir.string()));
    return writable;
}

std::string Device::appVersion() const { return Q3D_VERSION; }

std::string Device::platformName() const { return "Linux"; }

std::string Device::deviceUniqueIdentifier() {
    if (!deviceId_.empty()) return deviceId_;
    const fs::path file = dataPath_.empty() ? fs::path() : dataPath_ / DeviceIdFile;
    if (!file.empty()) {
        std::string stored = readFirstLine(file);
        if (isDeviceId(stored)) return deviceId_ = stored;
    }
    deviceId_ = newDeviceId();
    if (!file.empty()) {
        std::ofstream out(file, std::ios::trunc);
        if (!(out << deviceId_ << '\n'))
            log::error(fmt::format("Device id cannot be stored in {}", file.string()));
    }
    return deviceId_;
}

DeviceFacts Device::facts() const {
    DeviceFacts f;
    utsname u{};
    if (uname(&u) == 0) {
        f.osDescription = fmt::format("{} {} {}", u.sysname, u.release, u.version);
        f.deviceModel = u.machine;
    }
    // Replaces the bare machine architecture set above, which stays when the product name cannot
    // be read.
    if (std::string product = readFirstLine("/sys/devices/virtual/dmi/id/product_name"); !product.empty())
        f.deviceModel = product;
    f.cpuCount = int(std::thread::hardware_concurrency());
    f.cpuFrequencyMHz = int(std::atof(procValue("/proc/cpuinfo", "cpu MHz").c_str()));
    // For example "16384000 kB" parses up to the space and gives 16000; a missing entry gives 0.
    f.memoryMB = int(std::atoll(procValue("/proc/meminfo", "MemTotal").c_str()) / 1024);  // reported in kB
    f.graphicsDeviceName = gfxName_;
    f.graphicsDeviceVendor = gfxVendor_;
    f.graphicsDeviceVersion = gfxVersion_;
    return f;
}

void Device::setGraphicsFacts(const std::string& name, const std::string& vendor,
                              const std::string& version) {
    gfxName_ = name;
    gfxVendor_ = vendor;
    gfxVersion_ = version;
}

bool Device::isNetworkReachable() const {
    const AppConfig& cfg = config();
    // The forced settings come first, so they override both the local-host exception and the
    // interface check.
    if (cfg.network == "online") return true;
    if (cfg.network == "offline") return false;
    // A backend on this machine (tests, local development) is reachable without a network.
    const std::string host = hostOf(cfg.kovaApiServerUrl);
    if (host == "127.0.0.1" || host == "localhost" || host == "::1") return true;
    return hasUpNetworkInterface();
}

void Device::openURL(const std::string& url) {
    // Recorded and logged before the checks below, so the request can be seen even when no browser
    // is started.
    lastOpenedUrl_ = url;
    log::system("Open URL: " + url);
    const bool desktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // A leading '-' would reach xdg-open as an option, not an address.
    if (!desktop || std::getenv("QUILLO_TEST") || url.empty() || url.front() == '-') return;
    launchXdgOpen(url);
}

}  // namespace q3d
