#pragma once
// Translates SDL events into the game's input, screen size and application notices.
#include <SDL.h>

namespace q3d {

class SdlEventPump {
  public:
    explicit SdlEventPump(SDL_Window* window) : window_(window) {}

    // Handles every queued event; false once the window was closed.
    bool pump();
    // Updates screen() from the window's drawable size.
    void syncScreenSize();

  private:
    void handle(const SDL_Event& e);
    // Window coordinates (origin top left) -> screen points (pixels, origin bottom left).
    float toScreenX(int x) const;
    float toScreenY(int y) const;

    SDL_Window* window_;
    bool open_ = true;
};

}  // namespace q3d
