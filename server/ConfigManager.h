#pragma once
// "configMgr": the feature rows (daily-reward months among them) a game has not seen yet.
// A game sends the newest updatedAt it stores; it gets every row changed after that, in
// the order of change, then the server clock row (-1) and, while no row 70 is stored, a row
// 70 pointing at this server's location service. With "onlyDR" only months (201600 and up).
//
// Every change stamps its row with an updatedAt later than any stored one, so a game that
// fetched in the same second still sees the next change.
#include <vector>

#include "Answer.h"
#include "KovaRequest.h"
#include "SqlDatabase.h"
#include "protocol/FeaturesConfig.h"
#include "protocol/FeaturesConfigJson.h"

namespace kova {

class ConfigManager {
  public:
    ConfigManager(SqlDatabase& db, std::string locationUrl) : db_(db), locationUrl_(std::move(locationUrl)) {}
    Answer handle(const KovaRequest& request);

    // Stores rows as an administrator edits them (created, or replacing the row of their
    // type), each stamped with the next updatedAt. Returns the rows as stored.
    std::vector<q3d::FeaturesConfig> store(std::vector<q3d::FeaturesConfig> rows, q3d::DateTime now);
    std::optional<q3d::FeaturesConfig> row(int type);

  private:
    SqlDatabase& db_;
    std::string locationUrl_;
};

}  // namespace kova
