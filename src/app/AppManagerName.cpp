// AppManager: the player's name, as the leaderboards show it.
#include "app/AppManager.h"
#include "platform/log.h"
#include "protocol/KovaResponse.h"
#include "storage/Constants.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"

namespace q3d {

void AppManager::changeFirstName(const std::string& name, const std::function<void()>& refused) {
    const std::string previous = playerState().userProfile.firstName;
    UserProfile changed = playerState().userProfile;
    changed.firstName = name;
    // A failed save is logged and told by the save; the name still goes up from memory.
    (void)DatabaseManager::instance().SaveUserProfile(std::move(changed));
    updateUserProfileToCloud([previous, name, refused](const KovaResult<UserProfile>& answer) {
        // Only the backend's own refusal takes the name back: a lost answer keeps it.
        if (answer.ok() || !answer.refusal()) return;
        log::error("The backend refused the name \"" + name + "\"; the name before it is kept");
        UserProfile back = playerState().userProfile;
        if (back.firstName == name) {
            back.firstName = previous;
            AppManager::instance().updateUserProfile(std::move(back), false);
        }
        if (refused) refused();
    });
}

}  // namespace q3d
