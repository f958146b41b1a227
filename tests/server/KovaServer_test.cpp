// kova-server as a process: how it starts, what every answer looks like over HTTP, what it
// logs, how it treats slow and vanishing clients and that a saved profile survives kill -9.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>

#include <httplib.h>

#include "Answer.h"
#include "GameForm.h"
#include "IdentityService.h"
#include "RawConnection.h"
#include "ServerFixture.h"
#include "SqlDatabase.h"
#include "protocol/UserProfile.h"

namespace kova::test {
namespace {

using load::gameForm;
using q3d::Json;

// Starts the real kova-server executable on each of the two databases and talks to it over HTTP,
// raw sockets, signals and its admin command line. The fixture's saveProfile carries a player's
// credential from one answer to the next request, also across a restart or to a second server.
// Many tests stop the process before reading its log or its database, and check stored progress by
// sending an older save and looking at the level that comes back.
class KovaServerTest : public ServerFixture {
  protected:
    // Saves as the game does: with the credential the first save was answered with.
    HttpAnswer saveProfile(const ServerProcess& s, const std::string& userId, int curLevel) {
        // For a player not seen before, operator[] creates an empty credential, which is what a
        // first save sends.
        HttpAnswer a = s.post("userProfileMgr", gameForm("SaveUserProfile", profileJson(userId, curLevel),
                                                         userId, "", "", credentials[userId]));
        // An answer without a credential, such as a refusal, leaves the known one in place.
        const Json envelope = a.json();
        if (envelope.is_object() && envelope.contains("credential"))
            credentials[userId] = envelope.at("credential").get<std::string>();
        return a;
    }
    // By user id. Tests that post other requests for a saved player take the credential from here.
    std::map<std::string, std::string> credentials;
};
KOVA_ON_BOTH_DATABASES(KovaServerTest);

// Runs through the shell, so `prefix` can put a command such as "timeout 5 " in front of the
// quoted path. Gives -1 when the shell did not exit normally.
int exitCodeOf(const std::string& args, const std::string& prefix = "") {
    const int status =
        std::system((prefix + "'" + ServerProcess::binary() + "' " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(KovaServerTest, SaysWhereItListensFirstAndStopsCleanlyOnSigterm) {
    ASSERT_TRUE(startServer());
    EXPECT_EQ(server.firstLine(), "listening on 127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(saveProfile(server, "u1", 2).json().at("status"), 100);
    // An exit code of 0 means the process handled the signal; dying from SIGTERM would be no
    // normal exit.
    EXPECT_EQ(server.stop(), 0);
}

TEST_P(KovaServerTest, ASecondServerCannotTakeAPortInUse) {
    ASSERT_TRUE(startServer());
    // Were the port shared, the second server would run (and take half of the connections)
    // until the time-out stops it with 124.
    EXPECT_EQ(exitCodeOf("--port " + std::to_string(server.port()) + " --db '" + database->target() + "'",
                         "timeout 5 "),
              1);
    // The failed start must not have disturbed the first server.
    EXPECT_EQ(saveProfile(server, "u1", 2).json().at("status"), 100);
}

TEST_P(KovaServerTest, HelpNamesEveryOptionAndBadCommandLinesExitWith2) {
    FILE* p = ::popen(("'" + ServerProcess::binary() + "' --help").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string help;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) help += buf;
    // pclose() returns the wait status, which is 0 only for a normal exit with code 0.
    EXPECT_EQ(::pclose(p), 0);
    for (const char* option : {"--host", "--port", "--db", "--settings", "admin set-feature", "admin import"})
        EXPECT_NE(help.find(option), std::string::npos) << option;

    // A port above 65535, an option without its value, an unknown option, and admin with no
    // command or an unknown one: mistakes in the command line itself.
    for (const char* bad : {"--port 70000", "--port", "--frobnicate 1", "admin", "admin drop-all x"})
        EXPECT_EQ(exitCodeOf(bad), 2) << bad;
    // The command line is well formed here and the settings file cannot be read, so the code is 1
    // and not 2. A calling script can tell the two apart.
    EXPECT_EQ(exitCodeOf("--db '" + database->target() + "' --settings /no/such/file"), 1);
}

TEST_P(KovaServerTest, EveryAnswerIsAnEnvelopeWithHttpStatus200) {
    ASSERT_TRUE(startServer());
    // The requests fail at different depths: in decoding the form, in finding the request and its
    // manager, in reading the data, and at the size limit, which the last body passes with its 1
    // MB value plus one byte.
    const struct {
        std::string path;
        std::string body;
        const char* why;
    } refused[] = {
        {"configMgr", q3d::formUrlEncode(gameForm("DropTables", "{}", "u1")), "an unknown request"},
        {"configMgr", q3d::formUrlEncode(gameForm("SaveUserProfile", profileJson("u1", 3), "u1")),
         "the wrong manager"},
        {"configMgr", "data=%zz&apiSubType=GetConfigs", "a broken escape"},
        {"configMgr", "data=%7B%7D", "no apiSubType"},
        {"configMgr",
         q3d::formUrlEncode(gameForm("GetConfigs", R"({"updatedAt":"yesterday","onlyDR":"False"})", "u1")),
         "a cursor that is no date-time"},
        {"userProfileMgr", "data=" + std::string(1024 * 1024 + 1, 'x') + "&apiSubType=SaveUserProfile",
         "over 1 MB"},
    };
    for (const auto& c : refused) {
        const HttpAnswer a = server.postBody(c.path, c.body);
        EXPECT_EQ(a.httpStatus, 200) << c.why;
        const Json envelope = a.json();
        // Stops here if the body is no object, because at() below would throw and hide which case
        // it was.
        ASSERT_TRUE(envelope.is_object()) << c.why << ": " << a.body.substr(0, 200);
        EXPECT_EQ(envelope.at("status"), -100) << c.why;
        EXPECT_EQ(envelope.at("http_status"), 200) << c.why;
        EXPECT_NE(envelope.at("errorMsg"), "") << c.why;
    }
    const Json saved = saveProfile(server, "u1", 3).json();
    EXPECT_EQ(saved.at("status"), 100);
    EXPECT_EQ(saved.at("data").at("curLevel"), 3);
}

TEST_P(KovaServerTest, UnknownPathsAre404AndHealthAndMetricsAnswer) {
    ASSERT_TRUE(startServer());
    // /healthz is among them because it answers GET; a POST to it is an unknown path like the
    // others.
    for (const char* path : {"nobodyMgr", "userProfileMgr/x", "", "healthz"}) {
        const HttpAnswer a = server.post(path, gameForm("GetConfigs", "{}", "u1"));
        EXPECT_EQ(a.httpStatus, 404) << "POST /" << path;
        EXPECT_EQ(a.json().value("status", 0), -100) << "still an envelope the game reads";
    }
    EXPECT_EQ(server.get("nothing/here").httpStatus, 404);
    const HttpAnswer health = server.get("healthz");
    EXPECT_EQ(health.httpStatus, 200);
    EXPECT_EQ(health.json().value("status", ""), "ok");

    server.post("configMgr",
                gameForm("GetConfigs", R"({"updatedAt":"2001-01-01 00:00:00","onlyDR":"False"})", "u1"));
    saveProfile(server, "u1", 2);
    // A request is counted once its answer is out: the client may read it a little earlier.
    HttpAnswer metrics;
    // Up to 50 tries with 20 ms between them, about a second. SaveUserProfile was sent last, so
    // its appearance is the sign to stop; the first try does not sleep.
    for (int i = 0; i < 50 && metrics.body.find("SaveUserProfile") == std::string::npos; ++i) {
        if (i) ::usleep(20000);
        metrics = server.get("metrics");
    }
    ASSERT_EQ(metrics.httpStatus, 200);
    // The newline after a value makes it exact. The five 404s are the four POSTs and the one GET
    // above, counted together under "-" and not under their paths. For open connections the number
    // varies, so the name alone is checked.
    for (const char* line : {"kova_requests_total{request=\"GetConfigs\",status=\"100\"} 1\n",
                             "kova_requests_total{request=\"SaveUserProfile\",status=\"100\"} 1\n",
                             "kova_requests_total{request=\"-\",status=\"404\"} 5\n",
                             "kova_request_duration_seconds_bucket{request=\"GetConfigs\",le=\"+Inf\"} 1\n",
                             "kova_request_duration_seconds_count{request=\"SaveUserProfile\"} 1\n",
                             "kova_database_errors_total 0\n", "kova_open_connections "})
        EXPECT_NE(metrics.body.find(line), std::string::npos) << line << metrics.body;
}

// X-Forwarded-For names the client only when a trusted proxy sends it.
TEST_P(KovaServerTest, TheLocationFollowsForwardedForOnlyFromATrustedProxy) {
    const std::string table = R"("location": {"default": {"country_name": "Canada"},
        "byAddress": {"10.1.2.3": {"country_name": "Germany"}}})";
    const auto countryFor = [&](const std::string& forwardedFor) {
        httplib::Client client("127.0.0.1", server.port());
        const auto res = client.Get("/location", httplib::Headers{{"X-Forwarded-For", forwardedFor}});
        return res ? Json::parse(res->body).at("geolocation_data").value("country_name", "") : "";
    };
    ASSERT_TRUE(startServer("{" + table + "}"));
    EXPECT_EQ(countryFor("10.1.2.3"), "Canada") << "the peer is no trusted proxy";
    server.stop();
    ASSERT_TRUE(startServer(R"({"trustedProxies": ["127.0.0.1"], )" + table + "}"));
    EXPECT_EQ(countryFor("10.1.2.3"), "Germany");
    EXPECT_EQ(countryFor("10.1.2.3, 127.0.0.1"), "Germany") << "a chain of trusted proxies";
    EXPECT_EQ(countryFor("10.1.2.3, 10.9.9.9"), "Canada")
        << "the hop the proxy saw, not one the client wrote";
}

TEST_P(KovaServerTest, LogsOneLinePerRequestAndNeverItsToken) {
    ASSERT_TRUE(startServer());
    const std::string token = loginToken("alice");
    // Searching the log for an empty string would match at once and look like a leaked token.
    ASSERT_FALSE(token.empty());
    server.post("userProfileMgr",
                gameForm("GetUserProfileByFBId", "", "u1", IdentityService::userIdFor("alice"), token));
    server.post("configMgr",
                gameForm("GetConfigs", R"({"updatedAt":"2001-01-01 00:00:00","onlyDR":"False"})", "u1"));
    server.get("location");
    // Stopped before the log is read, so that the lines of the last requests are in it.
    server.stop();
    const std::string log = server.log();
    EXPECT_NE(log.find("POST /userProfileMgr GetUserProfileByFBId 100 "), std::string::npos) << log;
    EXPECT_NE(log.find("POST /configMgr GetConfigs 100 "), std::string::npos) << log;
    // A GET carries no apiSubType, so a dash takes its place, and the number is the HTTP status
    // instead of the envelope's.
    EXPECT_NE(log.find("GET /location - 200 "), std::string::npos) << log;
    EXPECT_EQ(log.find(token), std::string::npos);
    // The part after the last dot is searched for on its own, in case the log holds a shortened
    // token.
    EXPECT_EQ(log.find(token.substr(token.rfind('.') + 1)), std::string::npos) << "the signature leaked";
}

// The identity provider alone can say what a login token proves, and only to the app that
// proves itself with its own token; the server asks it so.
TEST_P(KovaServerTest, ALoginIsProvenByTheIdentityProviderAlone) {
    ASSERT_TRUE(startServer());
    const std::string alice = IdentityService::userIdFor("alice");
    const std::string token = loginToken("alice");
    // Ends in an open access_token=, so the calls below differ in nothing but the app's proof.
    const std::string asked = "debug_token?input_token=" + token + "&access_token=";
    const Json inspected = identityProvider().get(asked + appToken()).json();
    EXPECT_EQ(inspected.at("data").at("is_valid"), true);
    EXPECT_EQ(inspected.at("data").at("user_id"), alice);
    // The app has proven itself, so a made-up login token is answered with data saying it is
    // invalid, not with an error.
    EXPECT_EQ(identityProvider()
                  .get("debug_token?input_token=kst1.00.1.00&access_token=" + appToken())
                  .json()
                  .at("data")
                  .at("is_valid"),
              false);
    // No proof at all, and the right app id with a wrong secret; %7C is the escaped bar between
    // them. Both are refused although the login token itself is good.
    for (const std::string& app : {std::string(""), std::string(AppId) + "%7Cguess"}) {
        const auto answer = identityProvider().get(asked + app);
        EXPECT_EQ(answer.httpStatus, 400) << app;
        EXPECT_FALSE(answer.json().contains("data")) << app;
    }

    // A valid token is not enough: it has to belong to the facebookId in the request, which is why
    // alice's fails for bob. The third token has the usual four parts but a filler for its
    // signature.
    const struct {
        std::string facebookId;
        std::string token;
        int status;
        const char* why;
    } cases[] = {
        {alice, token, 100, "the provider's token"},
        {IdentityService::userIdFor("bob"), token, -100, "alice's token for bob"},
        {alice, "kst1.616c696365.4102444800." + std::string(64, 'a'), -100, "a token signed with a guess"},
        {alice, "", -100, "no token"},
    };
    for (const auto& c : cases) {
        const Json answer =
            server.post("userProfileMgr", gameForm("GetUserProfileByFBId", "", "u1", c.facebookId, c.token))
                .json();
        EXPECT_EQ(answer.at("status"), c.status) << c.why;
    }
}

TEST_P(KovaServerTest, SlowAndVanishingClientsDoNotHoldOthersOrChangeData) {
    ASSERT_TRUE(startServer());
    // Three clients stuck in their headers and one that promised a body and left.
    std::vector<RawConnection> slow;
    for (int i = 0; i < 3; ++i) {
        slow.emplace_back(server.port());
        // The blank line that ends the headers is left out, so the server keeps waiting for the
        // rest of the request.
        ASSERT_TRUE(slow.back().send("POST /userProfileMgr HTTP/1.1\r\nHost: x\r\n"));
    }
    RawConnection gone(server.port());
    // Announces 5000 bytes, sends the beginning of a save for u9 and closes. A server that acted
    // on the partial body could leave a trace of u9.
    ASSERT_TRUE(gone.send(
        "POST /userProfileMgr HTTP/1.1\r\nHost: x\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: 5000\r\n\r\napiSubType=SaveUserProfile&"
        "userId=u9&data=%7B%22userId%22%3A%22u9%22"));
    gone.close();

    // The three stuck connections are still open at this point, so this save has to be served
    // beside them.
    EXPECT_EQ(saveProfile(server, "u1", 4).json().at("status"), 100);
    slow.clear();
    server.stop();
    auto db = openDatabase(database->target());
    // Looks into the database itself. Finding u1 shows that the query works, which gives the empty
    // result for u9 its meaning.
    db->transaction([](SqlConnection& c) {
        EXPECT_EQ(c.query("SELECT userId FROM profiles WHERE userId = ?", {std::string("u9")}).size(), 0u);
        EXPECT_EQ(c.query("SELECT userId FROM profiles WHERE userId = ?", {std::string("u1")}).size(), 1u);
    });
}

TEST_P(KovaServerTest, ASavedProfileSurvivesKill9) {
    ASSERT_TRUE(startServer());
    ASSERT_EQ(saveProfile(server, "u1", 7).json().at("status"), 100);
    // SIGKILL leaves the process no chance to write anything more, so what was answered must have
    // been stored before the answer.
    server.kill9();

    // The next save sends the credential issued by the killed process, so that has to have
    // survived along with the level.
    ASSERT_TRUE(startServer());
    // An older save answers the stored profile: level 7 came through the kill.
    const Json answer = saveProfile(server, "u1", 2).json();
    ASSERT_EQ(answer.at("status"), 100);
    EXPECT_EQ(answer.at("data").at("curLevel"), 7);
}

// A crashed database backend takes the whole PostgreSQL cluster through crash recovery; every
// save the server acknowledged before it is still there, and the server serves on afterwards.
TEST_P(KovaServerTest, AcknowledgedSavesSurviveKill9OfADatabaseBackend) {
    // The other database has no backend process of its own that could be killed.
    if (GetParam() != "postgresql") GTEST_SKIP() << "a PostgreSQL backend process";
    ASSERT_TRUE(startServer());
    // Players p0 to p39 all save level 7, a level no later save in this test uses, so counting
    // that level at the end counts exactly these.
    constexpr int players = 40;
    for (int i = 0; i < players; ++i)
        ASSERT_EQ(saveProfile(server, std::string("p").append(std::to_string(i)), 7).json().at("status"), 100)
            << i;

    pid_t killed = 0;
    {
        auto db = openDatabase(database->target());
        SqlRows backends;
        db->read([&](SqlConnection& c) {
            // Leaves out background workers by type and this query's own connection by pid, so
            // what remains belongs to other clients such as the server.
            backends = c.query(
                "SELECT pid FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> "
                "pg_backend_pid()");
        });
        ASSERT_FALSE(backends.empty());
        killed = static_cast<pid_t>(backends[0].integer(0));
        // The signal goes straight to the pid, so PostgreSQL must run on the same machine under a
        // user this test may signal.
        ASSERT_EQ(::kill(killed, SIGKILL), 0);
    }
    // The cluster reaps the backend, stops every other one and recovers from its log; until then
    // nothing connects. Only after that is the server asked again.
    const auto waitFor = [](const std::function<bool()>& done) {
        // Waits up to 300 x 100 ms, about 30 seconds. The condition is evaluated once more for the
        // result, so it has to bear being repeated after it has come true.
        for (int i = 0; i < 300 && !done(); ++i) ::usleep(100000);
        return done();
    };
    // Signal 0 delivers nothing and just asks whether the pid exists. That fails once the parent
    // has reaped the process.
    ASSERT_TRUE(waitFor([&] { return ::kill(killed, 0) != 0; })) << "the killed backend was not reaped";
    ASSERT_TRUE(waitFor([&] {
        // Connecting or querying throws while the cluster recovers; that means "not yet", and the
        // wait goes on.
        try {
            auto fresh = openDatabase(database->target());
            bool answered = false;
            fresh->read([&](SqlConnection& c) { answered = !c.query("SELECT 1").empty(); });
            return answered;
        } catch (const SqlError&) {
            return false;
        }
    })) << "the cluster did not recover";
    // The server may still hold connections the crash has cut, so the save is repeated until one
    // succeeds. It uses level 2 to stay out of the count below.
    ASSERT_TRUE(waitFor([&] { return saveProfile(server, "after", 2).json().value("status", 0) == 100; }))
        << server.log();
    auto db = openDatabase(database->target());
    db->read([&](SqlConnection& c) {
        // Exactly 40: no acknowledged save was lost and none was stored twice.
        EXPECT_EQ(c.query("SELECT COUNT(*) FROM profiles WHERE curLevel = 7")[0].integer(0), players);
    });
}

TEST_P(KovaServerTest, TwoServersOnOneDatabaseServeTheSamePlayers) {
    ASSERT_TRUE(startServer());
    ServerProcess second;
    // Same database and same settings file, with a process and a port of its own.
    ASSERT_TRUE(second.start({"--db", database->target(), "--settings", settingsFile()})) << second.log();
    ASSERT_EQ(saveProfile(server, "u1", 6).json().at("status"), 100);
    // An older save through the other server answers what the first one stored.
    EXPECT_EQ(saveProfile(second, "u1", 2).json().at("data").at("curLevel"), 6);
    // Sends the second server a credential that came out of saves on both, so the two have to
    // agree on it.
    const Json board =
        second
            .post("leaderBoardMgr", gameForm("GetOwnLeaderBoard", R"({"lbId":null,"lbType":10})", "u1", "",
                                             "", credentials["u1"]))
            .json();
    // Level 6 means five levels done, so the score is 5. It is sent as a string.
    EXPECT_EQ(board.at("data").at(0).at("score"), "5");
}

// `kova-server admin …` on the database: its exit code and standard output.
std::pair<int, std::string> admin(const std::string& words, const std::string& db) {
    // Standard error is dropped, so that the output can be parsed as JSON.
    FILE* p = ::popen(
        ("'" + ServerProcess::binary() + "' admin " + words + " --db '" + db + "' 2>/dev/null").c_str(), "r");
    std::string out;
    char buf[4096];
    while (p && std::fgets(buf, sizeof buf, p)) out += buf;
    // When popen() fails the status is -1, which does not read as a normal exit, and the pair
    // holds -1 and an empty text.
    const int status = p ? ::pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST_P(KovaServerTest, AnAdministratorLooksUpExportsBansAndDeletesAPlayerAndResetsABoard) {
    ASSERT_TRUE(startServer());
    ASSERT_EQ(saveProfile(server, "u1", 4).json().at("status"), 100);
    // Gives the export a session to show; the 30 is looked for again below.
    ASSERT_EQ(server
                  .post("analyticsMgr",
                        gameForm("saveUserSession", R"({"time":30})", "u1", "", "", credentials["u1"]))
                  .json()
                  .at("status"),
              100);
    const std::string db = database->target();

    const auto [shown, show] = admin("player show u1", db);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Json::parse(show).at("profile").at("curLevel"), 4);
    // The save and the session both came from this player, yet they add up to one device.
    EXPECT_EQ(Json::parse(show).at("devices"), 1);
    const auto [exported, all] = admin("player export u1", db);
    EXPECT_EQ(exported, 0);
    EXPECT_EQ(Json::parse(all).at("sessions").at(0).at("time"), 30);
    EXPECT_EQ(admin("player show nobody", db).first, 1);

    // The number of rows on a board of this kind. The checks below use 10, 50 for the week and 60
    // for the month.
    const auto board = [&](int kind) {
        return server
            .post("leaderBoardMgr",
                  gameForm("GetLeaderBoard", Json{{"lbId", nullptr}, {"lbType", kind}}.dump(), "u1"))
            .json()
            .at("data")
            .size();
    };
    // The row has to be there before the reset, or the empty board after it would prove nothing.
    EXPECT_EQ(board(50), 1u);
    EXPECT_EQ(admin("board reset weekly", db).first, 0);
    EXPECT_EQ(board(50), 0u) << "this week's board is empty";
    EXPECT_EQ(board(60), 1u) << "the month's stays";
    // The command is known but there is no such board, so the code is 1, unlike the 2 for a
    // command that does not exist.
    EXPECT_EQ(admin("board reset yearly", db).first, 1);

    EXPECT_EQ(admin("player ban u1", db).first, 0);
    // The ban was set by another process while the server kept running, and it holds at the next
    // request although the credential is right.
    EXPECT_EQ(saveProfile(server, "u1", 5).json().value("errorCode", 0), Answer::Closed);
    EXPECT_EQ(board(10), 0u) << "a banned player is off the boards";
    EXPECT_EQ(admin("player unban u1", db).first, 0);
    // The old credential works again after the ban is lifted.
    EXPECT_EQ(saveProfile(server, "u1", 5).json().at("status"), 100);

    EXPECT_EQ(admin("player delete u1", db).first, 0);
    // The ban was lifted before the deletion, so there is none left to take back. The account
    // stays closed: the next save is refused and does not create the player anew.
    EXPECT_EQ(admin("player unban u1", db).first, 1) << "a deletion is no ban";
    EXPECT_EQ(saveProfile(server, "u1", 5).json().value("errorCode", 0), Answer::Closed);
    EXPECT_EQ(admin("player export u1", db).first, 1);
}

TEST_P(KovaServerTest, TheLocationStandInAnswersFromTheSettingsTable) {
    ASSERT_TRUE(startServer());
    const Json outside = server.get("location").json();
    EXPECT_EQ(outside.at("geolocation_data").at("country_name"), "Canada");
    // The table comes from the settings given at the start, so a new one needs a restart.
    server.stop();

    ASSERT_TRUE(startServer(R"({"location": {"default": {"country_name": "Canada"},
        "byAddress": {"127.0.0.1": {"country_name": "United States", "region_name": "California"}}}})"));
    const Json mapped = server.get("location").json();
    EXPECT_EQ(mapped.at("geolocation_data").at("country_name"), "United States");
    EXPECT_EQ(mapped.at("geolocation_data").at("region_name"), "California");
}

}  // namespace
}  // namespace kova::test
