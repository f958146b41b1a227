#pragma once
// The steps of a chest's open-and-claim dialog, the same for both chests: shown with the
// closed chest (open button), opened on its rewards (claim button), gone. Each step runs only
// from the step before it, so a double tap, a tap out of turn or a tap under another screen
// does nothing; each answers whether it ran.
#include <glm/glm.hpp>

#include "progression/ChestView.h"

namespace q3d {

class ChestDialogFlow {
  public:
    // The labels of the three reward tiles.
    struct Amounts {
        int gems = 0, powerups = 0, boosters = 0;
    };

    bool isOpen() const { return state_ != State::Hidden; }
    // The closed chest, unless a dialog or a stack screen is already open.
    bool show(const ChestDialog& d, const glm::vec3& chestRestPos);
    bool open(const ChestDialog& d, const glm::vec3& chestRestPos, Amounts amounts);
    // From the opened dialog only: hides it; the caller pays.
    bool claim(const ChestDialog& d);
    // From the still closed chest only: the dialog goes, the chest stays full.
    bool close(const ChestDialog& d);

  private:
    enum class State { Hidden, ClosedChest, Rewards };
    State state_ = State::Hidden;
};

}  // namespace q3d
