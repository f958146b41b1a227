/*
 * Issues and checks tokens that carry their own proof, so nothing is stored about them. issue
 * joins prefix, hex id and expiry and appends an HMAC over that text; verify recomputes the HMAC
 * with the same secret before it reads the expiry or the id.
 */
#include "SocialToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>
#include <vector>

namespace kova {

namespace {

constexpr std::string_view prefix = "kst1.";
constexpr char hexDigits[] = "0123456789abcdef";

std::string toHex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, because a negative char would shift to a negative index.
    for (unsigned char c : bytes) {
        out += hexDigits[c >> 4];
        out += hexDigits[c & 15];
    }
    return out;
}

std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        // Lowercase only, matching what toHex writes.
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::string signature(std::string_view signedPart, std::string_view secret) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), mac, &length);
    return toHex(std::string_view(reinterpret_cast<const char*>(mac), length));
}

}  // namespace

std::string SocialToken::issue(std::string_view userId, std::int64_t expiresAtUnix, std::string_view secret) {
    if (secret.empty() || userId.empty()) return "";
    // Hex keeps dots in the id from breaking the format: user "42" with expiry 1000 gives
    // "kst1.3432.1000." and then 64 hex digits of signature.
    std::string signedPart = std::string(prefix) + toHex(userId) + "." + std::to_string(expiresAtUnix);
    return signedPart + "." + signature(signedPart, secret);
}

std::optional<std::string> SocialToken::verify(std::string_view token, std::string_view secret,
                                               std::int64_t nowUnix) {
    if (secret.empty() || !token.starts_with(prefix)) return std::nullopt;
    const std::size_t sigDot = token.rfind('.');
    const std::size_t idDot = token.find('.', prefix.size());
    // The first dot after the prefix must differ from the last one: in "kst1.3432.1000" they are
    // the same, so the signature is missing.
    if (idDot == std::string_view::npos || sigDot == idDot) return std::nullopt;
    const std::string_view signedPart = token.substr(0, sigDot);
    const std::string expected = signature(signedPart, secret);
    const std::string_view given = token.substr(sigDot + 1);
    // Sizes are compared first because CRYPTO_memcmp reads that many bytes from both; its running
    // time does not depend on where they differ.
    if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), given.size()) != 0)
        return std::nullopt;

    const std::string_view expiryText = token.substr(idDot + 1, sigDot - idDot - 1);
    std::int64_t expiry = 0;
    const auto [end, ec] = std::from_chars(expiryText.data(), expiryText.data() + expiryText.size(), expiry);
    // The whole field must be a number, so "1000x" fails, and a token is already expired in the
    // second named by its expiry.
    if (ec != std::errc() || end != expiryText.data() + expiryText.size() || nowUnix >= expiry)
        return std::nullopt;
    auto userId = fromHex(token.substr(prefix.size(), idDot - prefix.size()));
    if (!userId || userId->empty()) return std::nullopt;
    return userId;
}

}  // namespace kova
