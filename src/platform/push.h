#pragma once
// Push notifications as the game sees them: registration hands out a token, and delivered
// notifications arrive as "received" and, once the player taps one, "clicked". Events reach
// the listener on the main thread in a later frame, never inside a call. Absent (nothing
// installed), nothing registers and nothing arrives.
#include <map>
#include <memory>
#include <string>

namespace q3d {

struct PushNotification {
    int id = 0;
    std::string title;
    std::string message;
    std::map<std::string, std::string> userData;  // e.g. "server_message": JSON text
};

class PushListener {
  public:
    virtual ~PushListener() = default;
    virtual void onRegistrationId(const std::string& token) = 0;
    virtual void onNotificationReceived(const PushNotification& notification) = 0;
    virtual void onNotificationClicked(const PushNotification& notification) = 0;
};

class PushService {
  public:
    virtual ~PushService() = default;
    // Registers with the service and routes its events to `listener` (replacing an earlier
    // one); false when the service could not be initialised.
    virtual bool init(PushListener& /*listener*/) { return false; }
    // Forgets the listener; nothing reaches it afterwards.
    virtual void detach(PushListener& /*listener*/) {}
    virtual void clearBadge() {}
};

PushService& pushService();
// Installs the service (null: absent again); returns it.
PushService& setPushService(std::unique_ptr<PushService> service);

}  // namespace q3d
