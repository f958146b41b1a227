/*
 * Builds triangle meshes from a few generators. Round shapes are written as a profile of radius,
 * height and normal, often joined from arcProfile() pieces, which lathe() turns about y; box(),
 * extrude() and shadowDisc() lay out their own vertices. The polygon, star and heart outlines are
 * input for extrude(). Triangles must wind counter-clockwise seen from outside: some paths get
 * this from the order of their points, others by testing against a known outward direction.
 */
#include "platform/engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace q3d {
namespace {

constexpr float kTau = glm::two_pi<float>();

// Adds one triangle with its own normal, wound so that it faces along `outward`.
void addFacet(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-9f) return;  // the poles of a turned profile
    n /= len;
    // Swapping two corners reverses the winding, so the normal is reversed with it. Callers can
    // therefore pass the corners in either order.
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, glm::vec4(1.0f)});
    m.vertices.push_back({b, n, glm::vec4(1.0f)});
    m.vertices.push_back({c, n, glm::vec4(1.0f)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Sample positions along one box axis: the flat middle plus `segments` steps in each
// rounded margin, spaced so the rounding's angle grows evenly.
std::vector<float> boxAxisSamples(float half, float radius, int segments) {
    if (radius <= 0.0f) return {-half, half};
    // With half 1, radius 0.2 and 2 segments, inner is 0.8 and the margin steps are 0.2 *
    // tan(22.5°) = 0.083 and 0.2 * tan(45°) = 0.2, so the samples are -1, -0.883, -0.8, 0.8, 0.883
    // and 1.
    const float inner = half - radius;
    std::vector<float> out;
    for (int k = segments; k >= 1; --k)
        out.push_back(-(inner + radius * std::tan(k * glm::quarter_pi<float>() / segments)));
    out.push_back(-inner);
    out.push_back(inner);
    for (int k = 1; k <= segments; ++k)
        out.push_back(inner + radius * std::tan(k * glm::quarter_pi<float>() / segments));
    return out;
}

// Samples an arc with both ends included, so there are steps + 1 points; `steps` must be at least
// 1 because the angle is divided by it. Callers pass rising angles to keep the outside on the
// right for lathe(): -90° is the bottom, 0 the widest point, 90° the top.
std::vector<ProfilePoint> arcProfile(float radius, float centreY, float fromAngle, float toAngle, int steps) {
    std::vector<ProfilePoint> out;
    for (int i = 0; i <= steps; ++i) {
        const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({radius * std::cos(a), centreY + radius * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    return out;
}

}  // namespace

// Each face is a flat grid on the sharp box whose points are then pulled onto the rounded surface:
// clamped to the inner box and set `radius` away from there. Neighbouring faces have separate
// vertices that meet at the same positions along their shared edge.
Mesh MeshShapes::box(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 half = size * 0.5f;
    // Staying just under the smallest half size keeps `inner` positive on each axis, so a flat
    // middle is left.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}) * 0.999f);
    const glm::vec3 inner = half - glm::vec3(radius);
    // (normal, u, v) with cross(u, v) == normal, so grid cells wind outward.
    const glm::vec3 axes[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    Mesh m;
    for (const auto& face : axes) {
        const glm::vec3 n = face[0], u = face[1], v = face[2];
        const std::vector<float> us = boxAxisSamples(glm::dot(glm::abs(u), half), radius, segments);
        const std::vector<float> vs = boxAxisSamples(glm::dot(glm::abs(v), half), radius, segments);
        const float depth = glm::dot(glm::abs(n), half);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (float b : vs) {
            for (float a : us) {
                const glm::vec3 p = n * depth + u * a + v * b;
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                const glm::vec3 out = p - core;
                const float len = glm::length(out);
                // This is n in the flat middle and leans towards the next face in the margins, 45°
                // at an edge. The fallback serves radius 0, where p and core coincide and there is
                // no direction to normalise.
                const glm::vec3 dir = len > 1e-6f ? out / len : n;
                m.vertices.push_back(
                    {radius > 0.0f ? core + dir * radius : p, radius > 0.0f ? dir : n, glm::vec4(1.0f)});
            }
        }
        const auto nu = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (std::uint32_t i = 0; i + 1 < nu; ++i) {
                const std::uint32_t p00 = base + j * nu + i, p10 = p00 + 1, p01 = p00 + nu, p11 = p01 + 1;
                m.indices.insert(m.indices.end(), {p00, p10, p01, p10, p11, p01});
            }
        }
    }
    return m;
}

// Smooth mode shares vertices between neighbouring facets and uses the profile's normals; flat
// mode gives each triangle its own three. Fewer than two points or three segments give an empty
// mesh.
Mesh MeshShapes::lathe(const std::vector<ProfilePoint>& profile, int segments, bool flat) {
    Mesh m;
    if (profile.size() < 2 || segments < 3) return m;
    auto at = [&](const ProfilePoint& p, int j) {
        const float t = kTau * static_cast<float>(j) / static_cast<float>(segments);
        return glm::vec3(p.radius * std::cos(t), p.y, p.radius * std::sin(t));
    };
    if (flat) {
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            for (int j = 0; j < segments; ++j) {
                const glm::vec3 a = at(profile[i], j), b = at(profile[i + 1], j);
                const glm::vec3 c = at(profile[i], j + 1), d = at(profile[i + 1], j + 1);
                // Outward: the profile normals turned to the middle of this facet.
                const float t = kTau * (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
                const glm::vec2 n2 = profile[i].normal + profile[i + 1].normal;
                const glm::vec3 outward(n2.x * std::cos(t), n2.y, n2.x * std::sin(t));
                addFacet(m, a, b, c, outward);
                addFacet(m, b, d, c, outward);
            }
        }
        return m;
    }
    for (const ProfilePoint& p : profile) {
        // Runs to j = segments, so the first column is repeated at the full turn and the indices
        // need no wrap: 20 segments make 21 vertices per profile point.
        for (int j = 0; j <= segments; ++j) {
            const float t = kTau * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 n(p.normal.x * std::cos(t), p.normal.y, p.normal.x * std::sin(t));
            m.vertices.push_back({at(p, j), glm::normalize(n), glm::vec4(1.0f)});
        }
    }
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        // A repeated point (a crease) spans no surface.
        if (profile[i].radius == profile[i + 1].radius && profile[i].y == profile[i + 1].y) continue;
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // a and c lie on one ring, b and d on the next. The triangles face outward only while
            // the profile runs bottom up with its outside on the right; a reversed one would turn
            // the mesh inside out.
            const std::uint32_t a = i * ring + j, b = a + ring, c = a + 1, d = b + 1;
            m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
        }
    }
    return m;
}

Mesh MeshShapes::sphere(float radius, int segments, int rings) {
    return lathe(arcProfile(radius, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), rings), segments);
}

// The first two points make the flat base. The arc then repeats (radius, 0) with a sideways
// normal, which gives the rim a hard crease.
Mesh MeshShapes::hemisphere(float radius, int segments, int rings) {
    std::vector<ProfilePoint> p{{0.0f, 0.0f, {0, -1}}, {radius, 0.0f, {0, -1}}};
    for (const ProfilePoint& q : arcProfile(radius, 0.0f, 0.0f, glm::half_pi<float>(), rings)) p.push_back(q);
    return lathe(p, segments);
}

Mesh MeshShapes::frustum(float bottomRadius, float topRadius, float height, int segments) {
    const float h = height * 0.5f;
    // Perpendicular to the wall: bottom radius 1, top radius 0 and height 1 give (0.71, 0.71),
    // tilted up because the wall narrows.
    const glm::vec2 side = glm::normalize(glm::vec2(height, bottomRadius - topRadius));
    std::vector<ProfilePoint> p{
        {0.0f, -h, {0, -1}}, {bottomRadius, -h, {0, -1}}, {bottomRadius, -h, side}, {topRadius, h, side}};
    if (topRadius > 0.0f) {
        p.push_back({topRadius, h, {0, 1}});
        p.push_back({0.0f, h, {0, 1}});
    }
    return lathe(p, segments);
}

Mesh MeshShapes::roundedFrustum(float bottomRadius, float topRadius, float height, float bevel, int segments,
                                int bevelSteps) {
    const float h = height * 0.5f;
    // The 0.9 leaves part of the cap and of the wall standing; a radius of 0 gives no bevel at
    // that end.
    const float bottomBevel = std::clamp(bevel, 0.0f, std::min(h, bottomRadius) * 0.9f);
    const float topBevel = std::clamp(bevel, 0.0f, std::min(h, topRadius) * 0.9f);
    if (bottomBevel <= 0.0f && topBevel <= 0.0f) return frustum(bottomRadius, topRadius, height, segments);
    // The wall's outward normal, as an angle above the horizontal.
    const float wall = std::atan2(bottomRadius - topRadius, height);
    std::vector<ProfilePoint> p{{0.0f, -h, {0, -1}}};
    // The bottom rim turns through the horizontal, so a narrowing part keeps its full width.
    std::vector<ProfilePoint> rim =
        arcProfile(bottomBevel, 0.0f, -glm::half_pi<float>(), std::min(wall, 0.0f), bevelSteps);
    // The arc stopped at 0, its widest point, so the wall needs a starting point with its own
    // normal. For wall <= 0 the arc already ended at that angle.
    if (wall > 0.0f) rim.push_back(arcProfile(bottomBevel, 0.0f, wall, wall, 1).front());
    for (const ProfilePoint& q : rim)
        p.push_back({q.radius + bottomRadius - bottomBevel, q.y - h + bottomBevel, q.normal});
    if (topBevel > 0.0f) {
        // Starts at the wall's angle, so the span from the rim's last point to this one is the
        // wall, with the same normal at both ends.
        for (const ProfilePoint& q : arcProfile(topBevel, 0.0f, wall, glm::half_pi<float>(), bevelSteps))
            p.push_back({q.radius + topRadius - topBevel, q.y + h - topBevel, q.normal});
        p.push_back({0.0f, h, {0, 1}});
    } else {
        p.push_back({0.0f, h, {std::cos(wall), std::sin(wall)}});
    }
    return lathe(p, segments);
}

Mesh MeshShapes::capsule(float radius, float height, int segments, int rings) {
    // Height 2 and radius 0.5 give 0.5, so the arcs are centred at y = -0.5 and 0.5. A height
    // below twice the radius gives 0, and the shape is a sphere.
    const float straight = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> p = arcProfile(radius, -straight, -glm::half_pi<float>(), 0.0f, rings);
    for (const ProfilePoint& q : arcProfile(radius, straight, 0.0f, glm::half_pi<float>(), rings))
        p.push_back(q);
    return lathe(p, segments);
}

Mesh MeshShapes::torus(float major, float minor, int segments, int sides) {
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= sides; ++i) {
        // From -180° the tube runs from its inner side through bottom, outside and top back to the
        // inner side, which keeps the winding outward all round. The last point repeats the first
        // position to close the tube.
        const float a = -glm::pi<float>() + kTau * static_cast<float>(i) / static_cast<float>(sides);
        p.push_back({major + minor * std::cos(a), minor * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    return lathe(p, segments);
}

// Walls are built edge by edge with separate vertices, so two of them can meet with different
// normals. The bevels come from a stack of rings, each the outline drawn in by an inset at some
// height, and the caps are fans from the y axis.
Mesh MeshShapes::extrude(const std::vector<glm::vec2>& outline, float height, float bevel, int bevelSteps) {
    Mesh m;
    const std::size_t n = outline.size();
    if (n < 3) return m;
    const float h = height * 0.5f;
    bevel = std::clamp(bevel, 0.0f, h);
    const int steps = bevel > 0.0f ? std::max(1, bevelSteps) : 0;
    // Outward edge normals, then each corner's mitred inset direction.
    std::vector<glm::vec2> edgeNormal(n), miter(n);
    for (std::size_t k = 0; k < n; ++k) {
        const glm::vec2 d = outline[(k + 1) % n] - outline[k];
        glm::vec2 en = glm::length(d) > 1e-9f ? glm::normalize(glm::vec2(d.y, -d.x)) : glm::vec2(1, 0);
        // The origin decides which side is out, so the outline may run either way round but must
        // surround the origin.
        if (glm::dot(en, outline[k] + outline[(k + 1) % n]) < 0.0f) en = -en;
        edgeNormal[k] = en;
    }
    std::vector<bool> smoothCorner(n);
    for (std::size_t k = 0; k < n; ++k) {
        const glm::vec2 a = edgeNormal[(k + n - 1) % n], b = edgeNormal[k];
        const glm::vec2 sum = a + b;
        const glm::vec2 dir = glm::length(sum) > 1e-6f ? glm::normalize(sum) : b;
        // Dividing by the cosine moves both walls in by the full inset: a square corner gives 1 /
        // 0.707 = 1.41, so an inset of 0.1 shifts it by 0.141. The floor of 0.3 limits this at
        // very sharp corners.
        miter[k] = dir / std::max(0.3f, glm::dot(dir, b));
        // A corner between short edges (a sampled curve's notch) moves no further than half
        // of them, or the inset outline folds over itself.
        const float shortest = std::min(glm::distance(outline[k], outline[(k + n - 1) % n]),
                                        glm::distance(outline[k], outline[(k + 1) % n]));
        const float reach = glm::length(miter[k]) * bevel;
        if (reach > 0.5f * shortest) miter[k] *= 0.5f * shortest / reach;
        smoothCorner[k] = glm::dot(a, b) > 0.77f;  // turns by less than about 40 degrees
    }
    // Rings from the bottom cap's edge up to the top cap's: angle 0 is the upright wall.
    struct Ring {
        float inset, y, angle;
    };
    std::vector<Ring> rings;
    // With height 1, bevel 0.1 and 2 steps, this half gives (inset, y) of (0.1, -0.5), (0.029,
    // -0.471) and (0, -0.4). Without a bevel each half is a single upright ring.
    for (int i = 0; i <= steps; ++i) {
        const float a =
            steps ? -glm::half_pi<float>() * static_cast<float>(steps - i) / static_cast<float>(steps) : 0;
        rings.push_back({bevel * (1.0f - std::cos(a)), -(h - bevel) + bevel * std::sin(a), a});
    }
    for (int i = 0; i <= steps; ++i) {
        const float a = steps ? glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(steps) : 0;
        rings.push_back({bevel * (1.0f - std::cos(a)), (h - bevel) + bevel * std::sin(a), a});
    }
    auto point = [&](std::size_t k, const Ring& r) {
        const glm::vec2 p = outline[k % n] - miter[k % n] * r.inset;
        return glm::vec3(p.x, r.y, p.y);
    };
    // A smooth corner gives both of its walls one shared direction, a sharp one keeps each wall's
    // own. The miter is normalised because its length carries the inset scale.
    auto normalAt = [&](std::size_t corner, std::size_t edge, const Ring& r) {
        const glm::vec2 side =
            smoothCorner[corner % n] ? glm::normalize(miter[corner % n]) : edgeNormal[edge];
        const float a = steps ? r.angle : 0.0f;
        return glm::normalize(glm::vec3(side.x * std::cos(a), std::sin(a), side.y * std::cos(a)));
    };
    for (std::size_t k = 0; k < n; ++k) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (const Ring& r : rings) {
            m.vertices.push_back({point(k, r), normalAt(k, k, r), glm::vec4(1.0f)});
            m.vertices.push_back({point(k + 1, r), normalAt(k + 1, k, r), glm::vec4(1.0f)});
        }
        for (std::uint32_t i = 0; i + 1 < rings.size(); ++i) {
            const std::uint32_t a = base + 2 * i, b = a + 1, c = a + 2, d = a + 3;
            if (rings[i].y == rings[i + 1].y && rings[i].inset == rings[i + 1].inset) continue;
            // Counter-clockwise seen from outside: bottom-left, bottom-right, top-left.
            const glm::vec3 out = glm::cross(m.vertices[b].position - m.vertices[a].position,
                                             m.vertices[c].position - m.vertices[a].position);
            // The outline may run either way round, so the winding is chosen to agree with the
            // vertex normals.
            if (glm::dot(out, m.vertices[a].normal + m.vertices[d].normal) >= 0.0f)
                m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
            else
                m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
        addFacet(m, glm::vec3(0, h, 0), point(k, rings.back()), point(k + 1, rings.back()), {0, 1, 0});
        addFacet(m, glm::vec3(0, -h, 0), point(k, rings.front()), point(k + 1, rings.front()), {0, -1, 0});
    }
    return m;
}

Mesh MeshShapes::shadowDisc(float centreShade, float lift, int rings, int segments) {
    Mesh m;
    // Darkness falls off as (1 - r^2)^2: soft in the middle, nothing at the rim.
    auto ring = [&](float r) {
        // With centreShade 0.4 at r = 1/3, fall is (8/9)^2 = 0.79 and the shade 1 - 0.6 * 0.79 =
        // 0.53.
        const float fall = (1.0f - r * r) * (1.0f - r * r);
        return std::pair{1.0f - (1.0f - centreShade) * fall, lift * fall};
    };
    const auto [shade0, y0] = ring(0.0f);
    m.vertices.push_back({{0, y0, 0}, {0, 1, 0}, glm::vec4(glm::vec3(shade0), 1.0f)});
    for (int k = 1; k <= rings; ++k) {
        const float r = static_cast<float>(k) / static_cast<float>(rings);
        const auto [shade, y] = ring(r);
        for (int j = 0; j < segments; ++j) {
            const float t = kTau * static_cast<float>(j) / static_cast<float>(segments);
            m.vertices.push_back(
                {{r * std::cos(t), y, r * std::sin(t)}, {0, 1, 0}, glm::vec4(glm::vec3(shade), 1.0f)});
        }
    }
    const auto segs = static_cast<std::uint32_t>(segments);
    // Wound counter-clockwise seen from above (+y), as every outward face is.
    for (std::uint32_t j = 0; j < segs; ++j)
        m.indices.insert(m.indices.end(), {0u, 1 + (j + 1) % segs, 1 + j});
    for (std::uint32_t k = 1; k < static_cast<std::uint32_t>(rings); ++k) {
        // Vertex 0 is the centre, so with 12 segments the rings start at 1, 13 and 25. No column
        // is repeated here; the modulo joins the last segment to the first.
        const std::uint32_t in = 1 + (k - 1) * segs, out = in + segs;
        for (std::uint32_t j = 0; j < segs; ++j) {
            const std::uint32_t n = (j + 1) % segs;
            m.indices.insert(m.indices.end(), {in + j, in + n, out + j, in + n, out + n, out + j});
        }
    }
    return m;
}

std::vector<glm::vec2> MeshShapes::regularPolygon(int sides, float radius) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < sides; ++i) {
        // The quarter turn puts the first corner on the positive second axis, which extrude() maps
        // to z.
        const float t = kTau * static_cast<float>(i) / static_cast<float>(sides) + glm::half_pi<float>();
        out.emplace_back(radius * std::cos(t), radius * std::sin(t));
    }
    return out;
}

std::vector<glm::vec2> MeshShapes::star(int points, float outerRadius, float innerRadius) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Even steps are tips and odd ones notches: 5 points make 10 corners, 36° apart.
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        const float t =
            glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points) + glm::half_pi<float>();
        out.emplace_back(r * std::cos(t), r * std::sin(t));
    }
    return out;
}

std::vector<glm::vec2> MeshShapes::heart(float size, int samples) {
    // The classic parametric heart, recentred so the origin sees every edge from inside.
    std::vector<glm::vec2> out;
    for (int i = 0; i < samples; ++i) {
        const float t = kTau * static_cast<float>(i) / static_cast<float>(samples);
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The notch (t = 0) moves from y = 5 to 7 and the tip (t = pi) from -17 to -15, which puts
        // the origin between them. x reaches 16 to each side, so the width is 32 / 34 of `size`.
        out.emplace_back(x * size / 34.0f, (y + 2.0f) * size / 34.0f);
    }
    return out;
}

}  // namespace q3d
