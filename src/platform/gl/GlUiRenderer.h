#pragma once
// The UI back-end over OpenGL 3.3 core / GLES 3: the frame's UI quads in one streamed
// buffer, one shader for rounded shapes, rings, radial fills and glyph coverage, the glyph
// atlas pages as single-channel textures. Create and destroy it while the context is current.
#include <memory>
#include <vector>

#include "platform/engine/ui/UiBackend.h"
#include "platform/gl/GlFunctions.h"

namespace q3d {

class GlUiRenderer : public UiBackend {
  public:
    // Null (logged) when the shader does not build.
    static std::unique_ptr<GlUiRenderer> create();
    ~GlUiRenderer() override;

    void draw(const UiDrawList& list, const GlyphAtlas& atlas) override;

  private:
    GlUiRenderer() = default;
    bool init();
    void syncAtlas(const GlyphAtlas& atlas);

    GLuint program_ = 0, vao_ = 0, vertices_ = 0, indices_ = 0;
    GLint screen_ = -1, glyphs_ = -1;
    struct PageTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
    };
    std::vector<PageTexture> pages_;
    std::uint64_t atlasGeneration_ = 0;
};

}  // namespace q3d
