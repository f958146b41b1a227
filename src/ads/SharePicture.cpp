/*
 * Computes an image pixel by pixel from the coordinates alone and stores it as a JPEG. Later calls
 * that find the file return without drawing anything.
 */
#include "ads/SharePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "platform/engine/render/Renderer.h"
#include "platform/log.h"

namespace q3d {

RgbaImage makeSharePicture(int size) {
    RgbaImage image(size, size);
    const float c = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - c;
            const float dy = static_cast<float>(y) - c;
            // Distance from the middle in units of half the side: 0 at the centre, 1 where an edge
            // is nearest, about 1.41 in a corner.
            const float r = std::sqrt(dx * dx + dy * dy) / c;
            const float t = static_cast<float>(y) / static_cast<float>(size);
            // A purple-to-orange sky with light rings around the middle.
            float red = 0.62f + 0.38f * t;
            float green = 0.45f + 0.21f * t;
            float blue = 0.90f - 0.65f * t;
            // The fraction of r * 4 runs through 0 to 1 four times before the rim, and a ring
            // peaks where it is 0.5. At size 512 the peaks lie 32, 96, 160 and 224 pixels from the
            // centre, and each ring fades to nothing 8 pixels to either side.
            const float ring = std::max(0.0f, 1.0f - std::abs(std::fmod(r * 4.0f, 1.0f) - 0.5f) * 8.0f);
            const float light = r < 1.0f ? 0.35f * ring : 0.0f;
            // The limit matters for the byte conversion below: near the top blue is about 0.86 and
            // a ring can add 0.35, and a float above 255 has no defined conversion to uint8_t.
            red = std::min(1.0f, red + light);
            green = std::min(1.0f, green + light);
            blue = std::min(1.0f, blue + light);
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(red * 255.0f);
            p[1] = static_cast<std::uint8_t>(green * 255.0f);
            p[2] = static_cast<std::uint8_t>(blue * 255.0f);
            p[3] = 255;
        }
    }
    return image;
}

bool ensureSharePicture(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / SharePictureFile;
    std::error_code ec;
    // Only the name is checked, so a changed drawing does not replace a file already stored. The
    // error_code overload returns false instead of throwing, so a failed check leads on to the
    // write attempt.
    if (std::filesystem::exists(file, ec)) return true;
    if (writeJpg(file.string(), makeSharePicture())) return true;
    log::error("AdsPopup: the share picture could not be written to " + file.string());
    return false;
}

}  // namespace q3d
