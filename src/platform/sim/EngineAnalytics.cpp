/*
 * Appends custom event names to one event file shared by the whole process.
 */
#include "platform/sim/EngineAnalytics.h"

namespace q3d::sim {

const SimEventFile& EngineAnalytics::file() {
    static const SimEventFile f("engine-analytics.jsonl");
    return f;
}

void EngineAnalytics::customEvent(const std::string& name) { file().write(name); }

}  // namespace q3d::sim
