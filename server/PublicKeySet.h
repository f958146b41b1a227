#pragma once
// A published key set (JSON Web Key Set) as a verifier reads it: the RSA keys for RS256, by
// key id. Keys of other kinds or uses are passed over.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace kova {

class PublicKeySet {
  public:
    // nullopt for text that is no key set ({"keys": [...]}).
    static std::optional<PublicKeySet> parse(std::string_view text);

    bool has(const std::string& keyId) const { return keys_.contains(keyId); }
    std::size_t size() const { return keys_.size(); }
    // The RS256 signature of data checks out under the key keyId.
    bool verify(const std::string& keyId, std::string_view data, std::string_view signature) const;

  private:
    std::map<std::string, std::shared_ptr<evp_pkey_st>> keys_;
};

}  // namespace kova
