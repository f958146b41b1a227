#pragma once
// The size of the game's drawable area in pixels (the window, or a virtual screen in
// headless runs). Screen points have their origin at the bottom left, y up.
//
// The safe area: parts of the screen at the top and bottom edges that something other than
// the game's layout covers (an ad banner, a notch). Whoever covers an edge reserves it under
// its own name; the level layouts keep clear of what is covered.
#include <string>

namespace q3d {

struct Screen {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
};

Screen& screen();

// Pixels covered at each edge.
struct ScreenInsets {
    float top = 0.0f;
    float bottom = 0.0f;
};

// Sets (or, with zeros, clears) what `owner` covers; reservations of different owners at the
// same edge overlap rather than add up.
void reserveScreenEdges(const std::string& owner, ScreenInsets covered);
// The largest reservation at each edge.
ScreenInsets safeInsets();
// Drops every reservation (tests).
void clearScreenReservations();

}  // namespace q3d
