#pragma once
// The install-attribution service. Simulated: every call goes to "attribution.jsonl"; the
// developer key is configuration and never written anywhere.
#include <functional>
#include <map>
#include <string>

#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class AttributionService {
  public:
    using Params = std::map<std::string, std::string>;
    struct Listener {
        std::function<void(const Params& conversionData)> onConversionData;
        std::function<void(const std::string& error)> onConversionFailed;
    };

    static AttributionService& instance();

    void initSDK(const std::string& devKey, Listener listener);
    // Starts the service; the conversion data (or the failure) arrives in a later frame.
    void startSDK();
    void sendEvent(const std::string& name, const Params& params);
    void setCustomerUserId(const std::string& id);

    // Scripting: the conversion data the start reports.
    Params conversionData{{"af_status", "Organic"}, {"is_first_launch", "true"}};
    void reset() { conversionData = {{"af_status", "Organic"}, {"is_first_launch", "true"}}; }

    const SimEventFile& file() const { return file_; }

  private:
    SimEventFile file_{"attribution.jsonl"};
    Listener listener_;
    bool keyValid_ = false;
};

}  // namespace q3d::sim
