/*
 * Finds a country's name by position, splitting the code and name lists and using the index of the
 * code in the names.
 */
#include "app/CountryTable.h"

#include <algorithm>
#include <cctype>

namespace q3d {

// Empty parts are kept so positions hold: "a,,b" gives three parts. Empty text gives none.
std::vector<std::string> CountryTable::split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string_view::npos; from = at + 1) {
        parts.emplace_back(text.substr(from, at - from));
    }
    parts.emplace_back(text.substr(from));
    return parts;
}

std::string CountryTable::nameOf(std::string_view code) {
    const std::vector<std::string> allCodes = split(codes(), ',');
    // The match is exact: "DE" is found, "de" is not.
    const auto at = std::find(allCodes.begin(), allCodes.end(), code);
    if (code.empty() || at == allCodes.end()) return {};
    return split(names(), '$')[static_cast<std::size_t>(at - allCodes.begin())];
}

std::string CountryTable::flagPicture(std::string_view code) {
    std::string name = "flags/";
    for (const char c : code) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace q3d
