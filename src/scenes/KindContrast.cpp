/*
 * Draws a mesh from above into a small grey picture with a software rasteriser, then scores how
 * far two such pictures differ. Each triangle gets one flat grey from its average colour and its
 * slope to the light, and a height buffer keeps the topmost surface. The scores compare pixels by
 * index, so pictures to be compared need the same size and half width.
 */
#include "scenes/KindContrast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace q3d::kindContrast {
namespace {

// The renderer's key light and its wrapped diffuse term, so the grey follows what is on screen.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));

// The Rec. 709 luminance weights, which add up to 1: pure green gives 0.7152 and pure red 0.2126.
float luminance(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float shade(const glm::vec3& normal) {
    const float wrap = std::clamp((glm::dot(normal, kLight) + 0.4f) / 1.4f, 0.0f, 1.0f);
    return 0.35f + 0.65f * wrap;
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line p lies.
float edge(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

GreyPicture picture(const Mesh& mesh, const glm::mat4& pose, int size, float halfWidth) {
    GreyPicture out;
    out.size = size;
    const auto n = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    out.grey.assign(n, -1.0f);
    std::vector<float> height(n, -std::numeric_limits<float>::max());
    // With 64 pixels and a half width of 1 this is 32 pixels per unit, so x from -1 to 1 maps to 0
    // to 64. The half width must not be 0.
    const float toPixels = static_cast<float>(size) / (2.0f * halfWidth);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 w[3];
        glm::vec4 colour(0.0f);
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = mesh.vertices.at(mesh.indices[t + static_cast<std::size_t>(k)]);
            w[k] = glm::vec3(pose * glm::vec4(v.position, 1.0f));
            colour += v.color / 3.0f;
        }
        glm::vec3 normal = glm::cross(w[1] - w[0], w[2] - w[0]);
        // A triangle without area has no normal, and normalising it would divide by zero.
        if (glm::length(normal) < 1e-9f) continue;
        normal = glm::normalize(normal);
        if (normal.y < 0.0f) normal = -normal;  // seen from above, whichever way it winds
        const float grey = luminance(colour) * shade(normal);
        // World x to the right, world z up the picture, as the camera above shows them.
        glm::vec2 p[3];
        for (int k = 0; k < 3; ++k) p[k] = {(w[k].x + halfWidth) * toPixels, (w[k].z + halfWidth) * toPixels};
        const float area = edge(p[0], p[1], p[2]);
        // A triangle seen edge-on covers no pixel, and its area is a divisor below.
        if (std::abs(area) < 1e-9f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Dividing by the signed area makes the weights of an inside point positive for
                // either winding.
                const float b0 = edge(p[1], p[2], c) / area;
                const float b1 = edge(p[2], p[0], c) / area;
                const float b2 = 1.0f - b0 - b1;
                if (b0 < 0.0f || b1 < 0.0f || b2 < 0.0f) continue;
                const float h = b0 * w[0].y + b1 * w[1].y + b2 * w[2].y;
                const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                               static_cast<std::size_t>(x);
                // The higher surface hides the lower; at equal height the one drawn first stays.
                if (h <= height[i]) continue;
                height[i] = h;
                out.grey[i] = grey;
            }
        }
    }
    return out;
}

float difference(const GreyPicture& a, const GreyPicture& b) {
    const std::size_t n = std::min(a.grey.size(), b.grey.size());
    float apart = 0.0f;
    int either = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool inA = a.grey[i] >= 0.0f;
        const bool inB = b.grey[i] >= 0.0f;
        if (!inA && !inB) continue;
        ++either;
        // If 100 pixels are covered by either, 20 of them by one only, and the other 80 differ by
        // 0.1, the score is (20 + 8) / 100 = 0.28.
        apart += inA && inB ? std::abs(a.grey[i] - b.grey[i]) : 1.0f;
    }
    // Two empty pictures count as the same.
    return either > 0 ? apart / static_cast<float>(either) : 0.0f;
}

float leastDifference(const GreyPicture& a, const std::vector<GreyPicture>& turnsOfB) {
    // The largest possible score, and so the answer when there are no turns to compare.
    float least = 1.0f;
    for (const GreyPicture& b : turnsOfB) least = std::min(least, difference(a, b));
    return least;
}

}  // namespace q3d::kindContrast
