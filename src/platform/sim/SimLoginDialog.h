#pragma once
// What the simulated social login draws in a window, as the real service covers the game
// with its own view: a dimmed backdrop and a card listing the test accounts (a tap puts one in
// the field), a field to type a new account, "Continue" and "Cancel". The game shows it where
// its dialogs go (the composition root makes it a stack screen of the scene).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace q3d {
class InputField;
}

namespace q3d::sim {

class SimLoginDialog {
  public:
    ~SimLoginDialog();
    // Shows the dialog over `parent` (a full-screen UI element), replacing one still shown,
    // which hears a cancel; `done` hears the account chosen, or nullopt for Cancel, once.
    void show(GameObject& parent, const std::vector<std::string>& accounts,
              std::function<void(std::optional<std::string>)> done);
    bool shown() const { return static_cast<bool>(card_); }

    // What the player's taps do (scripted runs and tests use them too).
    void choose(const std::string& account);
    void continueLogin();
    void cancel();

  private:
    void close(std::optional<std::string> account);

    Handle<GameObject> card_;
    Handle<InputField> field_;
    std::function<void(std::optional<std::string>)> done_;
};

}  // namespace q3d::sim
