#pragma once
// Play modes; the game plays MATCH_3X (triple) and MATCH_2X (pair).
namespace q3d {

struct GamePlayMode {
    static constexpr int NORMAL = 100;
    static constexpr int FRIEND_CHALLENGE = 200;
    static constexpr int DAILY_CHALLENGE = 300;
    static constexpr int FRIEND_DESIGNED_LEVELS = 400;
    static constexpr int TEST_DESIGNED_LEVELS = 500;
    static constexpr int OWN_DESIGNED_LEVELS = 600;
    static constexpr int TOURNAMENT = 700;
    static constexpr int MATCH_3X = 800;
    static constexpr int MATCH_2X = 900;
};

}  // namespace q3d
