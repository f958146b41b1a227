#pragma once
// Our simulated analytics service: calls go to "analytics.jsonl"; the dependency check
// reports "Available" in a later frame.
#include <functional>
#include <string>

#include "platform/analytics.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class AnalyticsService final : public AnalyticsSdk {
  public:
    void checkAndFixDependencies(const std::function<void(const std::string& status)>& done) override;
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const std::string& parameter, double value) override;
    void setUserId(const std::string& id) override;

    const SimEventFile& file() const { return file_; }

  private:
    SimEventFile file_{"analytics.jsonl"};
    Deliveries deliveries_;
};

}  // namespace q3d::sim
