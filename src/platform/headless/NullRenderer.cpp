/*
 * Adds to the caller's counters without resetting them.
 */
#include "platform/headless/NullRenderer.h"

namespace q3d {

void NullRenderer::drawScene(const DrawList& list, RenderStats& stats) {
    for (const DrawBatch& b : list.batches) {
        const Mesh* mesh = meshLibrary().get(b.mesh);
        ++stats.drawCalls;
        stats.instances += b.instances.size();
        // Three instances of a 12-triangle mesh add one draw call and 36 triangles; an unknown
        // mesh adds no triangles but still counts as a call.
        stats.triangles += b.instances.size() * (mesh ? mesh->triangleCount() : 0);
    }
    stats.drawCalls += list.outlines.size();
}

void NullRenderer::drawFlipBooks(const DrawList& list, RenderStats& stats) {
    stats.drawCalls += list.flipBooks.size();
}

}  // namespace q3d
