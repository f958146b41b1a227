/*
 * Turns a scene name into its position in a fixed list, "Game" giving 3; ScreensManager compares
 * the result with 1 and 2 to rule the banner, so the order matters.
 */
#include "ui/SceneBuildOrder.h"

#include <array>

#include "platform/engine/Engine.h"

namespace q3d {

int sceneBuildIndex(std::string_view sceneName) {
    static constexpr std::array<std::string_view, 4> kOrder{"Splash", "Main", "NewGameMode", "Game"};
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        if (kOrder[i] == sceneName) return static_cast<int>(i);
    }
    return -1;
}

int activeSceneBuildIndex() {
    const Scene* scene = engine().activeScene();
    return scene ? sceneBuildIndex(scene->name()) : -1;
}

}  // namespace q3d
