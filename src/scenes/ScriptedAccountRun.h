#pragma once
// Scripted account runs (--link facebook:ACCOUNT, --logout facebook, --link apple): once
// start-up has brought up the home scene (and, when the bot plays, after its last level) the
// flow runs as the settings page's would, one JSON line on stdout reports it, and the game
// quits:
//   {"link":"facebook","status":100,"userId":"…","curLevel":6}
//   {"logout":"facebook","status":100,"userId":"…","curLevel":1}
#include <functional>

#include "app/LaunchOptions.h"

namespace q3d {

// Starts the run's persistent object. With afterBot it waits for the returned function,
// which the bot calls when its levels are played.
std::function<void()> startAccountRun(const AccountAction& action, bool afterBot);

}  // namespace q3d
