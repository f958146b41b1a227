/*
 * Checks a profile by visiting its fields, picking an int range or a byte limit by field name, and
 * returns a message for the first value that does not fit. A field without a rule of its own gets
 * the general count range or text limit, so a new int or string field is bounded even if nothing
 * is added here.
 */
#include "protocol/ProfileBounds.h"

#include <limits>
#include <string_view>
#include <type_traits>

#include "protocol/PlayerName.h"

namespace q3d {
namespace {

struct Range {
    int low;
    int high;
};

// The range of an int field of the profile: a count unless named here.
Range rangeOf(std::string_view name, int maxLevel) {
    using B = ProfileBounds;
    if (name == "curLevel") return {B::minLevel, maxLevel};
    if (name == "lives") return {0, B::maxLives};
    if (name == "hideMe" || name == "adConsent") return {B::minFlag, B::maxFlag};
    // appVersion and drId are codes (2010, 20010101), only never negative.
    if (name == "appVersion" || name == "drId") return {0, std::numeric_limits<int>::max()};
    return {0, B::maxCount};
}

std::size_t textLimit(std::string_view name) {
    if (name == "pushDeviceToken" || name == "fbAccessToken") return ProfileBounds::maxTokenBytes;
    return ProfileBounds::maxTextBytes;
}

}  // namespace

std::string profileBoundsError(const UserProfile& p, int maxLevel) {
    std::string found;
    forEachField<UserProfile>([&](std::string_view name, auto member) {
        // Once a message is set the remaining fields are passed over, which keeps the first
        // failure as the one reported.
        if (!found.empty()) return;
        using F = std::remove_cvref_t<decltype(p.*member)>;
        const F& value = p.*member;
        if constexpr (std::is_same_v<F, int>) {
            const Range r = rangeOf(name, maxLevel);
            // Both ends are allowed: with maxLevel 101, curLevel 101 passes and 102 does not.
            if (value < r.low || value > r.high)
                found = std::string(name) + " " + std::to_string(value) + " is not within " +
                        std::to_string(r.low) + ".." + std::to_string(r.high);
        } else if constexpr (std::is_same_v<F, std::string>) {
            // The byte test is needed as well, because continuation bytes add nothing to the
            // character count. The minimum length is not checked here.
            if (name == "firstName" &&
                (PlayerName::length(value) > PlayerName::maxChars || value.size() > PlayerName::maxBytes)) {
                found = "firstName is longer than " + std::to_string(PlayerName::maxChars) + " characters";
            } else if (value.size() > textLimit(name)) {
                found = std::string(name) + " is longer than " + std::to_string(textLimit(name)) + " bytes";
            }
        } else {
            static_assert(std::is_same_v<F, int> || std::is_same_v<F, std::string>,
                          "a new kind of profile field needs its bounds");
        }
    });
    return found;
}

}  // namespace q3d
