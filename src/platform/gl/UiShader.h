#pragma once
// The UI's shader, built in variants. A software rasteriser runs every branch of a shader
// for every pixel it covers, whichever branch the pixel takes, so one program for every kind
// of quad made each pixel pay for rounded shapes, glyphs, pixel-art pictures and radial
// fills at once. Each run of quads is drawn with the variant that holds only the parts it uses.
#include <cstddef>
#include <string>

#include "platform/engine/ui/UiDrawList.h"
#include "platform/gl/GlFunctions.h"

namespace q3d::gl {

// The parts of the shader, as bits of a variant.
enum UiShaderPart : unsigned {
    UiShape = 1,       // rounded boxes and rings
    UiGlyph = 2,       // glyph coverage from the atlas
    UiPicture = 4,     // pixel-art pictures
    UiRadialFill = 8,  // a radial fill amount on any kind
};
inline constexpr unsigned kUiShaderVariants = 16;

// The parts the quads of [first, first + count) need (four vertices a quad).
unsigned uiShaderParts(const UiVertex* first, std::size_t quadCount);

extern const char* const kUiVertexShader;
// The fragment shader of a variant: the parts' defines, then the shared source.
std::string uiFragmentShader(unsigned parts);

// The variants, built when first drawn with. Create and destroy while the context is current.
class UiPrograms {
  public:
    UiPrograms() = default;
    UiPrograms(const UiPrograms&) = delete;
    UiPrograms& operator=(const UiPrograms&) = delete;
    ~UiPrograms();

    struct Program {
        GLuint id = 0;
        GLint screen = -1, glyphs = -1;
    };
    // The variant for `parts`; id 0 (logged once) when it does not build.
    const Program& get(unsigned parts);

  private:
    Program programs_[kUiShaderVariants];
    bool tried_[kUiShaderVariants] = {};
};

}  // namespace q3d::gl
