#pragma once
// The server's settings file (JSON; every member optional):
//   {"socialLogin": {"inspectUrl": "http://127.0.0.1:8090/debug_token"},
//    "location": {"default": {"country_name": "Canada", "region_name": ""},
//                 "byAddress": {"10.0.0.7": {"country_name": "Germany", "region_name": "Berlin"}}},
//    "locationUrl": "http://…/location",   // what configuration row 70 points at
//    "threads": 16}
#include <map>
#include <string>

namespace kova {

struct Location {
    std::string country_name;
    std::string region_name;
};

struct ServerSettings {
    // The identity provider's token inspection (IdentityService.h); empty: no Facebook login
    // is accepted.
    std::string inspectUrl;
    // Outside every privacy rule, so a first start goes straight to the home.
    Location defaultLocation{"Canada", ""};
    std::map<std::string, Location> locationByAddress;
    std::string locationUrl;  // empty: this server's own "/location" at the address asked
    int threads = 16;

    // Throws std::runtime_error with the reason for a file that is not valid.
    static ServerSettings load(const std::string& path);
    static ServerSettings parse(const std::string& text);
};

}  // namespace kova
