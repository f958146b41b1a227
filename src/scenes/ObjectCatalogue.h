#pragma once
// The catalogue of object kinds that levels spawn (content/catalogue.json). A kind's index
// is its place in the file; levels name kinds by index and match them by `matchName`.
// Meshes are baked and collision hulls computed once per kind, on first use.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics.h"
#include "platform/render.h"
#include "scenes/KindShape.h"

namespace q3d {

class GameObject;

struct CatalogueKind {
    std::string matchName;
    std::string displayName;
    float scale = 1.0f;        // the designed local scale (uniform), before the fit (see fitScale)
    glm::vec3 rotation{0.0f};  // rest rotation, Euler degrees
    float mass = 1.0f;
    std::vector<KindPart> parts;
};

class ObjectCatalogue {
  public:
    // The game's catalogue, loaded from defaultPath() on first use (an empty catalogue,
    // logged, when the file is missing or malformed).
    static ObjectCatalogue& instance();
    // content/catalogue.json in the packaged assets folder, else in the source tree.
    static std::string defaultPath();

    // Replace the kinds with those of a file / a JSON text. On any error nothing changes,
    // the error is logged ("Catalogue <where>: <what>") and false returned.
    [[nodiscard]] bool loadFile(const std::string& path);
    [[nodiscard]] bool loadJson(const std::string& text, const std::string& where = "text");

    std::size_t size() const { return kinds_.size(); }
    const CatalogueKind& kind(std::size_t index) const { return kinds_.at(index).kind; }
    std::optional<std::size_t> indexOf(const std::string& matchName) const;

    // The kind's mesh, centred on the middle of its bounds, so it turns about its middle and
    // sits in the middle of a slot.
    MeshId mesh(std::size_t index);
    const CollisionShape& collisionShape(std::size_t index);
    // The widest reach of the mesh from its vertical axis (what a turning object sweeps).
    float footprintRadius(std::size_t index);
    // The local scale of the kind's objects: the designed scale, lowered where the kind would
    // sweep more than fitRadius about its vertical axis, so that the slot bar's shrink factor
    // fits every kind into a slot.
    float fitScale(std::size_t index);
    static constexpr float fitRadius = 0.72f;

    // A new object of the kind, named by its matchName, at the origin with the kind's fit
    // scale and rest rotation: MeshRenderer, an Outline switched off, a convex-hull Collider
    // and a Rigidbody with the kind's mass. An inactive one is switched off before its
    // components are added, so none of them wakes and the physics world never sees it until
    // it is activated.
    GameObject& instantiate(std::size_t index, GameObject* parent = nullptr, bool active = true);

  private:
    struct Entry {
        CatalogueKind kind;
        MeshId mesh = kNoMesh;
        std::optional<CollisionShape> shape;
        float footprint = 0.0f;
    };
    std::vector<Entry> kinds_;
    unsigned generation_ = 0;  // mesh keys of a reloaded catalogue never collide with the old ones
};

}  // namespace q3d
