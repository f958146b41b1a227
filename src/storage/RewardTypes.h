#pragma once
// Reward kinds of RewardDef.type; the game grants VIDEOAD and SHARE.
namespace q3d {

struct RewardTypes {
    static constexpr int STAGE = 10;
    static constexpr int FBLOGIN = 20;
    static constexpr int DAILYCHALLENGE = 30;
    static constexpr int VIDEOAD = 40;
    static constexpr int VIDEOADDAILYREWARD = 41;
    static constexpr int TOURNAMENT = 50;
    static constexpr int SHARE = 60;
};

}  // namespace q3d
