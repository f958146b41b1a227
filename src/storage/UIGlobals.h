#pragma once
// Interface-wide values shared by the screens. Kept here, below the application core, because
// start-up sets the developer flag.
#include <string>
#include <vector>

namespace q3d {

struct UIGlobals {
    // The current player is a developer account: developer-only controls show.
    static inline bool isDeveloperUser = false;
    // Developer accounts (social-network user ids and backend user ids); deployment
    // configuration ("developerIds"), never built in.
    static const std::vector<std::string>& developerIds();
    static constexpr const char* magnetKey = "magnet";
    static constexpr const char* extraTimeKey = "extraTime";
};

}  // namespace q3d
