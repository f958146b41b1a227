#pragma once
// A reward definition, one element of the JSON list in feature row 105's tag1.
#include <string>

#include "platform/fields.h"

namespace q3d {

struct RewardDef {
    int type = 0;   // a RewardTypes value
    int hints = 0;  // diamonds granted
    int pauses = 0;
    int status = 0;
    std::string msg;  // announcement; carries "+" and the amount
    Q3D_FIELDS(RewardDef, type, hints, pauses, status, msg)
};

}  // namespace q3d
