#pragma once
// One request as the HTTP layer hands it over, read in full, and the reply it gets. Neither
// knows anything of sockets, so the routes behind them do not either.
#include <chrono>
#include <string>

namespace kova {

struct IncomingRequest {
    std::string method;  // "GET", "POST"; empty when the request could not be read
    std::string path;    // without its query
    std::string body;
    std::string host;
    std::string forwardedFor;                       // the X-Forwarded-For header
    std::string peer;                               // the socket's peer address
    std::chrono::steady_clock::time_point arrived;  // when its headers were read
};

struct Reply {
    int httpStatus = 200;
    std::string contentType = "application/json";
    std::string body;
    // What the log line and the metrics say about it: the request name ("-" when unknown) and
    // the envelope's status, or the HTTP status of an answer that is no envelope.
    std::string requestName = "-";
    int status = 0;
    bool close = false;  // the connection ends after it
};

}  // namespace kova
