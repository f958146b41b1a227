#include "LoadRun.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <queue>
#include <random>
#include <thread>

#include "LoopbackSource.h"
#include "SimulatedPlayer.h"

namespace kova::load {

namespace {

using Clock = std::chrono::steady_clock;

// std::greater uses this operator, which makes the priority queue put the earliest time on top.
struct Due {
    Clock::time_point at;
    std::size_t player;
    bool operator>(const Due& o) const { return at > o.at; }
};

// "http://host:port/" → a client for it, keeping its connection alive as the game does; on
// loopback, from this thread's own source address.
std::unique_ptr<httplib::Client> clientFor(const std::string& url, int thread) {
    auto client = std::make_unique<httplib::Client>(url.substr(0, url.find('/', url.find("//") + 2)));
    client->set_connection_timeout(5, 0);
    client->set_read_timeout(10, 0);
    client->set_keep_alive(true);
    // Headers and body go out as two writes: without this the body waits for the delayed ACK.
    client->set_tcp_nodelay(true);
    if (onLoopback(url))
        client->set_socket_options(
            [source = loopbackSource(1, thread)](socket_t fd) { bindSource(fd, source); });
    return client;
}

void runThread(const LoadOptions& o, int thread, Clock::time_point start, Clock::time_point end,
               LatencyTable& table) {
    std::mt19937_64 random(static_cast<std::uint64_t>(thread) * 7919 + 1);
    std::exponential_distribution<double> think(1.0 / o.thinkMs);
    std::vector<SimulatedPlayer> players;
    std::vector<httplib::Client*> clientOf;
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (const std::string& url : o.urls) clients.push_back(clientFor(url, thread));
    std::priority_queue<Due, std::vector<Due>, std::greater<>> due;
    const std::string run = std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    for (int p = thread; p < o.players; p += o.threads) {
        players.emplace_back("load-" + run + "-" + std::to_string(p), random());
        clientOf.push_back(clients[static_cast<std::size_t>(p) % clients.size()].get());
        // Players arrive over the first pause, not all in one instant.
        const auto offset = std::chrono::microseconds(static_cast<std::int64_t>(think(random) * 1000));
        due.push({start + offset, players.size() - 1});
    }
    while (!due.empty()) {
        const Due d = due.top();
        due.pop();
        if (d.at >= end) break;
        std::this_thread::sleep_until(d.at);
        SimulatedPlayer& player = players[d.player];
        const LoadRequest request = player.next();
        const auto answer = request.body.empty()
                                ? clientOf[d.player]->Get(request.path.c_str())
                                : clientOf[d.player]->Post(request.path.c_str(), request.body,
                                                           "application/x-www-form-urlencoded");
        // Timed from when the request was due, not from when this thread got to it: a thread held
        // up by a slow answer shows the wait in the next requests' times instead of hiding it.
        const double micros = std::chrono::duration<double, std::micro>(Clock::now() - d.at).count();
        bool failed = !answer || answer->status != 200;
        if (!failed && !request.body.empty()) {
            failed = answer->body.find("\"status\":100") == std::string::npos;
            player.answered(request, answer->body);
        }
        table.add(request.name, micros, failed);
        // The next request falls due a pause after this one was due (open loop): late answers do
        // not slow the schedule down.
        const auto pause = std::chrono::microseconds(static_cast<std::int64_t>(think(random) * 1000));
        due.push({std::max(d.at + pause, Clock::now()), d.player});
    }
}

}  // namespace

LoadResult runLoad(const LoadOptions& given) {
    LoadOptions o = given;
    // Enough threads that a player's turn is rarely held up by another player's answer.
    if (o.threads <= 0) o.threads = std::clamp(o.players / 8, 64, 1024);
    const auto start = Clock::now();
    const auto end = start + std::chrono::microseconds(static_cast<std::int64_t>(o.seconds * 1e6));
    std::vector<LatencyTable> tables(static_cast<std::size_t>(o.threads));
    std::vector<std::thread> threads;
    threads.reserve(tables.size());
    for (int t = 0; t < o.threads; ++t)
        threads.emplace_back(runThread, std::cref(o), t, start, end,
                             std::ref(tables[static_cast<std::size_t>(t)]));
    for (std::thread& t : threads) t.join();
    LoadResult result;
    for (const LatencyTable& t : tables) result.table.merge(t);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

}  // namespace kova::load
