#include "scenes/LevelCatalogue.h"

#include "platform/engine/Scene.h"
#include "platform/physics.h"
#include "scenes/ObjectCatalogue.h"

namespace q3d {

void buildLevelCatalogue(Scene& scene, SpawnObjectsManager& spawner, int lists) {
    ObjectCatalogue& cat = ObjectCatalogue::instance();
    // The arena built so far enters the physics world here, at its built places, before the
    // screen fit moves it: the levels were proven on the broadphase this order makes.
    Physics::addPendingBodies();
    GameObject& root = scene.createObject("Catalogue");
    DraggableList* all[] = {&spawner.draggablesA, &spawner.draggablesB, &spawner.draggablesC};
    for (int i = 0; i < lists; ++i) all[i]->assign(cat.size(), {});
    spawner.makeEntry = [&cat, root = Handle<GameObject>(&root)](int kind) -> Draggable* {
        if (!root) return nullptr;
        const auto index = static_cast<std::size_t>(kind);
        GameObject& o = cat.instantiate(index, root.get(), false);
        Draggable& d = o.addComponent<Draggable>(cat.kind(index).matchName, cat.kind(index).rotation);
        if (Collider* c = o.getComponent<Collider>()) c->friction = 0.5f;
        // Built switched off, the copy never went through the switch-off that turns it to rest.
        o.setEulerAngles(Draggable::restRotation(d.originalRotation));
        return &d;
    };
}

}  // namespace q3d
