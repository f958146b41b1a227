#pragma once
// Our simulated install-attribution service: every call goes to "attribution.jsonl" (the
// developer key never does); the start reports an organic first launch in a later frame.
#include <string>

#include "platform/attribution.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class AttributionService final : public AttributionSdk {
  public:
    void initSDK(const std::string& devKey, const AttributionListener& listener) override;
    void startSDK() override;
    void sendEvent(const std::string& name, const AttributionParams& params) override;
    void setCustomerUserId(const std::string& id) override;

    const SimEventFile& file() const { return file_; }

  private:
    SimEventFile file_{"attribution.jsonl"};
    Deliveries deliveries_;
    AttributionListener listener_;
    bool keyValid_ = false;
};

}  // namespace q3d::sim
