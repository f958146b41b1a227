#pragma once
// A real backend on 127.0.0.1 for tests: a cpp-httplib server on a free port that records
// every request (path, form fields in the order sent) and answers from a script. Besides
// envelopes it can answer with broken bodies, hang until released, or drop the connection.
// A GET to "/geo" serves the scripted location answer.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace q3d::test {

class BackendDouble {
  public:
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> fields;  // in the order received

        std::optional<std::string> field(const std::string& name) const;
        std::vector<std::string> names() const;
    };

    struct Reply {
        std::string body;   // sent as is
        bool hang = false;  // hold the answer until release() (past the client's time-out)
        int httpStatus = 200;
    };

    BackendDouble();
    ~BackendDouble();
    BackendDouble(const BackendDouble&) = delete;
    BackendDouble& operator=(const BackendDouble&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string baseUrl() const;
    std::string locationUrl() const { return baseUrl() + "geo"; }
    // An address where nothing listens (a refused connection).
    static std::string refusedUrl();

    // The next request with this apiSubType gets this reply (one use each, in order).
    void script(const std::string& apiSubType, Reply reply);
    void scriptEnvelope(const std::string& apiSubType, const std::string& dataJson, int status = 100);
    void scriptLocation(Reply reply);
    // The envelope answered when nothing is scripted: status 100, data null.
    static std::string envelope(const std::string& dataJson, int status = 100);

    void release();  // lets hanging replies go

    std::vector<Request> requests() const;
    std::vector<Request> requestsFor(const std::string& apiSubType) const;
    std::size_t count() const;

  private:
    Reply next(const std::string& key);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasedFlag_ = false;
    std::map<std::string, std::deque<Reply>> script_;
    std::vector<Request> requests_;
};

}  // namespace q3d::test
