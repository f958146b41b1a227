/*
 * Keeps one deadline and one queue for the whole process: the deadline alone decides whether the
 * gate is closed, and the queue goes out only through firstSaveAnswered.
 */
#include "app/CredentialGate.h"

#include <utility>

#include "platform/process_reset.h"

namespace q3d {

namespace {
const ProcessResetJoin joined(ResetLayer::App, "CredentialGate", [] { CredentialGate::reset(); });
}  // namespace

CredentialGate::Clock::time_point& CredentialGate::openAt() {
    static Clock::time_point at{};
    return at;
}

std::vector<std::function<void()>>& CredentialGate::held() {
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

void CredentialGate::firstSaveSent(Clock::duration timeout) {
    if (!closed()) openAt() = Clock::now() + timeout;
}

void CredentialGate::firstSaveAnswered() {
    // Cleared before the queue runs: firstSaveSent sets a new deadline only while the gate is
    // open.
    openAt() = {};
    // Sending may start another first save; what it holds then waits for that one.
    auto waiting = std::exchange(held(), {});
    for (auto& send : waiting) send();
}

bool CredentialGate::closed() { return Clock::now() < openAt(); }

void CredentialGate::hold(std::function<void()> send) { held().push_back(std::move(send)); }

void CredentialGate::reset() {
    openAt() = {};
    held().clear();
}

}  // namespace q3d
