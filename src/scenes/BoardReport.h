#pragma once
// --board-report FILE: for every level played, once its drop has settled and before the bot's
// first tap, one JSON line
//   {"level":N,"mode":M,"size":"WxH","objects":n,"outside":k,"spread":s}
// where outside counts the objects drawn past the board's free rectangle (under the HUD and
// the multiplier bar, above the shelf or the pair platform, inside the screen) and spread is
// the share of the tray floor, as seen, that the box around the objects' centres covers.
#include <cstdio>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace q3d {

class SpawnObjectsManager;
class TrayFit;

struct BoardFigures {
    int objects = 0;
    int outside = 0;
    float spread = 0.0f;
};

// The figures of the board as it lies now.
BoardFigures measureBoard(const SpawnObjectsManager& spawner, const TrayFit& tray);

class BoardReport : public Component {
  public:
    // The drop counts as settled once every object sleeps, or after this much game time.
    static constexpr double kSettleLimitSeconds = 8.0;

    explicit BoardReport(std::FILE* out) : out_(out) {}

    void update() override;
    // A drop lies in the tray and is not reported yet: the bot holds its taps.
    bool waiting() const { return pending_; }

  private:
    std::FILE* out_;
    Handle<SpawnObjectsManager> spawner_;
    int drops_ = 0;
    bool pending_ = false;
    double droppedAt_ = 0.0;
};

}  // namespace q3d
