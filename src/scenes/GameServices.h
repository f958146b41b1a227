#pragma once
// Connects the layers' seams to what the game runs on: the ad layer behind the application
// core's hooks and the outside services behind their interfaces (replacing any installed).
// The program calls it once at start; the tests' fresh-game set-up calls it too, so both run
// the same wiring.
namespace q3d {
namespace sim {
class PushService;
class SocialLoginService;
}  // namespace sim

// What the program still configures on the simulated services it installed.
struct InstalledServices {
    sim::PushService& push;
    sim::SocialLoginService& socialLogin;
};

InstalledServices installGameServices();
// Takes them out again while the engine they hook into still stands.
void removeGameServices();

}  // namespace q3d
