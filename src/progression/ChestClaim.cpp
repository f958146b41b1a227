/*
 * Stores a claim as JSON before anything is paid, then works from that text. claim() and resume()
 * both end in finish(), one with the text it has just stored, the other with the text found in the
 * preferences, so an interrupted claim takes the same path as a fresh one. The stored numbers are
 * totals to reach, not amounts to add.
 */
#include "progression/ChestClaim.h"

#include <algorithm>
#include <utility>

#include "app/AppManager.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/PlayerState.h"

namespace q3d {

ChestClaim::ChestClaim(std::string markerKey, std::string chestKey)
    : markerKey_(std::move(markerKey)), chestKey_(std::move(chestKey)) {}

bool ChestClaim::pending() const { return !prefs().getString(markerKey_).empty(); }

void ChestClaim::claim(const ChestReward& reward, int chestBefore, int chestAfter) {
    const UserProfile& p = playerState().userProfile;
    // With 100 currency and a reward of 50 the marker says 150: finish() raises 100 to 150, and a
    // second run over 150 leaves it there.
    Json marker = {
        {"chestBefore", chestBefore},
        {"chestAfter", chestAfter},
        {"currency", p.currency + reward.currency},
        {"hints", p.hints + reward.hints},
        {"timeExt", p.timeExt + reward.timeExt},
        {"timeFreeze", p.timeFreeze + reward.timeFreeze},
        {"magnets", p.magnets + reward.magnets},
    };
    const std::string text = marker.dump();
    prefs().setString(markerKey_, text);
    // The player still gets the chest; only a kill before the last step could lose it now.
    if (!prefs().save()) log::error("Chest claim marker " + markerKey_ + " is not on disk");
    step(Step::MarkerWritten);
    finish(text);
}

bool ChestClaim::resume() {
    const std::string text = prefs().getString(markerKey_);
    if (text.empty()) return false;
    log::debug("Finishing an interrupted chest claim: " + markerKey_);
    finish(text);
    return true;
}

void ChestClaim::finish(const std::string& text) {
    Json m;
    try {
        m = Json::parse(text);
        // The raised stock goes through the profile's save, which makes it the player's.
        UserProfile p = playerState().userProfile;
        // Works on the copy, so a missing key throws before the profile is updated and nothing is
        // paid.
        const auto raise = [&](int& field, const char* key) {
            field = std::max(field, m.at(key).get<int>());
        };
        raise(p.currency, "currency");
        raise(p.hints, "hints");
        raise(p.timeExt, "timeExt");
        raise(p.timeFreeze, "timeFreeze");
        raise(p.magnets, "magnets");
        if (!AppManager::instance().updateUserProfile(p, false))
            log::error("Chest claim " + markerKey_ + ": the reward is kept in memory only");
        step(Step::Paid);
        const int before = m.at("chestBefore").get<int>();
        // A chest preference that does not exist counts as still holding the old value.
        if (prefs().getInt(chestKey_, before) == before)
            prefs().setInt(chestKey_, m.at("chestAfter").get<int>());
        if (!prefs().save()) log::error("Chest claim " + markerKey_ + ": the chest's move is not on disk");
        step(Step::ChestMoved);
    } catch (const Json::exception& e) {
        // A marker that cannot be read cannot be finished: dropping it loses nothing paid.
        log::error("Chest claim marker " + markerKey_ + " unreadable: " + e.what());
    }
    // An exception from afterStep that is not a Json one leaves finish() before this line, so the
    // marker stays for resume().
    prefs().deleteKey(markerKey_);
    if (!prefs().save()) log::error("Chest claim " + markerKey_ + ": the cleared marker is not on disk");
}

}  // namespace q3d
