#pragma once
// The push-notification service. Simulated: registration hands out a token derived from the
// device id in a later frame; calls are written to "push.jsonl".
#include <string>

#include "platform/engine/Event.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class PushService {
  public:
    static PushService& instance();

    // Fired on the main thread with the registration token.
    Event<const std::string&> registrationIdReceived;

    // Registers with the service; the token arrives through registrationIdReceived.
    void init();

    // Scripting: the token the next registration hands out ("" = "sim-push-<device id>").
    std::string tokenToDeliver;
    void reset() { tokenToDeliver.clear(); }

    const SimEventFile& file() const { return file_; }

  private:
    SimEventFile file_{"push.jsonl"};
};

}  // namespace q3d::sim
