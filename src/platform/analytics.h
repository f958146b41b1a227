#pragma once
// The analytics services as the game sees them: the analytics service (named events, some
// with one numeric parameter, and the player's id) and the engine's own analytics (named
// custom events). Absent, events go nowhere and the dependency check never answers.
#include <functional>
#include <memory>
#include <string>

namespace q3d {

class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;

    // Standard event names of the service.
    static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* EventLogin = "login";
    static constexpr const char* EventShare = "share";
    static constexpr const char* ServiceName = "Analytics";

    // Checks the service's dependencies (shared with crash reporting); `done` receives
    // "Available" or the failure status on the main thread in a later frame.
    virtual void checkAndFixDependencies(const std::function<void(const std::string& status)>& /*done*/) {}
    virtual void logEvent(const std::string& /*name*/) {}
    virtual void logEvent(const std::string& /*name*/, const std::string& /*parameter*/, double /*value*/) {}
    virtual void setUserId(const std::string& /*id*/) {}
};

class EngineAnalyticsSdk {
  public:
    virtual ~EngineAnalyticsSdk() = default;
    virtual void customEvent(const std::string& /*name*/) {}
};

AnalyticsSdk& analytics();
// Installs the service (null: absent again); returns it.
AnalyticsSdk& setAnalytics(std::unique_ptr<AnalyticsSdk> sdk);

EngineAnalyticsSdk& engineAnalytics();
EngineAnalyticsSdk& setEngineAnalytics(std::unique_ptr<EngineAnalyticsSdk> sdk);

}  // namespace q3d
