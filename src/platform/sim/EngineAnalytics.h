#pragma once
// Our simulated engine analytics: one line per custom event in "engine-analytics.jsonl".
#include <string>

#include "platform/analytics.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class EngineAnalytics final : public EngineAnalyticsSdk {
  public:
    void customEvent(const std::string& name) override { file_.write(name); }
    const SimEventFile& file() const { return file_; }

  private:
    SimEventFile file_{"engine-analytics.jsonl"};
};

}  // namespace q3d::sim
