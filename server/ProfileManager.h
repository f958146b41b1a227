#pragma once
// "userProfileMgr": saving a profile, finding one by a linked Facebook or Apple account, and
// removing a player's data.
//
// Rules of a save:
// - A profile is changed or removed only with the player's credential (Credentials.h), which
//   a player's first save is answered with; a device that logs in to an account is given one
//   by the account's look-up.
// - A Facebook id is linked only with a token the identity provider says proves it; otherwise
//   the stored link stays.
// - Never older: a save whose curLevel is below the stored one keeps the stored progress
//   (level, stock, daily-reward claims) and takes the fields the player sets on the device
//   (name, country, hide-me, consent, push token, platform, version, login). Advert counters
//   never go back.
// - The answer is the profile as stored; the access token is never stored.
// - A deleted or banned player's saves are refused (ClosedPlayers.h).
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

// Removes every row of a player (a deletion, an administrator's).
void erasePlayer(SqlConnection& c, const std::string& userId);
// Tells the servers' rank caches that userId left the boards.
void noteRemoval(SqlConnection& c, const std::string& userId);

}  // namespace kova
