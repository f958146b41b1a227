// makeWindowInputFeed: scripted touches, keys and text as SDL events, read by SdlEventPump like real ones.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/input_feed.h"
#include "platform/log.h"

namespace q3d {
namespace {

// Far from the small ids real touch screens give their fingers.
constexpr SDL_FingerID kScriptedFingerBase = 9000;

class WindowInputFeed final : public InputFeed {
  public:
    void touchDown(int finger, const glm::vec2& at) override { pushFinger(SDL_FINGERDOWN, finger, at); }
    void touchMove(int finger, const glm::vec2& at) override { pushFinger(SDL_FINGERMOTION, finger, at); }
    void touchUp(int finger, const glm::vec2& at) override { pushFinger(SDL_FINGERUP, finger, at); }

    // Press and release are queued together, so one pump() normally handles both; the pump maps
    // this key to Escape.
    void backKey() override {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = SDLK_AC_BACK;
            e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
            push(e);
        }
    }

    // SDL carries text in events of a fixed size: longer text goes in pieces, each cut at a
    // character's start so no piece holds half a character.
    void text(const std::string& utf8) override {
        constexpr std::size_t room = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
        for (std::size_t at = 0; at < utf8.size();) {
            std::size_t end = std::min(at + room, utf8.size());
            while (end < utf8.size() && end > at + 1 &&
                   (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
                --end;
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            utf8.copy(e.text.text, end - at, at);
            push(e);
            at = end;
        }
    }

  private:
    // The position is handed over unscaled, so it must be in fractions of the window from the top
    // left: (0.5, 0.25) on a 1600x1200 screen reaches Input as (800, 900).
    static void pushFinger(Uint32 type, int finger, const glm::vec2& at) {
        SDL_Event e{};
        e.type = type;
        // Finger 2 becomes 9002; down, move and up must use the same number to count as one touch.
        e.tfinger.fingerId = kScriptedFingerBase + finger;
        e.tfinger.x = at.x;
        e.tfinger.y = at.y;
        e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
        push(e);
    }

    static void push(SDL_Event& e) {
        // SDL copies the event into its queue, so the caller's local may go.
        if (SDL_PushEvent(&e) < 0) log::system(std::string("A scripted event was lost: ") + SDL_GetError());
    }
};

}  // namespace

std::unique_ptr<InputFeed> makeWindowInputFeed() { return std::make_unique<WindowInputFeed>(); }

}  // namespace q3d
