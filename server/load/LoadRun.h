#pragma once
// A timed load run: players spread over threads and servers, each thread sending its
// players' requests in the order they fall due.
#include <string>
#include <vector>

#include "LatencyTable.h"

namespace kova::load {

struct LoadOptions {
    std::vector<std::string> urls;  // "http://127.0.0.1:8080/"; players are dealt out in turn
    int players = 1000;
    double seconds = 20;
    int threads = 64;
    double thinkMs = 500;  // a player's mean pause between two requests
};

struct LoadResult {
    LatencyTable table;
    double seconds = 0;  // measured
};

LoadResult runLoad(const LoadOptions& options);

}  // namespace kova::load
