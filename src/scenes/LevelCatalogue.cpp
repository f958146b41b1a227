#include "scenes/LevelCatalogue.h"

#include "platform/engine/Scene.h"
#include "platform/physics.h"
#include "scenes/ObjectCatalogue.h"

namespace q3d {

void buildLevelCatalogue(Scene& scene, std::initializer_list<DraggableList*> lists) {
    ObjectCatalogue& cat = ObjectCatalogue::instance();
    GameObject& root = scene.createObject("Catalogue");
    for (DraggableList* list : lists) {
        list->reserve(cat.size());
        for (std::size_t i = 0; i < cat.size(); ++i) {
            GameObject& o = cat.instantiate(i, &root);
            Draggable& d = o.addComponent<Draggable>(cat.kind(i).matchName, cat.kind(i).rotation);
            if (Collider* c = o.getComponent<Collider>()) c->friction = 0.5f;
            o.setActive(false);
            list->emplace_back(&d);
        }
    }
}

}  // namespace q3d
