#include "scenes/PlayArea.h"

#include <fmt/format.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace q3d::playArea {

GameObject& staticBox(Scene& scene, const std::string& name, const glm::vec3& position, const glm::vec3& size,
                      const glm::vec4& color, bool visible, GameObject* parent) {
    GameObject& o = scene.createObject(name, parent);
    o.setPosition(position);
    if (visible) {
        // Boxes of one size share one mesh.
        const std::string key = fmt::format("box{}x{}x{}", size.x, size.y, size.z);
        o.addComponent<MeshRenderer>(
            meshLibrary().findOrAdd(key, [&] { return MeshShapes::box(size, 0.25f); }), color);
    }
    o.addComponent<Collider>(CollisionShape::box(size * 0.5f));
    o.setLayer(Layers::IgnoreRaycast);
    return o;
}

GameObject& floor(Scene& scene, const glm::vec4& color) {
    GameObject& f = staticBox(scene, "Floor", {0, -0.5f, 0}, {60, 1, 60}, color);
    f.getComponent<Collider>()->setShape(CollisionShape::plane(0.5f));
    f.setLayer(Layers::Default);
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
