/*
 * Guides the player through level 1 of the triple mode. checkAndShowTutorial() decides whether the
 * lesson runs, lays the level's objects out in a fixed grid and starts the first hint. Each hint
 * drops the objects already in the bar, picks the first remaining active one, and points the hand
 * at it while its destination slot pulses and a caption fades in. stopTutorial() ends a hint and
 * advances tapCount, which selects the next caption. The runTutorial flag gates both calls, so
 * they do nothing on other levels.
 */
#include "gameplay/TutorialManager_3x.h"

#include <algorithm>

#include "gameplay/BarKinds.h"
#include "gameplay/HandDemoManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "platform/engine/Engine.h"
#include "storage/LevelRun.h"

namespace q3d {

void TutorialManager_3x::awake() { instance = Handle<TutorialManager_3x>(this); }

void TutorialManager_3x::start() {
    if (blockScreen) blockScreen->gameObject().setActive(false);
}

void TutorialManager_3x::onDestroy() {
    if (instance.get() == this) instance.reset();
}

bool TutorialManager_3x::doShowTutorial() const {
    return levelRun().gameLevel.has_value() && levelRun().gameLevel->levelNo == 1;
}

void TutorialManager_3x::checkAndShowTutorial(const std::vector<int>& objIndexList) {
    runTutorial = doShowTutorial();
    if (!runTutorial) return;
    objsList.clear();
    const SpawnObjectsManager* spawner = spawnObjectsManager.get();
    if (!spawner) return;
    const int rows = std::min(levelRun().gameLevel->objCount, static_cast<int>(objIndexList.size()));
    float z = startZ;
    // Each kind gets a row with its three copies side by side. With startX -1 and distance 1 the
    // columns stand at x = -1, 0 and 1, and each further row lies 1 lower in z.
    for (int b = 0; b < rows; ++b, z -= distance) {
        // A negative kind becomes a huge unsigned number here, so the single size check below
        // rejects it too.
        const auto kind = static_cast<std::size_t>(objIndexList[b]);
        const DraggableList* lists[] = {&spawner->draggablesA, &spawner->draggablesB, &spawner->draggablesC};
        for (int column = 0; column < 3; ++column) {
            const DraggableList& list = *lists[column];
            Draggable* copy = kind < list.size() ? list[kind].get() : nullptr;
            if (!copy) continue;
            GameObject& o = copy->gameObject();
            o.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            // Freezing comes before the move so that the copy stays where the grid puts it instead
            // of falling or being pushed.
            copy->freeze();
            o.setPosition({startX + static_cast<float>(column) * distance, 1.0f, z});
            objsList.emplace_back(copy);
        }
    }
    startTutorial({});
}

void TutorialManager_3x::startTutorial(const std::vector<Handle<Draggable>>& placed) {
    if (!runTutorial) return;
    for (std::size_t i = 0; i < powerupsBtns.size() && i < 2; ++i) {
        if (powerupsBtns[i]) powerupsBtns[i]->interactable = false;
    }
    // Objects already in the bar need no more pointing at.
    for (const Handle<Draggable>& inBar : placed) std::erase(objsList, inBar);
    if (objsList.empty()) return;
    // Handles whose object is gone or hidden are passed over but stay in the list; if no active
    // object is left, no hint is shown.
    auto target = std::find_if(objsList.begin(), objsList.end(), [](const Handle<Draggable>& o) {
        return o && o->gameObject().activeInHierarchy();
    });
    if (target == objsList.end()) return;
    setText();
    pulseSlot(destinationSlot(placed, **target));
    if (HandDemoManager* hand = handDemo.get()) {
        hand->targetObject = *target;
        // The hand's callback can outlive this manager, so it goes through a handle. listNo cycles
        // 0, 1, 2, 0.
        Handle<TutorialManager_3x> self(this);
        hand->startHandAnim(handLoops, [self](int) {
            if (TutorialManager_3x* t = self.get()) t->listNo = (t->listNo + 1) % 3;
        });
    }
}

void TutorialManager_3x::stopTutorial() {
    if (!runTutorial) return;
    ++tapCount;
    if (infoText) ui::fadeTo(*infoText, 0.0f, 0.2f);
    if (captionGroup) ui::fade(*captionGroup, 0.0f, 0.2f);
    hideSlotPulse();
    if (HandDemoManager* hand = handDemo.get()) hand->stopHandAnim();
}

int TutorialManager_3x::destinationSlot(const std::vector<Handle<Draggable>>& placed,
                                        const Draggable& object) {
    return static_cast<int>(rules::placementSlot(barKinds(placed), object.matchName));
}

void TutorialManager_3x::pulseSlot(int slot) {
    GameObject* marker = slotPulse.get();
    const auto s = static_cast<std::size_t>(slot);
    if (!marker || s >= slotAnchors.size() || !slotAnchors[s] || !marker->parent()) return;
    // The marker and the slot may have different parents, so the slot's centre goes through screen
    // space into the marker's parent's coordinates.
    const glm::vec2 at = rectTransformOf(*marker->parent()).screenToLocal(slotAnchors[s]->screenCenter());
    auto& tweens = engine().tweens();
    // The pulse loops without end, so the old one must be killed before another starts. The scale
    // is then reset because a pulse killed midway would leave the marker enlarged, and the new one
    // would swing from that size instead of between 1 and 1.15.
    tweens.kill(*marker);
    marker->setLocalPosition({at.x, at.y, 0.0f});
    marker->setLocalScale(glm::vec3(1.0f));
    marker->setActive(true);
    tweens.scaleTo(*marker, glm::vec3(1.15f), 0.45f).ease(Ease::InOutSine).loops(-1, LoopType::Yoyo);
}

void TutorialManager_3x::hideSlotPulse() {
    if (!slotPulse) return;
    engine().tweens().kill(*slotPulse);
    slotPulse->setActive(false);
}

void TutorialManager_3x::setText() {
    if (!infoText) return;
    Text& caption = *infoText;
    // A fade-out from stopTutorial() may still be running; left alive, it would pull the caption
    // back towards transparent while the new fade raises it. The pill below is handled the same
    // way.
    engine().tweens().kill(caption.gameObject());
    caption.color.a = 0.0f;
    caption.text = tapCount == 0 ? "Tap to Select" : "Match 3 Objects";
    ui::fadeTo(caption, 1.0f, 0.3f);
    if (CanvasGroup* pill = captionGroup.get()) {
        engine().tweens().kill(pill->gameObject());
        pill->alpha = 0.0f;
        ui::fade(*pill, 1.0f, 0.3f);
    }
}

}  // namespace q3d
