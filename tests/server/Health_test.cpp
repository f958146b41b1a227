// A server whose database does not answer says so: 503 at /healthz (a load balancer takes it
// out), and the failed requests in /metrics.
#include <httplib.h>

#include <gtest/gtest.h>

#include <thread>

#include "GameForm.h"
#include "KovaServer.h"

namespace kova::test {
namespace {

// Runs a KovaServer inside the test process on a database whose transactions all throw, and asks
// it over HTTP for its health, a board and its metrics. The server runs on its own thread while
// the test acts as the client, so binding comes before run(), and stop() before the join.
class UnreachableDatabase final : public SqlDatabase {
  public:
    void transaction(const std::function<void(SqlConnection&)>&) override {
        throw SqlError("could not connect to server");
    }
    std::string kind() const override { return "postgresql"; }
};

TEST(HealthTest, ADatabaseThatDoesNotAnswerIs503AndCountsAsErrors) {
    UnreachableDatabase db;
    ServerSettings settings;
    settings.threads = 2;
    KovaBackend backend(db, settings);
    KovaServer server(backend);
    // Port 0 lets the system pick a free port; bind() returns it for the client.
    const int port = server.bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.run(); });
    httplib::Client client("127.0.0.1", port);
    // Waits at most 100 x 10 ms, about a second, for the other thread to get into run().
    for (int i = 0; i < 100 && !server.isRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    const auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503);
    const auto board = client.Post(
        "/leaderBoardMgr",
        q3d::formUrlEncode(load::gameForm("GetLeaderBoard", R"({"lbId":null,"lbType":10})", "u1")),
        "application/x-www-form-urlencoded");
    ASSERT_TRUE(board);
    EXPECT_EQ(q3d::Json::parse(board->body).value("status", 0), -100);
    const auto metrics = client.Get("/metrics");
    ASSERT_TRUE(metrics);
    // The newline pins the count to exactly 1: the board request counts, the health probe before
    // it adds nothing.
    EXPECT_NE(metrics->body.find("kova_database_errors_total 1\n"), std::string::npos) << metrics->body;

    server.stop();
    serving.join();
}

}  // namespace
}  // namespace kova::test
