/*
 * Checks how the configuration is read from text, from a file and from the environment.
 * parseConfig answers with a usable AppConfig in each case tested and reports problems through the
 * log, where a LogRecorder created beforehand picks them up. Text that cannot be parsed gives the
 * defaults as a whole, while one wrong value costs just its own key. The last steps, configPath
 * and setConfig, work with process-wide state, so their tests put the earlier values back.
 */
#include "platform/config.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/LogRecorder.h"

namespace q3d {
namespace {

// Other tests compare rejected input with a fresh AppConfig, so the default values themselves are
// pinned down here.
TEST(AppConfigTest, DefaultsHaveNoBackendAndNoKeys) {
    AppConfig c;
    EXPECT_EQ(c.kovaApiServerUrl, "");
    EXPECT_EQ(c.network, "auto");
    EXPECT_TRUE(c.developerIds.empty());
    EXPECT_EQ(c.privacyPolicyUrl, "https://quillo3d.example/privacy");
    EXPECT_EQ(c.attributionDevKey, "");
    EXPECT_EQ(c.mediationSdkKey, "");
    EXPECT_EQ(c.rewardedAdUnitId, "");
}

TEST(AppConfigTest, ValidFileSetsEveryKnownKey) {
    test::LogRecorder logs;
    AppConfig c = parseConfig(R"({
        "kovaApiServerUrl": "http://127.0.0.1:8080/kova/",
        "network": "offline",
        "developerIds": ["u1", "u2"],
        "supportEmail": "help@example.org",
        "bannerAdUnitId": "banner-1"
    })",
                              "test.json");
    EXPECT_EQ(c.kovaApiServerUrl, "http://127.0.0.1:8080/kova/");
    EXPECT_EQ(c.network, "offline");
    EXPECT_EQ(c.developerIds, (std::vector<std::string>{"u1", "u2"}));
    EXPECT_EQ(c.supportEmail, "help@example.org");
    EXPECT_EQ(c.bannerAdUnitId, "banner-1");
    // A known key that is absent keeps its default without a log line.
    EXPECT_EQ(c.termsUrl, AppConfig{}.termsUrl);
    EXPECT_TRUE(logs.lines.empty());
}

TEST(AppConfigTest, MalformedFileNamesTheLineAndUsesDefaults) {
    test::LogRecorder logs;
    AppConfig c = parseConfig(
        "{\n  \"network\": \"offline\",\n  \"termsUrl\": \"x\"\n  \"supportEmail\": 1\n}\n", "bad.json");
    EXPECT_EQ(c.network, "auto");
    EXPECT_EQ(c.termsUrl, AppConfig{}.termsUrl);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(logs.lines[0].first, log::Level::System);
    EXPECT_NE(logs.lines[0].second.find("Config bad.json: parse error at line 4"), std::string::npos)
        << logs.lines[0].second;
}

// Four entries are wrong and each gives one message, while storeUrlIos beside them is still taken.
// Key names are case-sensitive: kovaApiServerURL is unknown and does not set kovaApiServerUrl.
TEST(AppConfigTest, UnknownKeysAndWrongTypesWarnAndKeepDefaults) {
    test::LogRecorder logs;
    AppConfig c = parseConfig(R"({"kovaApiServerURL": "http://x", "developerIds": "u1", "termsUrl": 5,
                                  "network": "sometimes", "storeUrlIos": "https://store/ios"})",
                              "c.json");
    EXPECT_EQ(c.kovaApiServerUrl, "");
    EXPECT_TRUE(c.developerIds.empty());
    EXPECT_EQ(c.termsUrl, AppConfig{}.termsUrl);
    EXPECT_EQ(c.network, "auto");
    EXPECT_EQ(c.storeUrlIos, "https://store/ios");
    EXPECT_TRUE(logs.contains("unknown key \"kovaApiServerURL\""));
    EXPECT_TRUE(logs.contains("\"developerIds\" has the wrong type"));
    EXPECT_TRUE(logs.contains("\"termsUrl\" has the wrong type"));
    EXPECT_TRUE(logs.contains("\"network\" must be auto, online or offline"));
    EXPECT_EQ(logs.lines.size(), 4u);

    // One wrong element rejects the whole list, so "ok" is not kept either.
    AppConfig mixed = parseConfig(R"({"developerIds": ["ok", 2]})", "m.json");
    EXPECT_TRUE(mixed.developerIds.empty());
}

// 1e999 is beyond the range of a double, which ends near 1.8e308, and 100000 nested brackets would
// use up the stack of a parser that recurses without a limit. Both sit under a key the program
// does not know, yet the whole file must be given up, with one message and with network back at
// auto.
TEST(AppConfigTest, HostileNumbersAndNestingGiveDefaultsWithAMessage) {
    const std::string cases[] = {
        R"({"network": "offline", "unused": 1e999})",
        R"({"network": "offline", "unused": -1e999})",
        R"({"network": "offline", "unused": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const std::string& text : cases) {
        // A new recorder for each case, so the count of one message is not mixed with earlier
        // cases.
        test::LogRecorder logs;
        AppConfig c = parseConfig(text, "hostile.json");
        // Prints just the start of the text, since the nested case is over 200000 characters long.
        EXPECT_EQ(c.network, "auto") << text.substr(0, 60);
        ASSERT_EQ(logs.lines.size(), 1u) << text.substr(0, 60);
        EXPECT_EQ(logs.lines[0].first, log::Level::System);
        EXPECT_NE(logs.lines[0].second.find("Config hostile.json: "), std::string::npos);
        EXPECT_NE(logs.lines[0].second.find("using defaults"), std::string::npos) << logs.lines[0].second;
    }
}

TEST(AppConfigTest, MissingFileOrNonObjectGivesDefaults) {
    test::LogRecorder logs;
    EXPECT_EQ(loadConfig("/nonexistent/quillo.json").network, "auto");
    EXPECT_TRUE(logs.contains("cannot be read"));
    // An empty array is valid JSON, so it passes the parser and is turned down for not being an
    // object.
    EXPECT_EQ(parseConfig("[]", "a.json").network, "auto");
    EXPECT_TRUE(logs.contains("must be a JSON object"));
}

// A path given as an option wins over the environment variable, and with neither the result is
// empty.
TEST(AppConfigTest, PathComesFromTheOptionThenTheEnvironment) {
    const char* old = std::getenv("QUILLO_CONFIG");
    // Copied into a string because the pointer from getenv may no longer be valid after the
    // variable is changed.
    const std::string saved = old ? old : "";
    setenv("QUILLO_CONFIG", "/env/config.json", 1);
    EXPECT_EQ(configPath("/opt/c.json"), "/opt/c.json");
    EXPECT_EQ(configPath(""), "/env/config.json");
    unsetenv("QUILLO_CONFIG");
    EXPECT_EQ(configPath(""), "");
    // If the variable was not set at the start, it stays unset, as it was found.
    if (old) setenv("QUILLO_CONFIG", saved.c_str(), 1);
}

TEST(AppConfigTest, LoadConfigReadsAFileAndSetConfigInstallsIt) {
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("q3d-config-" + std::to_string(::getpid()) + ".json");
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before loadConfig opens it.
    std::ofstream(file) << R"({"network": "online"})";
    const AppConfig before = AppConfig(config());  // a copy: config() changes below
    setConfig(loadConfig(file));
    EXPECT_EQ(config().network, "online");
    // The installed configuration is shared by the whole process, so later tests would otherwise
    // see network as online.
    setConfig(before);
    std::filesystem::remove(file);
}

// The nested group follows the same rule as the top level. A number for serviceUrl and a string in
// place of the group each leave the default and log one line, which makes two in all.
TEST(AppConfigTest, TheIdentityProviderIsReadFromItsGroupAndAWrongGroupKeepsTheDefault) {
    test::LogRecorder logs;
    EXPECT_EQ(parseConfig(R"({"socialLogin": {"serviceUrl": "s3"}})", "a.json").socialLogin.serviceUrl, "s3");
    EXPECT_TRUE(logs.lines.empty());
    EXPECT_EQ(parseConfig(R"({"socialLogin": {"serviceUrl": 5}})", "b.json").socialLogin.serviceUrl, "");
    EXPECT_EQ(parseConfig(R"({"socialLogin": "s3"})", "c.json").socialLogin.serviceUrl, "");
    EXPECT_EQ(logs.lines.size(), 2u);
}

}  // namespace
}  // namespace q3d
