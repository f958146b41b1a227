/*
 * Maps HTTP requests to the backend and its answers to replies. A POST to a manager path has its
 * form decoded and dispatched, and the answer comes back in an envelope; the plain GETs are
 * answered directly, and the rest gets a 404 envelope. A reply carries two statuses: httpStatus
 * for the HTTP layer, and status for the log line and metrics that finished() writes.
 */
#include "KovaRoutes.h"

#include <cstdio>

#include "ClientAddress.h"
#include "protocol/KovaProtocol.h"

namespace kova {

using q3d::KovaProtocol;

namespace {

// Copies the answer's own status for the log and metrics; httpStatus keeps its default, so a
// refusal does not become an HTTP error here.
Reply envelope(const Answer& answer) {
    Reply r;
    r.body = answer.envelope();
    r.status = answer.status;
    return r;
}

// The size is compared first, so compare(1) never runs on an empty path, where it would throw.
bool isManager(const std::string& path) {
    for (const char* m : {KovaProtocol::userProfileMgr, KovaProtocol::configMgr, KovaProtocol::leaderBoardMgr,
                          KovaProtocol::analyticsMgr})
        if (path.size() == std::char_traits<char>::length(m) + 1 &&
            path.compare(1, std::string::npos, m) == 0)
            return true;
    return false;
}

}  // namespace

Reply KovaRoutes::refusal(int httpStatus, int errorCode, const std::string& message) {
    Reply r = envelope(Answer::refused(errorCode, message));
    r.httpStatus = httpStatus;
    // With HTTP 200 the log and metrics show the error code; with any other, such as 404, they
    // show the HTTP status, while the body still holds the error code.
    if (httpStatus != 200) r.status = httpStatus;
    return r;
}

Reply KovaRoutes::tooLarge() {
    Reply r = refusal(200, Answer::TooLarge, "the request body is larger than 1 MB");
    r.close = true;
    return r;
}

Reply KovaRoutes::manager(const IncomingRequest& request) {
    const auto form = q3d::FormCodec::decode(request.body);
    if (!form) return refusal(200, Answer::BadRequest, "the form is not URL-encoded");
    int code = 0;
    Reply r = envelope(backend_.dispatch(
        request.path.substr(1), *form,
        clientAddress(request.peer, request.forwardedFor, backend_.settings().trustedProxies), request.host,
        &code));
    // A code still 0 means dispatch reported no request, and the reply keeps its default name.
    if (code) r.requestName = KovaProtocol::requestName(code);
    return r;
}

Reply KovaRoutes::answer(const IncomingRequest& request) {
    if (request.method == "POST" && isManager(request.path)) return manager(request);
    Reply r;
    r.status = 200;
    if (request.method == "GET" && request.path == "/location") {
        r.body = backend_.location().answer(
            clientAddress(request.peer, request.forwardedFor, backend_.settings().trustedProxies));
    } else if (request.method == "GET" && request.path == "/healthz") {
        // For a load balancer: 503 takes this server out while its database does not answer.
        const bool up = backend_.healthy();
        r.httpStatus = r.status = up ? 200 : 503;
        r.body = up ? R"({"status":"ok"})" : R"({"status":"database unavailable"})";
    } else if (request.method == "GET" && request.path == "/metrics") {
        r.contentType = "text/plain; version=0.0.4";
        r.body = backend_.metrics().text();
    } else {
        r = refusal(404, Answer::UnknownRequest, "no such path");
    }
    return r;
}

void KovaRoutes::finished(const IncomingRequest& request, const Reply& reply) {
    const auto elapsed = std::chrono::steady_clock::now() - request.arrived;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    // A dash stands in for an empty method or path, so the log line keeps its columns.
    const char* method = request.method.empty() ? "-" : request.method.c_str();
    const char* path = request.path.empty() ? "-" : request.path.c_str();
    std::fprintf(stderr, "%s %s %s %d %lldus\n", method, path, reply.requestName.c_str(), reply.status,
                 static_cast<long long>(micros));
    // The plain GETs are counted by their path, every other unnamed request as "-".
    const bool get = request.method == "GET" && (request.path == "/location" || request.path == "/healthz" ||
                                                 request.path == "/metrics");
    // The path loses its slash, so "/healthz" is counted as "healthz". An unknown path is counted
    // under the reply's name, not its own text, so callers cannot create metric names at will. The
    // log has whole microseconds, the metrics seconds: 1500 us is 0.0015.
    backend_.metrics().request(get && reply.status != 404 ? request.path.substr(1) : reply.requestName,
                               reply.status, std::chrono::duration<double>(elapsed).count());
}

}  // namespace kova
