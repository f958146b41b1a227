// runWindowed: the SDL window, its GL context and the real-time frame loop.
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Renderer.h"
#include "platform/gl/GlFrameFence.h"
#include "platform/gl/GlFunctions.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/SceneTarget.h"
#include "platform/gl/SoftwareRasteriser.h"
#include "platform/log.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace q3d {
namespace {

struct ContextRequest {
    int profile;
    int major;
    int minor;
    int samples;
};

// Owns the window and the context; the renderer must be detached before this goes.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool depthBuffer = false;  // asked for one

    ~GlWindow() { close(); }

    // Core 3.3 first, then GLES 3.0 (phones, some EGL set-ups); multisampled first, then not.
    // Hidden until the caller has settled on the window it keeps.
    bool open(const WindowOptions& o, int samples, bool withDepth) {
        samples = std::max(0, samples);
        const ContextRequest requests[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, samples},
                                           {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, samples},
                                           {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 0},
                                           {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0}};
        for (const ContextRequest& r : requests) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, r.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, r.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, r.minor);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, withDepth ? 24 : 0);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, withDepth ? 8 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, r.samples > 0 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, r.samples);
            window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      o.width, o.height,
                                      SDL_WINDOW_OPENGL | (o.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                                          SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
            if (window) context = SDL_GL_CreateContext(window);
            if (context && SDL_GL_MakeCurrent(window, context) == 0) {
                depthBuffer = withDepth;
                return true;
            }
            close();
        }
        log::system(std::string("Cannot open a GL window: ") + SDL_GetError());
        return false;
    }

    void close() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
    }
};

std::string glText(GLenum what) {
    const auto* text = reinterpret_cast<const char*>(gl::glGetString(what));
    return std::string(text ? text : "");
}

// Opens the window with the anti-aliasing the options ask for. Auto asks the driver first
// without it, so a software rasteriser never pays for a multisampled window it would drop.
// That first window has no depth buffer either: where the 3D pass draws into a smaller target
// of its own (SceneTarget), the window's would only cost memory: 8 MB at 1080x1920.
bool openWindow(GlWindow& w, const WindowOptions& o) {
    const int samples = std::max(0, o.multisample);
    if (o.antialias == Antialias::On) return w.open(o, samples, true);
    if (!w.open(o, 0, false)) return w.open(o, 0, true);
    const bool software = gl::loadFunctions() && gl::isSoftwareRasteriser(glText(GL_RENDERER));
    if (software) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(w.window, &width, &height);
        if (gl::sceneScale(o.renderScale, true, false, width, height) < 1.0f) return true;
    }
    w.close();
    const bool multisample = !software && o.antialias == Antialias::Auto && samples > 0;
    return w.open(o, multisample ? samples : 0, true);
}

// Real seconds since the loop started.
class LoopClock {
  public:
    LoopClock() : start_(SDL_GetPerformanceCounter()), last_(start_) {}
    double lap() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt =
            static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        return dt;
    }
    double sinceLap() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - last_) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    double elapsed() const {
        return static_cast<double>(last_ - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

  private:
    Uint64 start_;
    Uint64 last_;
};

int runLoop(const WindowOptions& o, SDL_Window* window) {
    SdlEventPump events(window);
    gl::FrameFence fence;
    events.syncScreenSize();
    if (!o.startScene.empty()) engine().loadSceneNow(o.startScene);
    LoopClock clock;
    std::uint64_t frames = 0;
    const bool fixed = o.fixedFrameSeconds > 0.0;
    double dt = fixed ? o.fixedFrameSeconds : 1.0 / 60.0;  // the first frame runs one nominal frame
    int exitCode = 0;
    while (true) {
        if (!events.pump()) break;
        engine().frame(dt);
        ++frames;
        const bool timeUp = o.seconds > 0.0 && clock.elapsed() + clock.sinceLap() >= o.seconds;
        const bool shotDue =
            !o.screenshotFile.empty() &&
            (o.seconds > 0.0 ? timeUp : frames >= static_cast<std::uint64_t>(o.screenshotAfterFrames));
        if (shotDue) {
            if (renderer().saveScreenshot(o.screenshotFile)) {
                log::system("Screenshot written: " + o.screenshotFile);
            } else {
                exitCode = 2;
            }
        }
        const double beforeSwap = clock.sinceLap();
        SDL_GL_SwapWindow(window);
        fence.frameSent();
        if (o.onFrameTimed) {
            const double frameSeconds = clock.sinceLap();
            o.onFrameTimed(frameSeconds, frameSeconds - beforeSwap);
        }
        const bool framesDone =
            o.quitAfterFrames > 0 && frames >= static_cast<std::uint64_t>(o.quitAfterFrames);
        if (timeUp || shotDue || framesDone || engine().quitRequested()) break;
        // Cap at the target frame rate (or the fixed frame); the rest of the frame's time is given back.
        const int fps = engine().time().targetFrameRate;
        const double period = fixed ? o.fixedFrameSeconds : (fps > 0 ? 1.0 / fps : 0.0);
        if (period > 0.0) {
            const double wait = period - clock.sinceLap();
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
        const double real = clock.lap();
        dt = fixed ? o.fixedFrameSeconds : real;
    }
    engine().finishQuit();
    return exitCode;
}

}  // namespace

int runWindowed(const WindowOptions& options) {
    // A finger is a finger, the mouse is the mouse: no synthesised copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::system(std::string("Cannot start the video system: ") + SDL_GetError());
        return 1;
    }
    int code = 1;
    {
        GlWindow w;
        if (openWindow(w, options)) {
            SDL_ShowWindow(w.window);
            SDL_GL_SetSwapInterval(0);  // the loop paces itself
            std::unique_ptr<GlRenderer> r =
                gl::loadFunctions() ? GlRenderer::create(options.renderScale, w.depthBuffer) : nullptr;
            if (r) {
                int samples = 0;
                gl::glGetIntegerv(GL_SAMPLES, &samples);
                log::system("GL: " + glText(GL_VERSION) + " / " + glText(GL_RENDERER) + ", " +
                            std::to_string(samples) + "x anti-aliasing");
                // The device description sent to the backend names the graphics device.
                device().setGraphicsFacts(glText(GL_RENDERER), glText(GL_VENDOR), glText(GL_VERSION));
                attachRenderer(std::move(r));
                ui::attachWindowBackend();  // a failure is logged; the game then runs without visible UI
                code = runLoop(options, w.window);
                // GL objects go while the context is current.
                ui::detachWindowBackend();
                detachRenderer();
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}

}  // namespace q3d
