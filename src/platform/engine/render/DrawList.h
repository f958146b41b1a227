#pragma once
// What one frame draws, gathered from the loaded and the persistent scene: the main
// camera's matrices, the lit instances grouped by mesh (one instanced draw each), the
// outlined objects, the particles (as instances of the flake mesh) and the flip-book
// images. Both renderers build it; the null renderer only keeps it for tests.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/render/MeshLibrary.h"
#include "platform/engine/render/ShadowFloor.h"

namespace q3d {

struct DrawInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

struct DrawBatch {
    MeshId mesh = kNoMesh;
    bool transparent = false;  // drawn after the solid batches, without depth writes
    std::vector<DrawInstance> instances;
};

struct OutlineItem {
    MeshId mesh = kNoMesh;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    float width = 0.1f;
};

// A soft blob on the shadow floor: centred there, with its radii along x and z, tinted as the
// floor is where it lies.
struct ContactShadow {
    glm::vec3 center{0.0f};
    glm::vec2 radii{0.5f};
    glm::vec4 tint{1.0f};
};

struct FlipBookItem {
    std::string frameSet;
    int frame = 0;
    glm::vec2 center{0.0f};  // pixels, origin bottom left
    float size = 0.0f;
    glm::vec4 tint{1.0f};
};

struct DrawList {
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 clearColor{0.55f, 0.78f, 0.95f, 1.0f};
    std::vector<DrawBatch>
        batches;  // solid first, nearest first (batches by their nearest instance), then transparent
    std::vector<OutlineItem> outlines;
    std::vector<ContactShadow> shadows;  // drawn after the solid batches, before the transparent
    // The disc every contact shadow is drawn with (MeshShapes::shadowDisc).
    static MeshId shadowMesh();
    std::vector<FlipBookItem> flipBooks;
    std::size_t objectCount = 0;  // mesh renderers drawn
    std::size_t particleCount = 0;

    void clear();
    // Gathers the active, enabled renderers of every loaded scene as seen by Camera::main().
    void build();
    std::size_t instanceCount() const;
    const DrawBatch* batchFor(MeshId mesh, bool transparent = false) const;

  private:
    void add(MeshId mesh, const glm::mat4& model, const glm::vec4& color);
    void addShadow(const ShadowFloor& floor, MeshId mesh, const glm::mat4& model);
    void sortSolidFrontToBack();
    std::vector<int> solidSlot_;  // mesh id -> index in batches, -1 when none yet
    std::vector<int> clearSlot_;
};

}  // namespace q3d
