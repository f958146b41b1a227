#pragma once
// Triangle geometry on the CPU: positions, normals and a colour per vertex, so a composed
// object (an apple with its stem and leaf) is one mesh and one draw. Triangles wind
// counter-clockwise around their outward normal (cross(b - a, c - a) points out).
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace q3d {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Adds `other` placed by `transform` (normals follow its inverse transpose, so a
    // squashed sphere stays smoothly lit) with every vertex colour multiplied by `tint`.
    void append(const Mesh& other, const glm::mat4& transform, const glm::vec4& tint = glm::vec4(1.0f));
    Bounds bounds() const;
};

}  // namespace q3d
