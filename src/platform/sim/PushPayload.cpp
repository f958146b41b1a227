/*
 * Turns notification text into a PushNotification and later reads the target scene and panel back
 * out of it. The two functions meet in userData["server_message"]: parsePushPayload stores it as
 * text whatever its JSON type, and pushTargetOf parses that text again.
 */
#include "platform/sim/PushPayload.h"

#include <algorithm>
#include <cstdint>

#include "platform/json.h"
#include "platform/log.h"

namespace q3d::sim {
namespace {

std::string stringMember(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<PushNotification> parsePushPayload(std::string_view text, const std::string& name) {
    const std::optional<Json> json = parseJson(text);
    if (!json || !json->is_object()) {
        log::error("Push: " + name + " is not a JSON object");
        return std::nullopt;
    }
    PushNotification n;
    if (const auto id = json->find("id"); id != json->end() && id->is_number_integer()) {
        // An unsigned id above the signed range reads as its largest value, never wrapped.
        const std::int64_t value = id->is_number_unsigned() && id->get<std::uint64_t>() > INT64_MAX
                                       ? INT64_MAX
                                       : id->get<std::int64_t>();
        // Clamped before narrowing to int: 3000000000 becomes 2147483647. A fraction such as 7.5
        // or a quoted "7" never gets here and leaves the id at its default.
        n.id = static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    }
    n.title = stringMember(*json, "title");
    n.message = stringMember(*json, "message");
    // Text is kept as it is and anything else is serialised, so a null becomes the text "null",
    // which pushTargetOf parses, finds to be no object and answers with two empty strings.
    if (const auto sm = json->find("server_message"); sm != json->end())
        n.userData["server_message"] = sm->is_string() ? sm->get<std::string>() : dumpCompact(*sm);
    return n;
}

std::pair<std::string, std::string> pushTargetOf(const PushNotification& notification) {
    const auto it = notification.userData.find("server_message");
    if (it == notification.userData.end()) return {};
    const std::optional<Json> data = parseJson(it->second);
    if (!data || !data->is_object()) return {};
    return {stringMember(*data, "targetScene"), stringMember(*data, "targetPanel")};
}

}  // namespace q3d::sim
