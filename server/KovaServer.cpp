/*
 * Accepts connections and hands each admitted one to an HttpConnection, which shares the routes,
 * limits and worker pool through one context. Accepting is a chain on the acceptor's strand: run()
 * posts the first accept, and each completed one starts the next, after a pause if it failed.
 * bind() must succeed before run(), which otherwise returns false. stop() posts the shutdown to
 * the same strand, and run() returns once the io threads have no work left.
 */
#include "KovaServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "ConnectionLimits.h"
#include "HttpConnection.h"
#include "KovaRoutes.h"
#include "NoticeLog.h"

namespace kova {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

// An IPv4 client seen through a dual-stack socket is still the IPv4 address the settings name.
std::string addressText(const asio::ip::address& a) {
    // Without this, one client could appear under two texts, and the per-address limit and the
    // trusted proxies would not match it.
    if (a.is_v6() && a.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, a.to_v6()).to_string();
    return a.to_string();
}

}  // namespace

// Members are built in the order they are declared, whatever the initialiser list says: settings
// comes first because the others read it, io precedes the guard and acceptor that use it, and
// retry takes the acceptor's executor. context refers to members above it. Keep this order when
// adding fields.
struct KovaServer::Impl {
    explicit Impl(KovaBackend& backend)
        : settings(backend.settings()),
          routes(backend),
          limits(settings.maxConnectionsPerAddress, settings.maxConnections, settings.trustedProxies),
          notices(std::chrono::seconds(10)),
          workers(static_cast<std::size_t>(settings.threads)),
          work(asio::make_work_guard(io)),
          acceptor(asio::make_strand(io)),
          retry(acceptor.get_executor()),
          context{routes,
                  limits,
                  notices,
                  live,
                  io,
                  workers,
                  std::chrono::milliseconds(settings.requestTimeoutMillis),
                  std::chrono::milliseconds(settings.idleTimeoutMillis)} {}

    void accept();
    void onAccepted(const error_code& ec, tcp::socket socket);

    const ServerSettings& settings;
    KovaRoutes routes;
    ConnectionLimits limits;
    NoticeLog notices;
    LiveConnections live;
    asio::io_context io;
    asio::thread_pool workers;
    // Keeps io.run() from returning while no handler is pending; stop() releases it.
    asio::executor_work_guard<asio::io_context::executor_type> work;
    tcp::acceptor acceptor;
    asio::steady_timer retry;
    HttpContext context;
    // Atomic because isRunning() may be called from a thread other than the one in run().
    std::atomic<bool> running{false};
};

void KovaServer::Impl::accept() {
    // Each accepted socket gets a strand of its own, so handlers run through its executor do not
    // overlap even with several io threads.
    acceptor.async_accept(asio::make_strand(io), [this](const error_code& ec, tcp::socket socket) {
        onAccepted(ec, std::move(socket));
    });
}

void KovaServer::Impl::onAccepted(const error_code& ec, tcp::socket socket) {
    // Closing the acceptor aborts the pending accept. An accept that had completed just before the
    // close arrives without an error, so is_open() is checked too; its socket closes as it goes
    // out of scope.
    if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
    if (ec) {
        // Out of descriptors, most likely: accepting again at once would only spin.
        notices.note("accept failed: " + ec.message(), "-");
        // The timer carries the accept chain on after 100 ms. When stop() cancels it, the handler
        // gets an error and the chain ends.
        retry.expires_after(std::chrono::milliseconds(100));
        retry.async_wait([this](const error_code& e) {
            if (!e) accept();
        });
        return;
    }
    error_code peerError;
    // The client may already be gone, leaving no address to count; the socket is then dropped and
    // accepting goes on.
    const auto peer = socket.remote_endpoint(peerError);
    if (!peerError) {
        const std::string address = addressText(peer.address());
        const auto verdict = limits.admit(address);
        if (verdict == ConnectionLimits::Verdict::Admitted) {
            // Sends small replies at once instead of holding them back to be merged. The error is
            // ignored: the connection works without the option.
            socket.set_option(tcp::no_delay(true), peerError);
            auto c = std::make_shared<HttpConnection>(std::move(socket), address, context);
            live.add(c);
            c->start();
        } else {
            const bool full = verdict == ConnectionLimits::Verdict::ServerFull;
            context.dropped(full ? Metrics::Drop::ServerFull : Metrics::Drop::AddressCap, address);
            HttpConnection::refuse(socket, full ? "the server has too many connections"
                                                : "too many connections from this address");
        }
    }
    accept();
}

KovaServer::KovaServer(KovaBackend& backend) : impl_(std::make_unique<Impl>(backend)) {}

// Joining waits for the worker tasks still under way, which use members of Impl. run() must have
// returned before this, since its threads use them as well.
KovaServer::~KovaServer() {
    stop();
    impl_->workers.join();
}

// The host must be a numeric address: names are not resolved, so "localhost" gives -1.
int KovaServer::bind(const std::string& host, int port) {
    error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec) return -1;
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    tcp::acceptor& a = impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    // SO_REUSEADDR only: with SO_REUSEPORT a second server could bind the same port and
    // silently take half of the connections.
    if (!ec) a.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) a.bind(endpoint, ec);
    // A start-up burst of many players must not overflow the listen queue.
    if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        // Closing leaves is_open() false, which is how run() knows that there is nothing to serve.
        a.close(ec);
        return -1;
    }
    return a.local_endpoint().port();
}

bool KovaServer::run() {
    Impl& s = *impl_;
    if (!s.acceptor.is_open()) return false;
    s.running = true;
    // Posted, not called, so that the first accept runs on the strand like the later ones and like
    // the shutdown in stop().
    asio::post(s.acceptor.get_executor(), [&s] { s.accept(); });
    std::vector<std::thread> others;
    // Counts from 1 because the calling thread serves too: with ioThreads at 4, three are started
    // here.
    for (int i = 1; i < s.settings.ioThreads; ++i) others.emplace_back([&s] { s.io.run(); });
    s.io.run();
    for (std::thread& t : others) t.join();
    s.running = false;
    return true;
}

// Returns at once, before the shutdown has happened; the return of run() marks its end.
void KovaServer::stop() {
    Impl& s = *impl_;
    // On the acceptor's strand, so no connection is admitted after the others were told.
    asio::post(s.acceptor.get_executor(), [&s] {
        error_code ec;
        s.acceptor.close(ec);
        s.retry.cancel();
        s.live.stopAll();
        // io.run() returns once the last connection has ended.
        s.work.reset();
    });
}

bool KovaServer::isRunning() const { return impl_->running; }

}  // namespace kova
