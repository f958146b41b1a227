#pragma once
// "Splash": the first scene. It carries the process-wide components (they survive into every
// later scene), the screen stack for the privacy notice, the forced-update panel and the
// start-up component.
namespace q3d {

void registerSplashScene();

}  // namespace q3d
