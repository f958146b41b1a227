/*
 * Computes HMAC-SHA256 in one OpenSSL call and compares equal-length strings without stopping at
 * the first difference.
 */
#include "platform/digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace q3d {

std::string hmacSha256(std::string_view key, std::string_view message) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &length);
    // SHA-256 fills only 32 bytes of the larger buffer, so length bounds the copy.
    return {reinterpret_cast<const char*>(mac), length};
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp returns zero when the bytes match.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace q3d
