/*
 * Holds an RSA key pair through OpenSSL, either generated in memory or kept as a PEM file in a
 * folder. Both ways end in the private constructor, which derives the key id from the public half,
 * so a key loaded again after a restart keeps its id. sign uses the private half; publicJwk
 * publishes the numbers a verifier needs, under the same id.
 */
#include "SigningKey.h"

#include <fcntl.h>
#include <unistd.h>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdio>
#include <stdexcept>

#include "Base64Url.h"

namespace kova {

namespace {

// The deleter goes with the pointer, so copies of a SigningKey share one key and the last one
// frees it.
std::shared_ptr<EVP_PKEY> owned(EVP_PKEY* key) { return {key, EVP_PKEY_free}; }

std::string bigNumber(const EVP_PKEY* key, const char* name) {
    // Starting from null makes OpenSSL allocate the number, which is then freed here. The bytes
    // come out big-endian without leading zeros: an exponent of 65537 gives 01 00 01.
    BIGNUM* n = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &n) != 1)
        throw std::runtime_error("the signing key has no RSA numbers");
    std::string bytes(static_cast<std::size_t>(BN_num_bytes(n)), '\0');
    BN_bn2bin(n, reinterpret_cast<unsigned char*>(bytes.data()));
    BN_free(n);
    return bytes;
}

}  // namespace

SigningKey::SigningKey(std::shared_ptr<evp_pkey_st> key) : key_(std::move(key)) {
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key_.get(), &der);
    if (length <= 0) throw std::runtime_error("the signing key's public half cannot be encoded");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_Digest(der, static_cast<std::size_t>(length), digest, &digestLength, EVP_sha256(), nullptr);
    OPENSSL_free(der);
    // 12 of the digest's 32 bytes are enough for a name, and being a multiple of three they encode
    // to 16 characters with no padding.
    keyId_ = Base64Url::encode(std::string_view(reinterpret_cast<const char*>(digest), 12));
}

SigningKey SigningKey::generate() {
    EVP_PKEY* key = EVP_RSA_gen(Bits);
    if (!key) throw std::runtime_error("no RSA key could be made");
    return SigningKey(owned(key));
}

SigningKey SigningKey::loadOrCreate(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot make " + folder.string() + ": " + ec.message());
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    const std::string path = (folder / FileName).string();
    // If the file exists but cannot be opened, the exclusive create below fails too, so an
    // existing key is not replaced by a new one.
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        EVP_PKEY* key = PEM_read_PrivateKey(in, nullptr, nullptr, nullptr);
        std::fclose(in);
        if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
            EVP_PKEY_free(key);
            throw std::runtime_error(path + " holds no RSA private key");
        }
        return SigningKey(owned(key));
    }
    SigningKey made = generate();
    // Owner-only from its first byte; never replaces a file made meanwhile.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    FILE* out = ::fdopen(fd, "wb");
    if (!out) ::close(fd);
    const bool written =
        out && PEM_write_PrivateKey(out, made.key_.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose comes first so that the stream is closed even after a failed write, and its result
    // counts because buffered bytes may only reach the disk then. A partial file is removed, or
    // the next start would find it and refuse it.
    if ((out && std::fclose(out) != 0) || !written) {
        std::filesystem::remove(path, ec);
        throw std::runtime_error("cannot write " + path);
    }
    return made;
}

std::string SigningKey::sign(std::string_view data) const {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t length = 0;
    // The call with a null buffer only asks for the largest signature size, 256 bytes for a
    // 2048-bit key; the second call signs.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key_.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size()) != 1)
        throw std::runtime_error("signing failed");
    std::string signature(length, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
        throw std::runtime_error("signing failed");
    signature.resize(length);
    return signature;
}

q3d::Json SigningKey::publicJwk() const {
    return {{"kty", "RSA"},
            {"kid", keyId_},
            {"use", "sig"},
            {"alg", "RS256"},
            {"n", Base64Url::encode(bigNumber(key_.get(), OSSL_PKEY_PARAM_RSA_N))},
            {"e", Base64Url::encode(bigNumber(key_.get(), OSSL_PKEY_PARAM_RSA_E))}};
}

}  // namespace kova
