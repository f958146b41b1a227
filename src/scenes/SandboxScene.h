#pragma once
// "Sandbox": a developer scene that shows the general screens on their own. Its buttons open
// the loader, the information dialog, the choice dialog and the privacy notice, and one opens
// the information dialog over a choice dialog over the notice (the stack at its fullest).
namespace q3d {

void registerSandboxScene();
// The developer option: the information dialog over a choice dialog over the privacy notice.
void openSandboxDialogStack();

}  // namespace q3d
