#pragma once
// Receives an action named in scene content (a tween's completion action, for one), sent to
// every active component of an object that implements it. An object with no handler simply
// ignores the action.
#include <string>

namespace q3d {

class GameObject;

class ActionHandler {
  public:
    virtual ~ActionHandler() = default;
    virtual void onAction(const std::string& action) = 0;
};

// Sends `action` to the ActionHandler components of `target`.
void sendAction(const GameObject& target, const std::string& action);

}  // namespace q3d
