#pragma once
// One day-reward of a daily-reward month. The packaged database carries the rows; the game
// creates the table too, so a rebuilt database still has it.
#include <string>
#include <string_view>

#include "platform/fields.h"

namespace q3d {

struct DailyRewardDef {
    int id = 0;
    int monthNo = 0;
    std::string monthText;
    int year = 0;
    int itemOrder = 0;
    int itemQty = 0;
    std::string itemDesc;
    std::string confMsg;
    int isActive = 0;   // 100 claimable now, -100 not
    int isAvailed = 0;  // 100 once claimed, -100 before
    std::string availedDt;

    static constexpr std::string_view tableName = "DailyRewardDef";
    static constexpr std::string_view primaryKey = "id";
    Q3D_FIELDS(DailyRewardDef, id, monthNo, monthText, year, itemOrder, itemQty, itemDesc, confMsg, isActive,
               isAvailed, availedDt)
};

}  // namespace q3d
