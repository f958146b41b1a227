// Placement helpers of ui.h.
#include "platform/ui.h"

namespace q3d::ui {

Place at(float x, float y, float width, float height) {
    Place p;
    p.position = {x, y};
    p.size = {width, height};
    return p;
}

Place fill(float inset) { return fill(inset, inset, inset, inset); }

Place fill(float left, float bottom, float right, float top) {
    Place p;
    p.anchorMin = glm::vec2(0.0f);
    p.anchorMax = glm::vec2(1.0f);
    p.size = {-(left + right), -(bottom + top)};
    p.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return p;
}

Place corner(TextAnchor where, const glm::vec2& offset, const glm::vec2& size) {
    const int i = static_cast<int>(where);
    const int column = i % 3, row = i / 3;  // the anchors run row by row, three to a row
    const glm::vec2 a(static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f);
    Place p;
    p.anchorMin = p.anchorMax = p.pivot = a;
    p.position = offset;
    p.size = size;
    return p;
}

namespace {
// A full-width band whose edge sits `inset` in from the parent's top (edge 1) or bottom (edge 0).
Place band(float edge, float height, float inset) {
    Place p;
    p.anchorMin = {0.0f, edge};
    p.anchorMax = {1.0f, edge};
    p.pivot = {0.5f, edge};
    p.size = {-2.0f * inset, height};
    p.position = {0.0f, edge > 0.5f ? -inset : inset};
    return p;
}
}  // namespace

Place topBand(float height, float inset) { return band(1.0f, height, inset); }
Place bottomBand(float height, float inset) { return band(0.0f, height, inset); }

}  // namespace q3d::ui
