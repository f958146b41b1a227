#pragma once
// One reward of a daily-reward month as the backend sends it: the month row's tag1 is
// {"DailyReward": [DailyReward, ...]}.
#include "platform/fields.h"

namespace q3d {

struct DailyReward {
    int id = 0;
    int itemQty = 0;
    int itemOrder = 0;  // position in the month, from 1
    Q3D_FIELDS(DailyReward, id, itemQty, itemOrder)
};

}  // namespace q3d
