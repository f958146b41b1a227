#pragma once
// The rows of a leaderboard answer (requests GetLeaderBoard and GetOwnLeaderBoard), read so
// that one odd row never costs the player the whole board: a member of another type is
// taken as far as it has a meaning (a number for a text is its decimal text, a rank sent
// as digits is that rank) and otherwise keeps its default; an entry that is no object is
// left out. Only a `data` that is neither a list nor null is refused (throws).
#include <vector>

#include "platform/json.h"
#include "protocol/LeaderBoard.h"

namespace q3d {

std::vector<LeaderBoard> readLeaderBoardList(const Json& data);

}  // namespace q3d
