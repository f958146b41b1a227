/*
 * Registers a scene that lays out a range of catalogue kinds in a walled play area under a camera
 * looking straight down. Registration only stores the builder; objects appear when the scene is
 * loaded. They get renderers but no colliders or bodies, so everything stays where it is placed.
 */
#include "PlayAreaScene.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render.h"
#include "scenes/ObjectCatalogue.h"

namespace q3d::test {

void registerPlayAreaScene(std::size_t first, std::size_t kinds) {
    // Both numbers are captured by value because the builder runs after this function has
    // returned.
    engine().registerScene("RenderPlayArea", [first, kinds](Scene& scene) {
        GameObject& cam = scene.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 20, 0});
        cam.setLocalEulerAngles({90, 0, 0});
        cam.addComponent<Camera>().backgroundColor = {0.98f, 0.86f, 0.78f, 1.0f};

        const MeshId slab = meshLibrary().findOrAdd("test.slab", [] { return MeshShapes::box({1, 1, 1}, 0.0f); });
        const MeshId wall = meshLibrary().findOrAdd("test.wall", [] { return MeshShapes::box({1, 1, 1}, 0.45f, 3); });
        GameObject& floor = scene.createObject("Floor");
        // The slab is 1 high, so its centre at -0.5 puts the floor's surface at y = 0.
        floor.setPosition({0, -0.5f, 0});
        floor.setLocalScale({12, 1, 22});
        floor.addComponent<MeshRenderer>(slab, glm::vec4(0.72f, 0.86f, 0.95f, 1.0f));
        const glm::vec4 wallColor(0.99f, 0.97f, 0.93f, 1.0f);
        // These walls cover x from 5.9 to 6.5 on either side, overlapping the floor's edge at 6 so
        // that no gap shows.
        for (float x : {-6.2f, 6.2f}) {
            GameObject& w = scene.createObject("Wall");
            w.setPosition({x, 0.2f, 0});
            w.setLocalScale({0.6f, 1.4f, 22.4f});
            w.addComponent<MeshRenderer>(wall, wallColor);
        }
        for (float z : {-11.2f, 11.2f}) {
            GameObject& w = scene.createObject("Wall");
            w.setPosition({0, 0.2f, z});
            // A width of 13 reaches x = 6.5, flush with the outer faces of the side walls, which
            // closes the corners.
            w.setLocalScale({13.0f, 1.4f, 0.6f});
            w.addComponent<MeshRenderer>(wall, wallColor);
        }

        ObjectCatalogue& catalogue = ObjectCatalogue::instance();
        const int columns = 6;
        // Stops at the end of the catalogue, so a range that runs past it just yields fewer
        // objects.
        for (std::size_t i = 0; i < kinds && first + i < catalogue.size(); ++i) {
            const std::size_t k = first + i;
            GameObject& o = scene.createObject(catalogue.kind(k).matchName);
            const auto col = static_cast<float>(static_cast<int>(i) % columns);
            const auto row = static_cast<float>(static_cast<int>(i) / columns);
            // Rows fill from left to right and then towards negative z, 2 units apart. For i = 7,
            // column 1 and row 1 give x = -3 and z = 7. Ten rows, or 60 kinds, end at z = -9,
            // still inside the walls.
            o.setPosition({-5.0f + col * 2.0f, 0.7f, 9.0f - row * 2.0f});
            o.setLocalScale(glm::vec3(catalogue.kind(k).scale));
            // The tilt and a turn of 30 degrees more per object show the kinds from varied sides;
            // without them the camera would see only their tops.
            o.setLocalEulerAngles(catalogue.kind(k).rotation + glm::vec3(25.0f, 30.0f * static_cast<float>(i), 0.0f));
            o.addComponent<MeshRenderer>(catalogue.mesh(k));
        }
    });
}

}  // namespace q3d::test
