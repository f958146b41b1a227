#pragma once
// The triple mode's slot bar: selection with the lift toward the camera, placement behind
// objects of the same kind, the match of three, merge completion, the placement cycle that
// decides win and out of moves, the hint walk, the ad-break return and emptying the bar.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "gameplay/Draggable.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace q3d {

class SpawnObjectsManager;
class DragController;
class GameTimeManager;
class StarManager;
class MultiplierBehavior;
class MergeFeedback;

class GameCore : public Component {
  public:
    static inline Handle<GameCore> instance;

    Handle<SpawnObjectsManager> spawnObjectsManager;
    Handle<DragController> dragController;
    std::vector<Handle<GameObject>> placedPosList;    // world anchors of the slots, slot 0 first
    std::vector<Handle<RectTransform>> UiPlacedList;  // screen anchors of the slots (merge flash)
    std::vector<Handle<Draggable>> placedModelList;   // the bar, in slot order
    int itemsCount = 0;
    Handle<Draggable> selectedObject;
    Handle<Draggable> mouseUpSelectedObject;
    glm::vec3 rayHitPoint{0.0f};
    float selectionHeight = 4.0f;
    LayerMask dragLayerMask = Layers::All;
    glm::vec3 selectedObjectOrgPos{0.0f};
    glm::vec3 selectedObjectSelectPos{0.0f};
    glm::vec3 currentMousePos{0.0f};
    Handle<GameTimeManager> gameTimeManager;
    Handle<StarManager> starManager;
    Handle<MultiplierBehavior> multiplier;
    Handle<Button> hintBtn;
    bool isTouchDisable = false;
    Handle<Outline> selectedObjOutline;
    float scaleDownValue = 0.75f;
    std::vector<Handle<Draggable>> mergeModelList;
    Handle<FlipBook> mergeImage;          // plays the merge flash frames at a slot's screen anchor
    Handle<MergeFeedback> mergeFeedback;  // sparks, "+N ★" and call-outs; may be empty
    bool isHint = false;

    static constexpr float cameraHeight = 20.0f;

    // Touch entry points (from Draggable, triple mode only).
    void onMouseEnter(Draggable& object);
    void onMouseDown(Draggable& object);
    void onMouseExit(Draggable& object);
    void onMouseUp();

    Task applyHint();
    void clearPlacedModels();
    const std::vector<Handle<Draggable>>& getPlacedModelList() const { return placedModelList; }

    // The lift correction: the raised point stays on the line of sight of a camera standing
    // cameraHeight above the play area's origin.
    static glm::vec3 getCorrectedPos(const glm::vec3& curPos, float cameraHeight, float heightOffset);
    static float getAxisOffset(float b0, float y0, float camHeight, float heightOffset);

    void placeModel(Draggable& object, float multi);
    void checkForMatch();
    void onMergeCompletion();
    void onPlacementCycleCompletion();
    void deselectSelectedObj();
    void onAdbreakScreenPop();
    void onAdbreakInterstitialClosedEvent();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void fixedUpdate() override;  // objects in the bar spin

    static constexpr float spinSpeed = 40.0f;  // degrees per second

  private:
    bool castPointerRay(RaycastHit& hit) const;
    int slotOf(const std::string& objectName) const;
    void setObjProperties(Draggable& object);
    void setHintInteractable(bool on);
    bool hintAllowed() const;
    void showMergeFlash(int slot);
    Task afterMerge(bool fromHint);
    Task placeAfter(Handle<Draggable> object, double seconds);
    Task cycleAfter(double seconds);
    int busListener_ = 0;
    glm::vec3 mergePoint_{0.0f};  // where the current merge's three meet
};

}  // namespace q3d
