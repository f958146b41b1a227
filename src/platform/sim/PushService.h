#pragma once
// Our simulated push-notification service: registration hands out a token derived from the
// device id in a later frame; calls are written to "push.jsonl".
#include <functional>
#include <string>

#include "platform/push.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class PushService final : public PushSdk {
  public:
    void setTokenListener(const std::function<void(const std::string& token)>& onToken) override {
        onToken_ = onToken;
    }
    void registerDevice() override;

    const SimEventFile& file() const { return file_; }

  private:
    SimEventFile file_{"push.jsonl"};
    Deliveries deliveries_;
    std::function<void(const std::string&)> onToken_;
};

}  // namespace q3d::sim
