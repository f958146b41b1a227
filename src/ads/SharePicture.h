#pragma once
// The picture a player shares: generated here (the game's colours, no outside artwork) and
// kept as "shareImage.jpg" in the data folder, where the platform's share sheet reads it.
#include <filesystem>

#include "platform/engine/render/RgbaImage.h"

namespace q3d {

inline constexpr const char* SharePictureFile = "shareImage.jpg";

RgbaImage makeSharePicture(int size = 512);
// Writes the picture into `folder` unless it is already there; false (logged) on failure.
bool ensureSharePicture(const std::filesystem::path& folder);

}  // namespace q3d
