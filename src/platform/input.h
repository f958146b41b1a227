#pragma once
// Touch, mouse and key input. The platform (the SDL window, the headless touch driver)
// feeds raw events at any time; they are applied at the start of the next frame
// (Engine::frameStart), so every frame sees one consistent state:
//   - a finger that went down shows Began for one frame, then Moved or Stationary, then Ended
//     (or Canceled) for one frame, and is gone the frame after;
//   - per finger and frame, either its down, its moves (coalesced) or its up is applied, so a
//     quick tap still shows Began in one frame and Ended in the next.
// The left mouse button is one more finger. With multi-touch off only the first finger counts.
//
// Routing of a press: the UI is asked first (setUiRouter). A press the UI takes is the UI's
// until it ends; the world's object handlers (PointerHandler) see only presses the UI left.
// Raw touches (touchCount, getTouch) always list every finger; Touch::claimedByUi tells.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "platform/physics.h"

namespace q3d {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;               // small number, stable while the finger is down
    glm::vec2 position{0.0f};       // screen pixels, origin bottom left
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    bool claimedByUi = false;
};

enum class Key { Escape, Return, Backspace, Tab, Space, Left, Right, Up, Down, Delete, Home, End };

// What the UI gets: every event of every finger; Down is answered with whether the UI took it.
enum class PointerPhase { Down, Move, Up, Cancel };
struct PointerEvent {
    int fingerId = 0;
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};
};
using UiRouter = std::function<bool(const PointerEvent&)>;

// ---- Object handlers ---------------------------------------------------------------------
// A mixin for components: active, enabled handlers on the object whose collider is under the
// primary press (ray from the main camera against Input::pointerLayerMask) are called at the
// start of the frame, before update. A pointer exists only while the press is held, as with
// fingers on a phone.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onMouseDown() {}        // the press began over this object
    virtual void onMouseEnter() {}       // the held pointer came over this object
    virtual void onMouseOver() {}        // every frame the held pointer is over this object
    virtual void onMouseExit() {}        // the held pointer left this object (not sent when the press ends)
    virtual void onMouseDrag() {}        // every frame while the press that began here is held
    virtual void onMouseUp() {}          // the press that began here ended, wherever it ended
    virtual void onMouseUpAsButton() {}  // ... and it ended over this object
};

class Input {
  public:
    // ---- Queries (game code) ----
    static int touchCount();
    static Touch getTouch(int index);  // 0 = the first finger down; a default Touch when out of range
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);

    // The primary press: the first finger (or the left mouse button).
    static bool getMouseButton(int button = 0);      // held this frame (ended presses excluded)
    static bool getMouseButtonDown(int button = 0);  // began this frame
    static bool getMouseButtonUp(int button = 0);    // ended this frame
    static glm::vec2 mousePosition();                // its latest position
    static glm::vec2 scrollDelta();                  // mouse wheel this frame

    static bool getKeyDown(Key key);                               // pressed this frame
    static bool getKey(Key key);                                   // held
    static bool backPressed() { return getKeyDown(Key::Escape); }  // Escape is the back key

    // Layers that the object handlers' ray can hit (default: all but IgnoreRaycast).
    static LayerMask pointerLayerMask();
    static void setPointerLayerMask(LayerMask mask);
    static void setUiRouter(UiRouter router);  // an empty router: everything goes to the world

    // ---- Feeding (platform back-ends and the test harness) ----
    // deviceFinger: the device's id of a finger (any number; the mouse uses its own).
    static void touchDown(std::int64_t deviceFinger, const glm::vec2& screenPoint);
    static void touchMove(std::int64_t deviceFinger, const glm::vec2& screenPoint);
    static void touchUp(std::int64_t deviceFinger, const glm::vec2& screenPoint);
    static void touchCancel(std::int64_t deviceFinger);
    static void mouseDown(const glm::vec2& screenPoint);
    static void mouseMove(const glm::vec2& screenPoint);  // tracked as the pointer only while held
    static void mouseUp(const glm::vec2& screenPoint);
    static void mouseWheel(const glm::vec2& delta);
    static void keyDown(Key key);
    static void keyUp(Key key);
    // Focus loss: every finger is canceled and every key released.
    static void cancelAll();
    // Forgets all state, queued events, the router, the observer and the settings (tests).
    static void reset();
    // Told of every touch as it is fed, before the next frame applies it: a recording.
    using FeedObserver =
        std::function<void(TouchPhase phase, std::int64_t deviceFinger, const glm::vec2& point)>;
    static void setFeedObserver(FeedObserver observer);
    // The same for every key pressed or released.
    using KeyObserver = std::function<void(Key key, bool down)>;
    static void setKeyObserver(KeyObserver observer);
};

}  // namespace q3d
