/*
 * Puts the current level's row into the shared level run and, after a level, presents the object
 * it unlocks. Other components read that row rather than the copies kept here: MatchManager::start
 * takes its object count from it and PairTutorial::start its level number, so awake has to run
 * before them. RevealNewItems picks the model and sets doRotate, fixedUpdate turns it, and
 * ClaimNewPack closes the panels and moves on.
 */
#include "gameplay/LevelManager.h"

#include "gameplay/GameTimeManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "platform/engine/Engine.h"
#include "storage/DatabaseManager.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerState.h"

namespace q3d {

void LevelManager::awake() {
    if (newObjectsParent) newObjectsParent->setActive(false);
    if (newPackPanel) newPackPanel->setActive(false);
    currentLevel = playerState().userProfile.curLevel;
    writeLevelRun().gameLevel = DatabaseManager::instance().GetGameLevelByLevelNo(currentLevel);
    // Without a row the copied fields keep their earlier values and the clock's secondsToPlay is
    // left alone.
    if (!levelRun().gameLevel) return;
    levelObjectCount = levelRun().gameLevel->objCount;
    if (gameTimeManager) gameTimeManager->secondsToPlay = static_cast<float>(levelRun().gameLevel->time);
    startIndex = levelRun().gameLevel->startRange;
    endIndex = levelRun().gameLevel->endRange;
}

void LevelManager::fixedUpdate() {
    if (!doRotate || !newModel) return;
    // At 40 degrees per second, a physics step of 0.02 s turns the model by 0.8 degrees.
    const float step = revealTurnSpeed * static_cast<float>(engine().time().fixedDeltaTime);
    newModel->gameObject().rotate(glm::vec3(0.0f, step, 0.0f));
}

void LevelManager::RevealNewItems() {
    if (newPackPanel) newPackPanel->setActive(true);
    if (newObjectsParent) newObjectsParent->setActive(true);
    if (gameTimeManager) gameTimeManager->stopMainTimer = false;
    // The panels are already open here, so a missing row, spawner or anchor leaves them showing
    // without a model.
    if (!levelRun().gameLevel || !spawnObjectsManager || !newItem[0]) return;
    const int kind = levelRun().gameLevel->unlockObj;
    Draggable* revealed = spawnObjectsManager->entry(spawnObjectsManager->draggablesA, kind);
    if (!revealed) return;
    Draggable& model = *revealed;
    // This is the very object that entry() returned, not a copy: the scale, physics and parent
    // changes below stay on it.
    newModel = Handle<Draggable>(&model);
    GameObject& o = model.gameObject();
    o.setActive(true);
    o.setLocalScale(glm::vec3(0.0f));
    o.setLocalEulerAngles(glm::vec3(90.0f));
    // With gravity, body motion and collider off, physics cannot pull or push the model away from
    // its anchor.
    if (Rigidbody* rb = model.body()) {
        rb->setUseGravity(false);
        rb->freezeAll();
    }
    if (auto* c = o.getComponent<Collider>()) c->setEnabled(false);
    o.setParent(newItem[0].get(), false);
    // Position and angles are set after the parenting because they are relative to the anchor.
    o.setLocalPosition(glm::vec3(0.0f));
    o.setLocalEulerAngles(glm::vec3(0.0f));
    engine().tweens().scaleTo(o, model.originalScale * 1.3f, 0.3f);
    // Kinds above 220 are shown still.
    doRotate = kind <= 220;
}

void LevelManager::ClaimNewPack() {
    if (gameTimeManager) gameTimeManager->showNextScreen();
    if (newPackPanel) newPackPanel->setActive(false);
    if (newObjectsParent) newObjectsParent->setActive(false);
}

}  // namespace q3d
