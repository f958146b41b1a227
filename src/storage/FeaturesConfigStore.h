#pragma once
// Feature configuration as the rest of the game reads it, and storing the backend's
// configuration answer. Rows come from DatabaseManager's cache (playerState().fc).
#include <functional>
#include <optional>
#include <string>

#include "platform/json.h"
#include "platform/orm.h"
#include "protocol/FeaturesConfig.h"
#include "protocol/FeaturesConfigJson.h"

namespace q3d {

struct FeaturesConfigStore {
    static std::optional<FeaturesConfig> GetFeaturesConfig(int type);
    // The row exists, its status is above 0 and the local time is past its actDt.
    static bool isFeatureAvailable(int type);

    // A number read from a tag of row `type`: missingDefault when the row is missing; a
    // text that is not a 32-bit decimal reads as 0.
    static int tagNumber(int type, std::string FeaturesConfig::*tag, int missingDefault);

    // Stores every element of a configuration answer (a JSON array of FeaturesConfigJson)
    // in order: the server clock row (-1) sets "ServerDateTime", months (above 201599) go
    // to the daily-reward handler. The first failing element ends the loop; rows stored
    // before it stay stored.
    static DbResult storeConfigResponse(const Json& data);

    // Receives every daily-reward month row stored by storeConfigResponse; empty: none.
    using DailyRewardHandler = std::function<void(const FeaturesConfig&)>;
    static void setDailyRewardHandler(DailyRewardHandler handler);
};

}  // namespace q3d
