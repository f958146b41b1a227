// runWindowed in the browser: the page's canvas as the window, WebGL 2 as the GL ES 3 context,
// and the frames driven by the browser (emscripten_set_main_loop: one per animation frame).
// It never returns: the page goes on until the tab closes, and what the game keeps is stored
// as it goes (the data folder follows every save; a hidden page pauses the game).
//
// The caller's stack frame (the launcher's, whose objects the options' callbacks point at)
// stays reserved while the loop runs: the browser's loop is entered by unwinding the native
// stack without releasing what the callers below it still hold, as long as the program's
// entry holds nothing to clean up (main/browser_main.cpp). Every frame checks that it does.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/render/Renderer.h"
#include "platform/gl/GlFunctions.h"
#include "platform/gl/GlRenderer.h"
#include "platform/log.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/ui.h"
#include "platform/web/PageHooks.h"
#include "platform/window.h"

namespace q3d {
namespace {

constexpr int kStatsEveryFrames = 60;

double secondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

struct BrowserLoop {
    const WindowOptions& options;  // in the caller's frame, kept (see above)
    std::unique_ptr<SdlEventPump> events;
    std::vector<double> frameMs;
    Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    double dt = 1.0 / 60.0;  // the first frame runs one nominal frame

    void frame() {
        // A frame that would overwrite the caller's objects stops here rather than corrupt them.
        if (emscripten_stack_get_current() >= reinterpret_cast<std::uintptr_t>(&options)) {
            log::system("The browser loop would overwrite the launcher's objects");
            std::abort();
        }
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        events->pump();
        engine().frame(dt);
        if (options.onFrameTimed) {
            // The browser shows the frame once it has the thread back: there is no swap to time.
            const double s = secondsBetween(frameStart, SDL_GetPerformanceCounter());
            options.onFrameTimed(s, 0.0);
            frameMs.push_back(s * 1e3);
            if (frameMs.size() % kStatsEveryFrames == 0)
                web::showFrameSummary(FrameStats::summarise(frameMs));
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = secondsBetween(last, now);
        last = now;
        const bool timeUp = options.seconds > 0.0 && secondsBetween(start, now) >= options.seconds;
        const bool framesDone = options.quitAfterFrames > 0 &&
                                frameMs.size() >= static_cast<std::size_t>(options.quitAfterFrames);
        if (timeUp || framesDone || engine().quitRequested()) {
            emscripten_cancel_main_loop();
            engine().finishQuit();
            web::gameEnded();
        }
    }
};

void runFrame(void* loop) { static_cast<BrowserLoop*>(loop)->frame(); }

std::string glText(GLenum what) {
    const auto* text = reinterpret_cast<const char*>(gl::glGetString(what));
    return std::string(text ? text : "");
}

}  // namespace

int runWindowed(const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keys reach the game while the canvas has the focus: the page's own keys stay the browser's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::system(std::string("Cannot start the video system: ") + SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Auto leaves anti-aliasing off: a phone's pixel ratio already gives fine edges, and a
    // software WebGL pays for it in full.
    const int samples = options.antialias == Antialias::On ? options.multisample : 0;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    // The page sizes the canvas (CSS); SDL follows it at the page's pixel ratio.
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), 0, 0, options.width, options.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !SDL_GL_CreateContext(window) || !gl::loadFunctions()) {
        log::system(std::string("Cannot open WebGL 2: ") + SDL_GetError());
        return 1;
    }
    std::unique_ptr<GlRenderer> renderer = GlRenderer::create();
    if (!renderer) return 1;
    log::system("GL: " + glText(GL_VERSION) + " / " + glText(GL_RENDERER));
    device().setGraphicsFacts(glText(GL_RENDERER), glText(GL_VENDOR), glText(GL_VERSION));
    attachRenderer(std::move(renderer));
    ui::attachWindowBackend();  // a failure is logged; the game then runs without visible UI

    engine().sceneLoaded.subscribe([](Scene& s) { web::showScene(s.name()); });
    // Lives as long as the page.
    auto* loop = new BrowserLoop{options, std::make_unique<SdlEventPump>(window), {}};
    loop->events->syncScreenSize();
    if (!options.startScene.empty()) engine().loadSceneNow(options.startScene);
    emscripten_set_main_loop_arg(runFrame, loop, 0, 1);
    return 0;  // not reached: the browser runs the frames from here on
}

}  // namespace q3d
