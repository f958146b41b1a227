#pragma once
// A scripted HttpTransport for tests and headless runs: records every request (method,
// address, form fields in order) and answers from a script. Answers reach the client in its
// next poll(), like real ones.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http.h"

namespace q3d {

class FakeHttpTransport final : public HttpTransport {
  public:
    struct Recorded {
        std::uint64_t id = 0;
        std::string method;
        std::string url;
        HttpFields fields;
        HttpOptions options;

        // The value of the first field with this name, or nullopt.
        std::optional<std::string> field(std::string_view name) const;
    };
    // Decides the answer to a request; nullopt leaves the request to the script.
    using Handler = std::function<std::optional<HttpResponse>(const Recorded&)>;

    // The next request whose address contains urlPart gets this answer (each scripted
    // answer is used once, in the order scripted).
    void script(std::string urlPart, HttpResponse response);
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // The answer to requests nothing else answers; by default a failure "no scripted answer".
    void setDefaultResponse(HttpResponse response) { default_ = std::move(response); }
    // While held, requests stay unanswered until release() (a backend that is slow to answer).
    void hold(bool on) { held_ = on; }
    void release() { held_ = false; }

    const std::vector<Recorded>& requests() const { return requests_; }
    // The newest request whose address contains urlPart, or nullptr.
    const Recorded* lastRequest(std::string_view urlPart = {}) const;
    void clearRequests() { requests_.clear(); }

    void start(std::uint64_t id, const HttpRequest& request) override;
    void poll(const Finished& finished) override;
    void cancelAll() override { waiting_.clear(); }

  private:
    struct Scripted {
        std::string urlPart;
        HttpResponse response;
    };
    HttpResponse answerFor(const Recorded& r);

    std::vector<Recorded> requests_;
    std::deque<Recorded> waiting_;
    std::deque<Scripted> script_;
    Handler handler_;
    HttpResponse default_{0, {}, "no scripted answer"};
    bool held_ = false;
};

}  // namespace q3d
