#pragma once
// Device and application services: folders, version, identity, facts, reachability and
// opening addresses. Values are set up once by the executable (or the test harness).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace q3d {

struct DeviceFacts {
    std::string osDescription;
    int cpuCount = 0;
    int cpuFrequencyMHz = 0;
    int memoryMB = 0;
    std::string deviceModel;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion;
    int graphicsMemoryMB = 0;
};

class Device {
  public:
    static Device& instance();

    // The persistent data folder; created when missing. Returns false when it cannot be
    // created or written (the executable then exits with code 1).
    [[nodiscard]] bool setDataPath(const std::filesystem::path& dir);
    // $XDG_DATA_HOME/quillo3d, else ~/.local/share/quillo3d.
    static std::filesystem::path defaultDataPath();
    const std::filesystem::path& persistentDataPath() const { return dataPath_; }

    void setAssetsPath(const std::filesystem::path& dir) { assetsPath_ = dir; }
    // Packaged assets (the shipped db.sqlite, content files).
    const std::filesystem::path& assetsPath() const { return assetsPath_; }

    std::string appVersion() const;    // from the build, e.g. "1.0.0"
    std::string platformName() const;  // "Linux" on desktop
    // 32 lower-case hex characters, generated once and kept in the data folder's "device-id".
    std::string deviceUniqueIdentifier();
    DeviceFacts facts() const;
    void setGraphicsFacts(const std::string& name, const std::string& vendor, const std::string& version);

    bool isNetworkReachable() const;  // per configuration "network": auto|online|offline

    // The platform's region setting as an upper-case ISO 3166 alpha-2 code ("DE"), or "" when
    // it names none. On the desktop: the territory of the locale the address category resolves
    // to (LC_ALL, else LC_ADDRESS, else LANG).
    std::string regionCode() const;
    // Stands in for the platform's setting (tests, a back-end that reads it elsewhere);
    // nullopt reads the platform's own again.
    void setRegionCode(std::optional<std::string> code) { regionOverride_ = std::move(code); }

    // Opens an address in the browser, store or mail application. Always logged ("Open URL:
    // <url>"); handed to xdg-open (no shell) only when a desktop is present and QUILLO_TEST
    // is not set.
    void openURL(const std::string& url);
    const std::string& lastOpenedURL() const { return lastOpenedUrl_; }

    // Forgets what the game's run left: the address opened last and the identifier read from
    // the data folder (read again on next use). The folders and overrides the program set stay.
    void forgetRunState();

  private:
    std::filesystem::path dataPath_;
    std::filesystem::path assetsPath_;
    std::string deviceId_;
    std::string lastOpenedUrl_;
    std::string gfxName_, gfxVendor_, gfxVersion_;
    std::optional<std::string> regionOverride_;
};

// The territory of a locale name, upper case: "DE" for "de_DE.UTF-8@euro" or the browser's
// "de-DE"; "" for a name without one ("C", "POSIX", "C.UTF-8", "en").
std::string localeTerritory(std::string_view localeName);

inline Device& device() { return Device::instance(); }

}  // namespace q3d
