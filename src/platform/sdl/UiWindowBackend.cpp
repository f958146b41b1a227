// ui::attachWindowBackend: TrueType glyphs and the GL UI renderer for a windowed run.
#include "platform/engine/render/Renderer.h"
#include "platform/gl/GlUiRenderer.h"
#include "platform/log.h"
#include "platform/sdl/TtfFontSource.h"
#include "platform/ui.h"

namespace q3d::ui {

namespace {
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kUiPassOrder = 100;
// Zero means that no pass is registered, which lets detachWindowBackend() run before any attach.
int overlayId = 0;
}  // namespace

bool attachWindowBackend() {
    // Attaching twice must not leave two passes drawing the UI.
    detachWindowBackend();
    // Missing fonts do not stop the attach; the source then stays as the detach left it.
    if (auto fonts = TtfFontSource::open(kRegularFont, kBoldFont)) setFontSource(std::move(fonts));
    std::unique_ptr<GlUiRenderer> r = GlUiRenderer::create();
    if (!r) {
        log::system("UI renderer unavailable: the UI is not drawn");
        return false;
    }
    UiSystem::instance().setBackend(std::move(r));
    overlayId = renderer().addOverlayPass([] { UiSystem::instance().draw(); }, kUiPassOrder);
    return true;
}

void detachWindowBackend() {
    // Needs the renderer still attached. The pass goes before the backend, because its callback
    // draws through UiSystem.
    if (overlayId) renderer().removeOverlayPass(overlayId);
    overlayId = 0;
    UiSystem::instance().setBackend(nullptr);
    setFontSource(nullptr);
}

}  // namespace q3d::ui
