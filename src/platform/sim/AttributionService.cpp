/*
 * Logs each call as it arrives and answers only the start, through the listener that initSDK
 * stored. Call initSDK before startSDK: without it the listener is empty and the start reports
 * nothing.
 */
#include "platform/sim/AttributionService.h"

namespace q3d::sim {

void AttributionService::initSDK(const std::string& devKey, const AttributionListener& listener) {
    // The real service accepts only its 22-character developer keys.
    keyValid_ = devKey.size() == 22;
    listener_ = listener;
    file_.write("initSDK", {{"devKeyValid", keyValid_}});
}

void AttributionService::startSDK() {
    file_.write("startSDK");
    // Key validity and listener are read when the answer runs, so an initSDK made later in the
    // same frame still counts.
    deliveries_.later([this] {
        if (!keyValid_) {
            if (listener_.onConversionFailed) listener_.onConversionFailed("invalid developer key");
        } else if (listener_.onConversionData) {
            listener_.onConversionData({{"af_status", "Organic"}, {"is_first_launch", "true"}});
        }
    });
}

void AttributionService::sendEvent(const std::string& name, const AttributionParams& params) {
    file_.write(name, {{"params", params}});
}

void AttributionService::setCustomerUserId(const std::string& id) {
    file_.write("setCustomerUserId", {{"userId", id}});
}

}  // namespace q3d::sim
