/*
 * Logs an error that escapes a sequence, and builds the awaiters a sequence waits on. The builders
 * only fill in a WaitState; the wait is registered when co_await suspends and passes that state to
 * suspendCurrent.
 */
#include "platform/engine/Task.h"

#include <exception>
#include <string>

#include "platform/log.h"

namespace q3d {

void Task::promise_type::unhandled_exception() {
    // A sequence step failed: log it and let the sequence end, never the frame loop.
    try {
        // Rethrowing is how the handlers below get at the error's type. Once this function
        // returns, the coroutine goes to its final suspend, so a sequence awaiting it resumes as
        // after a normal end.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        log::error(std::string("Sequence stopped by an error: ") + e.what());
    } catch (...) {
        log::error("Sequence stopped by an unknown error");
    }
}

detail::WaitAwaiter waitSeconds(double seconds) { return {WaitState{WaitKind::Seconds, seconds, 0, {}}}; }
detail::WaitAwaiter waitSecondsRealtime(double seconds) {
    return {WaitState{WaitKind::RealSeconds, seconds, 0, {}}};
}
detail::WaitAwaiter nextFrame() { return {WaitState{WaitKind::Frame, 0.0, 0, {}}}; }
detail::WaitAwaiter endOfFrame() { return {WaitState{WaitKind::EndOfFrame, 0.0, 0, {}}}; }
detail::WaitAwaiter nextFixedStep() { return {WaitState{WaitKind::FixedStep, 0.0, 0, {}}}; }
detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {WaitState{WaitKind::Until, 0.0, 0, std::move(condition)}};
}

}  // namespace q3d
