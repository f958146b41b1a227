/*
 * Merges placed copies of meshes into one mesh and measures the result.
 */
#include "platform/engine/render/Mesh.h"

#include <algorithm>

namespace q3d {

void Mesh::append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint) {
    // Indices in `other` count from its own first vertex, so they shift by the count already here:
    // index 2 appended to 100 vertices becomes 102.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // Needs an invertible transform, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; swap two corners to keep it.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        vertices.push_back({glm::vec3(transform * glm::vec4(v.position, 1.0f)),
                            glm::normalize(normalMatrix * v.normal), v.color * tint});
    }
    indices.reserve(indices.size() + other.indices.size());
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex, not the origin, keeps a mesh spanning y 2 to 5 from reporting a
    // minimum of 0.
    Bounds b{vertices.front().position, vertices.front().position};
    for (const Vertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

}  // namespace q3d
