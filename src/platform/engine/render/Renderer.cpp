#include "platform/engine/render/Renderer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/log.h"

namespace q3d {
namespace {

struct Attached {
    std::unique_ptr<Renderer> renderer;
    int hook = 0;
};

Attached& attached() {
    static Attached a;  // kept by a process reset: installed
    return a;
}

// What renderer() answers before one is attached: it is never drawn with, shows nothing and
// has no pixels.
class DetachedRenderer final : public Renderer {
  public:
    bool isNull() const override { return true; }
    bool readPixels(RgbaImage& /*out*/) override { return false; }

  protected:
    void drawScene(const DrawList& /*list*/, RenderStats& /*stats*/) override {}
    void drawFlipBooks(const DrawList& /*list*/, RenderStats& /*stats*/) override {}
};

}  // namespace

void Renderer::renderFrame() {
    list_.build();
    // frames keeps counting, while the other three start from zero each frame.
    stats_.drawCalls = stats_.instances = stats_.triangles = 0;
    ++stats_.frames;
    drawScene(list_, stats_);
    // A pass may add or remove passes; run over a copy so that is safe.
    const std::vector<OverlayPass> passes = overlays_;
    for (const OverlayPass& p : passes) {
        // A pass that throws a std::exception is logged, and the passes after it still run.
        try {
            p.run();
        } catch (const std::exception& e) {
            log::error(std::string("overlay pass failed: ") + e.what());
        }
    }
    drawFlipBooks(list_, stats_);
}

int Renderer::addOverlayPass(std::function<void()> pass, int order) {
    const int id = ++lastOverlayId_;
    // upper_bound puts a new pass after those of equal order: adding order 0 to 0, 0, 5 gives
    // index 2.
    const auto pos = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                                      [](int o, const OverlayPass& p) { return o < p.order; });
    overlays_.insert(pos, OverlayPass{id, order, std::move(pass)});
    return id;
}

void Renderer::removeOverlayPass(int id) {
    std::erase_if(overlays_, [id](const OverlayPass& p) { return p.id == id; });
}

bool Renderer::saveScreenshot(const std::string& path) {
    RgbaImage image;
    if (!readPixels(image)) {
        log::system("Screenshot " + path + " not written: no rendered frame (no window)");
        return false;
    }
    return writePng(path, image);
}

Renderer& renderer() {
    Attached& a = attached();
    if (a.renderer) return *a.renderer;
    static DetachedRenderer detached;  // kept by a process reset: no state
    return detached;
}

void attachRenderer(std::unique_ptr<Renderer> r) {
    Attached& a = attached();
    a.renderer = std::move(r);
    // Subscribed once: the callback looks up the current renderer each frame, so a replacement
    // needs no new subscription.
    if (!a.hook)
        a.hook = engine().render.subscribe([] {
            if (Renderer* current = attached().renderer.get()) current->renderFrame();
        });
}

void detachRenderer() {
    Attached& a = attached();
    if (a.hook) engine().render.unsubscribe(a.hook);
    a.hook = 0;
    a.renderer.reset();
}

}  // namespace q3d
