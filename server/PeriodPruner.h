#pragma once
// Weeks and months roll over by themselves (a board's period is named by the date); what is
// left of old ones is removed on a schedule: the current and the previous week and month stay.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "SqlDatabase.h"
#include "platform/datetime.h"

namespace kova {

// Removes the board rows of periods before the previous week and month; the rows removed.
std::int64_t pruneOldPeriods(SqlDatabase& db, q3d::DateTime now);

// Removes the removal rows no rank cache needs any more (RankCache.h); the rows removed.
std::int64_t pruneOldRemovals(SqlDatabase& db, std::int64_t wallMicros);

// Prunes at start and then every `every`, on a thread of its own, until destroyed; each time
// also calls `alsoEvery` (the server brings its rank cache up to date, so that it never falls
// behind the removals kept).
class PeriodPruner {
  public:
    PeriodPruner(SqlDatabase& db, std::chrono::seconds every, std::function<void()> alsoEvery = {});
    ~PeriodPruner();
    PeriodPruner(const PeriodPruner&) = delete;
    PeriodPruner& operator=(const PeriodPruner&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kova
