#include "scenes/TrayFit.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace q3d {
namespace {

glm::vec3 halfSize(const GameObject& wall) {
    const Collider* c = wall.getComponent<Collider>();
    if (!c || c->shape().kind != CollisionShape::Kind::Box) return glm::vec3(0.0f);
    return c->shape().halfExtents * wall.localScale();
}

// An object lying on another by a wall may stand this far above the wall's top: the fit keeps
// that height inside the board too.
constexpr float kPileAboveWalls = 1.0f;

float topOf(const GameObject& wall) { return wall.position().y + halfSize(wall).y; }

// Where the camera's ray through a screen point meets the height `y`.
glm::vec3 onHeight(const Camera& cam, const glm::vec2& point, float y) {
    const Ray ray = cam.screenPointToRay(point);
    const float t = ray.direction.y != 0.0f ? (y - ray.origin.y) / ray.direction.y : 0.0f;
    return ray.origin + ray.direction * t;
}

void setX(GameObject& o, float x) {
    glm::vec3 p = o.position();
    p.x = x;
    o.setPosition(p);
}

void setZ(GameObject& o, float z) {
    glm::vec3 p = o.position();
    p.z = z;
    o.setPosition(p);
}

// Scales a wall along one axis so that it spans [lo, hi] there, centred on it.
void span(GameObject& wall, int axis, float lo, float hi) {
    const float length = 2.0f * halfSize(wall)[axis];
    if (length <= 0.0f || hi <= lo) return;
    glm::vec3 s = wall.localScale();
    s[axis] *= (hi - lo) / length;
    wall.setLocalScale(s);
    glm::vec3 p = wall.position();
    p[axis] = (lo + hi) * 0.5f;
    wall.setPosition(p);
}

}  // namespace

ScreenBox projectedBounds(const GameObject& object) {
    const Camera* cam = Camera::main();
    const MeshRenderer* r = object.getComponent<MeshRenderer>();
    const Mesh* mesh = r ? meshLibrary().get(r->mesh) : nullptr;
    if (!cam || !mesh || mesh->vertices.empty()) return {};
    const glm::mat4 world = object.localToWorldMatrix();
    ScreenBox box{glm::vec2(std::numeric_limits<float>::max()),
                  glm::vec2(std::numeric_limits<float>::lowest())};
    for (const Vertex& v : mesh->vertices) {
        const glm::vec3 p = cam->worldToScreenPoint(glm::vec3(world * glm::vec4(v.position, 1.0f)));
        box.min = glm::min(box.min, glm::vec2(p));
        box.max = glm::max(box.max, glm::vec2(p));
    }
    return box;
}

ScreenBox TrayFit::freeRect() const {
    ScreenBox free{{0.0f, 0.0f}, {static_cast<float>(screen().width), static_cast<float>(screen().height)}};
    for (const Handle<GameObject>& h : hudAbove) {
        if (!h || !h->activeInHierarchy()) continue;
        for (const glm::vec2& c : rectTransformOf(*h).screenCorners()) free.max.y = std::min(free.max.y, c.y);
    }
    for (const Handle<GameObject>& h : shelfBelow) {
        if (h && h->activeInHierarchy()) free.min.y = std::max(free.min.y, projectedBounds(*h).max.y);
    }
    return free;
}

void TrayFit::start() {
    const Camera* cam = Camera::main();
    if (!cam || !leftWall || !rightWall || !nearWall || !farWall) return;
    const ScreenBox free = freeRect();
    if (free.empty()) return;
    const glm::vec2 mid = (free.min + free.max) * 0.5f;
    // The side and far walls' inner edges, at the pile's greatest height, on the rectangle's
    // edges; the near wall's outer edge on the shelf's, so the wall itself stays off the shelf.
    const float leftInner = onHeight(*cam, {free.min.x, mid.y}, topOf(*leftWall) + kPileAboveWalls).x;
    const float rightInner = onHeight(*cam, {free.max.x, mid.y}, topOf(*rightWall) + kPileAboveWalls).x;
    const float farInner = onHeight(*cam, {mid.x, free.max.y}, topOf(*farWall) + kPileAboveWalls).z;
    const float nearOuter = onHeight(*cam, {mid.x, free.min.y}, topOf(*nearWall) + kPileAboveWalls).z;
    setX(*leftWall, leftInner - halfSize(*leftWall).x);
    setX(*rightWall, rightInner + halfSize(*rightWall).x);
    setZ(*farWall, farInner + halfSize(*farWall).z);
    setZ(*nearWall, nearOuter + halfSize(*nearWall).z);
    const float nearInner = nearOuter + 2.0f * halfSize(*nearWall).z;
    if (penLeft) setX(*penLeft, leftInner - halfSize(*penLeft).x);
    if (penRight) setX(*penRight, rightInner + halfSize(*penRight).x);
    if (penFar) setZ(*penFar, farInner + halfSize(*penFar).z);
    if (penNear) setZ(*penNear, nearInner - halfSize(*penNear).z);

    // The walls meet at the corners whatever the screen: the cross walls span the side walls'
    // outer faces, the side walls every cross wall's.
    const float outerLeft = leftInner - 2.0f * halfSize(*leftWall).x;
    const float outerRight = rightInner + 2.0f * halfSize(*rightWall).x;
    float lowest = nearOuter;
    float highest = farInner + 2.0f * halfSize(*farWall).z;
    for (const Handle<GameObject>& h : crossWalls) {
        if (h) lowest = std::min(lowest, h->position().z - halfSize(*h).z);
    }
    for (GameObject* w : {nearWall.get(), farWall.get()}) span(*w, 0, outerLeft, outerRight);
    for (const Handle<GameObject>& h : crossWalls) {
        if (h) span(*h, 0, outerLeft, outerRight);
    }
    for (GameObject* w : {leftWall.get(), rightWall.get()}) span(*w, 2, lowest, highest);
    for (GameObject* w : {penLeft.get(), penRight.get()}) {
        if (w) span(*w, 2, nearInner, farInner);
    }
    for (GameObject* w : {penNear.get(), penFar.get()}) {
        if (w) span(*w, 0, leftInner, rightInner);
    }
}

}  // namespace q3d
