/*
 * Reads the object kinds from JSON and derives what a level needs to spawn them. A load fills a
 * fresh list that replaces the current one only once the whole text has been accepted. Derived
 * values form a chain, computed on demand and kept in the kind's Entry: the fit scale needs the
 * footprint, which like the collision hull needs the mesh. A reload drops the entries and their
 * cached values together, and instantiate draws on the whole chain.
 */
#include "scenes/ObjectCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/process_reset.h"

namespace q3d {
namespace {

// A missing key gives the fallback and a single number fills all three axes, so "size": 2 reads as
// (2, 2, 2). Anything else but an array of exactly three throws, which makes loadJson reject the
// whole text.
glm::vec3 readVec3(const Json& j, const char* key, glm::vec3 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number()) return glm::vec3(it->get<float>());
    if (!it->is_array() || it->size() != 3) throw std::runtime_error(std::string(key) + " must be 3 numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

glm::vec4 readColor(const Json& j) {
    const std::string hex = j.value("color", std::string("#ffffff"));
    if (hex.size() != 7 || hex[0] != '#') throw std::runtime_error("color must look like #rrggbb: " + hex);
    // Two hex digits per channel, red highest: "#ff8000" gives 255, 128 and 0, which become 1.0,
    // about 0.502 and 0.0. Alpha is fixed at 1.
    const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
    return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, 1.0f};
}

KindPart readPart(const Json& j) {
    KindPart p;
    p.shape = j.at("shape").get<std::string>();
    if (!KindShape::knownShape(p.shape)) throw std::runtime_error("unknown shape " + p.shape);
    // The value already in `p` is the fallback, so an omitted key keeps KindPart's own default.
    p.size = readVec3(j, "size", p.size);
    if (p.size.x <= 0 || p.size.y <= 0 || p.size.z <= 0) throw std::runtime_error("size must be positive");
    p.position = readVec3(j, "at", p.position);
    p.rotation = readVec3(j, "rot", p.rotation);
    p.color = readColor(j);
    p.ratio = j.value("ratio", p.ratio);
    p.sides = j.value("sides", p.sides);
    return p;
}

}  // namespace

ObjectCatalogue& ObjectCatalogue::instance() {
    static std::optional<ObjectCatalogue> catalogue;
    // Registered once. A process reset destroys the catalogue, which ends the references handed
    // out before, and the next call loads it anew.
    static const ProcessResetJoin joined(ResetLayer::Scenes, "ObjectCatalogue", [] { catalogue.reset(); });
    if (!catalogue) {
        // Created before the load, so a failed load leaves an empty catalogue in place and later
        // calls do not try the file again.
        catalogue.emplace();
        if (!catalogue->loadFile(defaultPath())) log::error("Catalogue: no object kinds are known");
    }
    return *catalogue;
}

std::string ObjectCatalogue::defaultPath() {
    const std::filesystem::path packaged = device().assetsPath() / "content" / "catalogue.json";
    // With an empty assets path, `packaged` would be relative and could match a file in the
    // working directory, hence the first test.
    if (!device().assetsPath().empty() && std::filesystem::exists(packaged)) return packaged.string();
    return std::string(Q3D_SOURCE_DIR) + "/content/catalogue.json";
}

bool ObjectCatalogue::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::system("Catalogue " + path + ": cannot read the file");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadJson(text.str(), path);
}

bool ObjectCatalogue::loadJson(const std::string& text, const std::string& where) {
    std::vector<Entry> loaded;
    // Counts the kinds finished so far, so in the log it is the index of the kind that failed.
    // Text that does not parse at all is reported as kind 0.
    std::size_t at = 0;
    try {
        const Json doc = Json::parse(text);
        std::set<std::string> names;
        for (const Json& k : doc.at("kinds")) {
            Entry e;
            e.kind.matchName = k.at("matchName").get<std::string>();
            // Names must be unique because indexOf returns the first match and the mesh key is
            // built from the name.
            if (e.kind.matchName.empty() || !names.insert(e.kind.matchName).second) {
                throw std::runtime_error("matchName missing or repeated: '" + e.kind.matchName + "'");
            }
            e.kind.displayName = k.value("name", e.kind.matchName);
            e.kind.scale = k.value("scale", 1.0f);
            e.kind.rotation = readVec3(k, "rotation", glm::vec3(0.0f));
            e.kind.mass = k.value("mass", 1.0f);
            for (const Json& p : k.at("parts")) e.kind.parts.push_back(readPart(p));
            if (e.kind.parts.empty()) throw std::runtime_error("kind without parts");
            loaded.push_back(std::move(e));
            ++at;
        }
    } catch (const std::exception& ex) {
        log::system("Catalogue " + where + ": kind " + std::to_string(at) + ": " + ex.what());
        return false;
    }
    // References from kind() and collisionShape() point into the old list and end here.
    kinds_ = std::move(loaded);
    ++generation_;
    return true;
}

std::optional<std::size_t> ObjectCatalogue::indexOf(const std::string& matchName) const {
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        if (kinds_[i].kind.matchName == matchName) return i;
    }
    return std::nullopt;
}

MeshId ObjectCatalogue::mesh(std::size_t index) {
    Entry& e = kinds_.at(index);
    if (e.mesh == kNoMesh) {
        // After the first load a kind "cup" gets "kind.1.cup", after a reload "kind.2.cup", so
        // findOrAdd cannot return the earlier shape.
        const std::string key = "kind." + std::to_string(generation_) + "." + e.kind.matchName;
        e.mesh = meshLibrary().findOrAdd(key, [&] {
            Mesh m = KindShape::bake(e.kind.parts, e.kind.scale);
            const glm::vec3 centre = m.bounds().center();
            for (Vertex& v : m.vertices) v.position -= centre;
            return m;
        });
    }
    return e.mesh;
}

float ObjectCatalogue::footprintRadius(std::size_t index) {
    Entry& e = kinds_.at(index);
    if (e.footprint <= 0.0f) {
        float r = 0.0f;
        if (const Mesh* m = meshLibrary().get(mesh(index))) {
            for (const Vertex& v : m->vertices)
                r = std::max(r, glm::length(glm::vec2(v.position.x, v.position.z)));
        }
        // The lower bound keeps fitScale from dividing by zero, and keeps a computed value apart
        // from 0, which means not yet computed.
        e.footprint = std::max(r, 1e-3f);
    }
    return e.footprint;
}

float ObjectCatalogue::fitScale(std::size_t index) {
    // A footprint of 0.9 allows 0.72 / 0.9 = 0.8, so a designed scale of 1 drops to 0.8; a
    // footprint of 0.6 allows 1.2 and the 1 stays. The scale is never raised.
    return std::min(kind(index).scale, fitRadius / footprintRadius(index));
}

const CollisionShape& ObjectCatalogue::collisionShape(std::size_t index) {
    Entry& e = kinds_.at(index);
    if (!e.shape) {
        const Mesh* m = meshLibrary().get(mesh(index));
        // Taken from the centred mesh, so that hull and drawn shape share one origin.
        e.shape = CollisionShape::convexHull(KindShape::hullPoints(*m));
    }
    return *e.shape;
}

GameObject& ObjectCatalogue::instantiate(std::size_t index, GameObject* parent, bool active) {
    // An index out of range throws here, before any object has been created.
    const CatalogueKind& k = kind(index);
    GameObject& o = engine().createObject(k.matchName, parent);
    o.setActive(active);
    o.setLocalScale(glm::vec3(fitScale(index)));
    o.setLocalEulerAngles(k.rotation);
    o.addComponent<MeshRenderer>(mesh(index)).castsShadow = true;
    o.addComponent<Outline>().setEnabled(false);
    o.addComponent<Collider>(collisionShape(index));
    o.addComponent<Rigidbody>().setMass(k.mass);
    return o;
}

}  // namespace q3d
