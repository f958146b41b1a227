#pragma once
// The platform's trapdoor: opens both doors under a merging pair.
#include "gameplay/Animator.h"
#include "platform/engine/Component.h"

namespace q3d {

class TrapdoorBehavior : public Component {
  public:
    Handle<Animator> leftDoor;
    Handle<Animator> rightDoor;

    // Plays "LeftDoor" on the left door and "RightDoor" on the right one.
    void PlayDoorOpen();
};

}  // namespace q3d
