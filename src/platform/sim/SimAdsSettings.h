#pragma once
// How the simulated ad-mediation SDK behaves, from the "ads" block of the deployment
// configuration, e.g. {"fillRate": 0.9, "loadSeconds": 2, "consentState": 2,
// "rewardBeforeHidden": true}. The defaults give ads that always fill 1 to 3 s after a load.
#include <cstdint>
#include <string>

#include "platform/json.h"

namespace q3d::sim {

struct SimAdsSettings {
    double fillRate = 1.0;           // 0..1: the share of loads that fill
    double loadSeconds = -1.0;       // 0..600 s from load to loaded; negative: random 1 to 3 s
    double initSeconds = 1.0;        // 0..600 s from initialise to its event
    int consentState = 2;            // reported consent dialog: 0 unknown, 1 applies, 2 does not
    bool rewardBeforeHidden = true;  // order of "reward received" and "hidden"
    bool initializes = true;         // false: initialisation never completes
    bool displayFails = false;       // true: every show fails to display
    std::int64_t seed = 1;           // the random source of fills and latencies (runs repeat)
};

// Reads the block; a member of the wrong type or out of range keeps its default with one
// warning line, an unknown member is warned about and ignored. `name` prefixes the lines.
SimAdsSettings parseSimAdsSettings(const Json& block, const std::string& name = "ads");

}  // namespace q3d::sim
