#pragma once
// A notification as a developer writes it into a file for the simulated push service, e.g.
//   {"id": 7, "title": "Sale", "message": "Half price",
//    "server_message": {"targetScene": "Main", "targetPanel": "shop"}}
// "server_message" may be an object or JSON text; the game receives it as text, as a real
// service hands over its user data. Missing or mistyped fields stay empty (id 0).
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/push.h"

namespace q3d::sim {

// The notification in `text`; nothing when it is not a JSON object (logged, naming `name`).
std::optional<PushNotification> parsePushPayload(std::string_view text, const std::string& name);

// The scene and panel its "server_message" names; empty when it names none or is not JSON.
std::pair<std::string, std::string> pushTargetOf(const PushNotification& notification);

}  // namespace q3d::sim
