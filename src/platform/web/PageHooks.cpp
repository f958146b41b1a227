#include "platform/web/PageHooks.h"

#include <emscripten.h>
#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"

// In library_page.js.
extern "C" {
void q3d_show_scene(const char* name);
void q3d_show_stats(const char* text);
void q3d_game_ended();
}

// A hidden page gets no frames: the game hears of it from here, as an application pause, so
// it stores what it keeps before the tab may close.
extern "C" EMSCRIPTEN_KEEPALIVE void q3d_page_visible(int visible) {
    q3d::engine().notifyPause(visible == 0);
}

// The device's notch and home indicator (the page's safe-area insets, in pixels): the game's
// layouts keep clear of them as of an ad banner.
extern "C" EMSCRIPTEN_KEEPALIVE void q3d_page_safe_area(float top, float bottom) {
    q3d::reserveScreenEdges("device", q3d::ScreenInsets{top, bottom});
}

namespace q3d::web {

void showScene(const std::string& name) { q3d_show_scene(name.c_str()); }

void showFrameSummary(const FrameStats::Summary& s) {
    // The desktop's summary line, as JSON.
    const std::string text = fmt::format(
        R"({{"frames": {}, "median_ms": {:.2f}, "p95_ms": {:.2f}, "p99_ms": {:.2f}, "max_ms": {:.2f}}})",
        s.frames, s.medianMs, s.p95Ms, s.p99Ms, s.maxMs);
    q3d_show_stats(text.c_str());
}

void gameEnded() { q3d_game_ended(); }

}  // namespace q3d::web
