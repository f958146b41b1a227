/*
 * Plays a parsed script against the running engine, feeding touches, keys and text through an
 * InputFeed. Each frame end adds to the game clock, moves the drags under way, then runs the steps
 * that have come due in order. A failed check or screenshot stops the script with an exit code and
 * asks the engine to quit; finish() gives that code after the run and reports where the script was
 * cut short.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/render/Renderer.h"
#include "platform/ui.h"

namespace q3d {
namespace {

using Kind = ScriptStep::Kind;

void say(const ScriptStep& step, const std::string& what) {
    std::fprintf(stderr, "quillo3d: script line %d: %s\n", step.line, what.c_str());
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, std::unique_ptr<InputFeed> feed,
                           glm::vec2 windowSize, bool endsOnItsOwn)
    : steps_(std::move(steps)), feed_(std::move(feed)), window_(windowSize), endsOnItsOwn_(endsOnItsOwn) {
    hook_ = engine().frameEnd.subscribe([this](double seconds) { onFrameEnd(seconds); });
}

// The subscription holds `this`, so it must not outlive the player.
ScriptPlayer::~ScriptPlayer() { engine().frameEnd.unsubscribe(hook_); }

void ScriptPlayer::onFrameEnd(double seconds) {
    // Game time: a frame longer than the engine's longest step counts as that step, as it does
    // for the game, so a slow machine does not run the steps ahead of the game.
    elapsed_ += std::min(seconds, engine().time().maximumDeltaTime);
    // Before new steps run, so a drag begun in this frame first moves in the next one.
    moveDrags();
    while (next_ < steps_.size() && due(steps_[next_].at)) run(steps_[next_++]);
    if (endsOnItsOwn_) endAfterLastStep();
}

void ScriptPlayer::endAfterLastStep() {
    // Nobody is there to close a headless run: without this it would run for ever.
    if (engine().quitRequested() || steps_.empty() || next_ < steps_.size()) return;
    // The parser sets a duration only for drags; for other steps it is 0 and the wait is just the
    // closing delay.
    const ScriptStep& last = steps_.back();
    // A drag's step lasts until its finger is lifted.
    if (!due(last.at + last.duration + EndAfterLastStepSeconds)) return;
    std::fprintf(stderr, "quillo3d: script line %d was the last step and there is no quit: the run ends\n",
                 last.line);
    engine().requestQuit();
}

void ScriptPlayer::moveDrags() {
    std::erase_if(drags_, [this](const ScriptStep* d) {
        if (!due(d->at + d->duration)) {
            // A drag at 2 s lasting 0.5 s is 0.4 done at 2.2 s, so going from x 100 to 200 it
            // stands at 140.
            const auto progress = static_cast<float>((elapsed_ - d->at) / d->duration);
            feed_->touchMove(d->line, fraction(d->from + (d->to - d->from) * progress));
            return false;
        }
        // The last move lands exactly on the end point, however the frames fell.
        feed_->touchMove(d->line, fraction(d->to));
        feed_->touchUp(d->line, fraction(d->to));
        return true;
    });
}

void ScriptPlayer::run(const ScriptStep& step) {
    say(step, step.text);
    switch (step.kind) {
        case Kind::Tap:
            // The line number serves as the finger's id, so drags that overlap in time stay apart.
            feed_->touchDown(step.line, fraction(step.from));
            feed_->touchUp(step.line, fraction(step.from));
            break;
        case Kind::Drag:
            feed_->touchDown(step.line, fraction(step.from));
            // Points into steps_, which therefore must not be changed while a drag is under way.
            drags_.push_back(&step);
            break;
        case Kind::Back:
            feed_->backKey();
            break;
        case Kind::Screenshot:
            if (!renderer().saveScreenshot(step.argument)) {
                say(step, "the screenshot " + step.argument + " could not be written");
                stop(ExitCode::Usage);
            }
            break;
        case Kind::ExpectScene: {
            const Scene* scene = engine().activeScene();
            const std::string found = scene ? scene->name() : "no scene";
            if (found != step.argument) {
                say(step, "expected the scene " + step.argument + ", found " + found);
                stop(ExitCode::CheckFailed);
            }
            break;
        }
        case Kind::Type:
            if (!ui::wantsTextInput()) {
                say(step, "no text field has the focus to type into");
                stop(ExitCode::CheckFailed);
                break;
            }
            feed_->text(step.argument);
            break;
        case Kind::Quit:
            engine().requestQuit();
            break;
    }
}

void ScriptPlayer::stop(ExitCode code) {
    code_ = code;
    // Ends the loop in onFrameEnd and keeps finish() from reporting the skipped steps as
    // unreached.
    next_ = steps_.size();
    engine().requestQuit();
}

ExitCode ScriptPlayer::finish() {
    if (next_ < steps_.size()) {
        const ScriptStep& first = steps_[next_];
        std::fprintf(stderr, "quillo3d: script line %d: the run ended at %.2f s, before this step ran\n",
                     first.line, elapsed_);
        // Only a skipped scene check or typing fails the run; unreached taps, drags, keys,
        // screenshots or a quit are just reported.
        const bool unchecked = std::any_of(
            steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end(),
            [](const ScriptStep& s) { return s.kind == Kind::ExpectScene || s.kind == Kind::Type; });
        if (unchecked && code_ == ExitCode::Ok) code_ = ExitCode::CheckFailed;
        next_ = steps_.size();
    }
    return code_;
}

}  // namespace q3d
