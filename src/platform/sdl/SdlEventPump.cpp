/*
 * pump() drains SDL's queue once a frame, and handle() turns the events it knows into calls on
 * Input, ui or the engine. Pointer positions leave here in screen() pixels with the origin at the
 * bottom left, so syncScreenSize() has to fill screen() before the first event is handled; the
 * frame loop calls it ahead of its first pump(). A quit event clears open_, which nothing here
 * sets again, so pump() stays false from then on.
 */
#include "platform/sdl/SdlEventPump.h"

#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace q3d {
namespace {

// Works on keycodes, so the keyboard layout decides. A key with no match gives nullopt, and
// handle() then sends nothing to Input for it.
std::optional<Key> toKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back button
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            return std::nullopt;
    }
}

}  // namespace

void SdlEventPump::syncScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // The drawable size is asked first because on a high-DPI display it can exceed the window
    // size: an 800x600 window may have 1600x1200 pixels.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    // Without a positive size the old one stays, so positions are not scaled by zero.
    if (w > 0 && h > 0) {
        screen().width = w;
        screen().height = h;
    }
}

// With an 800 wide window and a 1600 wide screen, x = 100 becomes 200. The window size is read on
// each call, and a zero width divides by 1 instead.
float SdlEventPump::toScreenX(int x) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return static_cast<float>(x) * static_cast<float>(screen().width) / static_cast<float>(ww > 0 ? ww : 1);
}

// The flip is done after scaling, in pixels: with a 600 high window and a 1200 high screen, y =
// 150 gives 1200 - 300 = 900.
float SdlEventPump::toScreenY(int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float scale = static_cast<float>(screen().height) / static_cast<float>(wh > 0 ? wh : 1);
    return static_cast<float>(screen().height) - static_cast<float>(y) * scale;
}

bool SdlEventPump::pump() {
    // The on-screen keyboard (or the IME) is up only while an input field has the focus.
    const bool wantText = ui::wantsTextInput();
    // Compared with SDL's own state, so text input is started or stopped only on a change, not in
    // each frame.
    if (wantText != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wantText) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // Events queued behind a quit are still handled before this returns false.
    return open_;
}

void SdlEventPump::handle(const SDL_Event& e) {
    // The size is read afresh for each event, so a resize in the queue already counts for the
    // events behind it.
    const auto w = static_cast<float>(screen().width);
    const auto h = static_cast<float>(screen().height);
    switch (e.type) {
        case SDL_QUIT:
            open_ = false;
            // Both are needed: open_ makes the frame loop stop before another frame, and the
            // engine learns that a quit is under way.
            engine().requestQuit();
            break;
        // Touches synthesised from the mouse (and the reverse) are switched off by hints, so a
        // finger counts once.
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window from the top left, so they
            // bypass toScreenX and toScreenY. On a 1600x1200 screen (0.25, 0.25) becomes (400,
            // 900).
            Input::touchDown(static_cast<std::int64_t>(e.tfinger.fingerId),
                             {e.tfinger.x * w, (1.0f - e.tfinger.y) * h});
            break;
        case SDL_FINGERMOTION:
            Input::touchMove(static_cast<std::int64_t>(e.tfinger.fingerId),
                             {e.tfinger.x * w, (1.0f - e.tfinger.y) * h});
            break;
        case SDL_FINGERUP:
            Input::touchUp(static_cast<std::int64_t>(e.tfinger.fingerId),
                           {e.tfinger.x * w, (1.0f - e.tfinger.y) * h});
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The device check drops mouse events made from touches even if the hint did not take
            // effect.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                Input::mouseDown({toScreenX(e.button.x), toScreenY(e.button.y)});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                Input::mouseUp({toScreenX(e.button.x), toScreenY(e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::mouseMove({toScreenX(e.motion.x), toScreenY(e.motion.y)});
            break;
        case SDL_MOUSEWHEEL:
            // Wheel steps stay in SDL's units and are not scaled to pixels.
            Input::mouseWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_TEXTINPUT:
            ui::textInput(e.text.text);
            break;
        case SDL_KEYDOWN:
            // Held backspace repeats in a text field, as on every keyboard.
            if (e.key.keysym.sym == SDLK_BACKSPACE && ui::wantsTextInput()) ui::textBackspace();
            // Repeats are left out, so holding Return submits once. The key still goes on to Input
            // below.
            if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                ui::wantsTextInput() && !e.key.repeat) {
                ui::textSubmit();
            }
            // A held key reaches Input as one keyDown, although the text field above takes each
            // backspace repeat.
            if (auto k = toKey(e.key.keysym.sym); k && !e.key.repeat) Input::keyDown(*k);
            break;
        case SDL_KEYUP:
            if (auto k = toKey(e.key.keysym.sym)) Input::keyUp(*k);
            break;
        case SDL_APP_LOWMEMORY:
            engine().notifyLowMemory();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine().notifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine().notifyPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    syncScreenSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Cancelled before the engine hears of the lost focus, since a release that
                    // happens over another window may not be reported here.
                    Input::cancelAll();
                    engine().notifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine().notifyFocus(true);
                    break;
                // Minimising gives the same notice as a phone app going to the background. No
                // pause state is kept here, so notices are passed on as they come.
                case SDL_WINDOWEVENT_MINIMIZED:
                    engine().notifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    engine().notifyPause(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace q3d
