#pragma once
// Size-bounded append-only files (the log, the simulated services' event files): a file that
// would pass its bound is moved to "<name>.1", dropping the previous one, and a new file
// starts. So each keeps at most about twice its bound on disk.
#include <cstddef>
#include <filesystem>

namespace q3d {

std::filesystem::path rotatedPath(const std::filesystem::path& file);
// Moves file to rotatedPath(file); a missing file is no fault.
void rotateFile(const std::filesystem::path& file);
// Rotates file first when appending `adding` bytes would take a non-empty file past maxBytes.
void rotateBeforeAppend(const std::filesystem::path& file, std::size_t adding, std::size_t maxBytes);

}  // namespace q3d
