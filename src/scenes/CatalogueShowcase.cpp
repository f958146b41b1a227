/*
 * Registers a scene that lays out objects from the catalogue in a walled tray seen from above. The
 * tray is built first, then the objects are placed either at seeded random spots or in a grid,
 * with kinds taken in catalogue order.
 */
#include "scenes/CatalogueShowcase.h"

#include <random>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render.h"
#include "scenes/ObjectCatalogue.h"

namespace q3d {
namespace {

void buildTray(Scene& scene) {
    GameObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0, 20, 0});
    cam.setLocalEulerAngles({90, 0, 0});
    cam.addComponent<Camera>().backgroundColor = {0.98f, 0.86f, 0.78f, 1.0f};

    // Meshes are kept under a name, so the four walls share one.
    const MeshId slab = meshLibrary().findOrAdd("showcase.slab", [] { return MeshShapes::box({1, 1, 1}); });
    const MeshId wall = meshLibrary().findOrAdd("showcase.wall", [] {
        return MeshShapes::box({1, 1, 1}, 0.45f, 3);
    });
    GameObject& floor = scene.createObject("Floor");
    // The box is 1 high and centred at -0.5, which puts the floor's top at height 0.
    floor.setPosition({0, -0.5f, 0});
    floor.setLocalScale({12, 1, 22});
    floor.addComponent<MeshRenderer>(slab, glm::vec4(0.72f, 0.86f, 0.95f, 1.0f));
    const glm::vec4 wallColor(0.99f, 0.97f, 0.93f, 1.0f);
    const struct {
        // Inner faces lie at 6.2 - 0.3 = 5.9 and 11.2 - 0.3 = 10.9, just inside the floor's edges
        // at 6 and 11, so no gap shows.
        glm::vec3 at, size;
    } walls[] = {{{-6.2f, 0.2f, 0}, {0.6f, 1.4f, 22.4f}},
                 {{6.2f, 0.2f, 0}, {0.6f, 1.4f, 22.4f}},
                 {{0, 0.2f, -11.2f}, {13.0f, 1.4f, 0.6f}},
                 {{0, 0.2f, 11.2f}, {13.0f, 1.4f, 0.6f}}};
    for (const auto& w : walls) {
        GameObject& o = scene.createObject("Wall");
        o.setPosition(w.at);
        o.setLocalScale(w.size);
        o.addComponent<MeshRenderer>(wall, wallColor);
    }
}

}  // namespace

void CatalogueShowcase::registerAs(const std::string& name) const {
    // The scene function keeps its own copy of the settings, as it may run after this object is
    // gone.
    const CatalogueShowcase s = *this;
    engine().registerScene(name, [s](Scene& scene) {
        buildTray(scene);
        ObjectCatalogue& catalogue = ObjectCatalogue::instance();
        // Leaves an empty tray, and keeps the modulo below from dividing by zero.
        if (catalogue.size() == 0) return;
        // Seeded anew on each build of the scene, so the same settings repeat the same layout.
        std::minstd_rand random(s.seed);
        std::uniform_real_distribution<float> x(-5.2f, 5.2f), z(-10.0f, 10.0f), turn(0.0f, 360.0f);
        for (std::size_t i = 0; i < s.count; ++i) {
            // Wraps around: with 10 kinds and firstKind 8, the fourth object (i = 3) shows kind 1.
            const std::size_t k = (s.firstKind + i) % catalogue.size();
            const CatalogueKind& kind = catalogue.kind(k);
            GameObject& o = scene.createObject(kind.matchName);
            if (s.scatter) {
                o.setPosition({x(random), 0.7f, z(random)});
                o.setLocalEulerAngles(kind.rotation + glm::vec3(turn(random), turn(random), 0.0f));
            } else {
                // Object 7 lands in column 1, row 1, at x = -3 and z = 7. Ten rows end at z = -9;
                // an eleventh would sit at -11, inside the wall.
                const int col = i % 6, row = i / 6;  // six to a row
                o.setPosition(
                    {-5.0f + static_cast<float>(col) * 2.0f, 0.7f, 9.0f - static_cast<float>(row) * 2.0f});
                o.setLocalEulerAngles(kind.rotation + glm::vec3(25.0f, 30.0f * static_cast<float>(i), 0.0f));
            }
            o.setLocalScale(glm::vec3(kind.scale));
            o.addComponent<MeshRenderer>(catalogue.mesh(k));
        }
    });
}

}  // namespace q3d
