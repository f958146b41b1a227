#pragma once
// Procedural meshes: every object kind is built from these, so the game ships no model
// files. Shapes are centred on the origin with y up; colours are white (the caller tints
// them when it appends them into a composed mesh).
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/render/Mesh.h"

namespace q3d {

// One point of a profile turned about the y axis: distance from the axis, height, and the
// outward normal in the (radius, y) plane. Repeat a point with a second normal for a crease.
struct ProfilePoint {
    float radius = 0.0f;
    float y = 0.0f;
    glm::vec2 normal{1.0f, 0.0f};
};

struct MeshShapes {
    // A box of the given full size whose edges are rounded by `radius` (0: sharp).
    static Mesh box(const glm::vec3& size, float radius = 0.0f, int segments = 2);
    static Mesh sphere(float radius, int segments = 20, int rings = 12);
    static Mesh hemisphere(float radius, int segments = 20, int rings = 6);  // flat side down, at y = 0
    // Truncated cone along y, centred; bottom/top radius 0 gives a cone; equal radii a cylinder.
    static Mesh frustum(float bottomRadius, float topRadius, float height, int segments = 20);
    // The same with its rims rounded by `bevel` (smoothly lit), as turned or moulded things are.
    static Mesh roundedFrustum(float bottomRadius, float topRadius, float height, float bevel,
                               int segments = 20, int bevelSteps = 2);
    static Mesh cylinder(float radius, float height, int segments = 20) {
        return frustum(radius, radius, height, segments);
    }
    static Mesh cone(float radius, float height, int segments = 20) {
        return frustum(radius, 0.0f, height, segments);
    }
    static Mesh capsule(float radius, float height, int segments = 20,
                        int rings = 6);  // height: total, along y
    // A ring in the xz plane: `major` to the tube's centre, `minor` the tube's radius.
    static Mesh torus(float major, float minor, int segments = 24, int sides = 10);
    // Turns a profile (listed from the bottom up, outside on the right) about y. `flat`
    // shades every facet on its own: few segments then make a cut gem.
    static Mesh lathe(const std::vector<ProfilePoint>& profile, int segments, bool flat = false);
    // Extrudes an outline in the xz plane (star-shaped about the origin, any order) along y.
    // A `bevel` rounds the top and bottom edges over that width; walls that meet at a shallow
    // corner (a sampled curve) are lit as one smooth surface, sharp corners stay crisp.
    static Mesh extrude(const std::vector<glm::vec2>& outline, float height, float bevel = 0.0f,
                        int bevelSteps = 2);

    // A contact shadow's disc of radius 1 in the xz plane, facing up: grey `centreShade` in the
    // middle brightening to white at the rim, and raised by `lift` in the middle down to 0 at
    // the rim, so that where two discs overlap the darker one is the nearer to a camera above.
    static Mesh shadowDisc(float centreShade, float lift, int rings = 3, int segments = 12);

    // Outlines for extrude.
    static std::vector<glm::vec2> regularPolygon(int sides, float radius);
    static std::vector<glm::vec2> star(int points, float outerRadius, float innerRadius);
    static std::vector<glm::vec2> heart(float size, int samples = 32);
};

}  // namespace q3d
