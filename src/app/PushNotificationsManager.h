#pragma once
// Registration with the push service and the token it hands out. Process-wide; the first
// instance wins.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace q3d {

class PushNotificationsManager : public Component {
  public:
    static PushNotificationsManager* instance() { return instance_.get(); }

    // Registers with the push service; the token arrives later (onRegistrationId).
    void init();
    // The push token: kept in Globals and the profile, which is saved and uploaded.
    static void onRegistrationId(const std::string& token);

    void awake() override;
    void onDestroy() override;

  private:
    static inline Handle<PushNotificationsManager> instance_;
    bool listening_ = false;  // this instance set the service's token listener
};

}  // namespace q3d
