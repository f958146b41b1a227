#pragma once
// The autoplay bot: plays levels of the triple mode through the same input path a finger
// uses (press over an object's screen point, release over it; boosters and panels by their
// buttons) and prints one JSON line per level:
//   {"level":3,"mode":800,"outcome":"won","secondsUsed":41,"stars":12,"taps":27,
//    "bot":"careful","time":65,"kinds":9,"secondsLeft":23.6,"worstBar":4}
// outcome is "won", "time_up" or "out_of_moves"; time and kinds are the level row's,
// secondsLeft the clock at the end and worstBar the fullest the slot bar got (triple mode).
// After a win it banks the stars with the plain claim and goes on with the next-level
// button; after the last level it quits. When the home offers nothing to play (no level left,
// or none at all, or no lives) it stops at once with one line saying why, e.g.
//   {"autoplay":"stopped","reason":"no_level","level":9000}      reason: "no_level" or "no_lives"
// In the pair mode ("mode":900) it drags each object onto the platform, then its twin, and
// after the claim starts the next level from the home scene's play control.
#include <cstdio>
#include <functional>
#include <string>

#include "app/LaunchOptions.h"

namespace q3d {

struct BotOptions {
    int levels = 1;     // levels to play from the current one
    double pace = 0.0;  // seconds of game time between taps (the steady model)
    BotModel model = BotModel::Steady;
    unsigned seed = 1;  // seeds the game's generator (shuffles, spawn positions)
    // Where the JSON lines go (stdout by default).
    std::function<void(const std::string&)> emit;
    // Told of every tap on a field object, with its screen point, just before it is made.
    std::function<void(float x, float y)> onTap;
    // While it says so, the bot taps nothing on the field (the board report measures the drop).
    std::function<bool()> holdTaps;
    bool quitWhenDone = true;      // ask the engine to quit after the last level
    std::function<void()> onDone;  // told once, after the last level
    // Told once when the bot stopped because nothing could be played; the engine then quits.
    std::function<void()> onStopped;
};

// Starts the bot: a persistent object that waits for the level scene and plays. Call once,
// before or after the first scene loads.
void startAutoplay(const BotOptions& options);

}  // namespace q3d
