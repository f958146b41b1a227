#pragma once
// "userProfileMgr": saving a profile, finding one by a linked Facebook or Apple account, and
// removing a player's data.
//
// Rules of a save:
// - A profile linked to Facebook is changed or removed only by a request whose token proves
//   that Facebook id; a guest's or an Apple-linked profile has its userId as its only proof.
// - A Facebook id is linked only with a token proving it; otherwise the stored link stays.
// - Never older: a save whose curLevel is below the stored one keeps the stored progress
//   (level, stock, daily-reward claims) and takes the fields the player sets on the device
//   (name, country, hide-me, consent, push token, platform, version, login). Advert counters
//   never go back.
// - The answer is the profile as stored; the access token is never stored.
// - A player's first save is answered with their credential (Credentials.h); a later save
//   without it is refused. A deleted or banned player's saves are refused (ClosedPlayers.h).
// - A profile outside the game's own bounds (protocol/ProfileBounds.h) and a level jump faster
//   than play allows (LevelPace.h) are refused.
#include "Answer.h"
#include "KovaRequest.h"
#include "SqlDatabase.h"

namespace kova {

class ProfileManager {
  public:
    explicit ProfileManager(SqlDatabase& db) : db_(db) {}
    Answer handle(const KovaRequest& request);

  private:
    Answer save(const KovaRequest& request);
    Answer findByFacebook(const KovaRequest& request);
    Answer findByApple(const KovaRequest& request);
    Answer remove(const KovaRequest& request);

    SqlDatabase& db_;
};

// Removes every row of a player (a deletion, an administrator's, a guest left behind).
void erasePlayer(SqlConnection& c, const std::string& userId);

}  // namespace kova
