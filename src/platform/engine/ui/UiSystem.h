#pragma once
// The UI's runtime: finds the canvases, walks them in draw order, answers hit tests, takes
// the presses the input asks it about (UI first, then the world), keeps the keyboard focus
// for input fields, and builds the frame's draw list for the back-end.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/ui/GlyphAtlas.h"
#include "platform/engine/ui/PictureLibrary.h"
#include "platform/engine/ui/UiBackend.h"
#include "platform/engine/ui/UiDrawList.h"
#include "platform/engine/ui/UiPointerHandler.h"
#include "platform/input.h"

namespace q3d {

class Canvas;
class Graphic;
class InputField;
class Component;

class UiSystem {
  public:
    static UiSystem& instance();

    // Raycast targets under a screen point, topmost first (drawn last = hit first), within
    // their masks, in groups that block raycasts.
    std::vector<Graphic*> raycastAll(const glm::vec2& screenPoint) const;
    Graphic* raycast(const glm::vec2& screenPoint) const;
    // The handler a press at the point would go to (null: none, or the UI does not take it).
    UiPointerHandler* handlerAt(const glm::vec2& screenPoint) const;
    // Whether a press at the point would go to the UI. Asks of one frame share the UI's
    // raycast areas, gathered once on the first ask.
    bool blocksPointer(const glm::vec2& screenPoint);

    // Canvases tell the system when they are switched on and off.
    void addCanvas(Canvas& c);
    void removeCanvas(const Canvas& c);

    // The input's router: true when the UI takes the press.
    bool route(const PointerEvent& e);
    // Sets the router now and again after every frame (the input may be reset between frames).
    void installRouter();

    void buildDrawList(UiDrawList& out);
    // The overlay pass: builds and draws through the back-end (nothing without one).
    void draw();
    void setBackend(std::unique_ptr<UiBackend> backend);
    bool hasBackend() const { return static_cast<bool>(backend_); }
    GlyphAtlas& atlas() { return atlas_; }
    PictureLibrary& pictures() { return pictures_; }

    // Keyboard focus.
    InputField* focused() const;
    void setFocus(InputField* field);
    void textInput(const std::string& utf8);
    void textBackspace();
    void textSubmit();

    // Whether a control (a scroll list, a slider) owns the drag of this finger now; a drag
    // no control owns is left to gestures (UiPointerHandler.h has the rule).
    bool dragTakenByControl(int fingerId);

    // Drops presses, focus and glyphs (tests, scene changes keep working without it).
    void reset();

  private:
    UiSystem();
    struct Press {
        int fingerId = 0;
        Handle<Component> target;  // may be empty: the press is the UI's but nothing handles it
        Handle<Component> origin;  // the graphic hit
        glm::vec2 start{0.0f};
        glm::vec2 last{0.0f};
        bool dragging = false;
        bool captured = false;           // the handler pressed takes every move
        DragAxis axis = DragAxis::None;  // the drag's first clear direction, once past the slop
    };
    Press* press(int fingerId);
    void endPress(int fingerId);
    bool dispatch(const PointerEvent& e);
    std::vector<Canvas*> canvasesInOrder() const;

    // A raycast target as seen from the screen, for blocksPointer.
    struct BlockingArea {
        glm::mat3 fromScreen{1.0f};
        UiRect rect;
        bool clipped = false;
        UiRect clip;
    };

    std::vector<Handle<Canvas>> canvases_;  // enabled canvases, in the order they were enabled
    std::vector<BlockingArea> blocking_;
    std::uint64_t blockingFrame_ = 0;
    bool blockingKnown_ = false;
    std::vector<Press> presses_;
    Handle<Component> focus_;
    GlyphAtlas atlas_;
    PictureLibrary pictures_;
    std::unique_ptr<UiBackend> backend_;
    UiDrawList list_;
    bool routerWanted_ = false;
};

}  // namespace q3d
