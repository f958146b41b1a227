#pragma once
// The level scenes' catalogue lists: entry i of each list is one copy of object kind i, under
// one "Catalogue" object, inactive until the spawner activates it. A copy is built the first
// time the spawner asks for its kind: a level spawns a few dozen of the catalogue's hundreds.
#include "gameplay/SpawnObjectsManager.h"

namespace q3d {

class Scene;

// Sizes the spawner's first `lists` catalogue lists (2 or 3) and gives it the copy maker.
void buildLevelCatalogue(Scene& scene, SpawnObjectsManager& spawner, int lists);

}  // namespace q3d
