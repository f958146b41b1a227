/*
 * Reads content rows through DatabaseManager and turns them into a reward for the caller or an
 * update demand in the session state. Rewards are parsed from the row's JSON text on every call.
 * The update check writes the session only when the running version's row demands it and a target
 * is found.
 */
#include "storage/ContentRecords.h"

#include <vector>

#include "platform/json.h"
#include "platform/log.h"
#include "protocol/FeaturesTypes.h"
#include "storage/DatabaseManager.h"
#include "storage/SessionStateWrite.h"

namespace q3d {

namespace {

// With amount 25, "Get +100 coins" yields the placeholder "100" and becomes "Get +25 coins".
std::string rewriteAmount(std::string msg, int amount) {
    const auto plus = msg.find('+');
    const std::string placeholder = plus == std::string::npos ? msg.substr(0, 3) : msg.substr(plus + 1, 3);
    if (placeholder.empty()) return msg;
    const std::string value = std::to_string(amount);
    // The search resumes behind the inserted value; otherwise an amount containing the
    // placeholder, such as 1000 for "100", would be replaced without end.
    for (auto at = msg.find(placeholder); at != std::string::npos;
         at = msg.find(placeholder, at + value.size())) {
        msg.replace(at, placeholder.size(), value);
    }
    return msg;
}

}  // namespace

std::optional<RewardDef> ContentRecords::getReward(int type) {
    const auto row = DatabaseManager::instance().GetFeaturesConfig(FeaturesTypes::RewardDef);
    if (!row) return std::nullopt;
    const auto list = parseJson(row->tag1);
    if (!list || !list->is_array()) {
        log::error("Reward definitions of feature 105 are not a JSON array");
        return std::nullopt;
    }
    for (const Json& element : *list) {
        auto reward = fromJson<RewardDef>(element, "RewardDef");
        if (!reward) return std::nullopt;
        if (reward->type != type) continue;
        reward->msg = rewriteAmount(reward->msg, reward->hints);
        return reward;
    }
    return std::nullopt;
}

void ContentRecords::checkForceUpdate() {
    auto& db = DatabaseManager::instance();
    const auto current = db.GetAppVersionByVer(sessionState().AppVersion);
    if (!current || current->isFUReq <= 0) return;
    if (auto target = db.GetNewAppVersion(sessionState().AppVersion)) {
        writeSessionState().IsForceUpdateRequired = 100;
        writeSessionState().NewAppVersion = std::move(target);
    }
}

}  // namespace q3d
