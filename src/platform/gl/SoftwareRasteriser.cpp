#include "platform/gl/SoftwareRasteriser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace q3d::gl {

bool isSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Mesa's llvmpipe, softpipe and swrast, Google's SwiftShader, and the generic names other
    // systems give their CPU fallback.
    constexpr std::array<std::string_view, 5> kNames = {"llvmpipe", "softpipe", "swrast", "swiftshader",
                                                        "software"};
    return std::any_of(kNames.begin(), kNames.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace q3d::gl
