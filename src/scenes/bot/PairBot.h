#pragma once
// The bot's hand in the pair mode: drags an object onto the platform as a finger does
// (touch down on the object, move over the play area to the platform, rest, lift), then its
// twin. When no twin is in reach it moves something off the pile to uncover more.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "gameplay/Draggable.h"

namespace q3d {

class BotHabits;
class MatchManager;
class SpawnObjectsManager;

class PairBot {
  public:
    explicit PairBot(std::int64_t finger) : finger_(finger) {}

    // One frame. Starts a drag only when idle and `mayStart`; returns true when it did. A
    // slip of the habits drags a random object in reach onto the platform instead.
    bool step(const MatchManager& platform, const SpawnObjectsManager& spawner, bool mayStart, double now,
              BotHabits& habits);
    bool busy() const { return phase_ != Phase::Idle; }
    // Lifts the finger at once (a panel opened over the level).
    void cancel();

    struct Drag {
        Handle<Draggable> object;
        glm::vec2 from{0.0f};  // screen pixels
        glm::vec2 to{0.0f};
    };
    // What to drag next, if anything: the held object's twin to place two, a pair's first
    // copy to place one, or, with nothing in reach, an object off the pile.
    static std::optional<Drag> choose(const MatchManager& platform, const SpawnObjectsManager& spawner);
    // A random object in reach onto the platform's free place, if the platform takes one.
    static std::optional<Drag> slip(const MatchManager& platform, const SpawnObjectsManager& spawner,
                                    BotHabits& habits);

    static constexpr double pressSeconds = 0.06;
    static constexpr double moveSeconds = 0.4;
    static constexpr double restSeconds = 0.12;
    static constexpr double settleSeconds = 0.45;

  private:
    enum class Phase { Idle, Pressing, Moving, Resting, Settling };
    std::int64_t finger_;
    Phase phase_ = Phase::Idle;
    Drag drag_;
    double phaseStart_ = 0.0;
};

}  // namespace q3d
