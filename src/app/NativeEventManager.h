#pragma once
// The platform's application notices: pause and resume close and reopen the play session,
// resume may show an interstitial, and low memory is flagged. Process-wide; the first
// instance wins.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace q3d {

class NativeEventManager : public Component {
  public:
    void awake() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void onLowMemory() override;

  private:
    static inline Handle<NativeEventManager> instance_;
};

}  // namespace q3d
