/*
 * Loads the whole file as text, then parses it; an unopened file and bad JSON give the same error.
 */
#include "storage/ContentFile.h"

#include <fstream>
#include <sstream>

namespace q3d {

std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto json = in ? parseJson(text.str()) : std::nullopt;
    if (!json) error = "cannot read JSON from " + file.string();
    return json;
}

}  // namespace q3d
