/*
 * Derives a scale factor from how a screen's height to width ratio compares with 16:9 portrait,
 * and applies it to a panel.
 */
#include "ui/DialogFit.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace q3d {

float dialogAspectFactor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    const float aspect = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    return 1.7777778f / aspect;
}

float layoutAspectFactor(int screenWidth, int screenHeight) {
    // The cap is 1.3333: a 1920x1080 screen, whose own factor is about 3.16, gets 1.3333.
    return std::min(dialogAspectFactor(screenWidth, screenHeight), 1.7777778f / (4.0f / 3.0f));
}

void fitDialogToScreen(GameObject* panel) {
    if (!panel) return;
    const float r = dialogAspectFactor(screen().width, screen().height);
    panel->setLocalScale(glm::vec3(r < 1.0f ? r : 1.0f));
}

}  // namespace q3d
