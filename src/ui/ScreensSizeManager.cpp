/*
 * Shifts and scales a scene's fixed objects to suit the screen, then lines up the marks that
 * belong over them. On start the aspect layout goes first, the safe-area shift second and the
 * marks last, since marks are computed from where other objects have ended up. The first two steps
 * add to current positions, so running either again moves things further; the marks can be
 * recomputed freely. Empty handles are skipped.
 */
#include "ui/ScreensSizeManager.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettings.h"
#include "ui/DialogFit.h"

namespace q3d {
namespace {

void raiseLocalY(const Handle<GameObject>& h, float dy) {
    if (GameObject* o = h.get()) o->setLocalPosition(o->localPosition() + glm::vec3(0.0f, dy, 0.0f));
}

void moveWorldZ(const std::vector<Handle<GameObject>>& list, float dz) {
    for (const Handle<GameObject>& h : list) {
        if (GameObject* o = h.get()) o->setPosition(o->position() + glm::vec3(0.0f, 0.0f, dz));
    }
}

void scaleLocal(const std::vector<Handle<GameObject>>& list, float factor) {
    for (const Handle<GameObject>& h : list) {
        if (GameObject* o = h.get()) o->setLocalScale(o->localScale() * factor);
    }
}

// Moves world objects by `pixels` up the screen (down when negative), at their own depth.
void moveOnScreen(const std::vector<Handle<GameObject>>& list, float pixels) {
    const Camera* cam = Camera::main();
    if (!cam) return;
    for (const Handle<GameObject>& h : list) {
        GameObject* o = h.get();
        if (!o) continue;
        glm::vec3 p = cam->worldToScreenPoint(o->position());
        // Only y changes: the point's z is its depth, which the way back to world space needs to
        // keep the object as far from the camera as before.
        p.y += pixels;
        o->setPosition(cam->screenToWorldPoint(p));
    }
}

// A UI element moved by `pixels` up the screen.
void raiseByPixels(const Handle<GameObject>& h, float pixels) {
    GameObject* o = h.get();
    if (!o) return;
    const Canvas* canvas = rectTransformOf(*o).canvas();
    // Local positions are in canvas units: 90 pixels at a scale of 1.5 raise the element by 60.
    // Without a canvas, one unit counts as one pixel.
    raiseLocalY(h, pixels / (canvas ? canvas->scaleFactor() : 1.0f));
}

}  // namespace

void ScreensSizeManager::start() {
    applyLayout(screen().width, screen().height, gameSettings().gamePlayMode);
    keepSafeArea(safeInsets());
    pinMarks();
}

void ScreensSizeManager::pinMarks() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const glm::vec3 eye = cam->gameObject().position();
    for (const PinnedMark& pin : sightPins) {
        GameObject* o = pin.mark.get();
        const GameObject* over = pin.over.get();
        if (!o || !over) continue;
        const glm::vec3 target = over->position();
        // The fraction of the way from eye to target at which the line passes the mark's own
        // height. With the eye at y 10, the target at 0 and the mark at 2 it is 0.8, which gives y
        // 2 again. If eye and target are level there is nothing to divide by, and the mark goes to
        // the target itself.
        const float along = eye.y != target.y ? (eye.y - o->position().y) / (eye.y - target.y) : 1.0f;
        o->setPosition(eye + (target - eye) * along);
    }
    for (const PinnedMark& pin : pinnedMarks) {
        GameObject* mark = pin.mark.get();
        const GameObject* over = pin.over.get();
        if (!mark || !over) continue;
        const Canvas* canvas = rectTransformOf(*mark).canvas();
        if (!canvas) continue;
        const glm::vec3 p = cam->worldToScreenPoint(over->position());
        const glm::vec2 at = canvas->screenToCanvas({p.x, p.y});
        mark->setLocalPosition({at.x, at.y, mark->localPosition().z});
    }
}

void ScreensSizeManager::keepSafeArea(const ScreenInsets& covered) {
    if (covered.bottom > 0.0f) {
        raiseByPixels(bottomStrip, covered.bottom);
        moveOnScreen(screenBottomObjects, covered.bottom);
        moveOnScreen(bottomWalls, covered.bottom);
    }
    if (covered.top > 0.0f) raiseByPixels(topBanner, -covered.top);
}

void ScreensSizeManager::applyLayout(int screenWidth, int screenHeight, int gamePlayMode) {
    if (screenWidth <= 0 || screenHeight <= 0) return;
    const float a = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    const float r = layoutAspectFactor(screenWidth, screenHeight);
    // 1080x2400 gives 2.22, tall; a 3:4 portrait tablet gives 1.33 and 1920x1080 landscape 0.56,
    // both wide. 16:9 portrait, 1.78, lies between the limits and keeps the scene as built.
    const bool tall = a > 1.9f;
    const bool wide = a < 1.5777777f;
    if (!tall && !wide) return;

    if (gamePlayMode == GamePlayMode::MATCH_3X) {
        scaleLocal(scaleObjs, r);
        raiseLocalY(bottomStrip, 50.0f);
        if (tall) {
            moveWorldZ(screenBottomObjects, 0.5f);
            moveWorldZ(scaleObjs, -0.15f);
            raiseLocalY(topBanner, -55.0f);
        } else {
            moveWorldZ(screenBottomObjects, 1.5f);
        }
        return;
    }
    raiseLocalY(bottomStrip, 50.0f);
    moveWorldZ(screenBottomObjects, tall ? 0.2f : 1.5f);
    if (tall) raiseLocalY(topBanner, -55.0f);
}

}  // namespace q3d
