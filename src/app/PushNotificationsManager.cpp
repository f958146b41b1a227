#include "app/PushNotificationsManager.h"

#include "app/AppManager.h"
#include "platform/engine/Singletons.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sim/PushService.h"
#include "storage/Globals.h"
#include "storage/PreferenceKeys.h"

namespace q3d {

void PushNotificationsManager::awake() { claimFirstInstance(this, instance_, "PushNotificationsManager"); }

void PushNotificationsManager::onDestroy() {
    if (subscription_) sim::PushService::instance().registrationIdReceived.unsubscribe(subscription_);
    subscription_ = 0;
}

void PushNotificationsManager::init() {
    auto& service = sim::PushService::instance();
    if (!subscription_) {
        subscription_ = service.registrationIdReceived.subscribe(
            [](const std::string& token) { onRegistrationId(token); });
    }
    service.init();
}

void PushNotificationsManager::onRegistrationId(const std::string& token) {
    log::debug("Device Push Token: " + token);
    Globals& g = globals();
    g.PushDeviceToken = token;
    g.userProfile.pushDeviceToken = token;
    prefs().setString(PrefKeys::isAPNSRegistered, "yes");
    AppManager::instance().updateUserProfile(g.userProfile, true);
}

}  // namespace q3d
