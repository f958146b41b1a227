#include "platform/http.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/contract.h"
#include "platform/log.h"
#include "platform/process_reset.h"

namespace q3d {
namespace {

// The transport before the program installs one: every request fails as offline, answered
// at the next poll like any other failure.
class NoTransport final : public HttpTransport {
  public:
    void start(std::uint64_t id, const HttpRequest& /*request*/) override { started_.push_back(id); }
    void poll(const Finished& finished) override {
        std::vector<std::uint64_t> ids;
        // The list is taken over first, so a start() made while answers are going out fills a
        // fresh list and does not disturb this loop.
        ids.swap(started_);
        for (std::uint64_t id : ids) finished(id, HttpResponse{0, {}, "no HTTP transport installed"});
    }
    void cancelAll() override { started_.clear(); }

  private:
    std::vector<std::uint64_t> started_;
};

}  // namespace

struct HttpClient::Impl {
    using Steady = std::chrono::steady_clock;
    struct Pending {
        HttpCallback callback;
        std::uint64_t issuedAtPoll = 0;
        Steady::time_point givenUpAt;  // past its own time-out: nobody waits for it any longer
        bool done = false;
        HttpResponse response;
    };

    std::unique_ptr<HttpTransport> transport = std::make_unique<NoTransport>();
    std::map<std::uint64_t, Pending> pending;  // ordered by id: answers go out in request order per poll
    std::uint64_t nextId = 1;
    std::uint64_t polls = 0;

    void send(const HttpRequest& request, HttpCallback callback) {
        Q3D_ASSERT(callback, "an HTTP request needs a handler: its answer is the only report of a failure");
        const std::uint64_t id = nextId++;
        // A second beyond the time-out: the transport's own report of it comes first.
        const auto givenUpAt =
            Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                std::chrono::duration<double>(request.options.totalTimeout + 1.0));
        pending[id] = Pending{std::move(callback), polls, givenUpAt, false, {}};
        transport->start(id, request);
    }

    // Moves transfers on and marks the requests that ended.
    void collect() {
        transport->poll([&](std::uint64_t id, HttpResponse response) {
            auto it = pending.find(id);
            if (it == pending.end()) return;
            it->second.done = true;
            it->second.response = std::move(response);
        });
    }
};

void HttpTransport::wait(std::chrono::milliseconds most) { std::this_thread::sleep_for(most); }

std::string formUrlEncode(const HttpFields& fields) {
    auto encode = [](std::string& out, const std::string& s) {
        // The unsigned type matters: isalnum is undefined for negative values, and bytes above 127
        // must print as two hex digits. "a b&c" becomes "a+b%26c".
        for (unsigned char c : s) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
                out += char(c);
            else if (c == ' ')
                out += '+';
            else
                out += fmt::format("%{:02X}", c);
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        encode(out, name);
        out += '=';
        encode(out, value);
    }
    return out;
}

HttpClient& HttpClient::instance() {
    static HttpClient client;
    static const ProcessResetJoin joined(ResetLayer::Platform, "HttpClient", [] { client.dropRequests(); });
    return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

void HttpClient::post(const std::string& url, const HttpFields& fields, const HttpOptions& options,
                      HttpCallback callback) {
    impl_->send(HttpRequest{"POST", url, fields, formUrlEncode(fields), options}, std::move(callback));
}

void HttpClient::get(const std::string& url, const HttpOptions& options, HttpCallback callback) {
    impl_->send(HttpRequest{"GET", url, {}, {}, options}, std::move(callback));
}

void HttpClient::poll() {
    Impl& s = *impl_;
    ++s.polls;
    s.collect();
    // Collect first: a callback may send new requests (answered in a later poll).
    std::vector<Impl::Pending> ready;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (it->second.done && it->second.issuedAtPoll < s.polls) {
            ready.push_back(std::move(it->second));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& r : ready) {
        // One faulty handler (or a missing one, in a release build) must not stop the others or escape into
        // the frame loop.
        try {
            r.callback(r.response);
        } catch (const std::exception& e) {
            log::error(fmt::format("HTTP answer handler failed: {}", e.what()));
        }
    }
}

void HttpClient::awaitAnswers() {
    Impl& s = *impl_;
    const auto waitedFor = [&s] {
        const auto now = Impl::Steady::now();
        return std::any_of(s.pending.begin(), s.pending.end(),
                           [now](const auto& p) { return !p.second.done && now < p.second.givenUpAt; });
    };
    while (waitedFor()) {
        s.transport->wait(std::chrono::milliseconds(10));
        s.collect();
    }
}

void HttpClient::dropRequests() {
    if (impl_->transport) impl_->transport->cancelAll();
    impl_->pending.clear();
}

HttpTransport& HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    dropRequests();
    impl_->transport = transport ? std::move(transport) : std::make_unique<NoTransport>();
    return *impl_->transport;
}

HttpTransport& HttpClient::transport() { return *impl_->transport; }

std::size_t HttpClient::pending() const { return impl_->pending.size(); }

}  // namespace q3d
