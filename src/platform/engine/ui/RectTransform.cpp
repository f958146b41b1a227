/*
 * Resolves an element's anchors, pivot and size delta into a rectangle and into matrices up to the
 * screen. Nothing is cached: the rectangle and the matrices are worked out through the parents on
 * each call, so a change to an ancestor shows at once and repeated queries repeat the walk. Hit
 * tests go the other way, through the inverse of the screen matrix.
 */
#include "platform/engine/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace q3d {

namespace {
// Turns the x axis and measures where it points, so a quarter turn about z gives pi / 2.
float zAngle(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}
}  // namespace

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(gameObject().localPosition()); }

void RectTransform::setAnchoredPosition(const glm::vec2& p) {
    const float z = gameObject().localPosition().z;
    gameObject().setLocalPosition(glm::vec3(p, z));
}

void RectTransform::place(const Place& p) {
    anchorMin = p.anchorMin;
    anchorMax = p.anchorMax;
    pivot = p.pivot;
    sizeDelta = p.size;
    setAnchoredPosition(p.position);
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta * (1.0f - pivot); }

void RectTransform::setOffsets(const glm::vec2& lo, const glm::vec2& hi) {
    sizeDelta = hi - lo;
    setAnchoredPosition(lo + sizeDelta * pivot);
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on after a hit, so the topmost canvas wins over nested ones.
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (Canvas* c = o->getComponent<Canvas>()) found = c;
    }
    return found;
}

static UiRect parentRectOf(const RectTransform& rt) {
    if (const RectTransform* p = rt.parentRect()) return p->rect();
    return {};
}

void RectTransform::setSize(const glm::vec2& size) {
    const UiRect parent = parentRectOf(*this);
    // Takes off what the anchors already span: in a parent 400 wide with anchors 0..1, a width of
    // 300 needs a delta of -100.
    sizeDelta = size - parent.size() * (anchorMax - anchorMin);
}

UiRect RectTransform::rect() const {
    // A root canvas has no parent rectangle to anchor to: its size comes from the canvas, centred
    // whatever the pivot says.
    if (const Canvas* c = gameObject().getComponent<Canvas>(); c && !parentRect()) {
        const glm::vec2 s = c->size();
        return {-s * 0.5f, s * 0.5f};
    }
    const UiRect parent = parentRectOf(*this);
    const glm::vec2 size = parent.size() * (anchorMax - anchorMin) + sizeDelta;
    return {-size * pivot, size * (1.0f - pivot)};
}

glm::mat3 RectTransform::localToParent() const {
    if (gameObject().getComponent<Canvas>() && !parentRect()) return glm::mat3(1.0f);
    const UiRect parent = parentRectOf(*this);
    const glm::vec2 lo = parent.min + parent.size() * anchorMin;
    const glm::vec2 hi = parent.min + parent.size() * anchorMax;
    // The pivot also picks the point inside the anchored span: a span of -200..200 with pivot 0.25
    // starts from -100 before the anchored position is added.
    const glm::vec2 pivotPos = lo + (hi - lo) * pivot + anchoredPosition();
    const GameObject& o = gameObject();
    return affine::translate(pivotPos) * affine::rotate(zAngle(o.localRotation())) *
           affine::scale(glm::vec2(o.localScale()));
}

glm::mat3 RectTransform::localToCanvas() const {
    glm::mat3 m = localToParent();
    // Each ancestor multiplies on the left, so the innermost transform applies first.
    for (const RectTransform* p = parentRect(); p; p = p->parentRect()) m = p->localToParent() * m;
    return m;
}

glm::mat3 RectTransform::localToScreen() const {
    const Canvas* c = canvas();
    // Without a canvas, canvas units stand in for pixels.
    if (!c) return localToCanvas();
    return affine::translate(c->canvasToScreen(glm::vec2(0.0f))) *
           affine::scale(glm::vec2(c->scaleFactor())) * localToCanvas();
}

glm::vec2 RectTransform::screenToLocal(const glm::vec2& p) const {
    return affine::apply(glm::inverse(localToScreen()), p);
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
    const glm::mat3 m = localToScreen();
    const UiRect r = rect();
    return {affine::apply(m, r.min), affine::apply(m, {r.min.x, r.max.y}), affine::apply(m, r.max),
            affine::apply(m, {r.max.x, r.min.y})};
}

bool RectTransform::containsScreenPoint(const glm::vec2& p) const {
    return rect().contains(screenToLocal(p));
}

RectTransform& rectTransformOf(GameObject& o) {
    if (RectTransform* rt = o.getComponent<RectTransform>()) return *rt;
    return o.addComponent<RectTransform>();
}

}  // namespace q3d
