/*
 * Tracks the enabled cameras, picks the main one and converts between screen pixels and world
 * space. onEnable() and onDisable() maintain the list that main() searches. The conversions work
 * out both matrices afresh from the object's pose and the screen size, so a result holds only
 * until either changes.
 */
#include "platform/engine/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"

namespace q3d {

namespace {
// Enabled cameras in the order they were enabled: asked for every ray and every frame drawn,
// so it must not walk the scene.
std::vector<Handle<Camera>>& enabledCameras() {
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}
}  // namespace

void Camera::onEnable() { enabledCameras().emplace_back(this); }

void Camera::onDisable() {
    // Also sweeps out handles whose camera no longer exists.
    std::erase_if(enabledCameras(), [this](const Handle<Camera>& h) { return !h || h.get() == this; });
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (const Handle<Camera>& h : enabledCameras()) {
        Camera* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // A tagged camera wins at once, even if an untagged one was enabled earlier; first is only
        // the fallback.
        if (c->gameObject().tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

glm::mat4 Camera::viewMatrix() const {
    // Left-handed like the scene content: x right, y up, the camera looks along local +z.
    const GameObject& o = gameObject();
    const glm::vec3 eye = o.position();
    return glm::lookAtLH(eye, eye + o.forward(), o.up());
}

glm::mat4 Camera::projectionMatrix() const {
    const Screen& s = screen();
    // A screen without height gets a square aspect instead of a division by zero.
    const float aspect = s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::screenPointToRay(const glm::vec2& p) const {
    const Screen& s = screen();
    // Maps pixels to -1..1: on a width of 800, x = 0 gives -1, 400 gives 0 and 800 gives 1.
    const glm::vec2 ndc(2.0f * p.x / static_cast<float>(s.width) - 1.0f,
                        2.0f * p.y / static_cast<float>(s.height) - 1.0f);
    const glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    // The pixel is taken back to the world on the near plane (-1) and the far plane (1), matching
    // the NO projection's depth range; dividing by w undoes the perspective.
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    const glm::vec3 origin = gameObject().position();
    return Ray{origin, glm::normalize(glm::vec3(farP) - glm::vec3(nearP))};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const Screen& s = screen();
    const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // A distance along the view rather than projected depth, so screenToWorldPoint() can take it
    // back.
    const float depthAlongView = glm::dot(world - gameObject().position(), gameObject().forward());
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(s.width),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(s.height), depthAlongView};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& p) const {
    const Ray r = screenPointToRay(glm::vec2(p));
    const float cosAngle = glm::dot(r.direction, gameObject().forward());
    // p.z is measured along the view but the ray runs at a slant: at 60 degrees off axis the
    // cosine is 0.5, so a depth of 10 needs 20 along the ray.
    return r.origin + r.direction * (p.z / (cosAngle > 1e-6f ? cosAngle : 1.0f));
}

}  // namespace q3d
