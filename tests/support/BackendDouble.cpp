/*
 * Runs an HTTP server on its own thread and answers the program under test from queues of scripted
 * replies. A handler records the request, takes the next reply for its key, and may then wait for
 * release(). The test thread scripts replies and reads copies of the recorded requests, so one
 * mutex guards the script, the record and the release flag.
 */
#include "support/BackendDouble.h"

#include <httplib.h>

#include <algorithm>

#include "protocol/FormCodec.h"
#include "support/FreePort.h"

namespace q3d::test {

// The first field of that name wins when it is repeated. A missing field gives nullopt, which
// differs from a field sent empty.
std::optional<std::string> BackendDouble::Request::field(const std::string& name) const {
    for (const auto& [k, v] : fields) {
        if (k == name) return v;
    }
    return std::nullopt;
}

std::vector<std::string> BackendDouble::Request::names() const {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.first);
    return out;
}

// The data text is inserted unquoted, so it must already be valid JSON: "null" ends the envelope
// with "data":null.
std::string BackendDouble::envelope(const std::string& dataJson, int status) {
    return "{\"status\":" + std::to_string(status) +
           ",\"statusMsg\":\"OK\",\"errorCode\":0,\"errorMsg\":\"\",\"http_status\":200,\"data\":" +
           dataJson + "}";
}

BackendDouble::BackendDouble() : server_(std::make_unique<httplib::Server>()) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        Request r{req.method, req.path,
                  req.method == "POST" ? FormCodec::decode(req.body).value_or(FormCodec::Fields{})
                                       : FormCodec::Fields{}};
        // Must be read before the request is moved into the record. Apart from "/geo", a GET or a
        // form that does not decode has no fields and so gets the empty key.
        std::string key = req.path == "/geo" ? "/geo" : r.field("apiSubType").value_or("");
        {
            // The lock ends with this block because next() takes the same mutex, which is not
            // recursive. Recording first means a hanging request is already counted.
            std::lock_guard lock(mutex_);
            requests_.push_back(std::move(r));
        }
        Reply reply = next(key);
        if (reply.hang) {
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, so release() and other handlers can proceed. The flag
            // also covers a release that came before the wait.
            released_.wait(lock, [this] { return releasedFlag_; });
        }
        res.status = reply.httpStatus;
        res.set_content(reply.body, "application/json");
    };
    server_->Post(R"(/.*)", handle);
    server_->Get(R"(/.*)", handle);
    // Binding happens before the thread starts, so the port is known by the time the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
}

BackendDouble::~BackendDouble() {
    // Hanging handlers must be let go first, or joining the server thread could wait on them for
    // ever.
    release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string BackendDouble::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::string BackendDouble::refusedUrl() {
    return "http://127.0.0.1:" + std::to_string(freeLoopbackPort()) + "/";
}

void BackendDouble::script(const std::string& apiSubType, Reply reply) {
    std::lock_guard lock(mutex_);
    script_[apiSubType].push_back(std::move(reply));
}

void BackendDouble::scriptEnvelope(const std::string& apiSubType, const std::string& dataJson, int status) {
    script(apiSubType, Reply{envelope(dataJson, status)});
}

void BackendDouble::scriptLocation(Reply reply) { script("/geo", std::move(reply)); }

void BackendDouble::release() {
    {
        std::lock_guard lock(mutex_);
        // The flag is never lowered: after one release, later hanging replies go out at once.
        releasedFlag_ = true;
    }
    released_.notify_all();
}

BackendDouble::Reply BackendDouble::next(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = script_.find(key);
    // A used-up queue stays in the map, so an empty queue counts as unscripted too.
    if (it == script_.end() || it->second.empty()) return Reply{envelope("null")};
    Reply r = std::move(it->second.front());
    it->second.pop_front();
    return r;
}

std::vector<BackendDouble::Request> BackendDouble::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<BackendDouble::Request> BackendDouble::requestsFor(const std::string& apiSubType) const {
    std::vector<Request> out;
    for (const Request& r : requests()) {
        if (r.field("apiSubType") == apiSubType) out.push_back(r);
    }
    return out;
}

std::size_t BackendDouble::count() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

}  // namespace q3d::test
