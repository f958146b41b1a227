/*
 * Ties the virtual clock and HTTP polling to the engine's frames, so game time passes only as a
 * test runs frames.
 */
#include "support/TestHarness.h"

#include "platform/http.h"

namespace q3d::test {

Harness::Harness(double frameSeconds) : frameSeconds_(frameSeconds) {
    q3d::engine().reset();
    clockHook_ = q3d::engine().frameEnd.subscribe([this](double s) { clock_.advance(s); });
    httpHook_ = q3d::engine().frameStart.subscribe([] { q3d::http().poll(); });
}

Harness::~Harness() {
    q3d::engine().reset();
    q3d::engine().frameEnd.unsubscribe(clockHook_);
    q3d::engine().frameStart.unsubscribe(httpHook_);
}

void Harness::load(const std::string& scene) { q3d::engine().loadSceneNow(scene); }

void Harness::advance(double seconds) {
    // The tolerance stops rounding residue from the subtractions from running an extra, almost
    // empty frame.
    while (seconds > 1e-9) {
        // At 1/60 s a frame, advance(0.04) runs two full frames and a last one of about 0.0067 s.
        const double step = seconds < frameSeconds_ ? seconds : frameSeconds_;
        q3d::engine().frame(step);
        seconds -= step;
    }
}

void Harness::frames(int count) {
    for (int i = 0; i < count; ++i) q3d::engine().frame(frameSeconds_);
}

}  // namespace q3d::test
