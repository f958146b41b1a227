#pragma once
// What a merge looks like: a burst of sparks where it happened, a "+N ★" that floats up from
// there, a flash over the slot bar and, once merges chain, a call-out in the middle of the
// board. Purely visual: nothing here touches the level's state.
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class MergeFeedback : public Component {
  public:
    Handle<GameObject> layer;  // a full-screen UI element that takes no touches; effects go under it
    Handle<Image> barFlash;    // a band lit and faded across the screen at the merge's height; may be empty

    static constexpr int sparks = 10;
    static constexpr float sparkReach = 170.0f;  // canvas units
    static constexpr float sparkSeconds = 0.6f;
    static constexpr float floatSeconds = 0.9f;

    // A merge that earned `stars` (the multiplier it was made at) at a world point.
    void playAtWorld(const glm::vec3& worldPoint, int stars);
    // The same at a screen point (pixels, origin bottom left).
    void play(const glm::vec2& screenPoint, int stars);

    // The call-out for a merge made at `multiplier`: none for a lone merge.
    static std::string comboCallout(int multiplier);

  private:
    void burst(const glm::vec2& at);
    void floatingStars(const glm::vec2& at, int stars);
    void callout(const std::string& text);
    void flashBar(float y);
};

}  // namespace q3d
