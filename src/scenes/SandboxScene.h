#pragma once
// "Sandbox": a developer scene, outside the game's flow, to see and measure the platform: the
// walled play area with 90 catalogue objects dropped into it, one UI widget of every kind, and
// buttons that open the loader and the information dialog over a choice dialog over the
// privacy notice (the screen stack at its fullest).
namespace q3d {

void registerSandboxScene();
// The developer option: the information dialog over a choice dialog over the privacy notice.
void openSandboxDialogStack();

}  // namespace q3d
