/*
 * Construction silences stderr and registers a sink that appends the lines it receives, with their
 * levels, to a vector a test can search by substring; destruction removes the sink and turns
 * stderr back on.
 */
#pragma once
// Records log lines for the lifetime of a test and keeps stderr quiet meanwhile.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace q3d::test {

class LogRecorder {
  public:
    LogRecorder() {
        log::setStderr(false);
        id_ = log::addSink(
            [this](log::Level level, std::string_view line) { lines.emplace_back(level, line); });
    }
    ~LogRecorder() {
        log::removeSink(id_);
        log::setStderr(true);
    }
    // The sink captures this, and a copy would also remove the same sink id.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    bool contains(std::string_view part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& l) { return l.second.find(part) != std::string::npos; });
    }

    std::vector<std::pair<log::Level, std::string>> lines;

  private:
    int id_ = 0;
};

}  // namespace q3d::test
