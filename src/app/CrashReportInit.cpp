/*
 * Asks the analytics SDK to check its dependencies and, on the status "Available", lets AppManager
 * set the user ids and flush its queued events; any other status is only logged.
 */
#include "app/CrashReportInit.h"

#include "app/AppManager.h"
#include "platform/analytics.h"
#include "platform/log.h"

namespace q3d {

void CrashReportInit::start() {
    analytics().checkAndFixDependencies([](const std::string& status) {
        if (status == "Available") {
            AppManager::instance().onAnalyticsReady();
            return;
        }
        log::error(std::string("Could not resolve all ") + AnalyticsSdk::ServiceName +
                   " dependencies: " + status);
    });
}

}  // namespace q3d
