#include "scenes/PlayArea.h"

#include <fmt/format.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace q3d::playArea {
namespace {

// Darker toward the foot, as if the floor's light reached the lower part less.
Mesh shadedBox(const glm::vec3& size) {
    Mesh m = MeshShapes::box(size, 0.25f);
    for (Vertex& v : m.vertices) {
        const float up = glm::clamp(v.position.y / size.y + 0.5f, 0.0f, 1.0f);
        v.color *= glm::vec4(glm::vec3(0.9f + 0.1f * up), 1.0f);
    }
    return m;
}

// The floor's brightness at a point: a light pool whose middle is a little up the tray, where
// the pile lies thickest, dimming toward the walls.
float poolLight(glm::vec2 at) {
    const float d = glm::length(glm::vec2(at.x / 9.0f, (at.y - 1.5f) / 13.0f));
    return 1.0f - 0.16f * glm::smoothstep(0.15f, 1.1f, d);
}

// The floor's top as a coarse grid whose vertex colours carry the light pool (the box's own top
// face is left out, so no floor pixel is shaded twice); the sides are the plain box's.
Mesh floorMesh(const glm::vec3& size) {
    Mesh box = MeshShapes::box(size, 0.0f);
    Mesh m;
    m.vertices = box.vertices;
    for (std::size_t i = 0; i + 2 < box.indices.size(); i += 3) {
        if (box.vertices[box.indices[i]].normal.y < 0.5f)
            m.indices.insert(m.indices.end(), box.indices.begin() + static_cast<std::ptrdiff_t>(i),
                             box.indices.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
    constexpr int cells = 20;
    const float top = size.y * 0.5f;
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float x = (static_cast<float>(i) / cells - 0.5f) * size.x;
            const float z = (static_cast<float>(j) / cells - 0.5f) * size.z;
            m.vertices.push_back({{x, top, z}, {0, 1, 0}, glm::vec4(glm::vec3(poolLight({x, z})), 1.0f)});
        }
    }
    constexpr std::uint32_t row = cells + 1;
    for (std::uint32_t j = 0; j < cells; ++j) {
        for (std::uint32_t i = 0; i < cells; ++i) {
            const std::uint32_t a = base + j * row + i, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
    return m;
}

}  // namespace

GameObject& staticBox(Scene& scene, const std::string& name, const glm::vec3& position, const glm::vec3& size,
                      const glm::vec4& color, bool visible, GameObject* parent) {
    GameObject& o = scene.createObject(name, parent);
    o.setPosition(position);
    if (visible) {
        // Boxes of one size share one mesh.
        const std::string key = fmt::format("box{}x{}x{}", size.x, size.y, size.z);
        o.addComponent<MeshRenderer>(meshLibrary().findOrAdd(key, [&] { return shadedBox(size); }), color);
    }
    o.addComponent<Collider>(CollisionShape::box(size * 0.5f));
    o.setLayer(Layers::IgnoreRaycast);
    return o;
}

GameObject& floor(Scene& scene, const glm::vec4& color) {
    constexpr glm::vec3 size{60, 1, 60};
    GameObject& f = staticBox(scene, "Floor", {0, -0.5f, 0}, size, color);
    f.getComponent<Collider>()->setShape(CollisionShape::plane(0.5f));
    f.setLayer(Layers::Default);
    f.getComponent<MeshRenderer>()->mesh =
        meshLibrary().findOrAdd("floor.pooled", [&] { return floorMesh(size); });
    auto& shadows = f.addComponent<ShadowFloor>();
    shadows.surfaceY = 0.0f;
    shadows.color = color;
    shadows.light = poolLight;
    return f;
}

GameObject& topDownCamera(Scene& scene, float height, const glm::vec4& background) {
    GameObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0.0f, height, 0.0f});
    cam.setEulerAngles({90.0f, 0.0f, 0.0f});
    Camera& c = cam.addComponent<Camera>();
    c.fieldOfView = 60.0f;
    c.backgroundColor = background;
    return cam;
}

}  // namespace q3d::playArea
