#pragma once
// The windowed game loop: opens the window and its GL context, pumps the window's events
// into input, runs engine frames at real time capped by the target frame rate, draws them,
// and quits cleanly on a window close or Engine::requestQuit.
#include <functional>
#include <string>

namespace q3d {

// Multisampled anti-aliasing: Auto uses it except on a software rasteriser (detected from
// GL_RENDERER), where it would cost as much as the frame itself.
enum class Antialias { Auto, On, Off };

struct WindowOptions {
    int width = 540;  // window size in pixels (portrait by default); resizable
    int height = 960;
    std::string title = "Quillo 3D";
    std::string startScene;          // loaded once the window exists (empty: the caller's choice)
    double seconds = 0.0;            // > 0: quit after this many seconds of real time
    std::string screenshotFile;      // PNG of the frame shown at the end of `seconds`, or after
    int screenshotAfterFrames = 10;  // this many frames when `seconds` is 0
    Antialias antialias = Antialias::Auto;
    // The 3D pass's share of the window's width and height, 0.25 to 1; 0 chooses: at most about
    // 540x960 pixels on a software rasteriser, the whole window on a graphics chip. The pass is
    // scaled up into the window; the UI always draws at the window's resolution.
    float renderScale = 0.0f;
    int multisample = 4;      // samples when anti-aliasing is on (falls back to none when refused)
    int quitAfterFrames = 0;  // > 0: quit after this many frames (benchmarks)
    // > 0: every frame runs the game this many seconds, whatever the real time took, and the
    // loop paces itself to it: a recording plays on the same steps as its headless replay.
    double fixedFrameSeconds = 0.0;
    bool resizable = true;  // false: the screen keeps its size (a recording's touches keep their meaning)
    // Called after every shown frame with its real seconds from the start of the frame to
    // the end of the buffer swap (events, engine frame, drawing, swap), before any pacing
    // wait, and the seconds of the swap alone (with the wait for the frame before it to be drawn).
    std::function<void(double frameSeconds, double swapSeconds)> onFrameTimed;
};

// Returns the process exit code: 0 after a clean quit, 1 when no window or GL context could
// be made (logged), 2 when the screenshot could not be written (logged).
int runWindowed(const WindowOptions& options);

}  // namespace q3d
