#pragma once
// What the simulated ad SDK draws in a window: a full-screen ad above everything (an
// "Advertisement" label, a generated placeholder creative, a countdown and a close button
// once it may be closed) and the banner strip at the top or bottom edge. The objects live in
// the persistent scene on their own top canvas and are rebuilt when the engine was reset.
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace q3d {
class Text;
class Image;
}  // namespace q3d

namespace q3d::sim {

class SimAdOverlay {
  public:
    static constexpr int SortingOrder = 30000;  // above every game canvas

    explicit SimAdOverlay(std::function<void()> onClose) : onClose_(std::move(onClose)) {}
    ~SimAdOverlay();

    void open(bool rewarded);
    // Seconds played of the ad's length; closable shows the close button.
    void update(double elapsed, double length, bool closable);
    void close();
    void setBanner(bool shown, bool top);

  private:
    GameObject& root();

    std::function<void()> onClose_;
    bool rewarded_ = false;
    Handle<GameObject> canvas_;
    Handle<GameObject> ad_;
    Handle<GameObject> closeButton_;
    Handle<Text> countdown_;
    Handle<GameObject> creative_;
    Handle<GameObject> banner_;
};

}  // namespace q3d::sim
