// kova-load: simulated players against one or more kova-servers; prints a table of requests
// per second and latency per request.
//   kova-load --url http://127.0.0.1:8080/ [--url …] [--players N] [--seconds S] [--threads T]
//             [--think-ms M] [--slow N] [--drip-ms M] [--slow-per-address K]
#include <signal.h>

#include <cstdio>
#include <memory>
#include <string>

#include "LoadRun.h"
#include "SlowClients.h"
#include "platform/json.h"

namespace {

const char* const usage =
    "usage: kova-load --url http://HOST:PORT/ [--url ...] [--players N] [--seconds S] [--threads T] "
    "[--think-ms M] [--slow N] [--drip-ms M]\n"
    "                 [--slow-per-address K]\n"
    "  --url        a kova-server; with several, players are dealt out among them\n"
    "  --players    simulated players (default 1000)\n"
    "  --seconds    length of the run (default 20)\n"
    "  --threads    sending threads (default one for every 8 players, 64 to 1024)\n"
    "  --think-ms   a player's mean pause between two requests (default 500)\n"
    "  --slow       connections held open beside the load on the first server: half idle, half\n"
    "               sending a request's header one byte at a time (default 0)\n"
    "  --drip-ms    the pause between two bytes of a dripping connection (default 3000)\n"
    "  --slow-per-address  on loopback, slow connections from each source address (default 50)\n";

}  // namespace

int main(int argc, char** argv) {
    kova::load::LoadOptions o;
    kova::load::SlowOptions slow;
    slow.connections = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "kova-load: %s needs a value\n%s", a.c_str(), usage);
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--url") {
            o.urls.push_back(v.ends_with("/") ? v : v + "/");
            continue;
        }
        const auto n = q3d::tryParseInt32(v);
        if (n && *n > 0 && a == "--players") {
            o.players = *n;
        } else if (n && *n > 0 && a == "--seconds") {
            o.seconds = *n;
        } else if (n && *n > 0 && a == "--threads") {
            o.threads = *n;
        } else if (n && *n > 0 && a == "--think-ms") {
            o.thinkMs = *n;
        } else if (n && *n >= 0 && a == "--slow") {
            slow.connections = *n;
        } else if (n && *n > 0 && a == "--drip-ms") {
            slow.dripMillis = *n;
        } else if (n && *n > 0 && a == "--slow-per-address") {
            slow.perAddress = *n;
        } else {
            std::fprintf(stderr, "kova-load: bad option %s %s\n%s", a.c_str(), v.c_str(), usage);
            return 2;
        }
    }
    if (o.urls.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<kova::load::SlowClients> slowClients;
    if (slow.connections > 0) {
        slow.url = o.urls.front();
        slowClients = std::make_unique<kova::load::SlowClients>(slow);
        if (!slowClients->waitUntilOpen(60))
            std::fprintf(stderr, "kova-load: not every slow connection opened\n");
    }
    const auto result = kova::load::runLoad(o);
    std::printf("%d players, %zu server(s), %.1f s, mean pause %.0f ms\n\n%s", o.players, o.urls.size(),
                result.seconds, o.thinkMs, result.table.markdown(result.seconds).c_str());
    if (slowClients) {
        const auto c = slowClients->counts();
        std::printf(
            "\n%d slow connections beside the load (%d idle, %d dripping a byte every %d ms): %d open "
            "at the end, %ld opened in all; the server answered %ld with 408 and %ld with 503 and ended "
            "%ld\n",
            slow.connections, slow.connections - slow.connections / 2, slow.connections / 2, slow.dripMillis,
            c.open, c.opened, c.cut, c.refused, c.ended);
    }
    return result.table.failures() == 0 ? 0 : 1;
}
