#pragma once
// What the game shows its page.
#include <string>

#include "platform/engine/FrameStats.h"

namespace q3d::web {

// document.body.dataset.scene: the scene just loaded (the page's tests wait on it), and
// dataset.sceneMs: when, in milliseconds since the page opened.
void showScene(const std::string& name);
// The frame timings so far, in <pre id="stats"> when the page has one (?stats=1).
void showFrameSummary(const FrameStats::Summary& summary);
// document.body.dataset.ended: the game's loop is over (the tab stays as the last frame left it).
void gameEnded();

}  // namespace q3d::web
