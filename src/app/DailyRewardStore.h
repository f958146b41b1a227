#pragma once
// The stored daily-reward definitions (table DailyRewardDef of the packaged database).
#include <optional>
#include <vector>

#include "platform/fields.h"
#include "platform/orm.h"
#include "storage/DailyRewardDef.h"

namespace q3d {

// One reward of a month as the backend sends it inside a month row's tag1.
struct DailyReward {
    int id = 0;
    int itemQty = 0;
    int itemOrder = 0;  // position in the month, from 1
    Q3D_FIELDS(DailyReward, id, itemQty, itemOrder)
};

struct DailyRewardStore {
    // The month's rows, by itemOrder; a failure (no table) is reported, not hidden.
    static DbResult GetDailyRewardForMonth(int year, int month, std::vector<DailyRewardDef>& out);
    static std::optional<DailyRewardDef> GetDailyRewardById(int id);
    // Insert-or-replace every row by id, in list order; stops at the first failure.
    static DbResult SaveDailyRewardDef(const std::vector<DailyRewardDef>& list);
};

}  // namespace q3d
