/*
 * Serves HTTP requests one after another on a socket, moving through phases: Waiting, Reading,
 * Busy while a worker computes the answer, Writing, then Waiting again or Closing. Socket handlers
 * run on the socket's executor, and stop and finished workers reach it by posting. Each pending
 * handler holds a shared pointer, so the object lives until its last handler is gone. A connection
 * has one timer, and deadline_ numbers its settings so that an outdated expiry can be recognised.
 */
#include "HttpConnection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <vector>

#include "Answer.h"

namespace kova {

namespace http = boost::beast::http;
using boost::system::error_code;

// The set holds weak references, so it does not keep a finished connection alive. The raw pointer
// is the key because the destructor, which can no longer make a shared pointer, removes by it.
void LiveConnections::add(const std::shared_ptr<HttpConnection>& c) {
    const std::lock_guard lock(mutex_);
    live_.emplace(c.get(), c);
}

void LiveConnections::remove(const HttpConnection* c) {
    const std::lock_guard lock(mutex_);
    live_.erase(c);
}

// Only posts a stop to each connection, so it returns before they have closed.
void LiveConnections::stopAll() {
    std::vector<std::shared_ptr<HttpConnection>> open;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [raw, weak] : live_)
            if (auto c = weak.lock()) open.push_back(std::move(c));
    }
    // Outside the lock: the last reference to a connection may go here, and its destructor
    // removes it from the set.
    for (const auto& c : open) c->stop();
}

// Every drop is counted, but an idle timeout is not worth a notice. DropNames is indexed by the
// enum's value, so the two must keep the same order.
void HttpContext::dropped(Metrics::Drop why, const std::string& address) {
    routes.metrics().connectionDropped(why);
    if (why != Metrics::Drop::Idle) notices.note(Metrics::DropNames[static_cast<std::size_t>(why)], address);
}

// The destructor gives back peer_'s place in the limits, so the address must have been admitted
// before this object is made. timer_ takes its executor from socket_, which must therefore be
// declared first.
HttpConnection::HttpConnection(boost::asio::ip::tcp::socket socket, std::string peer, HttpContext& context)
    : socket_(std::move(socket)), peer_(std::move(peer)), context_(context), timer_(socket_.get_executor()) {
    context_.routes.metrics().connectionOpened();
}

HttpConnection::~HttpConnection() {
    context_.live.remove(this);
    context_.limits.release(peer_);
    context_.routes.metrics().connectionClosed();
}

void HttpConnection::start() {
    boost::asio::post(socket_.get_executor(), [self = shared_from_this()] { self->waitForRequest(); });
}

// A connection in Busy or Writing is left to finish: its reply still goes out, and stopping_ then
// makes write or waitForRequest end the connection.
void HttpConnection::stop() {
    boost::asio::post(socket_.get_executor(), [self = shared_from_this()] {
        self->stopping_ = true;
        if (self->phase_ == Phase::Waiting || self->phase_ == Phase::Closing) self->close();
        // A request still arriving is refused with a 503 (a proxy sends it to another server).
        if (self->phase_ == Phase::Reading) self->socket_.cancel();
    });
}

// Answers a socket that gets no HttpConnection, writing the 503 by hand and closing.
void HttpConnection::refuse(boost::asio::ip::tcp::socket& socket, const std::string& message) {
    const Reply r = KovaRoutes::refusal(503, Answer::Busy, message);
    const std::string text =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
        "Retry-After: 5\r\nConnection: close\r\nContent-Length: " +
        std::to_string(r.body.size()) + "\r\n\r\n" + r.body;
    error_code ec;
    // In non-blocking mode the write and the reads return at once, so a slow client cannot hold up
    // the caller.
    socket.non_blocking(true, ec);
    socket.write_some(boost::asio::buffer(text), ec);
    // What the client sent already is taken off, so the close does not reset the reply away.
    std::array<char, 4096> sink{};
    while (socket.available(ec) > 0 && !ec) socket.read_some(boost::asio::buffer(sink), ec);
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
    socket.close(ec);
}

// Sets the connection's only deadline, replacing the one before.
void HttpConnection::arm(std::chrono::steady_clock::duration after, Phase phase) {
    const unsigned id = ++deadline_;
    timer_.expires_after(after);
    timer_.async_wait([self = shared_from_this(), id, phase](const error_code& ec) {
        // Setting the timer anew cancels the old wait, but an expiry already queued still arrives
        // without an error. If it carries id 5 while deadline_ is 6, it belongs to an earlier
        // phase and is ignored.
        if (ec || id != self->deadline_ || self->phase_ != phase) return;
        switch (phase) {
            case Phase::Waiting:
                self->context_.dropped(Metrics::Drop::Idle, self->peer_);
                self->close();
                break;
            case Phase::Reading:
                // The read ends with operation_aborted and answers 408.
                self->timedOut_ = true;
                self->socket_.cancel();
                break;
            case Phase::Writing:
                self->context_.dropped(Metrics::Drop::WriteDeadline, self->peer_);
                self->close();
                break;
            default:
                self->close();
        }
    });
}

void HttpConnection::waitForRequest() {
    phase_ = Phase::Waiting;
    if (stopping_) return close();
    // A pipelined request may be here already.
    if (buffer_.size() > 0) return readHeader();
    // The idle time covers only the silence before a request; readHeader starts the request's own
    // deadline once bytes arrive.
    arm(context_.idleTimeout, Phase::Waiting);
    socket_.async_wait(boost::asio::ip::tcp::socket::wait_read,
                       [self = shared_from_this()](const error_code& ec) {
                           if (ec || self->phase_ != Phase::Waiting) return;
                           self->readHeader();
                       });
}

// One deadline covers header and body, since onHeader does not set it again. The parser is made
// anew because it serves a single message, while buffer_ stays: it may hold the start of the next
// request.
void HttpConnection::readHeader() {
    phase_ = Phase::Reading;
    timedOut_ = false;
    arm(context_.requestTimeout, Phase::Reading);
    request_ = IncomingRequest{};
    request_.peer = peer_;
    parser_.emplace();
    parser_->header_limit(16 * 1024);
    parser_->body_limit(KovaRoutes::MaxBodyBytes);
    http::async_read_header(
        socket_, buffer_, *parser_,
        [self = shared_from_this()](const error_code& ec, std::size_t) { self->onHeader(ec); });
}

void HttpConnection::onHeader(const error_code& ec) {
    // The deadline may have passed just as the header came in: the body gets no more time.
    if (ec || timedOut_) return onReadFailed(ec);
    const Request& h = parser_->get();
    request_.method = std::string(h.method_string());
    // Points into the parser, hence the copies. "/a?b=1" gives the path "/a", and a target without
    // "?" is taken whole.
    const std::string_view target = h.target();
    request_.path = std::string(target.substr(0, target.find('?')));
    request_.host = std::string(h[http::field::host]);
    request_.forwardedFor = std::string(h["X-Forwarded-For"]);
    request_.arrived = std::chrono::steady_clock::now();
    // A body over the limit is refused before it is read (the client still sending meets the
    // reply: the linger reads it off).
    if (parser_->content_length() && *parser_->content_length() > KovaRoutes::MaxBodyBytes)
        return write(KovaRoutes::tooLarge(), true);
    if (boost::beast::iequals(h[http::field::expect], "100-continue")) {
        // A client asking first (libcurl does for larger bodies) would otherwise wait a second.
        static const std::string goOn = "HTTP/1.1 100 Continue\r\n\r\n";
        // The text is static because the buffer only refers to it and must outlive the
        // asynchronous write.
        boost::asio::async_write(socket_, boost::asio::buffer(goOn),
                                 [self = shared_from_this()](const error_code& e, std::size_t) {
                                     if (e || self->timedOut_) return self->onReadFailed(e);
                                     self->readBody();
                                 });
        return;
    }
    readBody();
}

void HttpConnection::readBody() {
    http::async_read(socket_, buffer_, *parser_,
                     [self = shared_from_this()](const error_code& ec, std::size_t) { self->onBody(ec); });
}

// Only ec counts here: a body that arrived whole is served even if the deadline passed at that
// moment.
void HttpConnection::onBody(const error_code& ec) {
    if (ec) return onReadFailed(ec);
    request_.body = std::move(parser_->get().body());
    dispatch();
}

// Decides between a reply and a silent close. The order matters: the deadline and stop both cancel
// the read and show up as operation_aborted, so they are told apart by their flags before that
// code is taken to mean a close without an answer.
void HttpConnection::onReadFailed(const error_code& ec) {
    if (phase_ == Phase::Closing) return;
    if (timedOut_) {
        context_.dropped(Metrics::Drop::RequestDeadline, peer_);
        Reply r = KovaRoutes::refusal(408, Answer::Timeout, "the request did not arrive in time");
        r.close = true;
        return write(std::move(r), false);
    }
    if (stopping_ && ec == boost::asio::error::operation_aborted) {
        Reply r = KovaRoutes::refusal(503, Answer::Busy, "the server is stopping");
        r.close = true;
        return write(std::move(r), false);
    }
    // A body sent without a length, such as a chunked one, shows its size only while it is read
    // and is refused here.
    if (ec == http::error::body_limit) return write(KovaRoutes::tooLarge(), true);
    // Gone, or stopped while it waited: nobody to answer.
    if (ec == http::error::end_of_stream || ec == http::error::partial_message ||
        ec == boost::asio::error::operation_aborted || ec == boost::asio::error::connection_reset ||
        ec == boost::asio::error::eof)
        return close();
    Reply r = KovaRoutes::refusal(400, Answer::BadRequest, "the request cannot be read");
    r.close = true;
    // onHeader sets this time only after a good header, so a header that cannot be read gets it
    // here, before the reply is logged.
    if (request_.arrived == std::chrono::steady_clock::time_point{})
        request_.arrived = std::chrono::steady_clock::now();
    write(std::move(r), true);
}

void HttpConnection::dispatch() {
    phase_ = Phase::Busy;
    // The number moves on as well, because cancel cannot recall an expiry already queued.
    ++deadline_;  // no deadline while the database works
    timer_.cancel();
    // The answer is computed on the worker pool so that it does not block the socket's executor.
    // No read is pending meanwhile, so the worker has request_ to itself. The work guard keeps the
    // io context running until the reply is posted back, even when nothing else is pending.
    boost::asio::post(context_.workers, [self = shared_from_this(),
                                         busy = boost::asio::make_work_guard(context_.io)]() mutable {
        Reply reply = self->context_.routes.answer(self->request_);
        boost::asio::post(self->socket_.get_executor(),
                          [self, reply = std::move(reply), busy = std::move(busy)]() mutable {
                              self->write(std::move(reply), true);
                          });
    });
}

// The reply and response are kept in members because the asynchronous write refers to them until
// onWritten.
void HttpConnection::write(Reply reply, bool logged) {
    phase_ = Phase::Writing;
    reply_ = std::move(reply);
    logReply_ = logged;
    // Reuse needs the request read to its end. After a 413 sent on the header alone, the unread
    // body would otherwise be parsed as the next request.
    const bool keepAlive =
        !reply_.close && !stopping_ && parser_ && parser_->is_done() && parser_->keep_alive();
    // Written back so that onWritten closes exactly when the header announced it.
    reply_.close = !keepAlive;
    // 11 means HTTP/1.1 here, used while no request header is known.
    const unsigned version = parser_ && parser_->is_header_done() ? parser_->get().version() : 11;
    response_.emplace(static_cast<http::status>(reply_.httpStatus), version);
    response_->set(http::field::content_type, reply_.contentType);
    response_->body() = reply_.body;
    response_->keep_alive(keepAlive);
    response_->prepare_payload();
    arm(WriteTimeout, Phase::Writing);
    http::async_write(socket_, *response_, [self = shared_from_this()](const error_code& ec, std::size_t) {
        self->onWritten(ec);
    });
}

void HttpConnection::onWritten(const error_code& ec) {
    // The write deadline has closed the socket already.
    if (phase_ == Phase::Closing) return;
    if (ec) return close();
    // Reached only once the reply is fully written, so a failed write is not reported as finished.
    if (logReply_) context_.routes.finished(request_, reply_);
    response_.reset();
    if (reply_.close) return lingerAndClose();
    waitForRequest();
}

// Closing a socket with unread input can make TCP send a reset, which may destroy the reply before
// the client reads it. So only the sending side is shut, and input is read off until the client
// closes, the timer runs out or the byte limit is passed.
void HttpConnection::lingerAndClose() {
    phase_ = Phase::Closing;
    error_code ec;
    socket_.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ec);
    if (ec) return close();
    drained_ = 0;
    const unsigned id = ++deadline_;
    // A stopping server does not wait long for clients that will not close.
    timer_.expires_after(stopping_ ? std::chrono::milliseconds(200) : LingerTime);
    timer_.async_wait([self = shared_from_this(), id](const error_code& e) {
        if (!e && id == self->deadline_) self->close();
    });
    drain();
}

// Discards what arrives; the bytes matter only for the count, which stops a client that keeps
// sending.
void HttpConnection::drain() {
    socket_.async_read_some(boost::asio::buffer(drainBuffer_),
                            [self = shared_from_this()](const error_code& ec, std::size_t n) {
                                self->drained_ += n;
                                if (ec || self->drained_ > MaxDrainBytes) return self->close();
                                self->drain();
                            });
}

// May be called repeatedly, since errors from closing are ignored. It aborts pending operations,
// whose handlers see an error or the Closing phase, return and let go of the object.
void HttpConnection::close() {
    phase_ = Phase::Closing;
    ++deadline_;
    timer_.cancel();
    error_code ec;
    socket_.close(ec);
}

}  // namespace kova
