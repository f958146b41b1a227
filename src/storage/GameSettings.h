#pragma once
// Device settings, kept in the preference store (see Utillites); not part of the profile. The
// settings store loads them and the home pages change them (storage/GameSettingsWrite.h);
// everyone else reads gameSettings().
#include "storage/GamePlayMode.h"

namespace q3d {

struct GameSettings {
    bool sounds = true;
    bool music = false;
    bool vibrate = true;
    int gamePlayMode = GamePlayMode::MATCH_3X;
};

const GameSettings& gameSettings();

}  // namespace q3d
