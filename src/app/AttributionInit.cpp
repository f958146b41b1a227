#include "app/AttributionInit.h"

#include "platform/config.h"
#include "platform/engine/Singletons.h"
#include "platform/log.h"
#include "platform/sim/AttributionService.h"
#include "storage/Globals.h"

namespace q3d {

void AttributionInit::awake() {
    if (!claimFirstInstance(this, instance_, "AttributionInit")) return;
    auto& service = sim::AttributionService::instance();
    // The listener reaches only process-wide state, so it outlives this component safely.
    service.initSDK(
        config().attributionDevKey,
        {[](const sim::AttributionService::Params& data) {
             std::string text;
             for (const auto& [k, v] : data) text.append(k).append("=").append(v).append("; ");
             log::debug("Attribution conversion data: " + text);
             sim::AttributionService::instance().setCustomerUserId(globals().userProfile.userId);
         },
         [](const std::string& error) { log::debug("Attribution conversion failed: " + error); }});
    service.startSDK();
}

}  // namespace q3d
