/*
 * Turns the JSON of a key set into OpenSSL public keys and checks signatures with them. parse
 * picks the usable entries, decodes their numbers and has rsaKey build each key; verify then finds
 * one by its id. A bad entry is skipped without failing the rest, so a parsed set can be empty.
 */
#include "PublicKeySet.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include "Base64Url.h"
#include "platform/json.h"

namespace kova {

namespace {

// The RSA public key of modulus n and exponent e (big-endian bytes); null when they make none.
std::shared_ptr<EVP_PKEY> rsaKey(const std::string& n, const std::string& e) {
    BIGNUM* bn =
        BN_bin2bn(reinterpret_cast<const unsigned char*>(n.data()), static_cast<int>(n.size()), nullptr);
    BIGNUM* be =
        BN_bin2bn(reinterpret_cast<const unsigned char*>(e.data()), static_cast<int>(e.size()), nullptr);
    OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY* key = nullptr;
    // Each step runs only if the one before it worked, so any failure leaves key null. The numbers
    // must outlive the builder's conversion to params, which is why they are freed only
    // afterwards.
    if (bn && be && build && OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, bn) == 1 &&
        OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, be) == 1 &&
        (params = OSSL_PARAM_BLD_to_param(build)) != nullptr) {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
        if (ctx && EVP_PKEY_fromdata_init(ctx) == 1)
            EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params);
        EVP_PKEY_CTX_free(ctx);
    }
    // OpenSSL's free functions accept null, so this one path cleans up after success and failure
    // alike.
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(build);
    BN_free(bn);
    BN_free(be);
    // Too small a key proves nothing.
    if (key && EVP_PKEY_get_bits(key) < 2048) {
        EVP_PKEY_free(key);
        key = nullptr;
    }
    return key ? std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free) : nullptr;
}

// A text member; `absent` when it is missing, "" when it is no text.
std::string member(const q3d::Json& o, const char* name, const char* absent) {
    const auto it = o.find(name);
    if (it == o.end()) return absent;
    return it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

std::optional<PublicKeySet> PublicKeySet::parse(std::string_view text) {
    const auto json = q3d::parseJson(std::string(text));
    if (!json || !json->is_object() || !json->contains("keys") || !(*json)["keys"].is_array())
        return std::nullopt;
    PublicKeySet set;
    for (const q3d::Json& k : (*json)["keys"]) {
        // kty is required, while a missing alg or use counts as fitting. One that is present but
        // no text reads as "" and rules the entry out.
        if (!k.is_object() || member(k, "kty", "") != "RSA" || member(k, "alg", "RS256") != "RS256" ||
            member(k, "use", "sig") != "sig")
            continue;
        const std::string id = member(k, "kid", "");
        const auto n = Base64Url::decode(member(k, "n", ""));
        const auto e = Base64Url::decode(member(k, "e", ""));
        if (id.empty() || !n || !e || n->empty() || e->empty()) continue;
        // When two usable entries share an id, the later one replaces the earlier.
        if (auto key = rsaKey(*n, *e)) set.keys_[id] = std::move(key);
    }
    return set;
}

bool PublicKeySet::verify(const std::string& keyId, std::string_view data, std::string_view signature) const {
    const auto found = keys_.find(keyId);
    if (found == keys_.end()) return false;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // OpenSSL answers 1 for a match, 0 for a mismatch and possibly a negative number for an error,
    // so only a comparison with 1 will do. RSA keys default to the PKCS#1 v1.5 padding that RS256
    // uses.
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, found->second.get()) == 1 &&
           EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

}  // namespace kova
