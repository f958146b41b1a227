#include "app/CredentialGate.h"

#include <utility>

#include "platform/process_reset.h"

namespace q3d {

namespace {
const ProcessResetJoin joined(ResetLayer::App, [] { CredentialGate::reset(); });
}  // namespace

std::int64_t& CredentialGate::openAt() {
    static std::int64_t at = 0;
    return at;
}

std::vector<std::function<void()>>& CredentialGate::held() {
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

void CredentialGate::firstSaveSent(std::int64_t now, std::int64_t until) {
    if (!closed(now)) openAt() = until;
}

void CredentialGate::firstSaveAnswered() {
    openAt() = 0;
    // Sending may start another first save; what it holds then waits for that one.
    auto waiting = std::exchange(held(), {});
    for (auto& send : waiting) send();
}

bool CredentialGate::closed(std::int64_t now) { return now < openAt(); }

void CredentialGate::hold(std::function<void()> send) { held().push_back(std::move(send)); }

void CredentialGate::reset() {
    openAt() = 0;
    held().clear();
}

}  // namespace q3d
