#pragma once
// Process-wide state that can start again from scratch. Every singleton and process-wide
// record of the game joins with the function that returns it to its start values;
// resetProcessState() runs them all, the highest layer first (what a higher layer holds may
// still refer to a lower one). The tests' set-up and an in-process restart use it, so both
// start from the same state and nobody keeps a list of their own. Never call it inside a
// frame's component calls: it destroys the application core.
//
//   const ProcessResetJoin joined(ResetLayer::Storage, [] { resetProcessRecords(); });
#include <functional>

namespace q3d {

enum class ResetLayer { Platform = 0, Storage, App, Ui, Ads, Gameplay, Scenes };

struct ProcessResetJoin {
    ProcessResetJoin(ResetLayer layer, std::function<void()> reset);
};

void resetProcessState();

}  // namespace q3d
