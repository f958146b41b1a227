#pragma once
// The kinds of leaderboard the game asks for ("lbType").
namespace q3d {

struct LeaderBoardTypes {
    static constexpr int GLOBAL = 10;
    static constexpr int FRIENDS = 20;
    static constexpr int WEEKLY = 50;
    static constexpr int MONTHLY = 60;
    static constexpr int COUNTRY = 70;
};

}  // namespace q3d
