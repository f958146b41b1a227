#pragma once
// The tutorial of the triple mode's first level: its objects laid out in a grid, one row
// per kind, a caption and a pointing hand showing which object to tap next.
#include <vector>

#include "gameplay/Draggable.h"
#include "platform/engine/Component.h"
#include "platform/ui.h"

namespace q3d {

class SpawnObjectsManager;
class HandDemoManager;

class TutorialManager_3x : public Component {
  public:
    static inline Handle<TutorialManager_3x> instance;

    std::vector<Handle<Button>> powerupsBtns;  // entries 0 and 1 are disabled during the tutorial
    Handle<SpawnObjectsManager> spawnObjectsManager;
    Handle<HandDemoManager> handDemo;
    Handle<Image> blockScreen;         // hidden when the tutorial starts
    Handle<Text> infoText;             // the caption
    Handle<CanvasGroup> captionGroup;  // the caption's pill, faded with it; may be empty
    // Where the pointed-at object will land: the slots' screen anchors and the marker that
    // pulses over the right one. Either may be empty.
    std::vector<Handle<RectTransform>> slotAnchors;
    Handle<GameObject> slotPulse;
    std::vector<Handle<Draggable>> objsList;
    int listNo = 0;
    bool runTutorial = false;
    float startX = -2.0f;
    float startZ = 6.0f;
    float distance = 2.0f;
    int tapCount = 0;

    static constexpr int handLoops = 3;

    // After a triple-mode spawn: lays out level 1 in the grid and points at the first object.
    void checkAndShowTutorial(const std::vector<int>& objIndexList);
    // After every placement cycle with the bar's contents (and with none at the start).
    void startTutorial(const std::vector<Handle<Draggable>>& placed);
    // A selection ray hit.
    void stopTutorial();
    void finishTutorial() { runTutorial = false; }
    bool doShowTutorial() const;
    void setText();
    // The slot `object` would take in a bar holding `placed`: behind the last of its kind,
    // else after everything.
    static int destinationSlot(const std::vector<Handle<Draggable>>& placed, const Draggable& object);

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void pulseSlot(int slot);
    void hideSlotPulse();
};

}  // namespace q3d
