/*
 * Computes HMAC-SHA256 as 32 raw bytes through nettle, and compares byte strings in time
 * independent of where they differ.
 */
#include "platform/digest.h"

#include <nettle/hmac.h>
#include <nettle/memops.h>

#include <cstdint>

namespace q3d {

std::string hmacSha256(std::string_view key, std::string_view message) {
    hmac_sha256_ctx ctx;
    hmac_sha256_set_key(&ctx, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
    hmac_sha256_update(&ctx, message.size(), reinterpret_cast<const std::uint8_t*>(message.data()));
    std::string mac(SHA256_DIGEST_SIZE, '\0');
    hmac_sha256_digest(&ctx, mac.size(), reinterpret_cast<std::uint8_t*>(mac.data()));
    return mac;
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
    // memeql_sec reads a.size() bytes from both sides, so unequal lengths must return false first.
    return a.size() == b.size() && memeql_sec(a.data(), b.data(), a.size()) != 0;
}

}  // namespace q3d
