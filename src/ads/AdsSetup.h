#pragma once
// Connects the advertising layer to the layers below it: the builders of its screens and
// the screen stack's banner switch.
// The composition root calls it once; tests that exercise the banner call it too.
namespace q3d {

void installAdsHooks();

}  // namespace q3d
