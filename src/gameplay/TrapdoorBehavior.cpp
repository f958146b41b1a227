/*
 * Starts one named animation per door, skipping a door that is not set.
 */
#include "gameplay/TrapdoorBehavior.h"

namespace q3d {

void TrapdoorBehavior::PlayDoorOpen() {
    if (leftDoor) leftDoor->Play("LeftDoor");
    if (rightDoor) rightDoor->Play("RightDoor");
}

}  // namespace q3d
