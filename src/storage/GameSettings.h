#pragma once
// Device settings, kept in the preference store (see Utillites) and in
// Globals.gameSettings; not part of the profile.
#include "storage/GamePlayMode.h"

namespace q3d {

struct GameSettings {
    bool sounds = true;
    bool music = false;
    bool vibrate = true;
    int gamePlayMode = GamePlayMode::MATCH_3X;
};

}  // namespace q3d
