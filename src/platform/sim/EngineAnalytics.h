#pragma once
// The engine's own analytics: named custom events. Simulated: one line per event in
// "engine-analytics.jsonl".
#include <string>

#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

struct EngineAnalytics {
    static void customEvent(const std::string& name);
    static const SimEventFile& file();
};

}  // namespace q3d::sim
