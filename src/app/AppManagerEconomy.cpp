// AppManager: the player's stock and progress, rewards and level outcomes.
#include <algorithm>
#include <vector>

#include "app/AdLayerHooks.h"
#include "app/AppManager.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/datetime.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "protocol/FeaturesTypes.h"
#include "storage/DatabaseManager.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettings.h"
#include "storage/LevelRun.h"
#include "storage/PlayerStateWrite.h"
#include "storage/RewardTypes.h"
#include "storage/SessionStateWrite.h"

namespace q3d {

namespace {

// The reference points into the shared player state, so a change shows in memory at once but is
// stored only when updateUserProfile runs. That is why the stock methods below end in a save.
UserProfile& profile() { return writePlayerState().userProfile; }

// One reading of the clock goes to both the preferences and memory, so the two hold the same
// instant.
void startLifeClock() {
    const DateTime now = DateTime::now();
    setDateTime(prefs(), playerState().lifeTimeKey, now);
    writePlayerState().lifeUnlockTime = now;
}

// The member pointer picks which stock to lower. Using 5 from a stock of 2 leaves 0, not -3.
// Nothing is saved here; the caller does that.
void consume(int UserProfile::*stock, int qty) { profile().*stock = std::max(0, profile().*stock - qty); }

}  // namespace

void AppManager::saveThrottled() { updateUserProfile(profile(), false); }

// The result tells only whether the local save worked, not whether an upload was sent or arrived.
bool AppManager::updateUserProfile(UserProfile userProfile, bool doUpdate) {
    // A failed save keeps the profile in memory and tells the player; the upload still goes.
    const bool saved = static_cast<bool>(DatabaseManager::instance().SaveUserProfile(std::move(userProfile)));
    // An immediate update skips the doCallAPI throttle.
    if (doUpdate) {
        updateUserProfileToCloud();
        return saved;
    }
    // Without row 201 stock changes wait for the next immediate upload.
    if (doCallAPI(FeaturesTypes::UpdateUserProfile)) updateUserProfileToCloud();
    return saved;
}

void AppManager::onlifeUsed(int qty) {
    // Tested before the life is taken, so the clock starts only on leaving a full stock: going
    // from 5 to 4 starts it, while going from 4 to 3 leaves the running clock alone.
    if (profile().lives > 4) startLifeClock();
    consume(&UserProfile::lives, qty);
    saveThrottled();
}

void AppManager::onHintUsed(int qty) {
    consume(&UserProfile::hints, qty);
    saveThrottled();
}

void AppManager::onTimeExtUsed(int qty) {
    consume(&UserProfile::timeExt, qty);
    saveThrottled();
}

void AppManager::onTimeFreezeUsed(int qty) {
    consume(&UserProfile::timeFreeze, qty);
    saveThrottled();
}

void AppManager::onStarsUsed(int qty) {
    consume(&UserProfile::stars, qty);
    saveThrottled();
}

void AppManager::onMagnetUsed(int qty) {
    consume(&UserProfile::magnets, qty);
    saveThrottled();
}

void AppManager::onCurrencyUsed(int qty) {
    consume(&UserProfile::currency, qty);
    saveThrottled();
}

void AppManager::addLives(int qty) {
    profile().lives += qty;
    // Five lives is the cap: 4 plus 3 gives 7, which is cut to 5. A full stock waits for nothing,
    // so the stored clock goes; below five it stays.
    if (profile().lives > 4) {
        prefs().deleteKey(playerState().lifeTimeKey);
        profile().lives = 5;
    }
    saveThrottled();
}

// The clock must start first: if the added lives fill the stock, addLives deletes the stored clock
// again. In the other order a full stock would keep one.
void AppManager::addUserLifeAndUpdateDT(int add) {
    startLifeClock();
    addLives(add);
}

void AppManager::addHints(int qty) {
    profile().hints += qty;
    saveThrottled();
}

void AppManager::addTimeExt(int qty) {
    profile().timeExt += qty;
    saveThrottled();
}

void AppManager::addTimeFreeze(int qty) {
    profile().timeFreeze += qty;
    saveThrottled();
}

void AppManager::addStars(int qty) {
    // A negative quantity takes stars away, and the stock stops at 0.
    profile().stars = std::max(0, profile().stars + qty);
    saveThrottled();
}

void AppManager::addMagent(int qty) {
    profile().magnets += qty;
    saveThrottled();
}

void AppManager::addCurrency(int qty) {
    profile().currency += qty;
    saveThrottled();
}

// Changes no state. A missing row, an unlisted type, a list that does not parse and a text too
// short for an amount all give nullopt; if a type is listed twice, the first entry wins.
std::optional<RewardDef> AppManager::getReward(int type) const {
    const auto row = GetFeaturesConfig(FeaturesTypes::RewardDef);
    if (!row) return std::nullopt;
    try {
        const auto list = Json::parse(row->tag1).get<std::vector<RewardDef>>();
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const RewardDef& r) { return r.type == type; });
        if (it == list.end()) return std::nullopt;
        RewardDef reward = *it;
        // The amount in the text is the three characters after its "+"; it is rewritten to
        // the amount actually paid.
        const std::size_t plus = reward.msg.find('+');
        const std::size_t from = plus == std::string::npos ? 0 : plus + 1;
        // "Get +50" has only two characters after the plus, so the whole reward is refused.
        // Without this check substr could return an empty text, which the loop below would find
        // without end.
        if (reward.msg.size() < from + 3)
            throw std::runtime_error("reward text has no amount: " + reward.msg);
        const std::string shown = reward.msg.substr(from, 3);
        const std::string paid = std::to_string(reward.hints);
        // With hints at 250, "Get +100 coins" becomes "Get +250 coins", and so does every other
        // "100" in the text. The search resumes after the inserted amount; otherwise replacing
        // "100" by "1000" would match itself forever.
        for (std::size_t at = 0; (at = reward.msg.find(shown, at)) != std::string::npos; at += paid.size()) {
            reward.msg.replace(at, shown.size(), paid);
        }
        return reward;
    } catch (const std::exception& e) {
        log::error(std::string("getReward: ") + e.what());
        return std::nullopt;
    }
}

std::optional<RewardDef> AppManager::giveReward(int type) {
    auto reward = getReward(type);
    if (!reward) return std::nullopt;
    // The hints figure of the reward is paid into currency, not into the hint stock, and is the
    // same number getReward wrote into the text.
    profile().currency += reward->hints;
    saveThrottled();
    // Other reward types are paid too, but log no earning event.
    const char* source = type == RewardTypes::SHARE     ? "Share"
                         : type == RewardTypes::VIDEOAD ? "Rewarded Video"
                                                        : nullptr;
    if (source) {
        analytics().logEvent(AnalyticsSdk::EventEarnVirtualCurrency, source, reward->hints);
    }
    return reward;
}

// Any mode other than MATCH_2X counts as "3x".
std::string AppManager::modeTag() {
    return gameSettings().gamePlayMode == GamePlayMode::MATCH_2X ? "2x" : "3x";
}

// Gives 0 when no level is loaded, so event names can still be built.
int AppManager::playedLevelNo() { return levelRun().gameLevel ? levelRun().gameLevel->levelNo : 0; }

void AppManager::sendAttribution(const std::string& name, const std::map<std::string, std::string>& params) {
    attribution().sendEvent(name, params);
}

void AppManager::onLevelCompleted(int timer) {
    // Progress is saved and uploaded before any reporting, so a failing report cannot cost the
    // player the level.
    profile().curLevel += 1;
    updateUserProfile(profile(), true);
    writeSessionState().userSession.level += 1;
    syncUserSessionOnLevelComplete();
    try {
        // The number comes from the level run, since curLevel has already moved on: finishing
        // level 7 in the 2x mode reports "Lvl_Pass_2x_7".
        const std::string name = "Lvl_Pass_" + modeTag() + "_" + std::to_string(playedLevelNo());
        sendAttribution(name, {{"Time", std::to_string(timer)}});
        logAnalyticsEvents(name, false);
    } catch (const std::exception&) {
        // Reporting never holds up the game.
    }
}

void AppManager::onLevelFailed(bool isBoxFilled, int timer, int remObjs) {
    try {
        const std::string n = std::to_string(playedLevelNo());
        // Only the second form carries the mode: level 12 gives "Lvl_Fail_OOB_12" for a filled
        // box, else for example "Lvl_Fail_3x_12".
        const std::string name = isBoxFilled ? "Lvl_Fail_OOB_" + n : "Lvl_Fail_" + modeTag() + "_" + n;
        sendAttribution(name, {{"Rem_Objs", std::to_string(remObjs)}, {"Time", std::to_string(timer)}});
        logAnalyticsEvents(name, false);
    } catch (const std::exception&) {
        // Reporting never holds up the game.
    }
}

void AppManager::onTimesUp(int remObjs) {
    log::error("Event onTimesUp");
    try {
        const std::string n = std::to_string(playedLevelNo());
        sendAttribution("TimesUp_" + modeTag() + "_" + n, {{"Rem_Objs", std::to_string(remObjs)}});
        logAnalyticsEvents("TimesUp_" + modeTag() + n, false);
    } catch (const std::exception&) {
        // Reporting never holds up the game.
    }
}

void AppManager::onOutOfBoxes(int remObjs) {
    try {
        const std::string name = "OutOfBox_" + std::to_string(playedLevelNo());
        sendAttribution(name, {{"Rem_Objs", std::to_string(remObjs)}});
        logAnalyticsEvents(name, false);
    } catch (const std::exception&) {
        // Reporting never holds up the game.
    }
}

// Removes nothing itself: it saves the profile in memory and uploads it at once.
void AppManager::deleteSavedGame() {
    log::debug("Deleting Game");
    updateUserProfile(profile(), true);
}

void AppManager::syncUserProgressWithServer() {
    DatabaseManager& db = DatabaseManager::instance();
    // While a save is pending, memory is ahead of the database, and uploading the stored row would
    // send old progress. With no stored row either, nothing is sent. FacebookLogout relies on this
    // before it wipes the local data.
    if (db.hasUnsavedProfile()) {
        updateUserProfile(profile(), true);
        return;
    }
    if (auto stored = db.GetUserProfile().row) updateUserProfile(*stored, true);
}

void AppManager::updateConsentStatus(int status) {
    // Compared before the assignment, because a real change is uploaded at once while a repeated
    // status goes through the throttle.
    const bool changed = profile().adConsent != status;
    profile().adConsent = status;
    updateUserProfile(profile(), changed);
    // Called after the profile holds the new status.
    adLayer().updateMediationConsent();
    if (profile().adConsent < 0) logAnalyticsEvents("Consent_OFF", false);
}

void AppManager::updateHideMeStatus(int status) {
    const bool changed = profile().hideMe != status;
    profile().hideMe = status;
    updateUserProfile(profile(), changed);
    // Logged on every call with a positive status, even an unchanged one.
    if (status > 0) logAnalyticsEvents("Hide_Me", false);
}

}  // namespace q3d
