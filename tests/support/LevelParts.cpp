/*
 * Assembles the scene parts a level test needs without loading a real level scene: draggable
 * templates, hidden panels, a reveal anchor and a hint button. The builders create objects and
 * store handles to them in the managers, and wireTestLevel() links the managers to one another.
 */
#include "support/LevelParts.h"

#include <string>

#include "gameplay/Draggable.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/MultiplierBehavior.h"
#include "gameplay/StarManager.h"
#include "platform/engine/Scene.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace q3d::test {

// Every list gets its own set of objects, all under one parent. Two lists and three kinds make six
// objects, with the names kind0 to kind2 occurring once per list.
void buildBoxCatalogue(Scene& scene, std::initializer_list<DraggableList*> lists, int kinds, bool outlines) {
    GameObject& catalogue = scene.createObject("Catalogue");
    for (DraggableList* list : lists) {
        for (int k = 0; k < kinds; ++k) {
            GameObject& o = scene.createObject("kind" + std::to_string(k), &catalogue);
            if (outlines) o.addComponent<Outline>().setEnabled(false);
            o.addComponent<Collider>(CollisionShape::box(glm::vec3(0.4f)));
            o.addComponent<Rigidbody>();
            list->emplace_back(&o.addComponent<Draggable>("kind" + std::to_string(k), glm::vec3(0.0f)));
            // Switched off last, once its components are attached, so the templates stay inactive
            // in the scene.
            o.setActive(false);
        }
    }
}

Handle<GameObject> hiddenPanel(GameObject& canvas, const char* name) {
    GameObject& p = ui::element(canvas, name, ui::fill());
    p.setActive(false);
    return Handle<GameObject>(&p);
}

void buildRevealAnchor(Scene& scene, LevelManager& levels) {
    GameObject& revealRoot = scene.createObject("NewObjectsParent");
    // Only the first slot is filled here; a test that reveals more items has to fill the others.
    levels.newItem[0] = Handle<GameObject>(&scene.createObject("newItem1", &revealRoot));
    levels.newObjectsParent = Handle<GameObject>(&revealRoot);
}

// The level is passed as const, yet its managers are changed: its members refer to managers that
// live elsewhere.
void buildLevelPanels(GameObject& canvas, const TestLevel& level) {
    GameTimeManager& clock = level.managers.clock;
    clock.pausePanel = hiddenPanel(canvas, "PausePanel");
    clock.losePanel = hiddenPanel(canvas, "LosePanel");
    clock.continuePanel = hiddenPanel(canvas, "ContinuePanel");
    clock.blackOut = hiddenPanel(canvas, "BlackOut");
    level.managers.levels.newPackPanel = hiddenPanel(canvas, "NewPackPanel");
    level.stars.claimStarsPanel = hiddenPanel(canvas, "ClaimStars");
}

Button& buildHintButton(GameObject& canvas) {
    Button& hint = ui::button(canvas, "Hint", {}, ui::corner(TextAnchor::LowerLeft, {0, 0}, {10, 10}));
    // Renamed after creation, so a search by name must use "HintButton".
    hint.gameObject().setName("HintButton");
    return hint;
}

// The star manager and the clock point at each other, so both must exist before this call. The
// multiplier needs only the clock.
void wireTestLevel(const TestLevel& level) {
    wireLevelManagers(level.managers);
    const Handle<GameTimeManager> clock(&level.managers.clock);
    level.managers.clock.starManager = Handle<StarManager>(&level.stars);
    level.stars.gameTimeManager = clock;
    level.multiplier.gameTimeManager = clock;
}

}  // namespace q3d::test
