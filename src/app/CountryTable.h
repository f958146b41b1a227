#pragma once
// The country table, generated at build time (tools/countrygen) from the ISO 3166-1 list:
// 249 English short names ordered by name, and their alpha-2 codes in the same order; a
// name's position gives its code. The leaderboards list it; a region code is named by it. The flag pictures
// are packed as "flags/<code in lower case>" for the codes listed in flagCodes().
#include <string>
#include <string_view>
#include <vector>

namespace q3d {

struct CountryTable {
    static std::string_view names();      // separated by "$"
    static std::string_view codes();      // separated by ","
    static std::string_view flagCodes();  // the codes that have a packed flag, separated by ","

    static std::vector<std::string> split(std::string_view text, char separator);
    // The name of an alpha-2 code ("Germany" for "DE"); "" for a code the table does not hold.
    static std::string nameOf(std::string_view code);
    // The packed picture of a code's flag: "flags/fr" for "FR".
    static std::string flagPicture(std::string_view code);
};

}  // namespace q3d
