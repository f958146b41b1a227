#pragma once
// The play area's walls and the touch switch shared by both modes. The triple mode reads
// only the walls (spawn area) and `isTouchEnable`; in the pair mode this component follows
// the first finger every physics step: it picks up the object under the finger, carries it
// at `dragHeight` inside the walls, throws it with the finger's last movement when the
// finger lifts, and tells the platform whenever no finger is on the play area.
#include <glm/glm.hpp>

#include "gameplay/Draggable.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics.h"

namespace q3d {

class MatchManager;

class DragController : public Component {
  public:
    bool isTouchEnable = false;
    bool disableDragcontroller = true;
    glm::vec3 rayHitPoint{0.0f};       // where this step's pick ray hit, or zero
    Handle<Draggable> selectedObject;  // the object being carried
    Handle<MatchManager> matchManager;
    glm::vec3 downMousePos{0.0f};     // hit point where the finger touched down or last rested
    glm::vec3 currentMousePos{0.0f};  // this step's hit point
    Handle<GameObject> leftWall;      // bounds x from the left
    Handle<GameObject> rightWall;     // bounds x from the right
    Handle<GameObject> bottomWall;    // bounds z from the near side
    Handle<GameObject> topWall;       // bounds z from the far side
    Handle<GameObject> toggleWall;    // shown when a level starts, hidden once an object is carried
    int wallWidth = 2;
    int dragHeight = 2;
    // A press this share of the screen's height off an object still takes it: a fingertip
    // covers more than the pixel under its centre, and small kinds are hard to hit exactly.
    float pickSlopShare = 0.018f;
    float scaleFactor = 1.25f;
    float objectDefaultSize = 1.0f;
    LayerMask dragLayerMask = Layers::All;
    int throwSpeed = 8;  // finger movement (world units) to release velocity (units per second)
    float extraHeightForThrow = 2.0f;

    static constexpr double scaleSeconds = 0.25;

    // Strictly inside the walls less their margin.
    bool CheckBounds(const glm::vec3& point) const;

    // Pair mode only, while `isTouchEnable` is set: the pick step.
    void fixedUpdate() override;

    // Grows a picked object toward scaleFactor x its original scale, or shrinks it back,
    // advancing once per frame; ends when `duration` has passed, without a final setting.
    Task scaleSelectedObject(Handle<Draggable> object, bool grow, double duration);

  private:
    void pickStep();
    // The object under one of a ring of points `pickSlopShare` of the screen around a press.
    Draggable* draggableNear(const glm::vec2& screenPoint) const;
    void release();
    void pickUp(Draggable& object);
    glm::vec3 throwVelocity() const;
};

}  // namespace q3d
