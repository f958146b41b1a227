/*
 * Keeps append-only files bounded by renaming a full one aside, after which the writer's next open
 * by name starts afresh.
 */
#include "platform/core/FileRotation.h"

#include <system_error>

namespace q3d {

std::filesystem::path rotatedPath(const std::filesystem::path& file) { return file.string() + ".1"; }

void rotateFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::rename(file, rotatedPath(file), ec);
}

void rotateBeforeAppend(const std::filesystem::path& file, std::size_t adding, std::size_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // With maxBytes 100, a 90-byte file rotates before 20 more bytes.
    if (!ec && size > 0 && size + adding > maxBytes) rotateFile(file);
}

}  // namespace q3d
