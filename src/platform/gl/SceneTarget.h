#pragma once
// Where the 3D pass draws. A software rasteriser pays for every pixel of a large window, so
// there the 3D pass draws into an offscreen target of at most about 540x960 pixels, which is
// then scaled up into the window; the UI drawn after it keeps the window's full resolution, so
// text stays sharp. On a graphics chip the 3D pass draws straight into the window, as it does
// at full scale into a window with a depth buffer; a window opened without one (where the pass
// is scaled on a software rasteriser) always gets the target, at full scale too. Create, use
// and destroy it while the context is current.
#include "platform/gl/GlFunctions.h"

namespace q3d::gl {

// The most pixels the 3D pass draws on a software rasteriser: a 540x960 window's.
inline constexpr int kSoftwareScenePixels = 540 * 960;

// The share of the window's width and height the 3D pass draws at. `requested` 0 chooses:
// on a software rasteriser no more than kSoftwareScenePixels, elsewhere the whole window; a
// requested share is kept to 0.25..1. A multisampled window always gets the whole window: its
// anti-aliasing is already the choice of quality, and a scaled copy cannot go into it.
float sceneScale(float requested, bool softwareRasteriser, bool multisampledWindow, int width, int height);

class SceneTarget {
  public:
    // requestedScale as for sceneScale (0: choose); windowDepth: the window has a depth buffer.
    // Reads the context's renderer and samples.
    SceneTarget(float requestedScale, bool windowDepth);
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget();

    // While a pass lives the 3D pass draws into the target; when it ends (at any return of
    // the drawing) the picture is scaled up into the window.
    class Pass {
      public:
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass();

      private:
        friend class SceneTarget;
        explicit Pass(SceneTarget* target) : target_(target) {}
        SceneTarget* target_;  // null when the pass draws straight into the window
    };
    // Binds the target for a window of width x height pixels and sets the viewport to it.
    [[nodiscard]] Pass begin(int width, int height);

    // The size the last pass drew at.
    int width() const { return drawWidth_; }
    int height() const { return drawHeight_; }

  private:
    bool resize(int width, int height);
    void release();
    bool presentReady();  // builds the program that scales the picture up
    void present();

    float requested_;
    bool software_ = false;
    bool multisampled_ = false;
    bool windowDepth_;
    bool failed_ = false;                              // the driver refused the target: draw into the window
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;  // colour: a texture; depth: a renderbuffer
    GLuint program_ = 0, vao_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    int drawWidth_ = 0, drawHeight_ = 0;
};

}  // namespace q3d::gl
