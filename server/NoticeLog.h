#pragma once
// Log lines about connections the server dropped. The first of a kind goes out at once; the
// rest within the interval after it are only counted, and come out as one line with the next
// of that kind after the interval (or when the log closes), so a flood of slow or refused
// clients cannot flood the log. The metrics count every one.
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace kova {

class NoticeLog {
  public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(const std::string& line)>;

    // Without a sink, lines go to stderr.
    explicit NoticeLog(std::chrono::milliseconds interval, Sink sink = {});
    ~NoticeLog();
    NoticeLog(const NoticeLog&) = delete;
    NoticeLog& operator=(const NoticeLog&) = delete;

    // kind: what happened ("request deadline"); address: the client's.
    void note(const std::string& kind, const std::string& address);

  private:
    struct Kind {
        Clock::time_point lastLine;
        int held = 0;
        std::string lastAddress;
    };
    void writeHeld(const std::string& kind, const Kind& k);

    const std::chrono::milliseconds interval_;
    Sink sink_;
    std::mutex mutex_;
    std::map<std::string, Kind> kinds_;
};

}  // namespace kova
