/*
 * Passes an item's arrival on to the star chest, choosing the counter by the parent's name; an
 * item without a parent steps the diamonds.
 */
#include "gameplay/StarHomeCollection.h"

#include "platform/engine/GameObject.h"
#include "progression/StarChestManager.h"

namespace q3d {

void StarHomeCollection::updateStarChestText() {
    StarChestManager* chest = StarChestManager::instance.get();
    if (!chest) return;
    const GameObject* parent = gameObject().parent();
    if (parent && parent->name() == starAnimationsName) {
        chest->updateStarsText();
    } else {
        chest->updateDiamondsText();
    }
}

}  // namespace q3d
