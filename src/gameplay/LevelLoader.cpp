/*
 * Passes the scene name straight to the engine, without checking it.
 */
#include "gameplay/LevelLoader.h"

#include "platform/engine/Engine.h"

namespace q3d {

void LevelLoader::LoadLevel(const std::string& name) { engine().loadScene(name); }

}  // namespace q3d
