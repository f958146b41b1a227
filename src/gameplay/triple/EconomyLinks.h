#pragma once
// The slot bar's, spawner's and clock's calls into the stars, multiplier, boosters, lives,
// continue and tutorial components, gathered in one place. Each call does nothing when the
// component is absent (a scene built without it, a test fixture).
#include <vector>

#include "gameplay/Draggable.h"

namespace q3d {

class BoosterHandler;
class BoosterManager;
class ContinueManager;
class GameTimeManager;
class LifeHelper;
class MultiplierBehavior;
class SpawnObjectsManager;
class StarManager;

namespace links {

void startMagnet(BoosterHandler* handler);
void checkAndShowTutorial(const std::vector<int>& objIndexList);
void stopTutorial();
void startTutorial(const std::vector<Handle<Draggable>>& placed);

void addStars3x(StarManager* stars, int count, int index);
int multiplierValue(const MultiplierBehavior* multiplier);  // 1 without one
void multiplierSetTimer(MultiplierBehavior* multiplier);
void multiplierStop(MultiplierBehavior* multiplier);
// The win check after objects left the play area: when none is left, stops the multiplier and
// reports the win to the clock. Returns whether the level was won.
bool winIfCleared(SpawnObjectsManager* spawner, MultiplierBehavior* multiplier, GameTimeManager* clock);

// Shows the claim panel with its video button as available, and hides the flying stars.
void openStarClaim(StarManager* stars);
void hideStarClaim(StarManager* stars);
void hideFlyingStars(StarManager* stars);

void refreshContinueOffer(ContinueManager* offer);
void refreshLives(LifeHelper* lives);
// Clears the pre-level choices and runs the pre-level check, which leads into the level.
void unselectAndCheckForBooster(BoosterManager* boosters);

}  // namespace links
}  // namespace q3d
