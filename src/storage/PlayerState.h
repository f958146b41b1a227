#pragma once
// The player: the profile, the feature rows this version sees, what boosters and lives cost,
// the life clock and the social name. The application core rules it through its operations
// (AppManager: economy, sessions, linking), the database manager loads and stores it
// (storage/PlayerStateWrite.h); everyone else reads.
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "protocol/FeaturesConfig.h"
#include "protocol/UserProfile.h"

namespace q3d {

struct PlayerState {
    UserProfile userProfile;  // empty userId until start-up sets it
    std::string FBUserName;
    int fbLoginProgressPercentage = 0;
    std::vector<FeaturesConfig> fc;  // feature rows visible to this version; see DatabaseManager
    int lifeCost = 20;
    int hintCost = 20;
    int timeFreezeCost = 20;
    int timeExtCost = 50;
    int timeFreezeSecs = 30;
    DateTime lifeUnlockTime;
    int lastUnlockedObj = -1;
    std::string lifeTimeKey = "TimeOnExit";
    std::string targetLevelKey = "levelChest";
    std::string starChestKey = "starChest";
};

const PlayerState& playerState();

}  // namespace q3d
