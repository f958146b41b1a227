/*
 * Moves the device settings between the preference store and the shared GameSettings record.
 * Loading fills the record and stores a default for a missing key. Saving writes the three
 * switches, but takes the game mode from the store, so a mode changed only in the record is
 * overwritten.
 */
#include "storage/Utillites.h"

#include <fmt/format.h>
#include <string>
#include "platform/log.h"
#include "platform/prefs.h"
#include "protocol/FeaturesConfigJson.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"
#include "storage/PreferenceKeys.h"

namespace q3d {

namespace {

// A stored value other than 1 reads as off, even where the default is on; the default applies only
// to a missing key.
bool loadSwitch(const char* key, bool defaultOn) {
    auto& store = prefs();
    if (store.hasKey(key)) return store.getInt(key) == 1;
    store.setInt(key, defaultOn ? 1 : 0);
    return defaultOn;
}

int loadGameMode() {
    auto& store = prefs();
    if (store.hasKey(PrefKeys::gameMode)) {
        // A text or unknown stored mode would leave no level table to play from.
        const int mode = store.getInt(PrefKeys::gameMode, 0);
        if (mode == GamePlayMode::MATCH_3X || mode == GamePlayMode::MATCH_2X) return mode;
        log::error(fmt::format("Settings: stored gameMode \"{}\" is not a mode; using {}",
                               store.getString(PrefKeys::gameMode, std::to_string(mode)),
                               GamePlayMode::MATCH_3X));
    }
    // Reached for a missing key and for an unknown mode; overwriting the bad value lets the next
    // load find a valid one.
    store.setInt(PrefKeys::gameMode, GamePlayMode::MATCH_3X);
    return GamePlayMode::MATCH_3X;
}

}  // namespace

bool Utillites::loadSettings() {
    GameSettings& s = writeGameSettings();
    s.music = loadSwitch(PrefKeys::music, false);
    s.sounds = loadSwitch(PrefKeys::sounds, true);
    s.vibrate = loadSwitch(PrefKeys::vibrate, true);
    s.gamePlayMode = loadGameMode();
    return prefs().save();
}

bool Utillites::saveSettings() {
    GameSettings& s = writeGameSettings();
    auto& store = prefs();
    store.setInt(PrefKeys::music, s.music ? 1 : 0);
    store.setInt(PrefKeys::sounds, s.sounds ? 1 : 0);
    store.setInt(PrefKeys::vibrate, s.vibrate ? 1 : 0);
    s.gamePlayMode = loadGameMode();
    return store.save();
}

// Changes the store only: the record takes the mode at the next load or save, which also flushes
// it.
void Utillites::saveGameMode(int mode) { prefs().setInt(PrefKeys::gameMode, mode); }

bool Utillites::isJson(std::string_view text) { return FeaturesConfigJson::looksLikeJson(text); }

}  // namespace q3d
