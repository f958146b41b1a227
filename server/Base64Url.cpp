/*
 * Converts between bytes and unpadded URL-safe base64. Both directions shift input into a bit
 * buffer and take output from its top, with bits counting what is still unread.
 */
#include "Base64Url.h"

#include <array>
#include <cstdint>

namespace kova {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Maps a character to its 6-bit value, or -1 outside the alphabet.
constexpr std::array<int, 256> values() {
    std::array<int, 256> v{};
    for (int& x : v) x = -1;
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        v[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    return v;
}

}  // namespace

std::string Base64Url::encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += alphabet[(buffer >> bits) & 63];
        }
    }
    // Pads the last bits with zeros on the right: the byte "A" (01000001) gives 010000 and 01, the
    // latter widened to 010000, so "QQ".
    if (bits > 0) out += alphabet[(buffer << (6 - bits)) & 63];
    return out;
}

// "QQ" decodes to "A", while "QR" leaves the bits 0001 over and is refused.
std::optional<std::string> Base64Url::decode(std::string_view text) {
    static constexpr std::array<int, 256> value = values();
    // A single leftover character carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const unsigned char c : text) {
        const int v = value[c];
        if (v < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 255);
        }
    }
    // The bits left over must be zero, so that each text has one meaning.
    if ((buffer & ((1U << bits) - 1)) != 0) return std::nullopt;
    return out;
}

}  // namespace kova
