// A notification file dropped into the push inbox (written by hand, cut short, hostile): the
// simulated service reads it as a notification or refuses it with a log line, and the game
// reads its target or refuses that with an error; never a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/PushUserData.h"
#include "platform/log.h"
#include "platform/sim/PushPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool quiet = [] {
        q3d::log::setStderr(false);
        return true;
    }();
    static_cast<void>(quiet);
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const std::optional<q3d::PushNotification> n = q3d::sim::parsePushPayload(text, "fuzz.json");
    if (!n) return 0;
    const auto [scene, panel] = q3d::sim::pushTargetOf(*n);
    try {
        const q3d::pushUserData data = q3d::readServerMessage(*n);
        // Both readers agree on a target they both accept.
        if (data.targetScene != scene || data.targetPanel != panel) __builtin_trap();
    } catch (const std::runtime_error&) {
        // refused: the game logs it and ignores the notification
    }
    return 0;
}
