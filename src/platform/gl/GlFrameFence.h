#pragma once
// Keeps the GPU at most one frame behind the game. Where the buffer swap does not wait for
// the drawing (SDL's offscreen driver, a software rasteriser without a display), frames would
// pile up in the driver: each queued frame keeps its own copy of the frame's data (hundreds
// of megabytes), and the first call that must wait for the queue stalls for seconds. Create
// and destroy it while the context is current.
#include "platform/gl/GlFunctions.h"

namespace q3d::gl {

class FrameFence {
  public:
    FrameFence() = default;
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;
    ~FrameFence();

    // Call after each swap: marks the frame just sent, then waits until the one before it
    // has been drawn.
    void frameSent();

  private:
    GLsync previous_ = nullptr;
    bool warned_ = false;
};

}  // namespace q3d::gl
