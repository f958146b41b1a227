/*
 * Sends the object's children one after another from one UI element to another whenever the object
 * is enabled. onEnable converts both ends into the object's own coordinates, resets each child and
 * starts a grow and a move with the same delay. onDisable kills the tweens and leaves the children
 * as they are, since the next enable puts them back at the start.
 */
#include "gameplay/home/CollectionFlight.h"

#include "gameplay/StarHomeCollection.h"
#include "platform/engine/Engine.h"
#include "platform/ui.h"

namespace q3d {
namespace {

glm::vec3 localPointOf(GameObject& container, GameObject& target) {
    const glm::vec2 p = rectTransformOf(container).screenToLocal(rectTransformOf(target).screenCenter());
    return {p.x, p.y, 0.0f};
}

}  // namespace

void CollectionFlight::onEnable() {
    if (!from || !to) return;
    GameObject& self = gameObject();
    const glm::vec3 start = localPointOf(self, *from);
    const glm::vec3 end = localPointOf(self, *to);
    float delay = 0.0f;
    for (GameObject* item : self.children()) {
        engine().tweens().kill(*item);
        item->setLocalPosition(start);
        item->setLocalScale(glm::vec3(0.6f));
        item->setActive(true);
        engine()
            .tweens()
            .scaleTo(*item, glm::vec3(1.0f), flightSeconds * 0.5f)
            .delay(delay)
            .ease(Ease::OutBack);
        engine()
            .tweens()
            .moveLocal(*item, end, flightSeconds)
            .delay(delay)
            .ease(Ease::InOutCubic)
            .onComplete([h = Handle<GameObject>(item)] {
                if (!h) return;
                h->setActive(false);
                if (auto* hook = h->getComponent<StarHomeCollection>()) hook->updateStarChestText();
            });
        // With the default gap the third item starts at 2 * 0.12 = 0.24 s, while the first is
        // still on its 0.6 s way.
        delay += gapSeconds;
    }
}

void CollectionFlight::onDisable() {
    for (GameObject* item : gameObject().children()) engine().tweens().kill(*item);
}

}  // namespace q3d
