/*
 * Sends device descriptions and play sessions to the backend's analyticsMgr path, then reads the
 * tables directly to see what was kept. The tests save guest u1 first, and the fixture's form()
 * adds the credential issued to that player to later requests. Between them they cover a record's
 * way in: who may write, what is accepted, how a repeat is treated and what ends up stored.
 * Answers and rows are checked separately, because a refusal alone would not show that nothing was
 * written.
 */
#include "BackendFixture.h"
#include "GameForm.h"

namespace kova::test {
namespace {

class AnalyticsManagerTest : public BackendFixture {
  protected:
    // Gives userId in column 0 and the body in column 1, oldest first. The table name is joined
    // into the SQL because a placeholder cannot stand for one, so pass literals only.
    SqlRows bodies(const char* table) {
        SqlRows rows;
        db().transaction([&](SqlConnection& c) {
            rows = c.query(std::string("SELECT userId, body FROM ") + table + " ORDER BY receivedAt");
        });
        return rows;
    }
};
KOVA_ON_BOTH_DATABASES(AnalyticsManagerTest);

TEST_P(AnalyticsManagerTest, DescriptionsAndSessionsAreStoredAsReceived) {
    const std::string device = R"({"operatingSystem":"Linux 6","deviceModel":"x86_64","processorCount":"8"})";
    const std::string session =
        R"({"sDt":"2026-12-23 11:00:00","eDt":"2026-12-23 11:05:00","time":300,"level":2})";
    ASSERT_EQ(save(guest("u1")).status, 100);
    ASSERT_EQ(call("analyticsMgr", form("updateUserDeviceInfo", device, "u1")).status, 100);
    ASSERT_EQ(call("analyticsMgr", form("saveUserSession", session, "u1")).status, 100);
    const SqlRows devices = bodies("device_infos"), sessions = bodies("sessions");
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].text(0), "u1");
    // Compared as text: operatingSystem comes before deviceModel, so parsing and writing the
    // record again with sorted keys would fail here.
    EXPECT_EQ(devices[0].text(1), device);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].text(1), session);
}

TEST_P(AnalyticsManagerTest, RecordsThatAreNotFlatJsonObjectsAreRefusedAndNotStored) {
    // The last case is a flat object whose padding alone fills MaxRecordBytes; the other 18
    // characters push it over, so only its size can get it refused.
    const struct {
        std::string data;
        const char* why;
    } cases[] = {
        {"", "nothing"},
        {"not json", "not JSON"},
        {"[1]", "an array"},
        {R"({"a":{"b":1}})", "a nested object"},
        {R"({"a":"x","pad":")" + std::string(AnalyticsManager::MaxRecordBytes, 'x') + R"("})", "too large"},
    };
    ASSERT_EQ(save(guest("u1")).status, 100);
    for (const auto& c : cases) {
        for (const char* request : {"updateUserDeviceInfo", "saveUserSession"})
            EXPECT_EQ(call("analyticsMgr", form(request, c.data, "u1")).status, -100)
                << c.why << " " << request;
    }
    EXPECT_TRUE(bodies("device_infos").empty());
    EXPECT_TRUE(bodies("sessions").empty());
}

// The body is the same every time, so the id decides: r-1 is stored once, its repeat is still
// answered 100, and r-2 adds a second row. Both requests use the same ids, yet each table gets its
// two rows, so an id used for one request does not block the other.
TEST_P(AnalyticsManagerTest, AWriteSentAgainWithItsRequestIdIsStoredOnce) {
    ASSERT_EQ(save(guest("u1")).status, 100);
    const std::string session = R"({"time":300,"level":2})";
    for (const char* request : {"updateUserDeviceInfo", "saveUserSession"}) {
        for (const char* id : {"r-1", "r-1", "r-2"}) {
            auto f = form(request, session, "u1");
            f.emplace_back("requestId", id);
            EXPECT_EQ(call("analyticsMgr", f).status, 100) << request << " " << id;
        }
    }
    EXPECT_EQ(bodies("device_infos").size(), 2u);
    EXPECT_EQ(bodies("sessions").size(), 2u);
}

TEST_P(AnalyticsManagerTest, WritesForAPlayerWithoutTheirCredentialAreRefused) {
    ASSERT_EQ(save(guest("u1")).status, 100);
    const std::string session = R"({"time":300,"level":2})";
    // load::gameForm is called directly because the fixture's form() would add u1's credential.
    for (const char* request : {"updateUserDeviceInfo", "saveUserSession"}) {
        EXPECT_EQ(call("analyticsMgr", load::gameForm(request, session, "u1")).errorCode, Answer::NotProven);
        EXPECT_EQ(call("analyticsMgr", load::gameForm(request, session, "stranger")).errorCode,
                  Answer::NotProven);
        EXPECT_EQ(
            call("analyticsMgr", load::gameForm(request, session, "stranger", "", "", credentialOf("u1")))
                .errorCode,
            Answer::NotProven)
            << "a credential proves only its own player";
    }
    EXPECT_TRUE(bodies("device_infos").empty());
    EXPECT_TRUE(bodies("sessions").empty());
}

}  // namespace
}  // namespace kova::test
