#include "IdentityService.h"

#include <httplib.h>
#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <chrono>
#include <stdexcept>

#include "SocialToken.h"

namespace kova {

namespace {

std::string normalised(const std::string& account) {
    const std::size_t first = account.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const std::size_t last = account.find_last_not_of(' ');
    std::string name = account.substr(first, last - first + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

IdentityService::IdentityService(UnixClock clock) : clock_(clock ? std::move(clock) : UnixClock(unixNow)) {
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
    return std::to_string(smallest + h % (9 * smallest));
}

std::string IdentityService::displayNameFor(const std::string& account) {
    std::string name = normalised(account);
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

q3d::Json IdentityService::login(const std::string& account) const {
    const std::string id = userIdFor(account);
    if (id.empty() || account.size() > MaxAccountLength) return {{"error", "not a test account name"}};
    const std::int64_t expiresAt = clock_() + TokenLifetimeSeconds;
    return {{"access_token", SocialToken::issue(id, expiresAt, key_)},
            {"user_id", id},
            {"name", displayNameFor(account)},
            {"expires_at", expiresAt}};
}

q3d::Json IdentityService::debugToken(const std::string& token) const {
    const std::int64_t now = clock_();
    const auto id = SocialToken::verify(token, key_, now);
    q3d::Json data = {{"app_id", AppId}, {"is_valid", id.has_value()}};
    if (id) data["user_id"] = *id;
    return {{"data", data}};
}

void IdentityService::route(httplib::Server& http) const {
    http.Post("/login", [this](const httplib::Request& req, httplib::Response& res) {
        const q3d::Json answer = login(req.get_param_value("account"));
        res.status = answer.contains("error") ? 400 : 200;
        res.set_content(q3d::dumpCompact(answer), "application/json");
    });
    http.Get("/debug_token", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_content(q3d::dumpCompact(debugToken(req.get_param_value("input_token"))), "application/json");
    });
}

}  // namespace kova
