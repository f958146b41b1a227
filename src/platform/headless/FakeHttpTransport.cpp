/*
 * Requests are only queued by start(); poll() later takes the queue and answers each from the
 * handler, else from the first fitting script entry, else with the default. The log of requests is
 * kept apart from the queue, so clearing it cancels nothing.
 */
#include "platform/headless/FakeHttpTransport.h"

namespace q3d {

std::optional<std::string> FakeHttpTransport::Recorded::field(std::string_view name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return std::nullopt;
}

void FakeHttpTransport::script(std::string urlPart, HttpResponse response) {
    script_.push_back({std::move(urlPart), std::move(response)});
}

const FakeHttpTransport::Recorded* FakeHttpTransport::lastRequest(std::string_view urlPart) const {
    // Searched newest first; an empty urlPart fits every address. The pointer goes into requests_,
    // so a later start() or clearRequests() can invalidate it.
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (it->url.find(urlPart) != std::string::npos) return &*it;
    return nullptr;
}

void FakeHttpTransport::start(std::uint64_t id, const HttpRequest& request) {
    Recorded r{id, request.method, request.url, request.fields, request.options};
    requests_.push_back(r);
    waiting_.push_back(std::move(r));
}

HttpResponse FakeHttpTransport::answerFor(const Recorded& r) {
    if (handler_)
        if (auto answer = handler_(r)) return *answer;
    for (auto it = script_.begin(); it != script_.end(); ++it) {
        if (r.url.find(it->urlPart) == std::string::npos) continue;
        // Moved out first, because erase destroys the entry.
        HttpResponse answer = std::move(it->response);
        script_.erase(it);
        return answer;
    }
    return default_;
}

void FakeHttpTransport::poll(const Finished& finished) {
    if (held_) return;
    // Answer only what was waiting when the poll began; handlers may start more.
    std::deque<Recorded> now;
    now.swap(waiting_);
    for (const Recorded& r : now) {
        HttpResponse answer = answerFor(r);
        // A limit of 0 means no limit, and a body of exactly the limit passes. The status stays,
        // but the error text makes answered() false.
        if (answer.ok() && answer.body.size() > r.options.maxBodyBytes && r.options.maxBodyBytes)
            answer = HttpResponse{answer.status, {}, "answer larger than the allowed size"};
        finished(r.id, std::move(answer));
    }
}

}  // namespace q3d
