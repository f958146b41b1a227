/*
 * Turns a picture name into decoded RGBA pixels, reading and decoding the PNG on the first request
 * and answering later ones from the name map. The map holds an index into the deque, or -1 for a
 * failed name, and byId turns either into a pointer or nullptr.
 */
#include "platform/engine/ui/PictureLibrary.h"

#include <system_error>

#include "platform/device.h"
#include "platform/log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <fstream>
#include <iterator>

namespace q3d {

std::filesystem::path PictureLibrary::fileOf(const std::string& name) const {
    return device().assetsPath() / (name + ".png");
}

bool PictureLibrary::exists(const std::string& name) const {
    // A name leaving the assets folder is never a packed picture.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return false;
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(fileOf(name), ec);
}

const Picture* PictureLibrary::find(const std::string& name) {
    if (const auto it = byName_.find(name); it != byName_.end()) return byId(it->second);
    // Marked as failed before any work, so each early return below leaves the -1 behind and later
    // calls neither touch the disk nor log again.
    byName_[name] = -1;
    if (!exists(name)) {
        log::error("Picture not found: " + name);
        return nullptr;
    }
    std::ifstream in(fileOf(name), std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = bytes.empty() ? nullptr
                                    : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w,
                                                            &h, &channels, 4);
    // The size check comes before the copy, which is thus at most 1024 * 1024 * 4 bytes.
    if (!pixels || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        if (pixels) stbi_image_free(pixels);
        log::error("Picture unreadable: " + name);
        return nullptr;
    }
    Picture p;
    p.id = static_cast<int>(pictures_.size());
    p.width = w;
    p.height = h;
    p.rgba.assign(pixels,
                  pixels + std::size_t{4} * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbi_image_free(pixels);
    byName_[name] = p.id;
    pictures_.push_back(std::move(p));
    return &pictures_.back();
}

const Picture* PictureLibrary::byId(int id) const {
    if (id < 0 || id >= static_cast<int>(pictures_.size())) return nullptr;
    return &pictures_[static_cast<std::size_t>(id)];
}

void PictureLibrary::clear() {
    // Ids start from 0 again and earlier Picture pointers dangle; failed names get another try.
    pictures_.clear();
    byName_.clear();
    ++generation_;
}

}  // namespace q3d
