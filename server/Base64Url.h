#pragma once
// The URL-safe base64 of compact signed tokens and key sets: "-" and "_", no padding.
#include <optional>
#include <string>
#include <string_view>

namespace kova {

struct Base64Url {
    static std::string encode(std::string_view bytes);
    // nullopt for text that is not unpadded URL-safe base64.
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace kova
