#pragma once
// The after-win screen's stars: the level's banked stars shown as "+N", and a few stars that
// fly from the big star into the player's star total, which counts up as they land. The total
// sits where the level's star counter was and starts from the number that counter showed, so
// the claim never makes the count drop and come back.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui.h"

namespace q3d {

class WinStarsFlight : public Component {
  public:
    Handle<Text> wonText;        // "+N"
    Handle<Text> totalText;      // the player's stars
    Handle<GameObject> source;   // the big star the flight leaves from
    Handle<GameObject> counter;  // the total's pill the flight lands in
    Handle<GameObject> layer;    // where the flying stars are made (above both)

    static constexpr int maxFlyingStars = 8;
    static constexpr float flightSeconds = 0.55f;
    static constexpr float spacingSeconds = 0.09f;

    // How many stars fly for `banked` stars.
    static int flyingStarsFor(int banked);

    void onEnable() override;
    void onDisable() override;

  private:
    void landed(int index, int flying);
    int from_ = 0;
    int total_ = 0;
    std::vector<Handle<GameObject>> flying_;
};

}  // namespace q3d
