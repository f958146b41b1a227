#pragma once
// The layer the merge effects play on, shared by both level scenes.
#include "platform/engine/GameObject.h"

namespace q3d {

class MergeFeedback;

// Adds a MergeFeedback to `managers` with its effect layer and bar flash under `root`.
MergeFeedback& buildMergeFeedback(GameObject& managers, GameObject& root);

}  // namespace q3d
