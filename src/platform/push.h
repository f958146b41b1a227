#pragma once
// The push-notification service as the game sees it: registration hands the device's token
// to the listener on the main thread in a later frame. Absent, no token ever comes.
#include <functional>
#include <memory>
#include <string>

namespace q3d {

class PushSdk {
  public:
    virtual ~PushSdk() = default;

    // Replaces the listener of registration tokens (an empty one: nobody listens).
    virtual void setTokenListener(const std::function<void(const std::string& token)>& /*onToken*/) {}
    // Registers with the service; the token goes to the listener.
    virtual void registerDevice() {}
};

PushSdk& pushService();
// Installs the service (null: absent again); returns it.
PushSdk& setPushService(std::unique_ptr<PushSdk> sdk);

}  // namespace q3d
