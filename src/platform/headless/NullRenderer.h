#pragma once
// The renderer of headless runs: gathers the same draw list as the GL renderer and counts
// the draw calls it would make, so tests can check what a frame shows, but draws nothing.
#include "platform/engine/render/Renderer.h"

namespace q3d {

class NullRenderer : public Renderer {
  public:
    bool isNull() const override { return true; }
    bool readPixels(RgbaImage& /*out*/) override { return false; }

  protected:
    void drawScene(const DrawList& list, RenderStats& stats) override;
    void drawFlipBooks(const DrawList& list, RenderStats& stats) override;
};

}  // namespace q3d
