/*
 * Stamps each log line with time and level, appends it to a size-limited file and hands the bare
 * line to the registered sinks. The public functions share one State, reached through state(), and
 * the logging ones meet in write(). Lines logged before the first openFile() wait in memory and
 * are written once a file opens. No lock guards the State.
 */
#include "platform/log.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "platform/core/FileRotation.h"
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
    // Lines from before the file opened (configuration, data folder); bounded.
    std::vector<std::string> held;
    // Stays true after closeFile(), so lines logged after a close are not held for the next file.
    bool fileEverOpened = false;
};

constexpr std::size_t MaxHeldLines = 200;

// Built on the first call, so other static objects may log while they are being constructed.
State& state() {
    static State s;  // kept by a process reset: the program's set-up
    return s;
}

void closeStream(State& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

// Moves the full file to "<name>.1" (dropping the previous one) and starts a new one.
void rotate(State& s) {
    closeStream(s);
    rotateFile(s.path);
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

// An entry that just reaches the limit still fits: with maxBytes 1000, 940 + 60 stays, while 950 +
// 60 rotates first. An empty file is never rotated, so an oversized entry is written whole.
void writeEntry(State& s, const std::string& entry) {
    if (s.written > 0 && s.written + entry.size() > s.maxBytes) rotate(s);
    if (!s.file) return;
    std::fwrite(entry.data(), 1, entry.size(), s.file);
    // Flushed per entry, so lines already logged survive a crash of the program.
    std::fflush(s.file);
    s.written += entry.size();
}

void write(Level level, std::string_view line) {
    State& s = state();
    const std::string entry = fmt::format("{} {} {}\n", DateTime::now().toString(), levelTag(level), line);
    if (s.file)
        writeEntry(s, entry);
    else if (!s.fileEverOpened && s.held.size() < MaxHeldLines)
        s.held.push_back(entry);
    // Copy: a sink may remove itself while being called.
    const auto sinks = s.sinks;
    // Sinks get the level and the text without time stamp or newline, whether or not a file is
    // open.
    for (const auto& [id, sink] : sinks) sink(level, line);
}

}  // namespace

void debug(std::string_view line) {
    if (state().enabled) write(Level::Debug, line);
}

// Errors are written even with the debug log off: they are what a player's log is for.
void error(std::string_view line) { write(Level::Error, line); }

void system(std::string_view line) { write(Level::System, line); }

void userError(std::string_view line) {
    write(Level::System, line);
    // A string_view need not end in a zero byte, hence the explicit length.
    if (state().toStderr) std::fprintf(stderr, "quillo3d: %.*s\n", int(line.size()), line.data());
}

void setEnabled(bool on) { state().enabled = on; }
bool enabled() { return state().enabled; }

void openFile(const std::string& path, std::size_t maxBytes) {
    State& s = state();
    closeStream(s);
    s.path = path;
    s.maxBytes = maxBytes;
    // Appending keeps earlier runs, so their size must count towards the limit below.
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        // On failure the held lines stay in the State for a later openFile() to write.
        userError(fmt::format("the log file {} cannot be opened; nothing is logged", path));
        return;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    s.written = ec ? 0 : std::size_t(size);
    s.fileEverOpened = true;
    std::vector<std::string> held;
    held.swap(s.held);
    for (const std::string& entry : held) writeEntry(s, entry);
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
    // Ids only count up, so removing an old id twice cannot hit a newer sink.
    const int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void removeSink(int id) { state().sinks.erase(id); }

}  // namespace q3d::log
