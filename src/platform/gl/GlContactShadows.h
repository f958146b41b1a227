#pragma once
// The contact shadows' pass of the GL renderer: one instanced draw of a soft disc per frame,
// blended over the floor (depth-tested, not written) between the solid and the see-through
// objects. Owns its program, its disc and its instance buffer; needs the current context.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/render/DrawList.h"
#include "platform/gl/GlFunctions.h"

namespace q3d {

class GlContactShadows {
  public:
    GlContactShadows() = default;
    GlContactShadows(const GlContactShadows&) = delete;
    GlContactShadows& operator=(const GlContactShadows&) = delete;
    ~GlContactShadows();

    // Draws the blobs; leaves blending and depth writes as it found them off and on.
    // Returns the draw calls made (0 or 1).
    int draw(const std::vector<ContactShadow>& shadows, const glm::mat4& viewProj);

  private:
    enum class State { Unbuilt, Built, Failed };
    bool ready();
    State state_ = State::Unbuilt;
    GLuint program_ = 0, vao_ = 0, disc_ = 0, indices_ = 0, instances_ = 0;
    GLint viewProj_ = -1;
    GLsizei indexCount_ = 0;
    std::vector<float> staging_;
};

}  // namespace q3d
