#pragma once
// A new player's first save brings the credential every later request for the player's data
// must carry, and start-up sends its device description and session in the same frame. Those
// wait here until the save's answer is in (or has failed), then go out with the credential.
// A save that never answers holds nothing for longer than its own time-out.
#include <cstdint>
#include <functional>
#include <vector>

namespace q3d {

class CredentialGate {
  public:
    // A save without a credential left at `now` (clock ticks), answered by `until`.
    static void firstSaveSent(std::int64_t now, std::int64_t until);
    static void firstSaveAnswered();
    // Whether a request sent at `now` waits for the first save.
    static bool closed(std::int64_t now);
    static void hold(std::function<void()> send);
    // Forgets what waits (a test's or a restart's clean slate).
    static void reset();

  private:
    static std::int64_t& openAt();
    static std::vector<std::function<void()>>& held();
};

}  // namespace q3d
