#pragma once
// Reading the content records: reward definitions (feature row 105) and the version notes
// that may demand an update.
#include <optional>

#include "storage/RewardDef.h"

namespace q3d {

struct ContentRecords {
    // The reward of that RewardTypes kind, its message rewritten to the granted amount: the
    // three characters after the first "+" (or the first three, without a "+") are replaced
    // everywhere by hints. A fresh record on every call; none when row 105 is missing, its
    // list does not parse or holds no such kind.
    static std::optional<RewardDef> getReward(int type);

    // Sets sessionState().IsForceUpdateRequired and sessionState().NewAppVersion when the running version
    // must be updated and a newer update target exists.
    static void checkForceUpdate();
};

}  // namespace q3d
