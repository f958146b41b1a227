#pragma once
// The UI back-end over OpenGL 3.3 core / GLES 3: the frame's UI quads in one streamed
// buffer, a shader for rounded shapes, rings, radial fills, glyph coverage and pictures (each
// batch drawn with the variant of only the parts it uses, UiShader.h), the glyph atlas pages
// as single-channel textures, the packed pictures as RGBA textures. Create and destroy it
// while the context is current.
#include <memory>
#include <vector>

#include "platform/engine/ui/UiBackend.h"
#include "platform/gl/GlFunctions.h"
#include "platform/gl/UiShader.h"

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

    gl::UiPrograms programs_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    // Two textures per atlas page, taking turns: a page that gains glyphs is written into the
    // one the frame still being drawn does not use, so the upload never waits for the GPU
    // (on a software rasteriser that wait held up the frame by 20-50 ms per new glyph).
    struct PageTexture {
        GLuint ids[2] = {0, 0};
        int current = 0;
        std::uint64_t version = 0;
        GLuint id() const { return ids[current]; }
    };
    static void deletePage(const PageTexture& p);
    std::vector<PageTexture> pages_;
    std::uint64_t atlasGeneration_ = 0;
    std::vector<GLuint> pictures_;  // by picture id
    std::uint64_t picturesGeneration_ = 0;
};

}  // namespace q3d
