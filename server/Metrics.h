#pragma once
// What an operator scrapes at GET /metrics, in the Prometheus text format: requests and their
// latency per request name, database errors, the connections being served and those dropped.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace kova {

class Metrics {
  public:
    // Upper bounds of the latency histogram's buckets, seconds.
    static constexpr std::array<double, 12> Buckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                       0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

    // One answered request: its name ("GetLeaderBoard", "location", "-" when unknown), the
    // envelope or HTTP status it ended with, and how long it took.
    void request(const std::string& name, int status, double seconds);
    void databaseError() { ++databaseErrors_; }
    void connectionOpened() { ++openConnections_; }
    void connectionClosed() { --openConnections_; }

    // Why the server ended a connection of its own accord.
    enum class Drop : std::uint8_t {
        Idle,             // no request within the idle time (a normal end of keep-alive)
        RequestDeadline,  // a request not in full by its deadline: answered 408
        WriteDeadline,    // the client did not take its answer in time
        AddressCap,       // refused at once with a 503: too many from its address
        ServerFull,       // refused at once with a 503: too many in all
    };
    static constexpr std::array<const char*, 5> DropNames = {"idle", "request_deadline", "write_deadline",
                                                             "address_cap", "server_full"};
    void connectionDropped(Drop why) { ++dropped_[static_cast<std::size_t>(why)]; }

    std::string text() const;

  private:
    struct Latency {
        std::array<std::uint64_t, Buckets.size()> buckets{};
        std::uint64_t count = 0;
        double sum = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, std::uint64_t> requests_;  // (name, status)
    std::map<std::string, Latency> latency_;
    std::atomic<std::uint64_t> databaseErrors_{0};
    std::atomic<std::int64_t> openConnections_{0};
    std::array<std::atomic<std::uint64_t>, DropNames.size()> dropped_{};
};

}  // namespace kova
