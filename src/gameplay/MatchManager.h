#pragma once
// The pair mode's platform: the first object dropped on it is parked in place one, the second
// in place two. Two alike are pulled together, grow, award stars at the combo multiplier and
// fall through the trapdoor; a wrong second object is knocked back off the platform.
// Lives on the platform's trigger volume, which reports objects entering, staying, leaving.
#include <string>

#include "gameplay/Draggable.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace q3d {

class GameTimeManager;
class StarManager;
class MergeFeedback;
class MultiplierBehavior;
class SpawnObjectsManager;
class TrapdoorBehavior;

class MatchManager : public Component, public TriggerHandler {
  public:
    Handle<Draggable> match1;  // held in place one
    Handle<Draggable> match2;  // came second
    // The last object knocked off: not taken again until it has left the volume or the
    // player picks it up, so one wrong drop fails once.
    Handle<Draggable> rejected;
    bool match1_doPlayPlaceSound = false;
    bool match2_doPlayPlaceSound = false;
    Handle<GameObject> fusion1, fusion2;  // the pair being merged, while the merge runs
    Handle<GameObject> position1, position2, fusionCenter, disappearPoint;
    float rejectForce = 0.0f;
    Handle<GameTimeManager> gameTimeManager;
    Handle<StarManager> starManager;
    Handle<MergeFeedback> mergeFeedback;  // sparks, "+N ★" and call-outs at the trapdoor; may be empty
    Handle<MultiplierBehavior> multiplier;
    Handle<TrapdoorBehavior> trapdoor;
    Handle<SpawnObjectsManager> spawnObjectsManager;
    Handle<Button> hintButton;  // off while a merge runs

    static constexpr float placeSeconds = 0.3f;
    static constexpr double mergeSeconds = 0.4;

    // Called by the drag controller every physics step without a finger on the play area,
    // and by the platform itself every frame without a held press. Idempotent while nothing
    // changes.
    void Release();
    void CheckMatch();
    // Forgets both held objects (a new spawn).
    void clearHeld();
    // The drag controller picked `object` up: a rejected object may be dropped again.
    void onPickedUp(const Draggable& object);
    bool mergeRunning() const { return fusion1 || fusion2; }

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void start() override;
    void update() override;

  private:
    void objectEntered(Draggable& d);
    void objectStays(Draggable& d);
    // Runs a trigger report for the object's Draggable; failures are caught, logged and sent
    // to the crash log.
    template <class Fn>
    void guarded(const char* report, Collider& other, Fn&& fn);
    void settle(Draggable& d, const Handle<GameObject>& place, bool& soundDue, bool turn);
    void MatchSuccess();
    void MatchFailure();
    Task LerpPositions(Handle<GameObject> a, Handle<GameObject> b, double d);
    void onAdbreakScreenPop();
    void setHintInteractable(bool on);
};

}  // namespace q3d
