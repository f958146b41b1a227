#pragma once
// The identity provider's RS256 key pair, which signs its identity tokens. It is made at the
// provider's first start in the provider's own data folder (readable by its owner alone) and
// loaded from there afterwards; the backend and the game only ever see its public half, in the
// provider's published key set.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/json.h"

struct evp_pkey_st;

namespace kova {

class SigningKey {
  public:
    static constexpr const char* FileName = "identity-signing-key.pem";
    static constexpr int Bits = 2048;

    // The key kept in `folder`, made there (and the folder too) when there is none. Throws
    // std::runtime_error when it cannot be read or written.
    static SigningKey loadOrCreate(const std::filesystem::path& folder);
    // A key that lives in memory only.
    static SigningKey generate();

    // Names the key in a token's header and in the key set: a digest of the public key.
    const std::string& keyId() const { return keyId_; }
    // The RS256 signature (RSASSA-PKCS1-v1_5 over SHA-256) of data.
    std::string sign(std::string_view data) const;
    // The public half as a JSON Web Key: {"kty":"RSA","kid","use":"sig","alg":"RS256","n","e"}.
    q3d::Json publicJwk() const;

  private:
    explicit SigningKey(std::shared_ptr<evp_pkey_st> key);

    std::shared_ptr<evp_pkey_st> key_;
    std::string keyId_;
};

}  // namespace kova
