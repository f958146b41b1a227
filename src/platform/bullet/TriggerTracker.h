#pragma once
// Turns each step's trigger overlaps into enter/stay/exit reports to the TriggerHandler
// components of both objects.
#include <utility>
#include <vector>

#include "platform/physics.h"

namespace q3d {

class TriggerTracker {
  public:
    struct Overlap {
        Collider* trigger;
        Collider* other;
    };
    // All overlaps found after a step (duplicates allowed). Reports go out after the
    // pair list is updated, so handlers may change the world.
    void update(const std::vector<Overlap>& overlaps);
    // A collider leaves the world: each of its overlaps ends with an exit now.
    void forget(const Collider& c);
    std::size_t pairCount() const { return pairs_.size(); }

  private:
    struct Pair {
        Handle<Collider> trigger;
        Handle<Collider> other;
        bool seen = false;
    };
    enum class Report { Enter, Stay, Exit };
    static void send(const Pair& p, Report r);

    std::vector<Pair> pairs_;
};

}  // namespace q3d
