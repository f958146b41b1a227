#pragma once
// A timed load run: players spread over threads and servers, each thread sending its
// players' requests in the order they fall due. Each request is timed from when it fell due,
// and the schedule does not wait for answers, so a queue anywhere shows in the times.
#include <string>
#include <vector>

#include "LatencyTable.h"

namespace kova::load {

struct LoadOptions {
    std::vector<std::string> urls;  // "http://127.0.0.1:8080/"; players are dealt out in turn
    int players = 1000;
    double seconds = 20;
    int threads = 0;       // 0: one for every 8 players (64 to 1024)
    double thinkMs = 500;  // a player's mean pause between two requests
};

struct LoadResult {
    LatencyTable table;
    double seconds = 0;  // measured
};

LoadResult runLoad(const LoadOptions& options);

}  // namespace kova::load
