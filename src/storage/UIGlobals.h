#pragma once
// Interface-wide values shared by the screens: the developer accounts and the booster keys.
// Whether the current player is one of them is the session's (SessionState::isDeveloperUser).
#include <string>
#include <vector>

namespace q3d {

struct UIGlobals {
    // Developer accounts (social-network user ids and backend user ids); deployment
    // configuration ("developerIds"), never built in.
    static const std::vector<std::string>& developerIds();
    static constexpr const char* magnetKey = "magnet";
    static constexpr const char* extraTimeKey = "extraTime";
};

}  // namespace q3d
