#pragma once
// The rank benchmark: `kova-server admin seed-players N` fills a database with N players on
// every board, `kova-server admin rank-bench` times own-rank look-ups of random players
// through the request path and prints {"players":N,"p50_ms":…,"p99_ms":…}.
#include <cstdint>
#include <string>

#include "SqlDatabase.h"
#include "platform/datetime.h"
#include "platform/json.h"

namespace kova {

struct RankBench {
    // Adds players "seed-0" … "seed-<n-1>" (levels, countries and this week's and month's
    // scores spread as a real board's are); an existing seed player is left as it is.
    static void seedPlayers(SqlDatabase& db, std::int64_t n, q3d::DateTime now);
    // Times `lookups` own-rank requests of random seed players, after one of each board to
    // fill the rank cache (its time is "warmup_ms").
    static q3d::Json run(SqlDatabase& db, int lookups, q3d::DateTime now);
};

}  // namespace kova
