#pragma once
// Named animation states of one object, played on request: each state is a clip that drives
// the object (usually with tweens). Scene content adds the states; game code plays them by
// name, as it would play an animator state.
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class Animator : public Component {
  public:
    using Clip = std::function<void(GameObject& target)>;

    void addState(const std::string& name, Clip clip);
    // Starts the state's clip from wherever the object is; an unknown state is logged.
    void Play(const std::string& state);
    // The state played last ("" before any).
    const std::string& currentState() const { return current_; }
    int timesPlayed() const { return played_; }

  private:
    std::map<std::string, Clip> states_;
    std::string current_;
    int played_ = 0;
};

}  // namespace q3d
