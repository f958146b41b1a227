// writePng (declared in the renderer interface) over stb_image_write, whose implementation
// ships compiled in libstb.
#include <stb_image_write.h>

#include "platform/engine/render/Renderer.h"
#include "platform/log.h"

namespace q3d {

bool writePng(const std::string& path, const RgbaImage& image) {
    if (image.empty()) {
        log::system("Screenshot " + path + " not written: empty image");
        return false;
    }
    stbi_flip_vertically_on_write(0);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        log::system("Screenshot " + path + " not written: cannot write the file");
        return false;
    }
    return true;
}

}  // namespace q3d
