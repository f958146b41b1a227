#pragma once
// The renderer behind the engine's render hook. One is attached per process by whoever puts
// the program together: the GL renderer in a window, the null renderer in headless runs. Each frame
// it gathers the draw list, draws the 3D scene, then runs the overlay passes (the UI) in
// order, then draws the flip-book images on top.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RgbaImage.h"

namespace q3d {

struct RenderStats {
    std::uint64_t frames = 0;
    std::size_t drawCalls = 0;  // of the last frame
    std::size_t instances = 0;
    std::size_t triangles = 0;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // True for the null renderer: nothing reaches a screen and readPixels fails.
    virtual bool isNull() const = 0;

    // Draws one frame from the current scenes (the engine's render hook calls it).
    void renderFrame();

    // Overlay passes run after the 3D scene, lowest order first (equal orders: in the order
    // added). Returns an id for removeOverlayPass.
    int addOverlayPass(std::function<void()> pass, int order = 0);
    void removeOverlayPass(int id);

    // The last drawn frame, rows from the top. False when there is none (null renderer).
    virtual bool readPixels(RgbaImage& out) = 0;
    // readPixels, then a PNG file. Logs and returns false on failure.
    [[nodiscard]] bool saveScreenshot(const std::string& path);

    const DrawList& lastDrawList() const { return list_; }
    const RenderStats& stats() const { return stats_; }

  protected:
    virtual void drawScene(const DrawList& list, RenderStats& stats) = 0;
    virtual void drawFlipBooks(const DrawList& list, RenderStats& stats) = 0;

  private:
    struct OverlayPass {
        int id;
        int order;
        std::function<void()> run;
    };
    DrawList list_;
    RenderStats stats_;
    std::vector<OverlayPass> overlays_;
    int lastOverlayId_ = 0;
};

// The attached renderer. Until attachRenderer is called, a detached one that is never drawn
// with (isNull, no pixels); overlay passes added to it are dropped when one is attached.
Renderer& renderer();
// Makes `r` the renderer and draws with it from the engine's render hook. The previous one
// is destroyed (the caller keeps its GL context current until then).
void attachRenderer(std::unique_ptr<Renderer> r);
// Detaches and destroys the attached renderer (before the GL context goes away).
void detachRenderer();

// Writes a PNG file; false (and a log line) when it cannot.
[[nodiscard]] bool writePng(const std::string& path, const RgbaImage& image);
// Writes a JPEG file (alpha dropped, quality 1..100); false (and a log line) when it cannot.
[[nodiscard]] bool writeJpg(const std::string& path, const RgbaImage& image, int quality = 90);

}  // namespace q3d
