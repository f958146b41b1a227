#pragma once
// One client connection, on its own strand of the server's io threads. It waits for a request
// (at most the idle time), reads it in full (at most the request time from its first byte,
// however the bytes come), hands it to the worker pool for its database work, writes the reply
// and, while both sides keep the connection alive, waits for the next. No thread ever waits for
// a client, so idle and slow clients cost memory and a descriptor, never another player's time.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "ConnectionLimits.h"
#include "HttpExchange.h"
#include "KovaRoutes.h"
#include "NoticeLog.h"

namespace kova {

class HttpConnection;

// The connections open now, so that a stopping server can end those waiting for a request.
class LiveConnections {
  public:
    void add(const std::shared_ptr<HttpConnection>& c);
    void remove(const HttpConnection* c);
    void stopAll();

  private:
    std::mutex mutex_;
    std::unordered_map<const HttpConnection*, std::weak_ptr<HttpConnection>> live_;
};

// What every connection of one server shares.
struct HttpContext {
    KovaRoutes& routes;
    ConnectionLimits& limits;
    NoticeLog& notices;
    LiveConnections& live;
    boost::asio::io_context& io;
    boost::asio::thread_pool& workers;
    std::chrono::milliseconds requestTimeout;
    std::chrono::milliseconds idleTimeout;

    // Counts a connection the server ended or refused, and logs it unless it only idled.
    void dropped(Metrics::Drop why, const std::string& address);
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    // A client that does not take its reply in this time loses the connection.
    static constexpr std::chrono::seconds WriteTimeout{5};
    // After a reply that ends the connection, what the client still sends is read and dropped
    // for this long (and at most MaxDrainBytes), so it meets the reply rather than a reset.
    static constexpr std::chrono::seconds LingerTime{2};
    static constexpr std::size_t MaxDrainBytes = 4 * KovaRoutes::MaxBodyBytes;

    // socket: admitted by the context's limits for peer, which the connection releases.
    HttpConnection(boost::asio::ip::tcp::socket socket, std::string peer, HttpContext& context);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    void start();
    // From any thread: no further request is read. A connection waiting for a request (or
    // lingering after its last reply) ends now, one still sending its request is answered 503,
    // and a request read in full is answered first.
    void stop();

    // The reply to a connection refused at the door: written if the socket takes it at once.
    static void refuse(boost::asio::ip::tcp::socket& socket, const std::string& message);

  private:
    enum class Phase : std::uint8_t { Waiting, Reading, Busy, Writing, Closing };
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    void waitForRequest();
    void readHeader();
    void onHeader(const boost::system::error_code& ec);
    void readBody();
    void onBody(const boost::system::error_code& ec);
    // The read failed: a 408 at its deadline, a refusal of what cannot be read, or a quiet close.
    void onReadFailed(const boost::system::error_code& ec);
    void dispatch();
    void write(Reply reply, bool logged);
    void onWritten(const boost::system::error_code& ec);
    void lingerAndClose();
    void drain();
    void close();
    // One deadline at a time; a later one (or close) replaces it.
    void arm(std::chrono::steady_clock::duration after, Phase phase);

    boost::asio::ip::tcp::socket socket_;
    const std::string peer_;
    HttpContext& context_;
    boost::asio::steady_timer timer_;
    unsigned deadline_ = 0;  // which arm() the timer is for
    Phase phase_ = Phase::Waiting;
    bool stopping_ = false;
    bool timedOut_ = false;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    IncomingRequest request_;
    Reply reply_;
    bool logReply_ = false;
    std::optional<boost::beast::http::response<boost::beast::http::string_body>> response_;
    std::size_t drained_ = 0;
    std::array<char, 16384> drainBuffer_{};
};

}  // namespace kova
