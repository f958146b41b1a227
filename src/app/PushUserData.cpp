/*
 * Turns the JSON text held under one user-data key into a pushUserData, or throws, so a caller
 * never receives a half-read result.
 */
#include "app/PushUserData.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/json.h"

namespace q3d {

pushUserData readServerMessage(const PushNotification& n) {
    const auto it = n.userData.find("server_message");
    if (it == n.userData.end()) throw std::runtime_error("the notification carries no server_message");
    const std::optional<Json> json = parseJson(it->second);
    if (!json || !json->is_object()) throw std::runtime_error("server_message is not a JSON object");
    pushUserData data;
    // Each JSON key is paired with the member it fills, so one loop applies the same checks to
    // both targets.
    for (auto [key, field] : {std::pair{"targetScene", &pushUserData::targetScene},
                              std::pair{"targetPanel", &pushUserData::targetPanel}}) {
        const auto member = json->find(key);
        // A missing or null target keeps the field's default value.
        if (member == json->end() || member->is_null()) continue;
        if (!member->is_string()) throw std::runtime_error(std::string(key) + " is not text");
        data.*field = member->get<std::string>();
    }
    return data;
}

}  // namespace q3d
