#pragma once
// The visible players of every board in rank order, kept in memory by each server so that a
// player's own rank is a logarithmic look-up instead of a count of everyone above them.
//
// The database stays the truth: the cache follows it by reading what changed since its last
// look (profiles by savedAt, board rows by achievedAt, removals by removedAt), so several
// servers on one database agree as soon as each has looked. It looks before an answer when its
// last look is older than maxAgeMicros (0: before every answer), reading again a few seconds
// back so that a commit that took long, or another server's clock a little behind, is not
// missed. The player's own row is always read fresh; only the players above are counted here.
//
// Removals are rows of their own because a removed player has no row left to be read by its
// savedAt. A fresh cache needs none of them (it loads the players still there), so they are
// kept only RemovalsKeptMicros (pruneOldRemovals); a cache that has not looked for half that
// long may have missed some and starts again from the database.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "RankTree.h"
#include "SqlDatabase.h"

namespace kova {

class RankCache {
  public:
    // Changes are read again this far back on every look.
    static constexpr std::int64_t OverlapMicros = 5'000'000;
    static constexpr std::int64_t RemovalsKeptMicros = 24LL * 3600 * 1'000'000;

    // Unix microseconds of the wall clock, the one removals are stamped with.
    using WallClock = std::function<std::int64_t()>;

    explicit RankCache(std::int64_t maxAgeMicros, WallClock wallClock = {});

    // Players above the given entry on a board: "global", "country:<name>" or a period
    // ("W2026-12-21", "M2026-12"). Brings the cache up to date first when it is due.
    std::size_t above(SqlConnection& c, std::int64_t nowMicros, const std::string& board,
                      const std::string& userId, std::int64_t score, std::int64_t reachedAt);

  private:
    struct Player {
        RankTree::Player number;
        bool visible = false;
        std::string country;
    };
    void catchUp(SqlConnection& c, std::int64_t nowMicros);
    // Forgets everything: the next look reads the database whole.
    void clear();
    // The period board, loaded whole on first use.
    RankTree& period(SqlConnection& c, const std::string& name);
    Player& player(const std::string& userId);
    void forget(const std::string& userId);

    std::mutex mutex_;
    std::int64_t maxAgeMicros_;
    WallClock wallClock_;
    std::int64_t lookedAt_ = -1;        // -1: never
    std::int64_t removalsReadAt_ = -1;  // by wallClock_; -1: never
    RankTree::Player nextNumber_ = 0;
    std::int64_t profileCursor_ = 0;
    std::int64_t scoreCursor_ = 0;
    std::int64_t removalCursor_ = 0;
    std::unordered_map<std::string, Player> players_;
    RankTree global_;
    std::map<std::string, RankTree> countries_;
    std::map<std::string, RankTree> periods_;
};

}  // namespace kova
