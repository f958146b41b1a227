#pragma once
// Whether the GL_RENDERER text names a rasteriser that runs on the CPU. Multisampling there
// costs about as much as drawing the frame again, so anti-aliasing is left off by default.
#include <string_view>

namespace q3d::gl {

bool isSoftwareRasteriser(std::string_view glRenderer);

}  // namespace q3d::gl
