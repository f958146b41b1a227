/*
 * Looks up a clip by state name and calls it on the component's own object.
 */
#include "gameplay/Animator.h"

#include "platform/log.h"

namespace q3d {

void Animator::addState(const std::string& name, Clip clip) { states_[name] = std::move(clip); }

void Animator::Play(const std::string& state) {
    const auto it = states_.find(state);
    if (it == states_.end()) {
        log::error("Animator " + gameObject().name() + ": no state " + state);
        return;
    }
    // The state is recorded before the clip runs, so a clip that reads currentState sees its own
    // name.
    current_ = state;
    ++played_;
    // An empty clip still counts as played.
    if (it->second) it->second(gameObject());
}

}  // namespace q3d
