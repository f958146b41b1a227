// The region setting of the platform, read from the locale as the C library resolves it.
#include <cctype>
#include <cstdlib>

#include "platform/device.h"

namespace q3d {

std::string localeTerritory(std::string_view localeName) {
    // language[_TERRITORY][.codeset][@modifier], or language-TERRITORY as a browser names it.
    const auto end = localeName.find_first_of(".@");
    const std::string_view tag = localeName.substr(0, end);
    const auto sep = tag.find_first_of("_-");
    if (sep == std::string_view::npos) return {};
    const std::string_view territory = tag.substr(sep + 1);
    if (territory.size() != 2) return {};
    std::string code;
    for (const char c : territory) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

std::string Device::regionCode() const {
    if (regionOverride_) return *regionOverride_;
    // The order in which the C library picks the address category's locale.
    for (const char* name : {"LC_ALL", "LC_ADDRESS", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) return localeTerritory(value);
    }
    return {};
}

}  // namespace q3d
