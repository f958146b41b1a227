#include "platform/sim/AttributionService.h"

namespace q3d::sim {

AttributionService& AttributionService::instance() {
    static AttributionService service;
    return service;
}

void AttributionService::initSDK(const std::string& devKey, Listener listener) {
    // The real service accepts only its 22-character developer keys.
    keyValid_ = devKey.size() == 22;
    listener_ = std::move(listener);
    file_.write("initSDK", {{"devKeyValid", keyValid_}});
}

void AttributionService::startSDK() {
    file_.write("startSDK");
    deliverLater([this] {
        if (!keyValid_) {
            if (listener_.onConversionFailed) listener_.onConversionFailed("invalid developer key");
        } else if (listener_.onConversionData) {
            listener_.onConversionData(conversionData);
        }
    });
}

void AttributionService::sendEvent(const std::string& name, const Params& params) {
    file_.write(name, {{"params", params}});
}

void AttributionService::setCustomerUserId(const std::string& id) {
    file_.write("setCustomerUserId", {{"userId", id}});
}

}  // namespace q3d::sim
