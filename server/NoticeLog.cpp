/*
 * Limits log lines per kind of dropped connection: note() either writes a line or adds to that
 * kind's held count, which the next line written or the destructor reports.
 */
#include "NoticeLog.h"

#include <cstdio>

namespace kova {

NoticeLog::NoticeLog(std::chrono::milliseconds interval, Sink sink)
    : interval_(interval), sink_(std::move(sink)) {
    if (!sink_) sink_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

// Takes no lock, so no thread may still be calling note().
NoticeLog::~NoticeLog() {
    for (const auto& [kind, k] : kinds_)
        if (k.held) writeHeld(kind, k);
}

void NoticeLog::writeHeld(const std::string& kind, const Kind& k) {
    sink_("connections dropped (" + kind + "): " + std::to_string(k.held) + " more, the last from " +
          k.lastAddress);
}

void NoticeLog::note(const std::string& kind, const std::string& address) {
    const auto now = Clock::now();
    const std::lock_guard lock(mutex_);
    const auto [it, first] = kinds_.try_emplace(kind);
    Kind& k = it->second;
    // With a 60 s interval, notes at 0, 10 and 20 s write one line and hold two.
    if (!first && now - k.lastLine < interval_) {
        ++k.held;
        k.lastAddress = address;
        return;
    }
    if (k.held) writeHeld(kind, k);
    sink_("connection dropped (" + kind + ") from " + address);
    k = Kind{now, 0, ""};
}

}  // namespace kova
