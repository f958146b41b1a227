#pragma once
// Static helpers shared across the game. Device settings live in the preference store:
// "music", "sounds", "vibrate" (int 1 on, 0 off) and "gameMode" (int, 800 by default).
#include <string_view>

namespace q3d {

struct Utillites {
    // gameSettings() from the store; missing keys take their defaults, which are
    // written. Flushes the store; false (logged) when the flush failed.
    [[nodiscard]] static bool loadSettings();
    // Writes the three switches; the game mode is not written but reloaded from the store
    // (800, written, when missing). Flushes the store; false (logged) when the flush failed.
    [[nodiscard]] static bool saveSettings();
    static void saveGameMode(int mode);

    // Whether a tag's text holds JSON: trimmed, it starts with "{" and ends with "}", or
    // starts with "[" and ends with "]".
    static bool isJson(std::string_view text);
};

}  // namespace q3d
