#pragma once
// The drawing side of the UI: one per window (the GL back-end); none in headless runs.
#include "platform/engine/ui/GlyphAtlas.h"
#include "platform/engine/ui/PictureLibrary.h"
#include "platform/engine/ui/UiDrawList.h"

namespace q3d {

class UiBackend {
  public:
    virtual ~UiBackend() = default;
    // Draws the list over the current frame (screen pixels, origin bottom left).
    virtual void draw(const UiDrawList& list, const GlyphAtlas& atlas, const PictureLibrary& pictures) = 0;
};

}  // namespace q3d
