/*
 * Writes each call to the event file at once; only the answer to the dependency check waits,
 * handed to deliveries_.
 */
#include "platform/sim/AnalyticsService.h"

namespace q3d::sim {

void AnalyticsService::checkAndFixDependencies(const std::function<void(const std::string&)>& done) {
    file_.write("checkDependencies", {{"status", "Available"}});
    // Captured by copy, since the caller's function may be gone when this runs.
    deliveries_.later([done] {
        if (done) done("Available");
    });
}

void AnalyticsService::logEvent(const std::string& name) { file_.write(name); }

void AnalyticsService::logEvent(const std::string& name, const std::string& parameter, double value) {
    file_.write(name, {{"params", {{parameter, value}}}});
}

void AnalyticsService::setUserId(const std::string& id) { file_.write("setUserId", {{"userId", id}}); }

}  // namespace q3d::sim
