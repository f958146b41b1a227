#include "support/BackendDouble.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace q3d::test {

namespace {

std::string urlDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> parseForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string part = body.substr(start, end - start);
        const std::size_t eq = part.find('=');
        fields.emplace_back(urlDecode(part.substr(0, eq)),
                            eq == std::string::npos ? "" : urlDecode(part.substr(eq + 1)));
        start = end + 1;
    }
    return fields;
}

}  // namespace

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

std::string BackendDouble::envelope(const std::string& dataJson, int status) {
    return "{\"status\":" + std::to_string(status) +
           ",\"statusMsg\":\"OK\",\"errorCode\":0,\"errorMsg\":\"\",\"http_status\":200,\"data\":" +
           dataJson + "}";
}

BackendDouble::BackendDouble() : server_(std::make_unique<httplib::Server>()) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        Request r{req.method, req.path,
                  req.method == "POST" ? parseForm(req.body) : decltype(Request::fields){}};
        std::string key = req.path == "/geo" ? "/geo" : r.field("apiSubType").value_or("");
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(std::move(r));
        }
        Reply reply = next(key);
        if (reply.hang) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return releasedFlag_; });
        }
        res.status = reply.httpStatus;
        res.set_content(reply.body, "application/json");
    };
    server_->Post(R"(/.*)", handle);
    server_->Get(R"(/.*)", handle);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
}

BackendDouble::~BackendDouble() {
    release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string BackendDouble::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::string BackendDouble::refusedUrl() {
    // Take a free port from the system, then close it: nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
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
        releasedFlag_ = true;
    }
    released_.notify_all();
}

BackendDouble::Reply BackendDouble::next(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = script_.find(key);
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
