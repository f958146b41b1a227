#pragma once
// Connections that cost a server without being players, held open beside a load run: half
// connect and never send a byte, half send a request's header a byte at a time, one every few
// seconds, and never finish it. Each one the server ends (its idle time, its request deadline)
// or refuses is opened again, so that the count stays up for the whole run.
#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace kova::load {

struct SlowOptions {
    std::string url;  // "http://127.0.0.1:8080/"
    int connections = 1000;
    int perAddress = 50;    // on loopback, this many from each source address
    int dripMillis = 3000;  // a dripping connection's pause between two bytes
};

class SlowClients {
  public:
    struct Counts {
        int open = 0;      // now
        long opened = 0;   // in all, reopenings included
        long cut = 0;      // answered 408: a request deadline
        long refused = 0;  // answered 503
        long ended = 0;    // ended by the server, answered or not
    };

    // Opens them and keeps them open on a thread of its own until destroyed.
    explicit SlowClients(SlowOptions options);
    ~SlowClients();
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    // Waits until every connection has been opened once (at most the time given).
    bool waitUntilOpen(int seconds) const;
    Counts counts() const;

  private:
    struct Slow {
        int fd = -1;
        bool drips = false;
        std::int64_t nextDripMs = 0;
    };
    void run();
    void open(Slow& s, std::size_t index, std::int64_t nowMs);
    // Reads what the server sent on a readable connection; true when it has ended it.
    bool ended(Slow& s);

    const SlowOptions options_;
    std::vector<Slow> slow_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> allOpened_{false};
    std::atomic<int> open_{0};
    std::atomic<long> opened_{0}, cut_{0}, refused_{0}, ended_{0};
    std::minstd_rand random_{7};
    std::thread thread_;
};

}  // namespace kova::load
