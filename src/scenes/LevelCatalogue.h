#pragma once
// The level scenes' catalogue lists: entry i of each list is one copy of object kind i,
// built from the object catalogue under one "Catalogue" object, every copy inactive until
// the spawner activates it.
#include <initializer_list>

#include "gameplay/SpawnObjectsManager.h"

namespace q3d {

class Scene;

void buildLevelCatalogue(Scene& scene, std::initializer_list<DraggableList*> lists);

}  // namespace q3d
