/*
 * Connects the push service to the game: init() registers this component as the listener, and the
 * service's callbacks then store the token, record received notifications as an analytics event
 * and pass tapped ones to AppManager.
 */
#include "app/PushNotificationsManager.h"

#include <exception>

#include "app/AppManager.h"
#include "app/PushUserData.h"
#include "platform/engine/Singletons.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionStateWrite.h"

namespace q3d {

void PushNotificationsManager::awake() { claimFirstInstance(this, instance_, "PushNotificationsManager"); }

void PushNotificationsManager::onDestroy() {
    // Only the claimed instance detaches itself, so the service is not left with a listener that
    // is gone.
    if (instance_.get() != this) return;
    pushService().detach(*this);
}

void PushNotificationsManager::init() {
    PushService& service = pushService();
    const bool ok = service.init(*this);
    log::debug(std::string("Push service initialised: ") + (ok ? "yes" : "no"));
    service.clearBadge();
}

void PushNotificationsManager::onRegistrationId(const std::string& token) {
    log::debug("Device Push Token: " + token);
    writeSessionState().PushDeviceToken = token;
    // The profile needs its copy before updateUserProfile below, which is handed that same
    // profile.
    writePlayerState().userProfile.pushDeviceToken = token;
    prefs().setString(PrefKeys::isAPNSRegistered, "yes");
    AppManager::instance().updateUserProfile(playerState().userProfile, true);
}

void PushNotificationsManager::onNotificationReceived(const PushNotification& /*notification*/) {
    AppManager::instance().logAnalyticsEvents("Push_Rec", false);
}

void PushNotificationsManager::onNotificationClicked(const PushNotification& notification) {
    pushService().clearBadge();
    // readServerMessage throws on a missing or malformed message; the tap is then logged and goes
    // no further, with the badge already cleared.
    try {
        const pushUserData data = readServerMessage(notification);
        AppManager::instance().NotificationReceived(notification.id, notification.title, notification.message,
                                                    data);
    } catch (const std::exception& e) {
        log::error(std::string(e.what()) + "\nPushNotificationsManager\nonNotificationClicked");
    }
}

}  // namespace q3d
