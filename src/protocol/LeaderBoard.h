#pragma once
// One entry of a backend leaderboard list.
#include <string>

#include "platform/fields.h"

namespace q3d {

struct LeaderBoard {
    std::string userId;
    std::string firstName;
    std::string facebookId;
    std::string score;  // shown as received
    int rank = 0;
    std::string careerRank;
    std::string country;
    Q3D_FIELDS(LeaderBoard, userId, firstName, facebookId, score, rank, careerRank, country)
};

}  // namespace q3d
