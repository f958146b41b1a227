#pragma once
// The stored daily-reward definitions (table DailyRewardDef of the packaged database).
#include <optional>
#include <vector>

#include "platform/fields.h"
#include "platform/orm.h"
#include "protocol/DailyReward.h"
#include "storage/DailyRewardDef.h"

namespace q3d {

struct DailyRewardStore {
    // The month's rows, by itemOrder; a failure (no table) is reported, not hidden.
    static DbResult GetDailyRewardForMonth(int year, int month, std::vector<DailyRewardDef>& out);
    static std::optional<DailyRewardDef> GetDailyRewardById(int id);
    // Insert-or-replace every row by id, in list order; stops at the first failure.
    static DbResult SaveDailyRewardDef(const std::vector<DailyRewardDef>& list);
};

}  // namespace q3d
