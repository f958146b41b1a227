#pragma once
// A loopback connection to a server under test that sends only what the test tells it to, from
// a loopback address of the test's choosing (all of 127.0.0.0/8 reaches the server), and reads
// back whole HTTP responses.
#include <chrono>
#include <optional>
#include <string>

namespace kova::test {

struct RawResponse {
    int status = 0;
    std::string headers;  // the header lines, as sent
    std::string body;
};

class RawConnection {
  public:
    RawConnection(int port, const std::string& from = "127.0.0.1");
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept;
    RawConnection& operator=(RawConnection&& other) noexcept;
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send(const std::string& bytes);
    // The next response, when a whole one (with a Content-Length body) comes in time.
    std::optional<RawResponse> response(std::chrono::milliseconds within = std::chrono::seconds(5));
    // Whether the server ends the connection in time (after any response it still sends).
    bool closedWithin(std::chrono::milliseconds within);
    void close();

  private:
    // Reads what there is into received_; false at the end of the stream or after the time.
    bool readSome(std::chrono::steady_clock::time_point until);

    int fd_ = -1;
    std::string received_;
    bool ended_ = false;
};

}  // namespace kova::test
