#pragma once
// HTTP client: URL-encoded form POST and plain GET with time-outs. A POST follows no
// redirect; a GET follows one only to the same host and never from https to http. The answer (success or
// failure) is always handed to the callback from poll(), which the engine calls once per
// frame at the frame's start, and never earlier than the frame after the call: never inside
// post()/get(), even when the request fails at once. Everything runs on the main thread.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace q3d {

// Form fields in the order they are sent.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
    double connectTimeout = 10.0;                             // seconds
    double totalTimeout = 30.0;                               // seconds, whole transfer
    std::size_t maxBodyBytes = std::size_t{8} * 1024 * 1024;  // a longer answer fails
};

struct HttpResponse {
    int status = 0;  // HTTP status; 0 when no answer arrived
    std::string body;
    std::string error;  // empty when an answer arrived in full, whatever its status; what
                        // failed otherwise (never holds form values)

    // An HTTP answer arrived (any status, its body complete).
    bool answered() const { return error.empty() && status != 0; }
    bool ok() const { return answered() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

struct HttpRequest {
    std::string method;  // "GET" or "POST"
    std::string url;
    HttpFields fields;  // POST only
    std::string body;   // the fields, URL-encoded
    HttpOptions options;
};

// Carries requests over some medium. start() never answers; finished requests are reported
// through poll(). Ids are unique per client.
class HttpTransport {
  public:
    using Finished = std::function<void(std::uint64_t id, HttpResponse response)>;
    virtual ~HttpTransport() = default;
    virtual void start(std::uint64_t id, const HttpRequest& request) = 0;
    // Moves transfers on without blocking; calls finished for each request that ended.
    virtual void poll(const Finished& finished) = 0;
    // Drops every request in flight without answering it.
    virtual void cancelAll() = 0;
    // Blocks for at most `most`, returning early once a transfer may have moved on. Without a
    // way to tell, it sleeps.
    virtual void wait(std::chrono::milliseconds most);
};

// The real transport over libcurl (platform/curl).
std::unique_ptr<HttpTransport> makeCurlTransport();
// The network of the platform the program is built for: curl on the desktop, the browser's
// fetch in the page (platform/web).
std::unique_ptr<HttpTransport> makeNetworkTransport();

// "a=1&b=x+y": application/x-www-form-urlencoded, in field order.
std::string formUrlEncode(const HttpFields& fields);

class HttpClient {
  public:
    static HttpClient& instance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The callback is required: the answer it gets is the only report of a failure.
    void post(const std::string& url, const HttpFields& fields, const HttpOptions& options,
              HttpCallback callback);
    void get(const std::string& url, const HttpOptions& options, HttpCallback callback);

    // Called once per frame by the engine loop: moves transfers on and delivers answers.
    void poll();
    // Blocks until every request in flight has its answer or has outlived its own time-out,
    // handing none out: they go out at the next poll() as usual. A headless run waits here
    // between frames, so that no game time passes while the network works: its game meets
    // each answer at the same game moment however slowly the machine or the backend runs.
    void awaitAnswers();

    // Replaces the transport; requests in flight on the old one are dropped unanswered.
    // Returns the new transport (still owned by the client). Until the program installs one
    // (and after null), every request fails as offline.
    HttpTransport& setTransport(std::unique_ptr<HttpTransport> transport);
    template <class T, class... Args>
    T& useTransport(Args&&... args) {
        auto t = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *t;
        setTransport(std::move(t));
        return ref;
    }
    HttpTransport& transport();
    // Drops every request in flight unanswered; the transport stays.
    void dropRequests();

    // Requests sent and not yet answered.
    std::size_t pending() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

inline HttpClient& http() { return HttpClient::instance(); }

}  // namespace q3d
