#include "storage/Utillites.h"

#include "platform/prefs.h"
#include "storage/GamePlayMode.h"
#include "storage/Globals.h"
#include "storage/PreferenceKeys.h"

namespace q3d {

namespace {

bool loadSwitch(const char* key, bool defaultOn) {
    auto& store = prefs();
    if (store.hasKey(key)) return store.getInt(key) == 1;
    store.setInt(key, defaultOn ? 1 : 0);
    return defaultOn;
}

int loadGameMode() {
    auto& store = prefs();
    if (store.hasKey(PrefKeys::gameMode)) return store.getInt(PrefKeys::gameMode);
    store.setInt(PrefKeys::gameMode, GamePlayMode::MATCH_3X);
    return GamePlayMode::MATCH_3X;
}

}  // namespace

void Utillites::loadSettings() {
    GameSettings& s = globals().gameSettings;
    s.music = loadSwitch(PrefKeys::music, false);
    s.sounds = loadSwitch(PrefKeys::sounds, true);
    s.vibrate = loadSwitch(PrefKeys::vibrate, true);
    s.gamePlayMode = loadGameMode();
    prefs().save();
}

void Utillites::saveSettings() {
    GameSettings& s = globals().gameSettings;
    auto& store = prefs();
    store.setInt(PrefKeys::music, s.music ? 1 : 0);
    store.setInt(PrefKeys::sounds, s.sounds ? 1 : 0);
    store.setInt(PrefKeys::vibrate, s.vibrate ? 1 : 0);
    s.gamePlayMode = loadGameMode();
    store.save();
}

void Utillites::saveGameMode(int mode) { prefs().setInt(PrefKeys::gameMode, mode); }

bool Utillites::isJson(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return false;
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    const char a = text[first], b = text[last];
    return last > first && ((a == '{' && b == '}') || (a == '[' && b == ']'));
}

}  // namespace q3d
