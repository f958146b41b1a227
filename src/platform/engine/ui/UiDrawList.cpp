/*
 * Collects quads into shared vertex and index arrays and cuts them into batches with one texture,
 * page and clip each. A quad may join only the last batch, which keeps the painting order.
 */
#include "platform/engine/ui/UiDrawList.h"

namespace q3d {

void UiDrawList::clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void UiDrawList::addQuad(const UiVertex (&corners)[4], UiTexture texture, int page, const UiRect* clip) {
    const bool clipped = clip != nullptr;
    const bool sameClip = [&] {
        if (batches.empty()) return false;
        const UiBatch& b = batches.back();
        if (b.clipped != clipped) return false;
        // Clips are compared by value, so equal rectangles from different elements share a batch.
        return !clipped || (b.clip.min == clip->min && b.clip.max == clip->max);
    }();
    // Shapes need no texture, so they join a glyph batch of the same page rather than split it.
    const bool sameTexture =
        !batches.empty() &&
        (texture == UiTexture::None || (batches.back().texture == texture && batches.back().page == page) ||
         batches.back().texture == UiTexture::None);
    if (!sameClip || !sameTexture) {
        UiBatch b;
        b.texture = texture;
        b.page = page;
        b.clipped = clipped;
        if (clip) b.clip = *clip;
        b.firstIndex = static_cast<std::uint32_t>(indices.size());
        batches.push_back(b);
    } else if (texture != UiTexture::None) {
        // A batch begun by plain shapes takes the texture and page of the first textured quad that
        // joins it.
        batches.back().texture = texture;
        batches.back().page = page;
    }
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const UiVertex& v : corners) vertices.push_back(v);
    // Two triangles share the diagonal from corner 0 to 2: base 4 gives 4, 5, 6 and 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    batches.back().indexCount += 6;
}

}  // namespace q3d
