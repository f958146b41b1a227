#include "platform/sim/PushService.h"

#include "platform/device.h"

namespace q3d::sim {

PushService& PushService::instance() {
    static PushService service;
    return service;
}

void PushService::init() {
    file_.write("init");
    const std::string token =
        tokenToDeliver.empty() ? "sim-push-" + device().deviceUniqueIdentifier() : tokenToDeliver;
    deliverLater([this, token] {
        file_.write("registrationId", {{"token", token}});
        registrationIdReceived.invoke(token);
    });
}

}  // namespace q3d::sim
