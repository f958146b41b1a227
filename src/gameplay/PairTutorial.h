#pragma once
// The pair mode's first level teaches the drag: a caption, and a hand that carries a loose
// object onto the platform and then its twin, until the player's first merge.
#include <glm/glm.hpp>

#include "gameplay/Draggable.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class MatchManager;
class SpawnObjectsManager;

class PairTutorial : public Component {
  public:
    Handle<SpawnObjectsManager> spawnObjectsManager;
    Handle<MatchManager> platform;
    Handle<GameObject> hand;  // a world-space hand picture with its fingertip at the origin
    Handle<Text> caption;
    Handle<CanvasGroup> captionGroup;  // the caption's pill
    bool running = false;

    static constexpr float handLift = 5.0f;
    static constexpr float carrySeconds = 1.2f;
    static constexpr const char* placeText = "Drag two alike onto the platform";
    static constexpr const char* twinText = "Now drag its twin next to it";

    // What the hand shows next: with the platform empty the first loose object to place one,
    // with place one held its twin to place two. `object` is empty when there is nothing to show.
    struct Demo {
        Handle<Draggable> object;
        glm::vec3 to{0.0f};
    };
    Demo nextDemo() const;

    void start() override;

  private:
    Task lesson();
    Task carry(Demo demo);
    void showCaption(const char* text);
    void hideHand();
    void finish();
};

}  // namespace q3d
