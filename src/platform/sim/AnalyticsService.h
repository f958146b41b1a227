#pragma once
// The analytics and crash-reporting service. Simulated: analytics calls go to
// "analytics.jsonl", crash-reporting calls to "crash-reports.jsonl".
#include <functional>
#include <string>

#include "platform/crashreport.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class AnalyticsService : public CrashReporter {
  public:
    static AnalyticsService& instance();

    // Standard event names of the service.
    static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* EventLogin = "login";
    static constexpr const char* EventShare = "share";
    static constexpr const char* ServiceName = "Analytics";

    // Checks the service's dependencies; `done` receives "Available" or the failure status
    // on the main thread in a later frame.
    void checkAndFixDependencies(std::function<void(const std::string& status)> done);

    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const std::string& parameter, double value);
    void setUserId(const std::string& id);          // analytics
    void setCrashUserId(const std::string& id);     // crash reporting
    void log(const std::string& message) override;  // a caught error, to the crash log

    // Scripting: the status the next dependency checks report.
    std::string dependencyStatus = "Available";
    void reset() { dependencyStatus = "Available"; }

    const SimEventFile& analyticsFile() const { return analytics_; }
    const SimEventFile& crashFile() const { return crash_; }

  private:
    SimEventFile analytics_{"analytics.jsonl"};
    SimEventFile crash_{"crash-reports.jsonl"};
};

}  // namespace q3d::sim
