#pragma once
// The server's settings file (JSON; every member optional):
//   {"socialLogin": {"inspectUrl": "http://127.0.0.1:8090/debug_token",
//                    "appId": "quillo", "appSecret": "…"},   // this server's app at the provider
//    "appleSignIn": {"keysUrl": "http://127.0.0.1:8090/apple/keys", "issuer": "kova-identity",
//                    "appId": "quillo"},                      // the identity tokens' audience
//    "location": {"default": {"country_name": "Canada", "region_name": ""},
//                 "byAddress": {"10.0.0.7": {"country_name": "Germany", "region_name": "Berlin"}}},
//    "locationUrl": "http://…/location",   // what configuration row 70 points at
//    "trustedProxies": ["10.0.0.2"],       // peers whose X-Forwarded-For is believed
//    "rankCacheMillis": 1000,            // how stale the players above an own rank may be
//    "threads": 16,                      // requests' database work
//    "ioThreads": 2,                     // reading and writing every connection
//    "requestTimeoutMillis": 10000,      // a whole request, from its first byte
//    "idleTimeoutMillis": 30000,         // a kept-alive connection between requests
//    "maxConnectionsPerAddress": 128,    // from one client address (trusted proxies: no cap)
//    "maxConnections": 10000}            // in all
#include <map>
#include <string>
#include <vector>

namespace kova {

struct Location {
    std::string country_name;
    std::string region_name;
};

struct ServerSettings {
    // The identity provider's token inspection (IdentityService.h); empty: no Facebook login
    // is accepted.
    std::string inspectUrl;
    // The server's own app at the provider: its inspections carry "appId|appSecret", and a
    // token issued to another app proves nothing. Never the game's: the game holds no secret.
    std::string appId;
    std::string appSecret;
    // The identity provider's key set for Sign in with Apple's identity tokens, their issuer and
    // audience; an empty keysUrl: no Apple sign-in is accepted.
    std::string appleKeysUrl;
    std::string appleIssuer;
    std::string appleAppId;
    // Outside every privacy rule, so a first start goes straight to the home.
    Location defaultLocation{"Canada", ""};
    std::map<std::string, Location> locationByAddress;
    std::string locationUrl;  // empty: this server's own "/location" at the address asked
    std::vector<std::string> trustedProxies;
    int threads = 16;
    int ioThreads = 2;
    // A request must arrive in full (headers and body) this long after its first byte, however
    // steadily it drips; a connection with no request under way is closed after the idle time.
    int requestTimeoutMillis = 10000;
    int idleTimeoutMillis = 30000;
    // Connections beyond these are refused with a 503. Players behind one address (a carrier's
    // NAT) share its cap; a trusted proxy's connections carry many players and have none.
    int maxConnectionsPerAddress = 128;
    int maxConnections = 10000;
    // The rank cache looks at the database for changes at most this often; 0: before every answer.
    int rankCacheMillis = 1000;

    // Throws std::runtime_error with the reason for a file that is not valid.
    static ServerSettings load(const std::string& path);
    static ServerSettings parse(const std::string& text);
};

}  // namespace kova
