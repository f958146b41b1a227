// kova-server among slow, idle and greedy clients: they cost other players nothing, a request
// must arrive in full by its deadline, one address holds a limited number of connections, and
// a kept-alive connection serves request after request.
#include <atomic>
#include <thread>
#include <vector>

#include "GameForm.h"
#include "RawConnection.h"
#include "ServerFixture.h"
#include "SqlDatabase.h"

namespace kova::test {
namespace {

using load::gameForm;
using q3d::Json;
using namespace std::chrono_literals;

class SlowClientsTest : public ServerFixture {
  protected:
    // The value of one line of /metrics, -1 when it is not there.
    long metric(const std::string& name) const {
        const std::string text = server.get("metrics").body;
        const std::size_t at = text.find("\n" + name + " ");
        return at == std::string::npos ? -1 : std::atol(text.c_str() + at + name.size() + 2);
    }
    // Waits for a metric to reach a value: a connection is counted once the server has seen it end.
    bool metricReaches(const std::string& name, long value) const {
        for (int i = 0; i < 100; ++i) {
            if (metric(name) == value) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
};
// The HTTP layer is the same whatever the database.
INSTANTIATE_TEST_SUITE_P(Db, SlowClientsTest, ::testing::Values("sqlite"),
                         [](const auto& testCase) { return testCase.param; });

const std::string getHealth = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";

TEST_P(SlowClientsTest, IdleAndDrippingConnectionsDoNotHoldUpOtherPlayers) {
    ASSERT_TRUE(startServer("{}"));
    // 160 connections from four addresses (each under its cap): half never send a byte, half
    // send a request's header a byte at a time and never finish it.
    std::vector<RawConnection> idle;
    std::vector<RawConnection> dripping;
    for (int i = 0; i < 160; ++i) {
        const std::string from = std::string("127.0.0.") + std::to_string(2 + i % 4);
        auto& group = i % 2 ? dripping : idle;
        group.emplace_back(server.port(), from);
        ASSERT_TRUE(group.back().connected()) << i;
    }
    for (RawConnection& c : dripping) ASSERT_TRUE(c.send("POST /userProfileMgr HTTP/1.1\r\nX-Slow: "));
    std::atomic<bool> done{false};
    std::thread drip([&] {
        while (!done) {
            for (RawConnection& c : dripping) c.send("x");
            std::this_thread::sleep_for(50ms);
        }
    });

    for (int i = 0; i < 20; ++i) {
        const std::string userId = std::string("u") + std::to_string(i);
        const HttpAnswer saved =
            server.post("userProfileMgr", gameForm("SaveUserProfile", profileJson(userId, 2), userId));
        EXPECT_EQ(saved.json().value("status", 0), 100) << i;
        EXPECT_EQ(server.get("location").httpStatus, 200) << i;
    }
    EXPECT_GE(metric("kova_open_connections"), 160);
    done = true;
    drip.join();
}

TEST_P(SlowClientsTest, ARequestIsCutAtItsDeadlineHoweverSteadilyItDrips) {
    ASSERT_TRUE(startServer(R"({"requestTimeoutMillis": 400})"));
    const struct {
        std::string start;
        const char* why;
    } cases[] = {
        {"POST /userProfileMgr HTTP/1.1\r\nHost: x\r\nX-Slow: ", "in its headers"},
        {"POST /userProfileMgr HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 5000\r\n\r\napiSubType=SaveUserProfile&userId=u9&data=%7B%22userId%22%3A%22u9%22",
         "in its body"},
    };
    std::vector<RawConnection> slow;
    for (const auto& c : cases) {
        slow.emplace_back(server.port());
        ASSERT_TRUE(slow.back().send(c.start)) << c.why;
    }
    // A byte every 50 ms: far more often than any time-out per read could catch, so only a
    // deadline for the whole request ends it.
    std::vector<std::optional<RawResponse>> answers(slow.size());
    for (int tick = 0; tick < 100; ++tick) {
        bool all = true;
        for (std::size_t i = 0; i < slow.size(); ++i) {
            if (!answers[i]) {
                slow[i].send("x");
                answers[i] = slow[i].response(50ms);
            }
            all = all && answers[i];
        }
        if (all) break;
    }
    for (std::size_t i = 0; i < slow.size(); ++i) {
        ASSERT_TRUE(answers[i]) << cases[i].why;
        EXPECT_EQ(answers[i]->status, 408) << cases[i].why;
        EXPECT_EQ(Json::parse(answers[i]->body).value("errorCode", 0), 408) << cases[i].why;
        EXPECT_TRUE(slow[i].closedWithin(5s)) << cases[i].why;
    }
    slow.clear();
    EXPECT_TRUE(metricReaches("kova_connections_dropped_total{reason=\"request_deadline\"}", 2));
    EXPECT_EQ(server.post("userProfileMgr", gameForm("SaveUserProfile", profileJson("u1", 2), "u1"))
                  .json()
                  .value("status", 0),
              100);
    server.stop();
    // One line for the first; the second is summed up, not logged on its own.
    const std::string log = server.log();
    EXPECT_NE(log.find("connection dropped (request_deadline) from 127.0.0.1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("connections dropped (request_deadline): 1 more, the last from 127.0.0.1\n"),
              std::string::npos)
        << log;
    auto db = openDatabase(database->target());
    db->read([](SqlConnection& c) {
        EXPECT_EQ(c.query("SELECT userId FROM profiles WHERE userId = ?", {std::string("u9")}).size(), 0u);
    });
}

TEST_P(SlowClientsTest, ConnectionsBeyondTheCapOfAnAddressAreRefusedWhileOthersAreServed) {
    ASSERT_TRUE(startServer(R"({"maxConnectionsPerAddress": 3, "trustedProxies": ["127.0.0.4"]})"));
    std::vector<RawConnection> held;
    held.reserve(3);
    for (int i = 0; i < 3; ++i) held.emplace_back(server.port(), "127.0.0.2");
    ASSERT_TRUE(held.back().send(getHealth));
    ASSERT_EQ(held.back().response()->status, 200) << "the third is still admitted";

    RawConnection over(server.port(), "127.0.0.2");
    const auto refused = over.response();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(Json::parse(refused->body).value("errorCode", 0), 503);
    EXPECT_TRUE(over.closedWithin(5s));

    RawConnection other(server.port(), "127.0.0.3");
    ASSERT_TRUE(other.send(getHealth));
    EXPECT_EQ(other.response()->status, 200) << "another address";
    // A trusted proxy's connections carry many players: they are not capped as one client.
    std::vector<RawConnection> proxy;
    for (int i = 0; i < 6; ++i) {
        proxy.emplace_back(server.port(), "127.0.0.4");
        ASSERT_TRUE(proxy.back().send(getHealth));
        const auto answer = proxy.back().response();
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->status, 200) << i;
    }

    // A place given back is taken again, once the server has seen the connection go.
    held.erase(held.begin());
    std::optional<RawResponse> again;
    for (int i = 0; i < 50 && !(again && again->status == 200); ++i) {
        if (i) std::this_thread::sleep_for(20ms);
        RawConnection next(server.port(), "127.0.0.2");
        next.send(getHealth);
        again = next.response();
    }
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_GE(metric("kova_connections_dropped_total{reason=\"address_cap\"}"), 1);
}

TEST_P(SlowClientsTest, AKeptAliveConnectionServesRequestAfterRequestUntilItIdles) {
    ASSERT_TRUE(startServer(R"({"idleTimeoutMillis": 300})"));
    RawConnection c(server.port());
    const std::string form = q3d::formUrlEncode(
        gameForm("GetConfigs", R"({"updatedAt":"2001-01-01 00:00:00","onlyDR":"False"})", "u1"));
    const std::string post =
        "POST /configMgr HTTP/1.1\r\nHost: x\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(form.size()) + "\r\n\r\n" + form;
    const std::string getLocation = "GET /location HTTP/1.1\r\nHost: x\r\n\r\n";
    // One at a time, then two sent together before the first answer.
    for (const std::string& requests : {getHealth, post, getLocation, getHealth + post}) {
        ASSERT_TRUE(c.send(requests));
    }
    const struct {
        int status;
        const char* bodyHas;
    } expected[] = {{200, R"("status":"ok")"},
                    {200, R"("status":100)"},
                    {200, "geolocation_data"},
                    {200, R"("status":"ok")"},
                    {200, R"("status":100)"}};
    for (const auto& e : expected) {
        const auto r = c.response();
        ASSERT_TRUE(r) << e.bodyHas;
        EXPECT_EQ(r->status, e.status);
        EXPECT_NE(r->body.find(e.bodyHas), std::string::npos) << r->body;
    }
    // A client that asks before it sends its body (libcurl does for larger ones) is told to go on.
    const std::size_t headerEnd = post.find("\r\n\r\n");
    ASSERT_TRUE(c.send(post.substr(0, headerEnd) + "\r\nExpect: 100-continue\r\n\r\n"));
    EXPECT_EQ(c.response()->status, 100);
    ASSERT_TRUE(c.send(post.substr(headerEnd + 4)));
    const auto afterContinue = c.response();
    ASSERT_TRUE(afterContinue);
    EXPECT_NE(afterContinue->body.find(R"("status":100)"), std::string::npos) << afterContinue->body;

    EXPECT_TRUE(c.closedWithin(5s)) << "ended once idle";
    EXPECT_TRUE(metricReaches("kova_connections_dropped_total{reason=\"idle\"}", 1));

    const struct {
        std::string request;
        const char* why;
    } closing[] = {
        {"GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "the client asks to close"},
        {"GET /healthz HTTP/1.0\r\n\r\n", "HTTP/1.0 without keep-alive"},
    };
    for (const auto& k : closing) {
        RawConnection once(server.port());
        ASSERT_TRUE(once.send(k.request));
        const auto r = once.response();
        ASSERT_TRUE(r) << k.why;
        EXPECT_EQ(r->status, 200) << k.why;
        EXPECT_TRUE(once.closedWithin(200ms)) << k.why << ": before the idle time";
    }
}

TEST_P(SlowClientsTest, AStoppingServerEndsWaitingAndUnfinishedConnectionsAndExitsCleanly) {
    ASSERT_TRUE(startServer("{}"));
    RawConnection kept(server.port());
    ASSERT_TRUE(kept.send(getHealth));
    ASSERT_EQ(kept.response()->status, 200);
    RawConnection unfinished(server.port());
    ASSERT_TRUE(unfinished.send("POST /userProfileMgr HTTP/1.1\r\nHost: x\r\nX-Slow: "));
    // Only once the server has read that far is the request under way.
    std::this_thread::sleep_for(100ms);

    // Waiting for them (the idle time, the request deadline) would take seconds.
    EXPECT_EQ(server.stop(), 0);
    EXPECT_TRUE(kept.closedWithin(1s));
    const auto refused = unfinished.response(1s);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
}

}  // namespace
}  // namespace kova::test
