#pragma once
// The install-attribution service as the game sees it. The developer key is configuration and
// is never written anywhere. The conversion data (or the failure) reaches the listener on the
// main thread in a later frame after the start. Absent, calls go nowhere and nothing answers.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace q3d {

using AttributionParams = std::map<std::string, std::string>;

struct AttributionListener {
    std::function<void(const AttributionParams& conversionData)> onConversionData;
    std::function<void(const std::string& error)> onConversionFailed;
};

class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;

    virtual void initSDK(const std::string& /*devKey*/, const AttributionListener& /*listener*/) {}
    virtual void startSDK() {}
    virtual void sendEvent(const std::string& /*name*/, const AttributionParams& /*params*/) {}
    virtual void setCustomerUserId(const std::string& /*id*/) {}
};

AttributionSdk& attribution();
// Installs the service (null: absent again); returns it.
AttributionSdk& setAttribution(std::unique_ptr<AttributionSdk> sdk);

}  // namespace q3d
