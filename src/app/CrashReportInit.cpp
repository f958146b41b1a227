#include "app/CrashReportInit.h"

#include "app/AppManager.h"
#include "platform/log.h"
#include "platform/sim/AnalyticsService.h"

namespace q3d {

void CrashReportInit::start() {
    sim::AnalyticsService::instance().checkAndFixDependencies([](const std::string& status) {
        if (status == "Available") {
            AppManager::instance().onAnalyticsReady();
            return;
        }
        log::error(std::string("Could not resolve all ") + sim::AnalyticsService::ServiceName +
                   " dependencies: " + status);
    });
}

}  // namespace q3d
