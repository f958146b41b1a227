/*
 * Deletes board rows and removal rows that have grown too old, each kind in its own transaction.
 * PeriodPruner runs both on a background thread, with the caller's hook between them, and sleeps
 * on a condition variable that the destructor signals.
 */
#include "PeriodPruner.h"

#include <cstdio>

#include "BoardPeriods.h"
#include "RankCache.h"

namespace kova {

std::int64_t pruneOldPeriods(SqlDatabase& db, q3d::DateTime now) {
    constexpr int day = 24 * 3600;
    // On 2026-12-23 this gives "W2026-12-14": that week stays and "W2026-12-07" goes.
    const std::string lastWeek = BoardPeriods::week(now.addSeconds(-7 * day));
    // 31 days back is in the previous month or the one before: at least the previous one stays.
    const std::string lastMonth = BoardPeriods::month(now.addSeconds(-31 * day));
    std::int64_t removed = 0;
    db.transaction([&](SqlConnection& c) {
        // Period names are zero-padded dates, so text order is date order. The LIKE tests keep
        // weeks and months from being compared with each other.
        const std::string old = "(period LIKE 'W%' AND period < ?) OR (period LIKE 'M%' AND period < ?)";
        removed =
            c.query("SELECT COUNT(*) FROM board_scores WHERE " + old, {lastWeek, lastMonth})[0].integer(0);
        c.exec("DELETE FROM board_scores WHERE " + old, {lastWeek, lastMonth});
    });
    return removed;
}

std::int64_t pruneOldRemovals(SqlDatabase& db, std::int64_t wallMicros) {
    const std::int64_t before = wallMicros - RankCache::RemovalsKeptMicros;
    std::int64_t removed = 0;
    db.transaction([&](SqlConnection& c) {
        removed = c.query("SELECT COUNT(*) FROM board_removals WHERE removedAt < ?", {before})[0].integer(0);
        c.exec("DELETE FROM board_removals WHERE removedAt < ?", {before});
    });
    return removed;
}

PeriodPruner::PeriodPruner(SqlDatabase& db, std::chrono::seconds every, std::function<void()> alsoEvery)
    : thread_([this, &db, every, alsoEvery = std::move(alsoEvery)] {
          std::unique_lock lock(mutex_);
          while (!stopping_) {
              lock.unlock();
              try {
                  const q3d::DateTime now = q3d::DateTime::utcNow();
                  pruneOldPeriods(db, now);
                  // Runs before the removals are pruned, so the hook can still read them; if it
                  // throws, they stay until a later pass.
                  if (alsoEvery) alsoEvery();
                  pruneOldRemovals(db, BoardPeriods::micros(now));
              } catch (const std::exception& e) {
                  std::fprintf(stderr, "error: removing old board rows failed: %s\n", e.what());
              }
              lock.lock();
              // The predicate catches a stop signalled while the lock was released for the work.
              wake_.wait_for(lock, every, [this] { return stopping_; });
          }
      }) {}

PeriodPruner::~PeriodPruner() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a pass under way to finish, since the thread uses this object's members.
    thread_.join();
}

}  // namespace kova
