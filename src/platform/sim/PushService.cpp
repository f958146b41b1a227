#include "platform/sim/PushService.h"

#include "platform/device.h"

namespace q3d::sim {

void PushService::registerDevice() {
    file_.write("init");
    deliveries_.later([this, token = "sim-push-" + device().deviceUniqueIdentifier()] {
        file_.write("registrationId", {{"token", token}});
        // The listener at the time of the answer hears it.
        if (onToken_) onToken_(token);
    });
}

}  // namespace q3d::sim
