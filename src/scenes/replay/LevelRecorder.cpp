/*
 * Gathers touches and keys from the input observers into one log and writes it to disk once. Each
 * frame end refreshes the level's data and asks levelOutcome whether the level is over; the first
 * outcome, or destruction before one, leads to finish.
 */
#include "scenes/replay/LevelRecorder.h"

#include <cstdio>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/log.h"
#include "scenes/replay/LevelOutcome.h"
#include "storage/GameSettings.h"
#include "storage/LevelRun.h"

namespace q3d {

LevelRecorder::LevelRecorder(std::filesystem::path file, unsigned seed) : file_(std::move(file)) {
    log_.seed = seed;
    Input::setFeedObserver([this](TouchPhase phase, std::int64_t finger, const glm::vec2& point) {
        log_.events.push_back({engine().time().frameCount, phase, finger, point, std::nullopt, false});
    });
    Input::setKeyObserver([this](Key key, bool down) {
        InputLogEvent e;
        e.step = engine().time().frameCount;
        e.key = key;
        e.down = down;
        log_.events.push_back(e);
    });
    hook_ = engine().frameEnd.subscribe([this](double) { frameEnded(); });
}

LevelRecorder::~LevelRecorder() { finish(); }

// Without a level the number stays as it was, 1 at first. The values of the frame in which the
// level ends are the ones written.
void LevelRecorder::frameEnded() {
    if (written_) return;
    if (levelRun().gameLevel) log_.level = levelRun().gameLevel->levelNo;
    log_.mode = gameSettings().gamePlayMode;
    log_.width = screen().width;
    log_.height = screen().height;
    if (const auto outcome = levelOutcome()) {
        log_.outcome = *outcome;
        log_.hash = levelStateHash(*outcome);
        finish();
    }
}

void LevelRecorder::finish() {
    if (written_) return;
    // Set first, so the destructor's call after a finished level does not write again.
    written_ = true;
    // The observers and the hook capture this, so they must not outlive the recorder.
    Input::setFeedObserver(nullptr);
    Input::setKeyObserver(nullptr);
    if (hook_ >= 0) engine().frameEnd.unsubscribe(hook_);
    hook_ = -1;
    if (!writeInputLog(file_, log_)) {
        log::error("The recording cannot be written to " + file_.string());
        std::fprintf(stderr, "quillo3d: the recording %s cannot be written\n", file_.string().c_str());
    }
}

}  // namespace q3d
