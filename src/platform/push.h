#pragma once
// Push notifications as the game sees them: registration hands out a token, and delivered
// notifications arrive as "received" and, once the player taps one, "clicked". Events reach
// the listener on the main thread in a later frame, never inside a call. The composition
// root installs the service; without one nothing registers and nothing arrives.
#include <map>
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
    virtual bool init(PushListener& listener) = 0;
    // Forgets the listener; nothing reaches it afterwards.
    virtual void detach(PushListener& listener) = 0;
    virtual void clearBadge() = 0;
};

// Installs the service every later pushService() returns (nullptr: none). Not owned.
void installPushService(PushService* service);
PushService* pushService();

}  // namespace q3d
