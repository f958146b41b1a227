#pragma once
// kova-server's command line.
//   kova-server [--host ADDR] [--port N] [--db FILE.sqlite | postgresql://…] [--settings FILE]
//   kova-server admin set-feature CODE [--title T] [--status N] [--tag1 … --tag5 V] [--actDt D]
//                                      [--minVersion N] [--os OS] [--db …]
//   kova-server admin import FILE.json [--db …]
//   kova-server identity --settings FILE [--data DIR] [--host ADDR] [--port N]
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kova {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "kova.sqlite";
    std::string settingsFile;
    bool help = false;
    bool identity = false;                       // run the simulated identity provider (IdentityService.h)
    std::string identityData = "kova-identity";  // the provider's own folder: its signing key

    // admin: the sub-command and its words; empty for serving.
    std::vector<std::string> admin;
    std::map<std::string, std::string> adminFlags;  // "--tag1" → value

    static const char* usage();
    // The options, or the reason they cannot be used.
    static std::variant<ServerOptions, std::string> parse(const std::vector<std::string>& args);
};

}  // namespace kova
