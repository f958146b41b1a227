#pragma once
// The tutorial's pointing hand: glides to the target object, presses, and sends out ripples
// while the target is outlined, for a number of loops.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/Draggable.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class HandDemoManager : public Component {
  public:
    Handle<GameObject> handImage;
    Handle<GameObject> demoImageCircle;  // the ripple ring, a child of the hand
    Handle<Draggable> targetObject;
    std::vector<Handle<GameObject>> ripples;  // children of the ring, each with a MeshRenderer
    std::function<void(int)> onAnimStop;      // told the loop count
    int animLoopCount = 3;
    int noOfAnimLoop = 3;
    bool isAnimRunning = false;
    glm::vec3 handOrgScale{1.0f};
    glm::vec3 circleOrgScale{0.6f, 0.6f, 0.0f};
    glm::vec3 handStartPos{0.0f, 5.0f, -2.5f};
    glm::vec3 handEndPos{0.0f, 5.0f, 0.0f};
    float scaleTime = 0.6f;
    float circledelay = 0.2f;
    // Scene-set: when above 0 each loop starts this far below the target instead of at
    // handStartPos, so the hand stays on its object and taps rather than crossing the board.
    float approachDistance = 0.0f;
    Handle<Outline> selectedObjOutline;

    static constexpr float cameraHeight = 20.0f;
    static constexpr float handLift = 5.0f;
    static constexpr float glideSeconds = 1.3f;
    static constexpr float parkedY = -5000.0f;

    void startHandAnim(int noOfLoops, std::function<void(int)> onStop);
    void stopHandAnim();
    // The slot bar's lift correction.
    static glm::vec3 getCorrectedPos(const glm::vec3& curPos, float cameraHeight, float heightOffset);
    static float getAxisOffset(float b0, float y0, float camHeight, float heightOffset);

    void start() override;
    void onDestroy() override;

  private:
    void moveHandFromStartPos();
    void showPointDown();
    void startRipples();
    void setOutline(bool on);
    void killTweens();
};

}  // namespace q3d
