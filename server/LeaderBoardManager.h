#pragma once
// "leaderBoardMgr": the five boards and the player's own row.
// - global: levels completed (curLevel - 1); country: the same among the player's country;
//   weekly and monthly: levels completed in the current UTC week (from Monday) or month;
//   friends: the protocol names no friends, so a proven Facebook player sees their own row.
// - Hidden players (hideMe > 0) never appear on a list, nor get their own row.
// - Equal scores: whoever reached the score first ranks first.
// The list holds the best TopRows entries.
#include "Answer.h"
#include "KovaRequest.h"
#include "RankCache.h"
#include "SqlDatabase.h"

namespace kova {

class LeaderBoardManager {
  public:
    static constexpr int TopRows = 100;

    // The own rank is counted in ranks (RankCache.h); the lists come from the database.
    LeaderBoardManager(SqlDatabase& db, RankCache& ranks) : db_(db), ranks_(ranks) {}
    Answer handle(const KovaRequest& request);

  private:
    SqlDatabase& db_;
    RankCache& ranks_;
};

}  // namespace kova
