#pragma once
// The privacy gate of start-up: the notice is shown once to a player under a privacy rule,
// and accepting it lets the game go on to "Main".
#include <functional>

namespace q3d {

// Shows the notice when it applies (not yet accepted, country known, a rule applies) and
// answers whether it did. Accepting stores "PrivacyDone" = 100, hands the consent to the ad
// layer and loads "Main".
bool runPrivacyGate();

}  // namespace q3d
