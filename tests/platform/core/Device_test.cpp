/*
 * Exercises Device against the real file system, environment and process-wide configuration
 * instead of mocks. Tests that touch disk or settings share a fixture which gives them a scratch
 * folder, records log output and puts the configuration back afterwards. State that must outlast
 * one Device, such as the identifier, is checked by making several Devices on the same folder. The
 * locale tests stand apart: one feeds names straight to the parser, the other changes environment
 * variables under guards and reads the result through a fresh Device.
 */
#include "platform/device.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/config.h"
#include "support/LogRecorder.h"

namespace q3d {
namespace {
namespace fs = std::filesystem;

struct DeviceTest : ::testing::Test {
    // The process id keeps test binaries running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("q3d-device-" + std::to_string(::getpid()));
    // Copied when the fixture is built, before a test body can call setConfig, so TearDown has the
    // untouched values to restore.
    AppConfig savedConfig = config();
    test::LogRecorder logs;
    // Clears what an aborted earlier run with the same process id may have left behind.
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override {
        setConfig(savedConfig);
        fs::remove_all(dir);
    }
};

TEST_F(DeviceTest, DataFolderIsCreatedAndCheckedForWriting) {
    Device d;
    EXPECT_TRUE(d.setDataPath(dir / "nested" / "data"));
    EXPECT_TRUE(fs::is_directory(dir / "nested" / "data"));
    EXPECT_TRUE(fs::is_empty(dir / "nested" / "data"));  // the probe is gone

    fs::create_directories(dir);
    // A regular file stands where a parent folder is needed, so creation fails whatever rights the
    // user has; permission bits would not stop root.
    std::ofstream(dir / "plainfile") << "x";
    EXPECT_FALSE(d.setDataPath(dir / "plainfile" / "data"));
    EXPECT_TRUE(logs.contains("cannot be created or written"));
}

TEST_F(DeviceTest, DeviceIdIsGeneratedOnceAndKeptInTheDataFolder) {
    Device a;
    ASSERT_TRUE(a.setDataPath(dir));
    const std::string id = a.deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    Device b;
    ASSERT_TRUE(b.setDataPath(dir));
    EXPECT_EQ(b.deviceUniqueIdentifier(), id);

    // Overwrites the stored identifier with text of the wrong form: the next Device must replace
    // it, neither returning it nor recovering the old one.
    std::ofstream(dir / "device-id") << "not an id\n";
    Device c;
    ASSERT_TRUE(c.setDataPath(dir));
    EXPECT_NE(c.deviceUniqueIdentifier(), id);
    EXPECT_NE(c.deviceUniqueIdentifier(), "not an id");
}

TEST_F(DeviceTest, ReachabilityFollowsTheConfiguration) {
    Device d;
    AppConfig c;
    c.network = "offline";
    // A loopback address counts as reachable under "auto" below, so the false result here can come
    // only from the "offline" setting.
    c.kovaApiServerUrl = "http://127.0.0.1:9/";
    setConfig(c);
    EXPECT_FALSE(d.isNetworkReachable());
    c.network = "online";
    setConfig(c);
    EXPECT_TRUE(d.isNetworkReachable());
    c.network = "auto";
    for (const char* url : {"http://127.0.0.1:8080/kova", "http://localhost/", "https://[::1]:99/x"}) {
        c.kovaApiServerUrl = url;
        setConfig(c);
        EXPECT_TRUE(d.isNetworkReachable()) << url;
    }
}

TEST_F(DeviceTest, OpenUrlIsLoggedAndNotLaunchedUnderTests) {
    setenv("QUILLO_TEST", "1", 1);
    Device d;
    d.openURL("https://quillo3d.example/privacy");
    EXPECT_EQ(d.lastOpenedURL(), "https://quillo3d.example/privacy");
    EXPECT_TRUE(logs.contains("Open URL: https://quillo3d.example/privacy"));
}

TEST_F(DeviceTest, FactsComeFromTheSystem) {
    Device d;
    d.setGraphicsFacts("llvmpipe", "Mesa", "4.5");
    DeviceFacts f = d.facts();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(f.osDescription.rfind("Linux", 0), 0u);
    EXPECT_GT(f.cpuCount, 0);
    EXPECT_GT(f.memoryMB, 0);
    EXPECT_FALSE(f.deviceModel.empty());
    EXPECT_EQ(f.graphicsDeviceVendor, "Mesa");
    EXPECT_EQ(d.platformName(), "Linux");
    EXPECT_EQ(d.appVersion(), Q3D_VERSION);
}

// A territory is exactly two letters after "_" or "-", with any encoding or modifier cut off:
// "sr_RS@latin" gives "RS". Three digits, three letters or a digit in the pair give an empty
// string.
TEST(LocaleTerritory, IsTheUpperCaseCodeOfTheLocaleName) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "DE"},
        {"de_DE.UTF-8@euro", "DE"},
        {"en_gb", "GB"},
        {"pt-BR", "BR"},
        {"sr_RS@latin", "RS"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"en", ""},
        {"", ""},
        {"es_419", ""},
        {"de_DEU", ""},
        {"de_", ""},
        {"de_D1", ""},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(localeTerritory(name), code) << name;
}

// Restores an environment variable when it goes out of scope.
struct EnvVar {
    std::string name;
    // Empty means the variable was not set at all, which differs from being set to an empty
    // string; the destructor restores either state.
    std::optional<std::string> old;
    EnvVar(const char* n, const char* value) : name(n) {
        if (const char* v = std::getenv(n)) old = v;
        // A null value removes the variable, so a case can test its absence even if the calling
        // shell defines it.
        if (value) {
            setenv(n, value, 1);
        } else {
            unsetenv(n);
        }
    }
    ~EnvVar() {
        if (old) {
            setenv(name.c_str(), old->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
};

// LC_ALL goes before LC_ADDRESS, and that before LANG. An empty variable counts as unset, so "",
// "", "nl_BE" gives "BE", but a set one decides even without a territory: "C.UTF-8" over "en_US"
// gives "".
TEST(RegionCode, FollowsTheAddressCategoryOfTheLocaleUnlessSetInstead) {
    struct Case {
        const char* all;
        const char* address;
        const char* lang;
        const char* code;
    };
    for (const Case& c :
         {Case{nullptr, nullptr, "de_DE.UTF-8", "DE"}, Case{nullptr, "fr_CA.UTF-8", "en_US.UTF-8", "CA"},
          Case{"it_IT", "fr_CA.UTF-8", "en_US", "IT"}, Case{"C.UTF-8", nullptr, "en_US", ""},
          Case{"", "", "nl_BE", "BE"}, Case{nullptr, nullptr, nullptr, ""}}) {
        SCOPED_TRACE(c.code);
        // The guards end with the loop body, so the next case starts from the original
        // environment.
        const EnvVar all("LC_ALL", c.all), address("LC_ADDRESS", c.address), lang("LANG", c.lang);
        Device d;
        EXPECT_EQ(d.regionCode(), c.code);
        d.setRegionCode("JP");
        EXPECT_EQ(d.regionCode(), "JP");
        // Clearing the override must bring the locale's code back, not leave "JP" or an empty
        // code.
        d.setRegionCode(std::nullopt);
        EXPECT_EQ(d.regionCode(), c.code);
    }
}

}  // namespace
}  // namespace q3d
