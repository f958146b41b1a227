#pragma once
// Advertising tests: the application-core fixture (fresh data folder, process records, database,
// virtual clock) plus a scene with the scheduler and the event bus, fresh ad managers, and
// our simulated ad SDK with settings the test chooses. The player is at `level`, installed
// an hour ago, and the SDK has initialised with both ads loaded (ready()).
#include <memory>
#include <string>
#include <vector>

#include "app/EvtType.h"
#include "platform/json.h"
#include "platform/sim/SimulatedAdSdk.h"
#include "support/AppTest.h"
#include "support/ScriptedAdSdk.h"

namespace q3d::test {

class AdsFixture : public AppTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Installs a fresh simulated SDK and initialises the adapter (not yet completed).
    sim::SimulatedAdSdk& install(sim::SimAdsSettings settings = fastSettings(), bool windowed = false);
    // Fills at once, 0.5 s latency, initialises in 0.1 s, rewards before hidden.
    static sim::SimAdsSettings fastSettings();
    // Runs until the SDK has initialised and both ads are loaded.
    void ready();
    // Swaps in a scripted SDK that has a video ready and raises nothing unless told.
    ScriptedAdSdk& scripted();
    void setLevel(int level);
    void setInstallAge(double seconds);
    // The events of ads.jsonl named `event` (all when empty).
    std::vector<Json> adLines(const std::string& event = "") const;
    // Counts bus events of a type from now on.
    int* countBus(EvtType type);
    // Loads a scene like the game's with the ad screens on a real screen stack (call before
    // install, whose scheduled events live in the scene).
    void loadScreenScene();

    sim::SimulatedAdSdk* sdk = nullptr;

  private:
    std::vector<std::unique_ptr<int>> counters_;
};

}  // namespace q3d::test
