#pragma once
// The first level's teaching pieces: the pointing hand in the world, the caption on its pill
// and the marker that pulses over the slot the pointed-at object will take; in the pair mode
// the hand that carries an object onto the platform.
#include "scenes/TripleModeUi.h"

namespace q3d {

class MatchManager;
class PairTutorial;
class SpawnObjectsManager;

// Adds the tutorial and its hand to `managers`; the caption and slot marker go under `root`.
TutorialManager_3x& buildTutorial(GameObject& managers, GameObject& root, GameObject* world,
                                  const TripleSceneParts& parts, TripleModeUi& out);

// The pair mode's drag lesson: its hand in the world, its caption under `root` above the platform.
PairTutorial& buildPairTutorial(GameObject& managers, GameObject& root, SpawnObjectsManager& spawner,
                                MatchManager& platform);

}  // namespace q3d
