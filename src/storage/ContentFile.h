#pragma once
// Reading the designer's JSON files in content/.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/json.h"

namespace q3d {

// The parsed file, or nullopt with error naming the file when it is missing or not JSON.
std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace q3d
