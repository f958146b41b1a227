/*
 * Walks from an object up through its parents and combines the enabled groups on the way.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace q3d {

GroupState groupStateOf(const GameObject& o) {
    GroupState s;
    for (const GameObject* p = &o; p; p = p->parent()) {
        const CanvasGroup* g = p->getComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        // Checked last, so the group's own settings still count.
        if (g->ignoreParentGroups) break;
    }
    return s;
}

}  // namespace q3d
