/*
 * Gathers one frame's drawing data from the scene's components into plain lists. Meshes and
 * particles both go through add, which groups them into one batch per mesh and transparency;
 * shadows, outlines and flip-book images get lists of their own. When everything is gathered,
 * build moves the solid batches to the front and sorts them by distance to the camera. Each build
 * starts from clear, which keeps the lists and the slot tables that index them in step.
 */
#include "platform/engine/render/DrawList.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/FlipBook.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/MeshShapes.h"
#include "platform/engine/render/Outline.h"
#include "platform/engine/render/ParticleSystem.h"

namespace q3d {

void DrawList::clear() {
    // The matrices and camera position are not reset, so without a main camera they keep their old
    // values and hasCamera is what tells.
    hasCamera = false;
    batches.clear();
    outlines.clear();
    shadows.clear();
    flipBooks.clear();
    objectCount = particleCount = 0;
    solidSlot_.clear();
    clearSlot_.clear();
}

void DrawList::add(MeshId mesh, const glm::mat4& model, const glm::vec4& color) {
    // Alpha decides the group for each instance, so one mesh can have both a solid and a
    // transparent batch, each found through its own slot table.
    const bool transparent = color.a < 0.999f;
    std::vector<int>& slots = transparent ? clearSlot_ : solidSlot_;
    // The table grows to the highest mesh id used: id 5 on an empty table makes six entries, all
    // -1 until a batch exists.
    if (slots.size() <= mesh) slots.resize(mesh + 1, -1);
    if (slots[mesh] < 0) {
        slots[mesh] = static_cast<int>(batches.size());
        batches.push_back({mesh, transparent, {}});
    }
    batches[static_cast<std::size_t>(slots[mesh])].instances.push_back({model, color});
}

void DrawList::addShadow(const ShadowFloor& floor, MeshId mesh, const glm::mat4& model) {
    // The object's world box, from the corners of its mesh's box.
    const Bounds b = meshLibrary().bounds(mesh);
    // The start values are inside out, so the first corner replaces both. All eight corners are
    // needed because a rotated box can have its extremes at any of them.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                          (corner & 4) ? b.max.z : b.min.z);
        const glm::vec3 w(model * glm::vec4(p, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    const glm::vec2 centre((lo.x + hi.x) * 0.5f, (lo.z + hi.z) * 0.5f);
    // Only the centre is tested against the floor, so a shadow may reach past the edge while its
    // object's middle is still over it.
    if (glm::any(glm::lessThan(centre, floor.min)) || glm::any(glm::greaterThan(centre, floor.max))) return;
    const float lift = std::max(0.0f, lo.y - floor.surfaceY);
    // An object 2 wide resting on the floor has fade 1 and radius 1; lifted by half of fadeHeight
    // it has fade 0.5 and radius 2 * 0.375 = 0.75. At the full height the shadow is dropped, as it
    // is for an object wholly below the surface.
    const float fade = 1.0f - lift / floor.fadeHeight;
    if (fade <= 0.0f || hi.y < floor.surfaceY) return;
    // A raised object's shadow shrinks away as it rises.
    const glm::vec2 radii = glm::vec2(hi.x - lo.x, hi.z - lo.z) * (0.25f + 0.25f * fade);
    // The light scales only the colour; the floor colour's alpha stays as it is.
    const float light = floor.light ? floor.light(centre) : 1.0f;
    shadows.push_back(
        {{centre.x, floor.surfaceY, centre.y}, radii, floor.color * glm::vec4(glm::vec3(light), 1.0f)});
}

MeshId DrawList::shadowMesh() {
    return meshLibrary().findOrAdd("contact.shadow", [] {
        // A hair above the floor, so that the floor never wins the depth test at the rim.
        Mesh m;
        m.append(MeshShapes::shadowDisc(0.6f, 0.03f), glm::translate(glm::mat4(1.0f), {0.0f, 0.004f, 0.0f}));
        return m;
    });
}

void DrawList::build() {
    clear();
    if (Camera* cam = Camera::main()) {
        hasCamera = true;
        view = cam->viewMatrix();
        projection = cam->projectionMatrix();
        cameraPosition = cam->gameObject().position();
        clearColor = cam->backgroundColor;
    }
    const ShadowFloor* floor = nullptr;
    // With several enabled floors the last one found wins.
    for (ShadowFloor* f : engine().findObjectsOfType<ShadowFloor>()) {
        if (f->isActiveAndEnabled()) floor = f;
    }
    for (MeshRenderer* r : engine().findObjectsOfType<MeshRenderer>()) {
        // The mesh is checked before add, which would otherwise size a slot table by an id the
        // library has no mesh for.
        if (!r->isActiveAndEnabled() || !meshLibrary().get(r->mesh)) continue;
        const glm::mat4 model = r->gameObject().localToWorldMatrix();
        add(r->mesh, model, r->color);
        if (floor && r->castsShadow) addShadow(*floor, r->mesh, model);
        ++objectCount;
        // The nearest enabled Outline on the object or above it lights this mesh's rim.
        for (const GameObject* o = &r->gameObject(); o; o = o->parent()) {
            // A disabled Outline does not end the search, so an enabled one further up still
            // applies.
            if (auto* outline = o->getComponent<Outline>(); outline && outline->isActiveAndEnabled()) {
                outlines.push_back({r->mesh, model, outline->color, outline->width});
                break;
            }
        }
    }
    const MeshId flake = ParticleSystem::flakeMesh();
    for (ParticleSystem* ps : engine().findObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled()) continue;
        for (const Particle& p : ps->particles()) {
            // Flakes shrink away over the last third of their life.
            const float life = std::clamp((p.lifetime - p.age) / (p.lifetime * 0.33f), 0.0f, 1.0f);
            glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation);
            m = glm::scale(m, glm::vec3(p.size * life));
            add(flake, m, p.color);
            ++particleCount;
        }
    }
    for (FlipBook* fb : engine().findObjectsOfType<FlipBook>()) {
        if (!fb->isActiveAndEnabled() || !fb->visible() || fb->frameCount() == 0) continue;
        flipBooks.push_back({fb->frameSet, fb->frame(), fb->screenPosition, fb->size, fb->tint});
    }
    // The partition and the sort move batches, so the slot tables no longer match them from here
    // until the next clear, and no add may follow. Being stable, the partition keeps transparent
    // batches in the order they were first added.
    std::stable_partition(batches.begin(), batches.end(), [](const DrawBatch& b) { return !b.transparent; });
    sortSolidFrontToBack();
}

// Needs the solid batches already in front, since it takes the first transparent one as their end.
void DrawList::sortSolidFrontToBack() {
    // The depth test then rejects hidden pixels before they are shaded instead of after.
    const auto solidEnd =
        std::find_if(batches.begin(), batches.end(), [](const DrawBatch& b) { return b.transparent; });
    std::vector<std::pair<float, DrawInstance>> keyed;
    std::vector<std::pair<float, std::size_t>> batchOrder;
    for (auto b = batches.begin(); b != solidEnd; ++b) {
        const glm::vec4 centre(meshLibrary().bounds(b->mesh).center(), 1.0f);
        keyed.clear();
        for (const DrawInstance& i : b->instances) {
            // Measured from the centre of the mesh's box, not the object's origin. The squared
            // distance gives the same order without a square root.
            const glm::vec3 d = glm::vec3(i.model * centre) - cameraPosition;
            keyed.emplace_back(glm::dot(d, d), i);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t k = 0; k < keyed.size(); ++k) b->instances[k] = keyed[k].second;
        // The instances are sorted by now, so the front key is the nearest one and stands for the
        // whole batch.
        batchOrder.emplace_back(keyed.empty() ? 0.0f : keyed.front().first,
                                static_cast<std::size_t>(b - batches.begin()));
    }
    std::stable_sort(batchOrder.begin(), batchOrder.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<DrawBatch> sorted;
    sorted.reserve(batches.size());
    // Sorting indices first means each batch is moved just once, instead of being shuffled around
    // with its instances.
    for (const auto& [distance, index] : batchOrder) sorted.push_back(std::move(batches[index]));
    for (auto b = solidEnd; b != batches.end(); ++b) sorted.push_back(std::move(*b));
    batches = std::move(sorted);
}

std::size_t DrawList::instanceCount() const {
    std::size_t n = 0;
    // Particles are included, since they are instances too; outlines and shadows are not.
    for (const DrawBatch& b : batches) n += b.instances.size();
    return n;
}

// The pointer leads into batches, so it must not be kept past the next clear or build.
const DrawBatch* DrawList::batchFor(MeshId mesh, bool transparent) const {
    for (const DrawBatch& b : batches) {
        if (b.mesh == mesh && b.transparent == transparent) return &b;
    }
    return nullptr;
}

}  // namespace q3d
