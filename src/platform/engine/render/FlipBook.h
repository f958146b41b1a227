#pragma once
// A flip-book image on the screen: frames shown one after another at a screen point, over
// the 3D scene and the UI (the merge flash over the slot bar). The frames are drawn in code.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/render/RgbaImage.h"

namespace q3d {

class FlipBook : public Component {
  public:
    // The frames of a named set: "mergeFlash" (a golden burst that opens and fades).
    // Unknown names give an empty set. Built once, kept for the process.
    static const std::vector<RgbaImage>& frames(const std::string& set);

    std::string frameSet = "mergeFlash";
    glm::vec2 screenPosition{0.0f};  // centre, pixels, origin bottom left
    float size = 220.0f;             // edge, pixels
    glm::vec4 tint{1.0f};

    int frameCount() const { return static_cast<int>(frames(frameSet).size()); }
    int frame() const { return frame_; }
    void setFrame(int index);  // wraps around the set
    bool visible() const { return visible_; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    // Shows the first frame, then the next one every `secondsPerFrame`, and hides the image
    // in the step that takes the last frame.
    void play(double secondsPerFrame = 0.033);

  private:
    Task playSequence(double secondsPerFrame);
    int frame_ = 0;
    bool visible_ = false;
};

}  // namespace q3d
