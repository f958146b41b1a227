#pragma once
// The screen stack's one call towards the advertising layer: show the banner while no screen
// covers a level, take it down while one does.
namespace q3d {

void switchBanner(bool shown);

}  // namespace q3d
