#pragma once
// Registration with the push service, the token it hands out, and what a tapped notification
// does. Process-wide; the first instance wins.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/push.h"

namespace q3d {

class PushNotificationsManager : public Component, public PushListener {
  public:
    static PushNotificationsManager* instance() { return instance_.get(); }

    // Registers with the installed push service and clears the badge; the token arrives later.
    void init();

    // The push token: kept in the session and the profile, which is saved and uploaded.
    void onRegistrationId(const std::string& token) override;
    void onNotificationReceived(const PushNotification& notification) override;
    // Reads "server_message" as {"targetScene", "targetPanel"} and hands it to the core.
    void onNotificationClicked(const PushNotification& notification) override;

    void awake() override;
    void onDestroy() override;

  private:
    static inline Handle<PushNotificationsManager> instance_;
};

}  // namespace q3d
