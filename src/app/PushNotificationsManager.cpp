#include "app/PushNotificationsManager.h"

#include "app/AppManager.h"
#include "platform/engine/Singletons.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/push.h"
#include "storage/Globals.h"
#include "storage/PreferenceKeys.h"

namespace q3d {

void PushNotificationsManager::awake() { claimFirstInstance(this, instance_, "PushNotificationsManager"); }

void PushNotificationsManager::onDestroy() {
    if (listening_) pushService().setTokenListener(nullptr);
    listening_ = false;
}

void PushNotificationsManager::init() {
    PushSdk& service = pushService();
    service.setTokenListener([](const std::string& token) { onRegistrationId(token); });
    listening_ = true;
    service.registerDevice();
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
