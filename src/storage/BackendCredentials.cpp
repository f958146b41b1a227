/*
 * Keeps a JSON object of credentials by userId in a single preference string. Lookup and write
 * both parse it afresh through stored(), so nothing is cached between calls, and a write replaces
 * the whole string.
 */
#include "storage/BackendCredentials.h"

#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/PreferenceKeys.h"

namespace q3d {

namespace {

// Text that is no JSON object counts as an empty store, which the next remember() then overwrites.
Json stored() {
    auto parsed = parseJson(prefs().getString(PrefKeys::backendCredentials, "{}"));
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

}  // namespace

std::string BackendCredentials::of(const std::string& userId) {
    if (userId.empty()) return "";
    const Json all = stored();
    const auto it = all.find(userId);
    return it != all.end() && it->is_string() ? it->get<std::string>() : "";
}

void BackendCredentials::remember(const std::string& userId, const std::string& credential) {
    if (userId.empty() || credential.empty()) return;
    Json all = stored();
    all[userId] = credential;
    // Trimming follows the insertion: a ninth player evicts one entry, a renewed credential none.
    while (all.size() > Kept) {
        // The store keeps no order; any other player's credential may go.
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (it.key() != userId) {
                all.erase(it);
                break;
            }
        }
    }
    prefs().setString(PrefKeys::backendCredentials, dumpCompact(all));
    if (!prefs().save()) log::error("The backend's credential is not on disk yet");
}

}  // namespace q3d
