/*
 * Steps the chest dialog from hidden to closed chest to rewards and back to hidden. Each method
 * first checks that the state allows its move and otherwise returns false with no sound or change,
 * so a repeated tap does nothing. No reward is paid here.
 */
#include "progression/ChestDialogFlow.h"

#include "platform/format.h"
#include "ui/SoundController.h"

namespace q3d {

bool ChestDialogFlow::show(const ChestDialog& d, const glm::vec3& chestRestPos) {
    if (state_ != State::Hidden || screenStackOpen()) return false;
    playClickSound();
    state_ = State::ClosedChest;
    showClosedChestDialog(d, chestRestPos);
    return true;
}

bool ChestDialogFlow::open(const ChestDialog& d, const glm::vec3& chestRestPos, Amounts amounts) {
    if (state_ != State::ClosedChest) return false;
    playClickSound();
    state_ = State::Rewards;
    showChestRewards(d, chestRestPos);
    ui::setText(d.gemText, formatGain(amounts.gems));
    ui::setText(d.powerupText, formatGain(amounts.powerups));
    ui::setText(d.boosterText, formatGain(amounts.boosters));
    return true;
}

bool ChestDialogFlow::claim(const ChestDialog& d) {
    if (state_ != State::Rewards) return false;
    playClickSound();
    state_ = State::Hidden;
    hideChestDialog(d);
    return true;
}

bool ChestDialogFlow::close(const ChestDialog& d) {
    // Only an unopened chest can be dismissed; once the rewards show, claim() is the way out.
    if (state_ != State::ClosedChest) return false;
    playClickSound();
    state_ = State::Hidden;
    hideChestDialog(d);
    return true;
}

}  // namespace q3d
