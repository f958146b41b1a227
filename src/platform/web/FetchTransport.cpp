// HttpTransport over the browser's fetch() (library_fetch.js): the browser moves the transfers
// on between frames; each answer is queued when it arrives and handed to the game from poll(),
// as curl's are.
#include <emscripten.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/http.h"

// In library_fetch.js.
extern "C" {
void q3d_fetch_start(int transport, int ticket, const char* method, const char* url, const char* body,
                     double connectMs, double totalMs, double maxBytes);
void q3d_fetch_cancel_all(int transport);
}

namespace q3d {
namespace {

class FetchTransport final : public HttpTransport {
  public:
    FetchTransport() : handle_(nextHandle_++) { live()[handle_] = this; }
    ~FetchTransport() override {
        cancelAll();
        live().erase(handle_);
    }
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    void start(std::uint64_t id, const HttpRequest& request) override {
        const int ticket = nextTicket_++;
        ids_[ticket] = id;
        q3d_fetch_start(handle_, ticket, request.method.c_str(), request.url.c_str(), request.body.c_str(),
                        request.options.connectTimeout * 1e3, request.options.totalTimeout * 1e3,
                        static_cast<double>(request.options.maxBodyBytes));
    }

    void poll(const Finished& finished) override {
        std::vector<std::pair<std::uint64_t, HttpResponse>> done = std::move(done_);
        done_.clear();
        for (auto& [id, response] : done) finished(id, std::move(response));
    }

    void cancelAll() override {
        q3d_fetch_cancel_all(handle_);
        ids_.clear();
        done_.clear();
    }

    // From the page, between frames: the answer waits for the next poll().
    static void arrived(int handle, int ticket, HttpResponse response) {
        const auto t = live().find(handle);
        if (t == live().end()) return;
        FetchTransport& self = *t->second;
        const auto it = self.ids_.find(ticket);
        if (it == self.ids_.end()) return;
        self.done_.emplace_back(it->second, std::move(response));
        self.ids_.erase(it);
    }

  private:
    // The page names a transport by a number: an answer for one that is gone finds nothing.
    static std::map<int, FetchTransport*>& live() {
        static std::map<int, FetchTransport*> transports;  // kept by a process reset: live transports
        return transports;
    }
    static inline int nextHandle_ = 1;  // kept by a process reset: a handle only has to be new

    int handle_;
    int nextTicket_ = 1;
    std::map<int, std::uint64_t> ids_;
    std::vector<std::pair<std::uint64_t, HttpResponse>> done_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeNetworkTransport() { return std::make_unique<FetchTransport>(); }

}  // namespace q3d

extern "C" EMSCRIPTEN_KEEPALIVE void q3d_fetch_finished(int transport, int ticket, int status,
                                                        const char* body, int size, const char* error) {
    q3d::HttpResponse response;
    response.status = status;
    response.body.assign(body, static_cast<std::size_t>(size));
    response.error = error;
    if (!response.error.empty()) response.body.clear();
    q3d::FetchTransport::arrived(transport, ticket, std::move(response));
}
