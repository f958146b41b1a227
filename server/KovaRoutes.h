#pragma once
// What kova-server answers, whatever carries the requests: a POST per request to "/<manager>"
// with a form, GET "/location" for the location stand-in, "/healthz" and "/metrics". Every
// manager answer is an envelope with HTTP status 200, refusals too; any other path is a 404
// with an envelope for the game's reading. One line per request goes to stderr: method, path,
// request name, envelope status, microseconds; never a token or a body.
#include <string>

#include "Answer.h"
#include "HttpExchange.h"
#include "KovaBackend.h"

namespace kova {

class KovaRoutes {
  public:
    static constexpr std::size_t MaxBodyBytes = std::size_t{1024} * 1024;

    explicit KovaRoutes(KovaBackend& backend) : backend_(backend) {}

    // May wait for the database: runs on a worker thread.
    Reply answer(const IncomingRequest& request);
    // Once the reply is out: its log line and its metrics.
    void finished(const IncomingRequest& request, const Reply& reply);

    // An envelope refusal with this HTTP status, for the HTTP layer's own refusals.
    static Reply refusal(int httpStatus, int errorCode, const std::string& message);
    static Reply tooLarge();

    Metrics& metrics() { return backend_.metrics(); }

  private:
    Reply manager(const IncomingRequest& request);

    KovaBackend& backend_;
};

}  // namespace kova
