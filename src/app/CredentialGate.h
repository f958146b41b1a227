#pragma once
// A new player's first save brings the credential every later request for the player's data
// must carry, and start-up sends its device description and session in the same frame. Those
// wait here until the save's answer is in (or has failed), then go out with the credential.
// A save that never answers holds nothing for longer than its own time-out. Times are real
// (steady) ones, as the HTTP client's time-out is: a headless game's clock runs far ahead.
#include <chrono>
#include <functional>
#include <vector>

namespace q3d {

class CredentialGate {
  public:
    using Clock = std::chrono::steady_clock;

    // A save without a credential left now and is answered within timeout.
    static void firstSaveSent(Clock::duration timeout);
    static void firstSaveAnswered();
    // Whether a request sent now waits for the first save.
    static bool closed();
    static void hold(std::function<void()> send);
    // Forgets what waits (a test's or a restart's clean slate).
    static void reset();

  private:
    static Clock::time_point& openAt();
    static std::vector<std::function<void()>>& held();
};

}  // namespace q3d
