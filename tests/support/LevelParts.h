#pragma once
// Small level-scene pieces the gameplay fixtures build the same way: a catalogue of plain
// boxes, hidden panels and the reveal anchor.
#include <initializer_list>

#include "gameplay/SpawnObjectsManager.h"

namespace q3d {
class GameObject;
class LevelManager;
class Scene;
}  // namespace q3d

namespace q3d::test {

// Entry k of every list is one inactive box of kind "kind<k>"; with outlines for the slot bar.
void buildBoxCatalogue(Scene& scene, std::initializer_list<DraggableList*> lists, int kinds, bool outlines);
// A full-screen element, hidden until a panel is shown.
Handle<GameObject> hiddenPanel(GameObject& canvas, const char* name);
// The reveal panel's anchor "newItem1" under "NewObjectsParent".
void buildRevealAnchor(Scene& scene, LevelManager& levels);

}  // namespace q3d::test
