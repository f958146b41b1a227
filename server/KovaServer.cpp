#include "KovaServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <cstdio>

#include "ClientAddress.h"
#include "protocol/KovaProtocol.h"

namespace kova {

using q3d::KovaProtocol;

namespace {

struct RequestNote {
    std::chrono::steady_clock::time_point start;
    std::string requestName = "-";
    int status = 0;
};

// cpp-httplib runs a request's handler and its logger on the same worker thread.
thread_local RequestNote note;

// The request's client: its peer, or whom a trusted proxy says it forwards for.
std::string clientOf(const httplib::Request& req, const std::vector<std::string>& trustedProxies) {
    return clientAddress(req.remote_addr, req.get_header_value("X-Forwarded-For"), trustedProxies);
}

void sendEnvelope(httplib::Response& res, const Answer& answer) {
    note.status = answer.status;
    res.status = 200;
    res.set_content(answer.envelope(), "application/json");
}

}  // namespace

// The library's pool, counting the connections it serves: each is one task from accept to close.
class CountingPool final : public httplib::TaskQueue {
  public:
    CountingPool(std::size_t threads, Metrics& metrics) : pool_(threads), metrics_(metrics) {}
    void enqueue(std::function<void()> fn) override {
        metrics_.connectionOpened();
        pool_.enqueue([this, fn = std::move(fn)] {
            fn();
            metrics_.connectionClosed();
        });
    }
    void shutdown() override { pool_.shutdown(); }

  private:
    httplib::ThreadPool pool_;
    Metrics& metrics_;
};

KovaServer::KovaServer(KovaBackend& backend, int threads)
    : backend_(backend), http_(std::make_unique<httplib::Server>()) {
    http_->new_task_queue = [this, threads] {
        return new CountingPool(static_cast<std::size_t>(threads), backend_.metrics());
    };
    http_->set_read_timeout(ReadTimeoutSeconds, 0);
    http_->set_write_timeout(WriteTimeoutSeconds, 0);
    // The library gives each connection a pool thread for as long as it stays open, so an
    // idle kept-alive connection would hold a thread other players wait for: every answer
    // closes its connection instead (a loopback or LAN connect costs far less than the wait).
    http_->set_keep_alive_max_count(1);
    // SO_REUSEADDR only: the library's default also sets SO_REUSEPORT, which would let a
    // second server bind the same port and silently take half of its connections.
    http_->set_socket_options([this](int fd) {
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenFd_ = fd;
    });
    http_->set_payload_max_length(MaxBodyBytes);

    http_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        note = RequestNote{std::chrono::steady_clock::now()};
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // The body is read here rather than by the library, so the 1 MB limit and the form's own
    // decoding are ours.
    const std::string managers = std::string("/(") + KovaProtocol::userProfileMgr + "|" +
                                 KovaProtocol::configMgr + "|" + KovaProtocol::leaderBoardMgr + "|" +
                                 KovaProtocol::analyticsMgr + ")";
    http_->Post(managers, [this](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) {
        std::string body;
        const std::string declared = req.get_header_value("Content-Length");
        std::uint64_t length = 0;
        std::from_chars(declared.data(), declared.data() + declared.size(), length);
        bool tooLarge = declared.size() > 9 || length > MaxBodyBytes;
        // An oversized body that is not too far over is read and dropped, so the client is
        // still reading when the refusal comes rather than meeting a reset connection.
        std::size_t dropped = 0;
        const bool complete =
            declared.size() <= 9 && length <= MaxDrainBytes && reader([&](const char* data, std::size_t n) {
                if (tooLarge || body.size() + n > MaxBodyBytes) {
                    tooLarge = true;
                    dropped += n;
                    return dropped <= MaxDrainBytes;
                }
                body.append(data, n);
                return true;
            });
        if (tooLarge) {
            res.set_header("Connection", "close");
            return sendEnvelope(res,
                                Answer::refused(Answer::TooLarge, "the request body is larger than 1 MB"));
        }
        if (!complete)
            return sendEnvelope(res, Answer::refused(Answer::BadRequest, "the request body was cut short"));
        const auto form = q3d::FormCodec::decode(body);
        if (!form)
            return sendEnvelope(res, Answer::refused(Answer::BadRequest, "the form is not URL-encoded"));
        int code = 0;
        const Answer answer =
            backend_.dispatch(req.matches[1], *form, clientOf(req, backend_.settings().trustedProxies),
                              req.get_header_value("Host"), &code);
        if (code) note.requestName = KovaProtocol::requestName(code);
        sendEnvelope(res, answer);
    });
    http_->Get("/location", [this](const httplib::Request& req, httplib::Response& res) {
        note.status = 200;
        res.set_content(backend_.location().answer(clientOf(req, backend_.settings().trustedProxies)),
                        "application/json");
    });
    // For a load balancer: 503 takes this server out while its database does not answer.
    http_->Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
        const bool up = backend_.healthy();
        note.status = res.status = up ? 200 : 503;
        res.set_content(up ? R"({"status":"ok"})" : R"({"status":"database unavailable"})",
                        "application/json");
    });
    http_->Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
        note.status = 200;
        res.set_content(backend_.metrics().text(), "text/plain; version=0.0.4");
    });
    // The library's own refusals (a body over the limit refused before any handler, a request it
    // cannot parse) are envelopes as the game expects them; a path that is none of the above is a
    // 404, with an envelope for the game's reading. An answer a handler wrote (503) stays.
    http_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&,
                                                                     httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Handled;
        const int status = res.status;
        if (status == 404) {
            sendEnvelope(res, Answer::refused(Answer::UnknownRequest, "no such path"));
            res.status = note.status = 404;
        } else {
            sendEnvelope(res, status == 413
                                  ? Answer::refused(Answer::TooLarge, "the request body is larger than 1 MB")
                                  : Answer::refused(Answer::BadRequest, "the request cannot be read"));
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
    http_->set_logger([this](const httplib::Request& req, const httplib::Response&) {
        const auto elapsed = std::chrono::steady_clock::now() - note.start;
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
        std::fprintf(stderr, "%s %s %s %d %lldus\n", req.method.c_str(), req.path.c_str(),
                     note.requestName.c_str(), note.status, static_cast<long long>(micros));
        // The plain GETs are counted by their path, every other unnamed request as "-".
        const bool get = req.path == "/location" || req.path == "/healthz" || req.path == "/metrics";
        backend_.metrics().request(get && note.status != 404 ? req.path.substr(1) : note.requestName,
                                   note.status, std::chrono::duration<double>(elapsed).count());
    });
}

KovaServer::~KovaServer() { stop(); }

int KovaServer::bind(const std::string& host, int port) {
    const int bound =
        port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    // The library listens with a queue of 5; a start-up burst of many players would overflow
    // it and wait out the client's SYN retry (a second or more). Listening again only
    // lengthens the queue.
    if (bound > 0 && listenFd_ >= 0) ::listen(listenFd_, SOMAXCONN);
    return bound;
}

bool KovaServer::run() { return http_->listen_after_bind(); }

void KovaServer::stop() { http_->stop(); }

bool KovaServer::isRunning() const { return http_->is_running(); }

}  // namespace kova
