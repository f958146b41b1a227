#pragma once
// The UI back-end over OpenGL 3.3 core / GLES 3: the frame's UI quads in one streamed
// buffer, one shader for rounded shapes, rings, radial fills and glyph coverage, the glyph
// atlas pages as single-channel textures, the packed pictures as RGBA textures. Create and destroy it while
// the context is current.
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

    void draw(const UiDrawList& list, const GlyphAtlas& atlas, const PictureLibrary& pictures) override;

  private:
    GlUiRenderer() = default;
    bool init();
    void syncAtlas(const GlyphAtlas& atlas);
    void syncPictures(const PictureLibrary& pictures);

    GLuint program_ = 0, vao_ = 0, vertices_ = 0, indices_ = 0;
    GLint screen_ = -1, glyphs_ = -1;
    struct PageTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
    };
    std::vector<PageTexture> pages_;
    std::uint64_t atlasGeneration_ = 0;
    std::vector<GLuint> pictures_;  // by picture id
    std::uint64_t picturesGeneration_ = 0;
};

}  // namespace q3d
