#pragma once
// Group settings for an element and everything below it: alpha multiplies every colour,
// interactable=false turns the group's controls off, blocksRaycasts=false lets touches pass
// through the group (to elements below it or to the 3D world). Nested groups multiply,
// unless a group ignores its parents.
#include "platform/engine/Component.h"

namespace q3d {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// The combined settings of all groups above and on an object.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
class GameObject;
GroupState groupStateOf(const GameObject& o);

}  // namespace q3d
