#include "platform/log.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include <fmt/format.h>

#include "platform/datetime.h"

namespace q3d::log {
namespace {

struct State {
    bool enabled = true;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string path;
    std::size_t maxBytes = 0;
    std::size_t written = 0;
    std::map<int, Sink> sinks;
    int nextSinkId = 1;
};

State& state() {
    static State s;
    return s;
}

void closeStream(State& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

// Moves the full file to "<name>.1" (dropping the previous one) and starts a new one.
void rotate(State& s) {
    closeStream(s);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "w");
    s.written = 0;
}

constexpr char levelTag(Level level) {
    switch (level) {
        case Level::Debug:
            return 'D';
        case Level::Error:
            return 'E';
        case Level::System:
            return 'S';
    }
    return '?';
}

void write(Level level, std::string_view line) {
    State& s = state();
    if (s.toStderr) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    if (s.file) {
        const std::string entry =
            fmt::format("{} {} {}\n", DateTime::now().toString(), levelTag(level), line);
        if (s.written > 0 && s.written + entry.size() > s.maxBytes) rotate(s);
        if (s.file) {
            std::fwrite(entry.data(), 1, entry.size(), s.file);
            std::fflush(s.file);
            s.written += entry.size();
        }
    }
    // Copy: a sink may remove itself while being called.
    const auto sinks = s.sinks;
    for (const auto& [id, sink] : sinks) sink(level, line);
}

}  // namespace

void debug(std::string_view line) {
    if (state().enabled) write(Level::Debug, line);
}

void error(std::string_view line) {
    if (state().enabled) write(Level::Error, line);
}

void system(std::string_view line) { write(Level::System, line); }

void setEnabled(bool on) { state().enabled = on; }
bool enabled() { return state().enabled; }

void openFile(const std::string& path, std::size_t maxBytes) {
    State& s = state();
    closeStream(s);
    s.path = path;
    s.maxBytes = maxBytes;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        system(fmt::format("Log file {} cannot be opened; logging to stderr only", path));
        return;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    s.written = ec ? 0 : std::size_t(size);
}

void closeFile() {
    State& s = state();
    closeStream(s);
    s.path.clear();
    s.written = 0;
}

void setStderr(bool on) { state().toStderr = on; }

int addSink(Sink sink) {
    State& s = state();
    const int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void removeSink(int id) { state().sinks.erase(id); }

}  // namespace q3d::log
