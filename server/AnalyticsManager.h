#pragma once
// "analyticsMgr": device descriptions and play sessions, stored as received (one JSON object
// each, with the sender's userId and the time it arrived).
#include "Answer.h"
#include "KovaRequest.h"
#include "SqlDatabase.h"

namespace kova {

class AnalyticsManager {
  public:
    // A description or a session is a few hundred bytes; nothing the game sends comes near.
    static constexpr std::size_t MaxRecordBytes = std::size_t{16} * 1024;

    explicit AnalyticsManager(SqlDatabase& db) : db_(db) {}
    Answer handle(const KovaRequest& request);

  private:
    SqlDatabase& db_;
};

}  // namespace kova
