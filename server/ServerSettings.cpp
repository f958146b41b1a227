/*
 * Fills a ServerSettings from JSON text, one member at a time; members left out keep the struct's
 * defaults. load hands parse to loadSettingsFile, which reads the file and puts its path in front
 * of the message of any error. Sections that need several values together are checked as they are
 * read, so a half-configured login stops the load instead of failing at the first sign-in.
 */
#include "ServerSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "SettingsFile.h"

namespace kova {

namespace {

using nlohmann::json;

// where is the member's path within the settings and serves only the error text. The region may be
// left out, but an empty country counts as missing.
Location readLocation(const json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + " must be an object");
    Location l;
    l.country_name = j.value("country_name", "");
    l.region_name = j.value("region_name", "");
    if (l.country_name.empty()) throw std::runtime_error(where + ".country_name is missing");
    return l;
}

}  // namespace

ServerSettings ServerSettings::parse(const std::string& text) {
    ServerSettings s;
    try {
        const json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the settings must be a JSON object");
        if (j.contains("socialLogin")) {
            const json& social = j.at("socialLogin");
            s.inspectUrl = social.value("inspectUrl", "");
            s.appId = social.value("appId", "");
            s.appSecret = social.value("appSecret", "");
            // The URL is what switches the login on: an id or secret without it is accepted, a URL
            // without both is not.
            if (!s.inspectUrl.empty() && (s.appId.empty() || s.appSecret.empty()))
                throw std::runtime_error("socialLogin.inspectUrl needs socialLogin.appId and appSecret");
        }
        if (j.contains("appleSignIn")) {
            const json& apple = j.at("appleSignIn");
            s.appleKeysUrl = apple.value("keysUrl", "");
            s.appleIssuer = apple.value("issuer", "");
            s.appleAppId = apple.value("appId", "");
            if (!s.appleKeysUrl.empty() && (s.appleIssuer.empty() || s.appleAppId.empty()))
                throw std::runtime_error("appleSignIn.keysUrl needs appleSignIn.issuer and appId");
        }
        if (j.contains("location")) {
            const json& loc = j.at("location");
            if (loc.contains("default"))
                s.defaultLocation = readLocation(loc.at("default"), "location.default");
            if (loc.contains("byAddress")) {
                for (const auto& [address, value] : loc.at("byAddress").items())
                    s.locationByAddress[address] = readLocation(value, "location.byAddress." + address);
            }
        }
        s.locationUrl = j.value("locationUrl", "");
        if (j.contains("trustedProxies"))
            s.trustedProxies = j.at("trustedProxies").get<std::vector<std::string>>();
        s.rankCacheMillis = j.value("rankCacheMillis", s.rankCacheMillis);
        if (s.rankCacheMillis < 0) throw std::runtime_error("rankCacheMillis must not be negative");
        // Each row points at a field of s, so one loop can read, default and check them all.
        // Limits are inclusive: "threads": 0 fails with "threads must be 1 to 1024".
        const struct {
            const char* key;
            int* value;
            int least;
            int most;
        } bounded[] = {
            {"threads", &s.threads, 1, 1024},
            {"ioThreads", &s.ioThreads, 1, 64},
            {"requestTimeoutMillis", &s.requestTimeoutMillis, 100, 600000},
            {"idleTimeoutMillis", &s.idleTimeoutMillis, 100, 3600000},
            {"maxConnectionsPerAddress", &s.maxConnectionsPerAddress, 1, 1000000},
            {"maxConnections", &s.maxConnections, 1, 1000000},
        };
        for (const auto& b : bounded) {
            *b.value = j.value(b.key, *b.value);
            if (*b.value < b.least || *b.value > b.most)
                throw std::runtime_error(std::string(b.key) + " must be " + std::to_string(b.least) + " to " +
                                         std::to_string(b.most));
        }
    } catch (const json::exception& e) {
        // Syntax errors and wrong types arrive as the JSON library's own exception, rethrown here
        // as the one type the header promises. The runtime_errors thrown above are not of that
        // type and pass through unchanged.
        throw std::runtime_error(e.what());
    }
    return s;
}

ServerSettings ServerSettings::load(const std::string& path) { return loadSettingsFile(path, parse); }

}  // namespace kova
