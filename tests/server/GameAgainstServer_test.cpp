// The game's own executable against a started kova-server on loopback: start-up, level ends,
// the configuration refresh (with a row an administrator changed between two runs), the
// location look-up and the session uploads; and the privacy page's rights.
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "GameForm.h"
#include "PublicIds.h"
#include "ServerFixture.h"
#include "SqlDatabase.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;

class GameAgainstServerTest : public ServerFixture {
  protected:
    // QUILLO3D, else the game next to the build's tests folder.
    static std::string game() {
        if (const char* built = std::getenv("QUILLO3D")) return built;
        return (fs::path(ServerProcess::binary()).parent_path() / "quillo3d").string();
    }

    // The game's configuration: this server, and `extra` members when given.
    std::string writeConfig(const std::string& extra = "") {
        std::string config = dir() + "/game.json";
        std::ofstream(config) << R"({"kovaApiServerUrl": ")" << server.baseUrl() << R"(", "network": "online",
                                    "socialLogin": {"serviceUrl": ")"
                              << identityProvider().baseUrl() << R"("}, "appleSignIn": {"serviceUrl": ")"
                              << identityProvider().baseUrl() << R"("})"
                              << (extra.empty() ? "" : ", " + extra) << "}";
        return config;
    }

    // One headless run of the game in a 540x960 screen played by a script of tests/e2e/scripts;
    // its exit code (4: an expected scene was not there). Its standard error goes to `played`.
    int playScript(const std::string& script, const std::string& extraConfig) {
        const std::string config = writeConfig(extraConfig);
        const std::string errors = dir() + "/script.err";
        const std::string cmd = "SDL_AUDIODRIVER=dummy '" + game() +
                                "' --headless --size 540x960 --script '" + Q3D_SOURCE_DIR +
                                "/tests/e2e/scripts/" + script + "' --data-dir '" + dir() +
                                "/data' --config '" + config + "' >/dev/null 2>'" + errors + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream in(errors);
        played.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string played;

    // One headless run of the game playing `levels` levels; its stdout lines.
    std::vector<std::string> play(int levels) { return run("--autoplay " + std::to_string(levels)); }

    // One headless run of the game with these options on the data folder `data`; its stdout lines.
    std::vector<std::string> run(const std::string& options, const std::string& data = "data") {
        const std::string config = writeConfig();
        const std::string cmd = "SDL_AUDIODRIVER=dummy '" + game() + "' --headless --seed 3 " + options +
                                " --data-dir '" + dir() + "/" + data + "' --config '" + config +
                                "' 2>/dev/null";
        std::vector<std::string> lines;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return lines;
        char buf[4096];
        while (std::fgets(buf, sizeof buf, p)) lines.emplace_back(buf);
        EXPECT_EQ(::pclose(p), 0) << "the game did not exit cleanly";
        return lines;
    }

    int admin(const std::string& words) {
        const std::string cmd = "'" + ServerProcess::binary() + "' admin " + words + " --db '" +
                                database->target() + "' >/dev/null";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // tag1 of a configuration row in the game's own database; "" when the row is missing.
    std::string gameFeatureTag(int type) {
        sqlite3* db = nullptr;
        std::string tag;
        if (sqlite3_open_v2((dir() + "/data/db.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT tag1 FROM FeaturesConfig WHERE type = ?", -1, &stmt, nullptr);
            sqlite3_bind_int(stmt, 1, type);
            if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
                tag = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return tag;
    }

    SqlRows serverQuery(const std::string& sql) {
        SqlRows rows;
        openDatabase(database->target())->transaction([&](SqlConnection& c) { rows = c.query(sql); });
        return rows;
    }
};
KOVA_ON_BOTH_DATABASES(GameAgainstServerTest);

TEST_P(GameAgainstServerTest, TheGamePlaysItsWholeRoundOfRequestsAgainstTheServer) {
    ASSERT_TRUE(startServer());
    // Refresh at every start, and a row for the game to pick up.
    ASSERT_EQ(admin("set-feature 113 --title FeaturesConfig --status 100 --tag1 0"), 0);
    ASSERT_EQ(admin("set-feature 900 --title SPLASH_MSG --status 100 --tag1 first"), 0);

    const auto firstRun = play(1);
    ASSERT_EQ(firstRun.size(), 1u);
    EXPECT_NE(firstRun[0].find("\"outcome\":\"won\""), std::string::npos) << firstRun[0];
    EXPECT_EQ(gameFeatureTag(900), "first");
    EXPECT_EQ(gameFeatureTag(70), server.baseUrl() + "location") << "the location row this server hands out";

    ASSERT_EQ(admin("set-feature 900 --tag1 second"), 0);
    ASSERT_EQ(play(1).size(), 1u);
    EXPECT_EQ(gameFeatureTag(900), "second") << "the change reached the game at its next refresh\n"
                                             << server.log();

    const SqlRows profiles = serverQuery("SELECT curLevel, country FROM profiles");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].integer(0), 3) << "both level ends were saved";
    EXPECT_EQ(profiles[0].text(1), "Canada") << "the location look-up ran and its country was saved";
    EXPECT_GE(serverQuery("SELECT COUNT(*) FROM sessions")[0].integer(0), 2);
    EXPECT_EQ(serverQuery("SELECT COUNT(*) FROM device_infos")[0].integer(0), 1);

    server.stop();
    const std::string log = server.log();
    for (const char* line : {"POST /userProfileMgr SaveUserProfile 100", "POST /configMgr GetConfigs 100",
                             "POST /analyticsMgr updateUserDeviceInfo 100",
                             "POST /analyticsMgr saveUserSession 100", "GET /location - 200"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find(" -100 "), std::string::npos) << "a request of the game was refused:\n" << log;
}

// The privacy page against the server, played by a scripted player on the info page: hiding
// takes the player off the boards and showing brings them back; deleting removes the profile
// with its board rows, and the blocked game sends nothing more.
TEST_P(GameAgainstServerTest, ThePrivacyPageHidesShowsAndDeletesThePlayerOnTheServer) {
    ASSERT_TRUE(startServer());
    ASSERT_EQ(play(1).size(), 1u);  // a won level: a profile and a board row
    const SqlRows ids = serverQuery("SELECT userId FROM profiles");
    ASSERT_EQ(ids.size(), 1u);
    const std::string player = ids[0].text(0);
    const auto onBoard = [&] {
        const q3d::Json rows =
            server
                .post("leaderBoardMgr",
                      load::gameForm("GetLeaderBoard", R"({"lbId":null,"lbType":10})", "observer"))
                .json()
                .value("data", q3d::Json::array());
        return std::any_of(rows.begin(), rows.end(), [&](const q3d::Json& r) {
            return r.value("userId", "") == PublicIds::of(player);
        });
    };
    ASSERT_TRUE(onBoard());

    // The ad network says a privacy rule applies, so the page offers every right.
    const std::string privacy = R"("ads": {"consentState": 1})";
    ASSERT_EQ(playScript("privacy-visibility.script", privacy), 0) << played;
    EXPECT_EQ(serverQuery("SELECT hideMe FROM profiles")[0].integer(0), 100);
    EXPECT_FALSE(onBoard()) << "hidden";
    ASSERT_EQ(playScript("privacy-visibility.script", privacy), 0) << played;
    EXPECT_EQ(serverQuery("SELECT hideMe FROM profiles")[0].integer(0), -100);
    EXPECT_TRUE(onBoard()) << "shown again";

    ASSERT_EQ(playScript("privacy-delete.script", privacy), 0) << played;
    EXPECT_EQ(serverQuery("SELECT COUNT(*) FROM profiles")[0].integer(0), 0);
    EXPECT_EQ(serverQuery("SELECT COUNT(*) FROM board_scores WHERE userId = '" + player + "'")[0].integer(0),
              0);
    EXPECT_FALSE(onBoard());

    // The game's requests in the server's log (the test's own board look-ups left out).
    const auto gameRequests = [&] {
        std::istringstream log(server.log());
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            if ((line.rfind("POST ", 0) == 0 || line.rfind("GET ", 0) == 0) &&
                line.find("GetLeaderBoard") == std::string::npos)
                lines.push_back(line);
        return lines;
    };
    const std::size_t before = gameRequests().size();
    EXPECT_EQ(playScript("splash-is-blocked.script", privacy), 0) << played;
    const auto after = gameRequests();
    EXPECT_EQ(after.size(), before) << "the blocked game reached the server: " << after.back();
    EXPECT_EQ(serverQuery("SELECT COUNT(*) FROM profiles")[0].integer(0), 0);
}

// A nickname typed by the scripted player into the leaderboard's prompt reaches the server's
// profile.
TEST_P(GameAgainstServerTest, ANicknameTypedIntoThePromptReachesTheProfile) {
    ASSERT_TRUE(startServer());
    ASSERT_EQ(play(1).size(), 1u);  // a guest's profile on the server
    ASSERT_EQ(playScript("nickname.script", ""), 0) << played;
    EXPECT_EQ(serverQuery("SELECT firstName FROM profiles")[0].text(0), "Ada Lovelace") << played;
}

// A name padded far past the limit, as a player could type it: the game keeps "abc", the server
// takes it, and the progress after it still syncs (a refused name once stopped every sync).
TEST_P(GameAgainstServerTest, APaddedNicknameIsTrimmedAndTheProgressKeepsSyncing) {
    ASSERT_TRUE(startServer());
    ASSERT_EQ(play(1).size(), 1u);
    ASSERT_EQ(playScript("padded-nickname.script", ""), 0) << played;
    EXPECT_EQ(serverQuery("SELECT firstName FROM profiles")[0].text(0), "abc") << played;
    const std::int64_t level = serverQuery("SELECT curLevel FROM profiles")[0].integer(0);
    ASSERT_EQ(play(1).size(), 1u);
    EXPECT_EQ(serverQuery("SELECT curLevel FROM profiles")[0].integer(0), level + 1);
    EXPECT_EQ(server.log().find(" -100 "), std::string::npos) << "a request was refused:\n" << server.log();
}

// The one line of a scripted account run ("link" or "logout"), parsed; null when it is missing.
q3d::Json accountLine(const std::vector<std::string>& lines, const std::string& member) {
    for (const std::string& line : lines) {
        const auto parsed = q3d::parseJson(line);
        if (parsed && parsed->is_object() && parsed->contains(member)) return *parsed;
    }
    return nullptr;
}

// The logins were signed by the identity provider alone: neither the game's configuration nor
// anything in its data folders holds a key, and no token reached the game's log.
void expectNoKeyInTheGame(const std::string& dir, const std::vector<std::string>& dataFolders) {
    std::vector<fs::path> files{dir + "/game.json"};
    for (const std::string& data : dataFolders)
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(dir) / data))
            if (entry.is_regular_file()) files.push_back(entry.path());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const bool log = file.filename() == "quillo3d.log";
        EXPECT_EQ(log ? text.find("kst1.") : std::string::npos, std::string::npos) << "a token in " << file;
        EXPECT_EQ(log ? text.find("eyJ") : std::string::npos, std::string::npos) << "a token in " << file;
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const char* word : {"secret", "signingkey", "privatekey", "private key", "tokenkey"})
            EXPECT_EQ(text.find(word), std::string::npos) << word << " in " << file;
    }
}

TEST_P(GameAgainstServerTest, TwoDevicesCarryOneAccountThroughTheSocialLogin) {
    ASSERT_TRUE(startServer());
    // Device A plays five levels, then links as "alice": its profile becomes alice's account.
    const q3d::Json a = accountLine(run("--autoplay 5 --link facebook:alice", "deviceA"), "link");
    ASSERT_TRUE(a.is_object()) << server.log();
    EXPECT_EQ(a.value("status", 0), 100);
    EXPECT_EQ(a.value("curLevel", 0), 6);
    const std::string alice = a.value("userId", "");
    ASSERT_FALSE(alice.empty());
    const SqlRows linked = serverQuery("SELECT userId, facebookId FROM profiles WHERE facebookId <> ''");
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0].text(0), alice);

    // Device B, a fresh data folder, links as "alice" and continues at A's level.
    const q3d::Json b = accountLine(run("--link facebook:alice", "deviceB"), "link");
    ASSERT_TRUE(b.is_object()) << server.log();
    EXPECT_EQ(b.value("status", 0), 100);
    EXPECT_EQ(b.value("userId", ""), alice);
    EXPECT_EQ(b.value("curLevel", 0), 6);

    // B starts again still logged in, logs out and is a fresh guest.
    const q3d::Json out = accountLine(run("--logout facebook", "deviceB"), "logout");
    ASSERT_TRUE(out.is_object()) << server.log();
    EXPECT_EQ(out.value("status", 0), 100);
    EXPECT_NE(out.value("userId", ""), alice);
    EXPECT_EQ(out.value("curLevel", 0), 1);

    server.stop();
    const std::string log = server.log();
    EXPECT_NE(log.find("GetUserProfileByFBId 100"), std::string::npos) << log;
    EXPECT_EQ(log.find(" -100 "), std::string::npos) << "a request of the game was refused:\n" << log;
    expectNoKeyInTheGame(dir(), {"deviceA", "deviceB"});
}

// The same through Sign in with Apple: the provider issues identity tokens signed with the key
// pair in its own data folder, the server checks them against its published key set.
TEST_P(GameAgainstServerTest, TwoDevicesCarryOneAccountThroughSignInWithApple) {
    ASSERT_TRUE(startServer());
    const q3d::Json a = accountLine(run("--autoplay 5 --link apple:alice", "deviceA"), "link");
    ASSERT_TRUE(a.is_object()) << server.log();
    EXPECT_EQ(a.value("status", 0), 100);
    EXPECT_EQ(a.value("curLevel", 0), 6);
    const std::string alice = a.value("userId", "");
    const SqlRows linked = serverQuery("SELECT userId, appleId FROM profiles WHERE appleId <> ''");
    ASSERT_EQ(linked.size(), 1u) << server.log();
    EXPECT_EQ(linked[0].text(0), alice);

    const q3d::Json b = accountLine(run("--link apple:alice", "deviceB"), "link");
    ASSERT_TRUE(b.is_object()) << server.log();
    EXPECT_EQ(b.value("status", 0), 100);
    EXPECT_EQ(b.value("userId", ""), alice);
    EXPECT_EQ(b.value("curLevel", 0), 6);

    server.stop();
    const std::string log = server.log();
    EXPECT_NE(log.find("GetUserProfileByAppleId 100"), std::string::npos) << log;
    EXPECT_EQ(log.find(" -100 "), std::string::npos) << "a request of the game was refused:\n" << log;
    EXPECT_TRUE(fs::exists(dir() + "/identity/identity-signing-key.pem")) << "the provider keeps its key";
    expectNoKeyInTheGame(dir(), {"deviceA", "deviceB"});
}

}  // namespace
}  // namespace kova::test
