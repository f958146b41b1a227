#include "platform/sim/AnalyticsService.h"

namespace q3d::sim {

AnalyticsService& AnalyticsService::instance() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::checkAndFixDependencies(std::function<void(const std::string&)> done) {
    crash_.write("checkDependencies", {{"status", dependencyStatus}});
    deliverLater([done = std::move(done), status = dependencyStatus] {
        if (done) done(status);
    });
}

void AnalyticsService::logEvent(const std::string& name) { analytics_.write(name); }

void AnalyticsService::logEvent(const std::string& name, const std::string& parameter, double value) {
    analytics_.write(name, {{"params", {{parameter, value}}}});
}

void AnalyticsService::setUserId(const std::string& id) { analytics_.write("setUserId", {{"userId", id}}); }

void AnalyticsService::setCrashUserId(const std::string& id) { crash_.write("setUserId", {{"userId", id}}); }

void AnalyticsService::log(const std::string& message) { crash_.write("log", {{"message", message}}); }

}  // namespace q3d::sim
