// writeJpg (declared in the renderer interface) over stb_image_write, like writePng.
#include <stb_image_write.h>

#include "platform/engine/render/Renderer.h"
#include "platform/log.h"

namespace q3d {

bool writeJpg(const std::string& path, const RgbaImage& image, int quality) {
    if (image.empty()) {
        log::system("Picture " + path + " not written: empty image");
        return false;
    }
    // The flip setting is global to stb_image_write, so a value left by another caller would turn
    // the picture upside down.
    stbi_flip_vertically_on_write(0);
    // Four channels per pixel go in; JPEG has no alpha, so that channel is ignored.
    if (!stbi_write_jpg(path.c_str(), image.width, image.height, 4, image.pixels.data(), quality)) {
        log::system("Picture " + path + " not written: cannot write the file");
        return false;
    }
    return true;
}

}  // namespace q3d
