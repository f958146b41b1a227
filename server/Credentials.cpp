/*
 * Issues player secrets and finds their owners by digest. issue hands out the plain secret once
 * and stores only its digest; ownerOf digests what a request brings and looks for an equal row.
 */
#include "Credentials.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace kova {

namespace {

std::string hex(const unsigned char* bytes, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

// 32 random bytes become 64 hex digits after the prefix. A failed generator throws, so no
// predictable secret is handed out.
std::string Credentials::newSecret() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no randomness for a credential");
    return "kc1." + hex(bytes.data(), bytes.size());
}

// The digest has no salt: the same secret must give the same text for the equality lookup in
// ownerOf.
std::string Credentials::digest(std::string_view secret) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned int length = 0;
    EVP_Digest(secret.data(), secret.size(), md.data(), &length, EVP_sha256(), nullptr);
    return hex(md.data(), length);
}

std::string Credentials::issue(SqlConnection& c, const std::string& userId, std::int64_t nowMicros) {
    std::string secret = newSecret();
    c.exec("INSERT INTO credentials (digest, userId, issuedAt) VALUES (?, ?, ?)",
           {digest(secret), userId, nowMicros});
    // Runs after the insert so the new row counts among the 16: a seventeenth login ends the one
    // issued first. The digest settles equal times.
    c.exec(
        "DELETE FROM credentials WHERE userId = ? AND digest NOT IN (SELECT digest FROM credentials WHERE "
        "userId = ? ORDER BY issuedAt DESC, digest LIMIT ?)",
        {userId, userId, KeptPerPlayer});
    return secret;
}

std::optional<std::string> Credentials::ownerOf(SqlConnection& c, const std::string& secret) {
    if (secret.empty()) return std::nullopt;
    const SqlRows rows = c.query("SELECT userId FROM credentials WHERE digest = ?", {digest(secret)});
    if (rows.empty()) return std::nullopt;
    return rows[0].text(0);
}

// Looks at rows present now, so it is false again after revokeAll.
bool Credentials::issuedTo(SqlConnection& c, const std::string& userId) {
    return !c.query("SELECT 1 FROM credentials WHERE userId = ? LIMIT 1", {userId}).empty();
}

void Credentials::revokeAll(SqlConnection& c, const std::string& userId) {
    c.exec("DELETE FROM credentials WHERE userId = ?", {userId});
}

}  // namespace kova
