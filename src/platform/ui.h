#pragma once
// The UI toolkit: widgets as components on game objects under a Canvas (1080x1920 portrait
// reference, scaled to the window), drawn over the 3D scene in hierarchy order, hit-tested
// topmost first before touches reach the world. Works headless: layout, hit tests, input
// fields and scroll lists need no GL.
//
//   GameObject& canvas = ui::canvas();                                   // "Canvas", sorting 0
//   Image& dlg = ui::panel(canvas, ui::at(0, 0, 900, 700), ui::colors::card, 48);
//   ui::label(dlg.gameObject(), "Level 12", 72, TextAnchor::UpperCenter);
//   Button& ok = ui::button(dlg.gameObject(), "OK", [] { ... }, ui::at(0, -250, 420, 140));
//   ok.interactable = false;                                             // greyed, takes no click
//   ui::fade(group, 0.0f, 0.25f);                                        // canvas-group alpha tween
//   ui::fillTo(ring, 0.0f, 90.0f);                                       // emptying ring
//
// Units are canvas units; positions are offsets of an element's pivot from its anchor point
// and live in the object's local position, so engine().tweens().moveLocal / scaleTo animate
// UI as they animate 3D objects.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/FontSource.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/Palette.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UiSystem.h"

namespace q3d::ui {

// ---- Placement in the parent's rectangle ---------------------------------------------------
// Centred anchors: (x, y) is the element's centre from the parent's centre.
Place at(float x, float y, float width, float height);
// Stretched over the parent, `inset` units in from every edge.
Place fill(float inset = 0.0f);
Place fill(float left, float bottom, float right, float top);
// Anchored at one of the nine points of the parent (the pivot at the same point of the
// element), moved by offset: corner(TextAnchor::UpperRight, {-40, -40}, {120, 120}).
Place corner(TextAnchor where, const glm::vec2& offset, const glm::vec2& size);
// A band across the parent's full width at its top or bottom edge.
Place topBand(float height, float inset = 0.0f);
Place bottomBand(float height, float inset = 0.0f);

// ---- Builders: each makes a child object of `parent` and returns its main component -------
// A root canvas object (named "Canvas" unless told) in the loaded scene.
GameObject& canvas(const std::string& name = "Canvas", int sortingOrder = 0);
// An empty element (a container to move, scale or fade as one).
GameObject& element(GameObject& parent, const std::string& name, const Place& place = fill());
Image& image(GameObject& parent, const Place& place, const glm::vec4& color, const Sprite& sprite = {});
// A rounded panel; with `shadow` a soft drop shadow is drawn under it.
Image& panel(GameObject& parent, const Place& place, const glm::vec4& color, float radius = 40.0f,
             bool shadow = false);
Image& circle(GameObject& parent, const Place& place, const glm::vec4& color);
Image& ring(GameObject& parent, const Place& place, const glm::vec4& color, float width);
// An icon drawn from a font glyph ("★", "♥", "⚙", "✓", "✕", "▶", "⏸": DejaVu Sans has them).
Image& icon(GameObject& parent, const std::string& glyph, const Place& place, const glm::vec4& color);
// A full-screen dim layer that swallows touches (behind dialogs).
Image& backdrop(GameObject& parent, const glm::vec4& color = colors::dim);
Text& label(GameObject& parent, const std::string& text, float size,
            TextAnchor align = TextAnchor::MiddleCenter, const Place& place = fill(),
            const glm::vec4& color = colors::ink);
// Bold type with the soft drop shadow of titles and counters; returns the same text.
Text& bold(Text& text);
// Sets a label's text when the label still exists (labels die with their screens).
void setText(const Handle<Text>& label, const std::string& value);

struct ButtonStyle {
    glm::vec4 color = colors::green;
    glm::vec4 textColor = colors::white;
    float radius = 44.0f;
    float fontSize = 56.0f;
    bool shadow = true;
};
Button& button(GameObject& parent, const std::string& text, std::function<void()> onClick,
               const Place& place = at(0, 0, 420, 140), const ButtonStyle& style = {});
// A round button showing a glyph (close "✕", settings "⚙", ...).
Button& iconButton(GameObject& parent, const std::string& glyph, std::function<void()> onClick,
                   const Place& place, const glm::vec4& color = colors::orange,
                   const glm::vec4& glyphColor = colors::white);
Toggle& toggle(GameObject& parent, const Place& place, bool isOn, std::function<void(bool)> onChange = {});
Slider& slider(GameObject& parent, const Place& place, float minValue, float maxValue, float value,
               std::function<void(float)> onChange = {});
InputField& inputField(GameObject& parent, const Place& place, const std::string& placeholder,
                       int characterLimit = 0, float fontSize = 52.0f);
// A vertical scroll list: a masked viewport, content with a LayoutGroup (add rows as children
// of scroll.content->gameObject()), and a slim scrollbar at the right edge. It keeps moving
// with inertia after a fling and stops at its ends.
ScrollRect& scrollList(GameObject& parent, const Place& place, float spacing = 16.0f);
CanvasGroup& group(GameObject& o);  // the object's CanvasGroup, added when missing

// ---- Tweens of UI properties (engine().tweens().value underneath; killed with the object) --
TweenRef fade(CanvasGroup& g, float alpha, float seconds);
TweenRef fadeTo(Graphic& g, float alpha, float seconds);
TweenRef colorTo(Graphic& g, const glm::vec4& color, float seconds);
TweenRef fillTo(Image& image, float amount, float seconds);

// ---- Platform hooks -----------------------------------------------------------------------
// The window: after its GL context is current and the renderer attached, call
// attachWindowBackend() (TrueType glyphs from DejaVu, the GL UI renderer as an overlay pass);
// call detachWindowBackend() before the context goes. False (logged) when the GL side fails;
// the game then runs with an invisible UI.
bool attachWindowBackend();
void detachWindowBackend();
// Keyboard text for the focused input field: typed UTF-8 (SDL_TEXTINPUT), backspace, enter.
// wantsTextInput() tells the window when to start or stop the platform's text input.
void textInput(const std::string& utf8);
void textBackspace();
void textSubmit();
bool wantsTextInput();
// Hit tests in screen pixels (origin bottom left): the topmost raycast target / whether a
// press there would go to the UI.
Graphic* raycast(const glm::vec2& screenPoint);
bool blocksPointer(const glm::vec2& screenPoint);
// Whether a control (a scroll list, a slider) owns the drag of this finger (Touch::fingerId)
// now; gestures leave such drags alone (UiPointerHandler.h has the rule).
bool dragTakenByControl(int fingerId);

}  // namespace q3d::ui
