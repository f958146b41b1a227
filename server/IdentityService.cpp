/*
 * Answers social logins, token inspections and Apple-like sign-ins over HTTP for accounts known
 * only by a name. No account is stored: ids, display names and emails are computed from the
 * normalised name at each call. The route handlers pass request parameters to the methods, which
 * build JSON, and reply() turns that into a status and body. Social tokens are issued and checked
 * with key_, identity tokens are signed with appleKey_, and both take their times from clock_.
 */
#include "IdentityService.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "IdentityToken.h"
#include "SettingsFile.h"
#include "SocialToken.h"

namespace kova {

namespace {

// Only spaces are trimmed, not tabs, and text of nothing but spaces gives "", which the callers
// treat as no account. " Alice " becomes "alice".
std::string normalised(const std::string& account) {
    const std::size_t first = account.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const std::size_t last = account.find_last_not_of(' ');
    std::string name = account.substr(first, last - first + 1);
    // The cast to unsigned char matters: tolower is undefined for a negative char, which a byte
    // above 127 can be.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// CRYPTO_memcmp takes one length for both texts, so the sizes are compared first; its time does
// not depend on where the texts differ.
bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The body alone decides the status: a top-level "error" gives 400. An inspected token that fails
// has none, so it is answered 200 with is_valid false.
void reply(httplib::Response& res, const q3d::Json& body) {
    res.status = body.contains("error") ? 400 : 200;
    res.set_content(q3d::dumpCompact(body), "application/json");
}

}  // namespace

IdentitySettings IdentitySettings::parse(const std::string& text) {
    const auto json = q3d::parseJson(text);
    if (!json || !json->is_object()) throw std::runtime_error("the settings must be a JSON object");
    IdentitySettings s;
    // A field of the wrong type makes value() throw a JSON exception, turned below into the
    // std::runtime_error that callers are promised.
    try {
        if (json->contains("app")) {
            const q3d::Json& app = json->at("app");
            s.appId = app.value("id", s.appId);
            s.appSecret = app.value("secret", "");
        }
        s.issuer = json->value("issuer", s.issuer);
    } catch (const q3d::Json::exception& e) {
        throw std::runtime_error(e.what());
    }
    // A missing id keeps its default, but one given as "" is refused here; the secret has no
    // default.
    if (s.appId.empty() || s.appSecret.empty()) throw std::runtime_error("app.id and app.secret are needed");
    if (s.issuer.empty()) throw std::runtime_error("issuer must not be empty");
    return s;
}

IdentitySettings IdentitySettings::load(const std::string& path) { return loadSettingsFile(path, parse); }

IdentityService::IdentityService(IdentitySettings settings, SigningKey appleKey, UnixClock clock)
    : settings_(std::move(settings)),
      appleKey_(std::move(appleKey)),
      clock_(clock ? std::move(clock) : UnixClock(unixNow)) {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no randomness for the signing key");
    key_.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string IdentityService::userIdFor(const std::string& account) {
    const std::string name = normalised(account);
    if (name.empty()) return "";
    // FNV-1a: stable across builds and machines, unlike std::hash.
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    constexpr std::uint64_t smallest = 100000000000000ULL;  // 15 digits, no leading zero
    // The remainder is 0 to 899999999999999, so the sum runs from 100000000000000 to
    // 999999999999999 and has 15 digits throughout.
    return std::to_string(smallest + h % (9 * smallest));
}

std::string IdentityService::appleUserIdFor(const std::string& account) {
    const std::string name = normalised(account);
    if (name.empty()) return "";
    const std::string salted = "apple:" + name;
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(salted.data(), salted.size(), d, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (int i = 0; i < 16; ++i) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", d[i]);
        hex += two;
    }
    char id[64];
    // Bytes 16 to 18 and 19 to 20 are read as big-endian numbers: 01 02 03 gives 66051, printed as
    // 066051. The id is 6 + 1 + 32 + 1 + 4 = 44 characters, which fits the buffer of 64.
    std::snprintf(id, sizeof id, "%06u.%s.%04u", (d[16] << 16 | d[17] << 8 | d[18]) % 1000000U, hex.c_str(),
                  (d[19] << 8 | d[20]) % 10000U);
    return id;
}

std::string IdentityService::displayNameFor(const std::string& account) {
    std::string name = normalised(account);
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

q3d::Json IdentityService::login(const std::string& account) const {
    const std::string id = userIdFor(account);
    // The limit applies to the text as sent, surrounding spaces included: "alice" with 36 spaces
    // is 41 characters and is refused.
    if (id.empty() || account.size() > MaxAccountLength) return {{"error", "not a test account name"}};
    const std::int64_t expiresAt = clock_() + TokenLifetimeSeconds;
    return {{"access_token", SocialToken::issue(id, expiresAt, key_)},
            {"user_id", id},
            {"name", displayNameFor(account)},
            {"expires_at", expiresAt}};
}

q3d::Json IdentityService::debugToken(const std::string& token, const std::string& appToken) const {
    // The app token is checked first, so a caller without it is told nothing about the inspected
    // token.
    if (!sameText(appToken, settings_.appId + "|" + settings_.appSecret))
        return {{"error",
                 {{"message", "Invalid OAuth access token."}, {"type", "OAuthException"}, {"code", 190}}}};
    const std::int64_t now = clock_();
    const auto id = SocialToken::verify(token, key_, now);
    q3d::Json data = {{"app_id", settings_.appId}, {"is_valid", id.has_value()}};
    if (id) data["user_id"] = *id;
    return {{"data", data}};
}

q3d::Json IdentityService::appleSignIn(const std::string& account, const std::string& clientId) const {
    const std::string id = appleUserIdFor(account);
    if (id.empty() || account.size() > MaxAccountLength) return {{"error", "not a test account name"}};
    if (clientId != settings_.appId) return {{"error", "invalid_client"}};
    const std::int64_t now = clock_();
    const std::string email = normalised(account) + "@privaterelay.quillo.example";
    // With the clock at 1000, the token is issued at 1000 and expires at 1600.
    IdentityClaims claims{settings_.issuer, clientId, id, now, now + IdentityTokenLifetimeSeconds, email};
    return {{"id_token", IdentityToken::sign(claims, appleKey_)},
            {"user", id},
            {"name", displayNameFor(account)},
            {"email", email}};
}

q3d::Json IdentityService::keySet() const { return {{"keys", q3d::Json::array({appleKey_.publicJwk()})}}; }

// The handlers capture this, so the service must outlive the server's use of them. A missing
// parameter reads as "" and is left to the method's own checks.
void IdentityService::route(httplib::Server& http) const {
    http.Post("/login", [this](const httplib::Request& req, httplib::Response& res) {
        reply(res, login(req.get_param_value("account")));
    });
    http.Get("/debug_token", [this](const httplib::Request& req, httplib::Response& res) {
        reply(res, debugToken(req.get_param_value("input_token"), req.get_param_value("access_token")));
    });
    http.Post("/apple/auth", [this](const httplib::Request& req, httplib::Response& res) {
        reply(res, appleSignIn(req.get_param_value("account"), req.get_param_value("client_id")));
    });
    http.Get("/apple/keys",
             [this](const httplib::Request&, httplib::Response& res) { reply(res, keySet()); });
}

}  // namespace kova
