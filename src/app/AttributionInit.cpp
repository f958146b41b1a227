/*
 * Gives the attribution service its key and two callbacks, then starts it, from the first instance
 * only. When conversion data arrives, its pairs are logged and the player's user id, read at that
 * moment, is handed to the service; a failure is only logged.
 */
#include "app/AttributionInit.h"

#include "platform/attribution.h"
#include "platform/config.h"
#include "platform/engine/Singletons.h"
#include "platform/log.h"
#include "storage/PlayerState.h"

namespace q3d {

void AttributionInit::awake() {
    if (!claimFirstInstance(this, instance_, "AttributionInit")) return;
    AttributionSdk& service = attribution();
    // The listener reaches only process-wide state, so it outlives this component safely.
    service.initSDK(
        config().attributionDevKey,
        {[](const AttributionParams& data) {
             std::string text;
             for (const auto& [k, v] : data) text.append(k).append("=").append(v).append("; ");
             log::debug("Attribution conversion data: " + text);
             attribution().setCustomerUserId(playerState().userProfile.userId);
         },
         [](const std::string& error) { log::debug("Attribution conversion failed: " + error); }});
    service.startSDK();
}

}  // namespace q3d
