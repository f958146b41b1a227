#pragma once
// What the UI hands its renderer each frame: quads in screen pixels with their shape
// parameters, grouped in batches by texture and clip rectangle, in draw order. Built on the
// CPU (also headless), drawn by the GL back-end in one shader.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/ui/UiRect.h"

namespace q3d {

struct UiVertex {
    glm::vec2 position{0.0f};  // screen pixels, origin bottom left
    glm::vec2 uv{0.0f};        // glyph atlas or picture coordinates
    glm::vec4 color{1.0f};     // straight alpha
    glm::vec2 local{0.0f};     // pixels from the shape's centre (rounded corners, rings, radial fill)
    glm::vec4 shape{0.0f};     // half width, half height, corner radius, ring width (pixels; 0 = filled)
    glm::vec4 fill{
        0.0f};  // radial fill: on (1/0), amount 0..1, start angle (radians), direction (+1 ccw, -1 cw)
    glm::vec2 extra{0.0f};  // kind (0 shape, 1 glyph coverage, 2 picture), edge softness in pixels
};

enum class UiTexture : std::uint8_t { None, Glyphs, Picture };

struct UiBatch {
    UiTexture texture = UiTexture::None;
    int page = 0;  // glyph atlas page, or the picture's id
    bool clipped = false;
    UiRect clip;  // screen pixels
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;

    void clear();
    // Adds a quad (corners in order lower left, upper left, upper right, lower right) to the
    // current batch, opening a new one when texture or clip differ.
    void addQuad(const UiVertex (&corners)[4], UiTexture texture, int page, const UiRect* clip);
    std::size_t quadCount() const { return indices.size() / 6; }
};

}  // namespace q3d
