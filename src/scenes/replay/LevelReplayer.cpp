/*
 * Drives a level from a recorded log, one step at each frameEnd. Every call first looks for an
 * outcome; once there is one it prints the result and feeds nothing more. Until then next_ walks
 * forward through the events as their frames come up. The log's own outcome and hash are not
 * compared here, only the replay's are printed.
 */
#include "scenes/replay/LevelReplayer.h"

#include <cstdio>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/json.h"
#include "scenes/replay/LevelOutcome.h"

namespace q3d {

LevelReplayer::LevelReplayer(InputLog log, std::string file) : log_(std::move(log)), file_(std::move(file)) {
    hook_ = engine().frameEnd.subscribe([this](double) { frameEnded(); });
}

LevelReplayer::~LevelReplayer() {
    if (hook_ >= 0) engine().frameEnd.unsubscribe(hook_);
}

void LevelReplayer::frameEnded() {
    if (done_) return;
    if (const auto outcome = levelOutcome()) {
        done_ = true;
        // The file name goes through Json so that quotes and backslashes in it are escaped; the
        // outcome words and hex digits need no escaping.
        const std::string line = R"({"replay":)" + Json(file_).dump() + R"(,"level":)" +
                                 std::to_string(log_.level) + R"(,"outcome":")" + *outcome + R"(","hash":")" +
                                 levelStateHash(*outcome) + "\"}";
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        engine().requestQuit();
        return;
    }
    // Fed at the end of the frame they were recorded in, as the recording's touches were:
    // the next frame applies them.
    const std::uint64_t frame = engine().time().frameCount;
    // An event of step 130 waits while the frame is 129 and is fed at 130. With <=, an event whose
    // frame has already passed is fed at once instead of blocking those behind it.
    for (; next_ < log_.events.size() && log_.events[next_].step <= frame; ++next_) {
        const InputLogEvent& e = log_.events[next_];
        if (e.key) {
            if (e.down) {
                Input::keyDown(*e.key);
            } else {
                Input::keyUp(*e.key);
            }
            continue;
        }
        switch (e.phase) {
            case TouchPhase::Began:
                Input::touchDown(e.finger, e.point);
                break;
            case TouchPhase::Ended:
                Input::touchUp(e.finger, e.point);
                break;
            case TouchPhase::Canceled:
                Input::touchCancel(e.finger);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Input::touchMove(e.finger, e.point);
                break;
        }
    }
}

}  // namespace q3d
