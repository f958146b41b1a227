#pragma once
// Small level-scene pieces the gameplay fixtures build the same way: a catalogue of plain
// boxes, hidden panels, the reveal anchor, and the managers every test level holds, wired
// as the level scenes wire theirs.
#include <initializer_list>

#include "gameplay/SpawnObjectsManager.h"
#include "scenes/LevelSceneWiring.h"

namespace q3d {
class Button;
class GameObject;
class LevelManager;
class MultiplierBehavior;
class Scene;
class StarManager;
}  // namespace q3d

namespace q3d::test {

// Entry k of every list is one inactive box of kind "kind<k>"; with outlines for the slot bar.
void buildBoxCatalogue(Scene& scene, std::initializer_list<DraggableList*> lists, int kinds, bool outlines);
// A full-screen element, hidden until a panel is shown.
Handle<GameObject> hiddenPanel(GameObject& canvas, const char* name);
// The reveal panel's anchor "newItem1" under "NewObjectsParent".
void buildRevealAnchor(Scene& scene, LevelManager& levels);

// The managers on a test level's "Managers" object.
struct TestLevel {
    LevelManagers managers;
    StarManager& stars;
    MultiplierBehavior& multiplier;
};
// The panels the clock, the level manager and the stars show, hidden: "PausePanel",
// "LosePanel", "ContinuePanel", "BlackOut", "NewPackPanel" and "ClaimStars".
void buildLevelPanels(GameObject& canvas, const TestLevel& level);
// The hint button "HintButton" in the lower left corner.
Button& buildHintButton(GameObject& canvas);
// The managers wired by the level scenes' own wiring; the stars and the multiplier hooked to
// the clock as the level scenes' shared panels hook theirs.
void wireTestLevel(const TestLevel& level);

}  // namespace q3d::test
