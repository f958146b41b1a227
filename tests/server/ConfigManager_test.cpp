/*
 * Exercises the configuration rows from both sides: the game's refresh requests and the operator's
 * admin commands. Rows are stored with a time that becomes their updatedAt stamp, and a refresh
 * returns those later than the cursor it sends. The newest stamp in one answer is the cursor for
 * the next, so stamps must keep rising or a game would miss a change. Generated rows, type -1 for
 * the clock and 70 for the location, accompany the stored ones.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AdminCommand.h"
#include "BackendFixture.h"
#include "protocol/KovaProtocol.h"

namespace kova::test {
namespace {

using q3d::DateTime;
using q3d::FeaturesConfig;
using q3d::Json;

class ConfigManagerTest : public BackendFixture {
  protected:
    // onlyDR travels as the text True or False; a JSON boolean is refused. No profile is saved for
    // u1 here, so the first refresh carries no credential and is answered all the same.
    Answer refresh(const std::string& cursor, bool onlyMonths = false) {
        const Json data{{"updatedAt", cursor}, {"onlyDR", onlyMonths ? "True" : "False"}};
        return call("configMgr", form("GetConfigs", q3d::dumpCompact(data), "u1"));
    }
    static FeaturesConfig feature(int type, const std::string& tag1) {
        FeaturesConfig row;
        row.type = type;
        row.status = 100;
        row.tag1 = tag1;
        return row;
    }
    // Keeps the answer's order, so comparing the result checks the sequence as well as the
    // content.
    static std::vector<int> types(const Answer& a) {
        std::vector<int> found;
        for (const Json& row : a.data) found.push_back(row.at("type").get<int>());
        return found;
    }
    // The cursor a game stores after taking an answer: the newest updatedAt in it.
    static std::string newest(const Answer& a) {
        // Comparing text works because the stamps are fixed-width with the year first, so text
        // order is time order. Starting from the default leaves an empty answer with a usable
        // cursor.
        std::string n = q3d::KovaProtocol::DefaultDateTime;
        for (const Json& row : a.data) n = std::max(n, row.at("updatedAt").get<std::string>());
        return n;
    }
    // Gives 2 when the arguments do not parse, before anything runs; otherwise the result is
    // runAdmin's own, such as 1 for an import that fails.
    int admin(const std::vector<std::string>& args) {
        auto parsed = ServerOptions::parse(args);
        if (!std::holds_alternative<ServerOptions>(parsed)) return 2;
        return runAdmin(std::get<ServerOptions>(parsed), db(), backend().config(), now);
    }
};
KOVA_ON_BOTH_DATABASES(ConfigManagerTest);

TEST_P(ConfigManagerTest, AFirstRefreshGetsEveryRowThenTheServerClockAndTheLocationRow) {
    backend().config().store({feature(19, "90"), feature(5, "-100")}, now);
    const Answer a = refresh(q3d::KovaProtocol::DefaultDateTime);
    ASSERT_EQ(a.status, 100) << a.errorMsg;
    // Type 19 precedes 5 because rows come in the order they were stored and stamped, not by type.
    EXPECT_EQ(types(a), (std::vector<int>{19, 5, -1, 70}));
    EXPECT_EQ(a.data[2].at("tag1"), now.toString());
    // The host is the last argument BackendFixture::call gives to dispatch.
    EXPECT_EQ(a.data[3].at("tag1"), "http://127.0.0.1:9/location");
    // The generated rows never move the game's cursor past a stored row.
    EXPECT_EQ(a.data[2].at("updatedAt"), a.data[1].at("updatedAt"));
}

TEST_P(ConfigManagerTest, ARefreshFromTheGamesCursorGetsOnlyLaterChangesEvenWithinOneSecond) {
    backend().config().store({feature(19, "90"), feature(5, "-100")}, now);
    const std::string cursor = newest(refresh(q3d::KovaProtocol::DefaultDateTime));
    EXPECT_EQ(types(refresh(cursor)), (std::vector<int>{-1, 70}));

    // Changed within the second of the newest stamp (5 was stamped a second after 19): still
    // later than the game's cursor.
    backend().config().store({feature(19, "120")}, now.addSeconds(1.5));
    // With 19 stamped 12:00:00 and 5 stamped 12:00:01, the cursor is 12:00:01. The change at
    // 12:00:01.5 falls in that same second, so a stamp merely cut to seconds would equal the
    // cursor and the row would never be sent.
    const Answer changed = refresh(cursor);
    EXPECT_EQ(types(changed), (std::vector<int>{19, -1, 70}));
    EXPECT_EQ(changed.data[0].at("tag1"), "120");
    EXPECT_EQ(types(refresh(newest(changed))), (std::vector<int>{-1, 70}));
}

TEST_P(ConfigManagerTest, OnlyDrAnswersTheDailyRewardMonthsAndTheClock) {
    // Type 201599 is left out just as 40 is, so six digits alone do not make a month row.
    backend().config().store({feature(40, ""), feature(201599, "x"), feature(201612, R"({"days":[1,2]})")},
                             now);
    const Answer a = refresh(q3d::KovaProtocol::DefaultDateTime, true);
    EXPECT_EQ(types(a), (std::vector<int>{201612, -1}));
    // A tag holding JSON travels as that JSON value.
    EXPECT_EQ(a.data[0].at("tag1"), Json::parse(R"({"days":[1,2]})"));
}

TEST_P(ConfigManagerTest, AStoredLocationRowIsSentInsteadOfTheGeneratedOne) {
    backend().config().store({feature(70, "http://geo.example/lookup")}, now);
    const Answer a = refresh(q3d::KovaProtocol::DefaultDateTime);
    // The stored row takes its place among the stored rows, ahead of the clock, and no second 70
    // follows.
    EXPECT_EQ(types(a), (std::vector<int>{70, -1}));
    EXPECT_EQ(a.data[0].at("tag1"), "http://geo.example/lookup");
}

TEST_P(ConfigManagerTest, MalformedRefreshesAreRefused) {
    const struct {
        std::string data;
        const char* why;
    } cases[] = {
        {"", "no data"},
        {"{", "not JSON"},
        {R"({"onlyDR":"False"})", "no cursor"},
        {R"({"updatedAt":20010101,"onlyDR":"False"})", "a cursor that is a number"},
        {R"({"updatedAt":"2001-13-01 00:00:00","onlyDR":"False"})", "month 13"},
        {R"({"updatedAt":"2001-01-01 00:00:00","onlyDR":true})", "onlyDR as a boolean"},
        {R"({"updatedAt":"2001-01-01 00:00:00","onlyDR":"yes"})", "onlyDR neither True nor False"},
    };
    for (const auto& c : cases) {
        const Answer a = call("configMgr", form("GetConfigs", c.data, "u1"));
        EXPECT_EQ(a.status, -100) << c.why;
        EXPECT_EQ(a.errorCode, Answer::BadRequest) << c.why;
    }
}

TEST_P(ConfigManagerTest, AdminSetFeatureChangesOnlyTheNamedFields) {
    ASSERT_EQ(admin({"admin", "set-feature", "19", "--title", "INTERSTITIAL_ADS", "--status", "100", "--tag1",
                     "90", "--tag2", "120"}),
              0);
    // Names tag1 alone, so title, status and tag2 must survive from the first command: the stored
    // row is changed, not replaced by a fresh one.
    ASSERT_EQ(admin({"admin", "set-feature", "19", "--tag1", "45"}), 0);
    const FeaturesConfig row = *backend().config().row(19);
    EXPECT_EQ(row.title, "INTERSTITIAL_ADS");
    EXPECT_EQ(row.status, 100);
    EXPECT_EQ(row.tag1, "45");
    EXPECT_EQ(row.tag2, "120");

    // Each command has one fault: a type, status or date that does not parse, or an unknown
    // option. The row must still hold 45 afterwards.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"admin", "set-feature", "nineteen"},
                                                {"admin", "set-feature", "19", "--status", "on"},
                                                {"admin", "set-feature", "19", "--actDt", "tomorrow"},
                                                {"admin", "set-feature", "19", "--colour", "red"}})
        EXPECT_EQ(admin(bad), 2) << bad.back();
    EXPECT_EQ(backend().config().row(19)->tag1, "45");
}

TEST_P(ConfigManagerTest, AdminImportStoresEveryRowOrNoneOfThem) {
    // Per process: the SQLite and PostgreSQL runs of this test go at the same time.
    const std::string own = ::testing::TempDir() + "kova-import-" + std::to_string(::getpid());
    const std::string good = own + "-good.json";
    const std::string bad = own + "-bad.json";
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // import reads it.
    std::ofstream(good) << R"([{"type": 105, "status": 100, "tag1": [{"type": 40, "hints": 25}]},
                               {"type": 201701, "status": 100, "tag1": "month"}])";
    // The first entry is good and the second has no type. Row 50 being absent afterwards shows
    // that good entries are not kept when a later one fails.
    std::ofstream(bad) << R"([{"type": 50, "tag1": "x"}, {"title": "no type"}])";
    ASSERT_EQ(admin({"admin", "import", good}), 0);
    // A tag given as JSON is stored as compact text with its keys sorted, so hints now precedes
    // type.
    EXPECT_EQ(backend().config().row(105)->tag1, R"([{"hints":25,"type":40}])");
    EXPECT_EQ(backend().config().row(201701)->tag1, "month");
    EXPECT_EQ(admin({"admin", "import", bad}), 1);
    EXPECT_FALSE(backend().config().row(50));
    // The arguments are well formed and only the work fails, hence 1 and not 2.
    EXPECT_EQ(admin({"admin", "import", "/no/such/file.json"}), 1);
    std::error_code ec;
    for (const std::string& file : {good, bad}) std::filesystem::remove(file, ec);
}

}  // namespace
}  // namespace kova::test
