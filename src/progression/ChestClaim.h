#pragma once
// Paying a chest exactly once. The chest's content lives in the preference store and the
// reward in the saved profile, two stores that cannot change together; so a claim first
// writes a pending-claim marker (what the profile must reach, and how the chest moves), then
// pays, then moves the chest, then clears the marker, flushing after each step. A claim cut
// short by a kill is finished by resume() at the next start: paying raises each counter to
// its target (never past it) and the chest moves only while it still holds its old value,
// so running the steps again changes nothing that was already done.
#include <functional>
#include <string>

namespace q3d {

struct ChestReward {
    int currency = 0;
    int hints = 0;
    int timeExt = 0;
    int timeFreeze = 0;
    int magnets = 0;
};

class ChestClaim {
  public:
    enum class Step { MarkerWritten, Paid, ChestMoved };

    // markerKey: the preference holding a pending claim; chestKey: the chest's own preference.
    ChestClaim(std::string markerKey, std::string chestKey);

    // Pays `reward` once and moves the chest preference from chestBefore to chestAfter.
    void claim(const ChestReward& reward, int chestBefore, int chestAfter);
    // Finishes an interrupted claim; true when there was one. Call before the chest is read.
    bool resume();
    bool pending() const;

    // Called after each step; tests make it throw to stand for a kill at that point.
    std::function<void(Step)> afterStep;

  private:
    void finish(const std::string& marker);
    void step(Step s) const {
        if (afterStep) afterStep(s);
    }
    std::string markerKey_;
    std::string chestKey_;
};

}  // namespace q3d
