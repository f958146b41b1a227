#pragma once
// The first level's teaching pieces: the pointing hand in the world, the caption on its pill
// and the marker that pulses over the slot the pointed-at object will take.
#include "scenes/TripleModeUi.h"

namespace q3d {

// Adds the tutorial and its hand to `managers`; the caption and slot marker go under `root`.
TutorialManager_3x& buildTutorial(GameObject& managers, GameObject& root, GameObject* world,
                                  const TripleSceneParts& parts, TripleModeUi& out);

}  // namespace q3d
