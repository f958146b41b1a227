#pragma once
// Connects the layers' seams to what the game runs on: the ad layer behind the application
// core's hooks and the outside services behind their interfaces (replacing any installed).
// The program calls it once at start; the tests' fresh-game set-up calls it too, so both run
// the same wiring.
namespace q3d {

void installGameServices();

}  // namespace q3d
