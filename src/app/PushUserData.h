#pragma once
// What a tapped notification asks for, read from its "server_message" user data:
// {"targetScene": text, "targetPanel": text}, either of them missing or null.
#include "app/PopUp.h"
#include "platform/push.h"

namespace q3d {

// Throws std::runtime_error when the notification carries no "server_message", when that is
// not a JSON object, or when a target is not text.
pushUserData readServerMessage(const PushNotification& notification);

}  // namespace q3d
